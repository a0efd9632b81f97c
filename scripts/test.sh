#!/usr/bin/env bash
# The test command: installs the packages, builds the release and the sanitizer trees and
# runs every test suite in both through ctest (the fuzz targets' seeds included), then builds
# the benchmarks and runs each once briefly, so that they keep building and starting.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
status=0

# A private message broker for the tests of the broker queue (scripts/broker.sh); when it
# cannot start, those tests skip and say so.
broker_dir=$(mktemp -d)
trap 'scripts/broker.sh stop "$broker_dir"; rm -rf "$broker_dir"' EXIT
if port=$(scripts/broker.sh start "$broker_dir" 2>"$broker_dir/start.err") && [[ $port =~ ^[0-9]+$ ]]; then
  export QOR_TEST_AMQP_PORT=$port
  echo "== broker on 127.0.0.1:$port"
else
  echo "== no broker ($(tail -1 "$broker_dir/start.err")): its tests are skipped"
fi

for kind in rel asan; do
  echo "== $kind build"
  scripts/build.sh "$kind" >/dev/null || { scripts/build.sh "$kind"; exit 1; }
  echo "== $kind tests"
  ctest --test-dir "build/$kind" -j "$jobs" --output-on-failure || status=1
done

echo "== bench build"
scripts/build.sh bench bench/all >/dev/null || { scripts/build.sh bench bench/all; exit 1; }
# A fraction of a second each: the timed runs are bench.sh's. Benchmarks with fixed minimum
# times only list themselves (their setup and checks still run, on a small table, with one
# round of their alternating ratios).
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  case "$(basename "$b")" in
    bench_webdata) args=(--rows=1000 --rounds=1 --benchmark_list_tests=true) ;;
    bench_dom) args=(--rows=1000 --rounds=1 --benchmark_list_tests=true) ;;
    bench_registry) args=(--values=1000 --rounds=1 --benchmark_list_tests=true) ;;
    bench_paint) args=(--rounds=1 --benchmark_list_tests=true) ;;
    bench_bus) args=(--messages=50 --rounds=1 --benchmark_list_tests=true) ;;
    bench_xdr) args=(--messages=1000 --rounds=1 --benchmark_list_tests=true) ;;
    bench_grid) args=(--rows=500 --rounds=1 --benchmark_list_tests=true) ;;
    bench_model) args=(--technicians=100 --rounds=1 --benchmark_list_tests=true) ;;
    bench_load) args=(--technicians=100 --rounds=1 --benchmark_list_tests=true) ;;
    bench_protocol) args=(--frames=200 --rounds=1 --benchmark_list_tests=true) ;;
    *) args=(--benchmark_min_time=0.001) ;;
  esac
  if out=$("$b" "${args[@]}" 2>&1); then
    echo "$(basename "$b") runs"
  else
    echo "$out"
    echo "$(basename "$b") FAILED"
    status=1
  fi
done
exit $status
