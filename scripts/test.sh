#!/usr/bin/env bash
# The test command: installs the packages, builds the release and the sanitizer trees,
# and runs every test suite in both through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
status=0
for kind in rel asan; do
  echo "== $kind build"
  scripts/build.sh "$kind" >/dev/null || { scripts/build.sh "$kind"; exit 1; }
  echo "== $kind tests"
  ctest --test-dir "build/$kind" -j "$jobs" --output-on-failure || status=1
done
exit $status
