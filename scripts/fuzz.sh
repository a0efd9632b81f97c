#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
# fuzz.sh [seconds per target, default 60] [target name filter]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
filter=${2:-}
scripts/install-deps.sh
scripts/build.sh fuzz >/dev/null
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/${name#fuzz_}
  [ -d "$seeds" ] || seeds=
  echo "== $name (${seconds}s)"
  "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus" $seeds
done
