#!/usr/bin/env bash
# Installs every Debian package the build, tests, benchmarks and fuzzers need, and the browser
# tests' npm packages (testing/browser) into build/node. Idempotent and quiet when everything is
# already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-dev libxml2-utils libxslt1-dev
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libpng-dev
  libsqlite3-dev libasio-dev libboost-dev libssl-dev openssl
  librabbitmq-dev rabbitmq-server
  # the network test's hosts (scripts/testnet.sh): namespaces, partitions, slowed links
  iproute2 nftables vde2
  fonts-liberation2 fonts-dejavu-core
  poppler-utils
  chromium chromium-driver
  # llvm: llvm-symbolizer, without which clang's sanitizer reports name no files and lines
  clang libclang-rt-14-dev llvm
  time
)

# Node.js runs the browser tests; a machine that has none gets Debian's.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' packages, as their lock file pins them, in build/node (never in the
# checkout's own folders); playwright-core drives Debian's Chromium and downloads no browser.
cd "$(dirname "$0")/.."
node_dir=build/node
if ! cmp -s testing/browser/package-lock.json "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  mkdir -p "$node_dir"
  cp testing/browser/package.json testing/browser/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
