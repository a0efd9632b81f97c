#!/usr/bin/env bash
# The test command: installs the packages, builds the release tree (with the benchmarks) and
# the sanitizer tree (tests only), runs every test suite in both through ctest (the fuzz
# targets' seeds included), then runs each benchmark once briefly, so that they keep building
# and starting. At the end it prints each step's wall and processor time and the slowest tests
# of each tree.
set -euo pipefail
cd "$(dirname "$0")/.."

# step NAME COMMAND...: runs the command and notes its wall time and the processor time of
# everything it ran (the children's times of this shell, read before and after).
timings=$(mktemp)
tick=$(getconf CLK_TCK)
step() {
  local name=$1 rc=0 before after t0=$EPOCHREALTIME pid=$BASHPID
  shift
  before=$(awk '{ print $16, $17 }' "/proc/$pid/stat")
  "$@" || rc=$?
  after=$(awk '{ print $16, $17 }' "/proc/$pid/stat")
  awk -v n="$name" -v t0="$t0" -v t1="$EPOCHREALTIME" -v b="$before" -v a="$after" -v hz="$tick" \
    'BEGIN { split(b, x); split(a, y); printf "%-20s %7.0f %7.0f %7.0f\n", n, t1 - t0,
             (y[1] - x[1]) / hz, (y[2] - x[2]) / hz }' >> "$timings"
  return $rc
}
report() {
  echo "== time per step (seconds)"
  printf '%-20s %7s %7s %7s\n' step wall user system
  cat "$timings"
  awk '{ w += $(NF - 2); u += $(NF - 1); s += $NF } END { printf "%-20s %7.0f %7.0f %7.0f\nprocessor time %.1f min, wall %.1f min\n",
       "total", w, u, s, (u + s) / 60, w / 60 }' "$timings"
  local kind cost
  for kind in rel asan; do
    cost="build/$kind/Testing/Temporary/CTestCostData.txt"
    [ -f "$cost" ] || continue
    echo "== slowest tests in $kind (seconds)"
    awk '/^---/ { exit } NF >= 3 { printf "%8.2f  %s\n", $3, $1 }' "$cost" | sort -rn | awk 'NR <= 20'  # head would stop sort early: SIGPIPE under pipefail
  done
}

step install scripts/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
status=0

# A private message broker for the tests of the broker queue (scripts/broker.sh); when it
# cannot start, those tests skip and say so.
broker_dir=$(mktemp -d)
trap 'scripts/broker.sh stop "$broker_dir"; rm -rf "$broker_dir" "$timings"' EXIT
# A loaded machine can make the node miss its port mapper at start: a second and third try.
port=""
for _ in 1 2 3; do
  port=$(step broker scripts/broker.sh start "$broker_dir" 2>>"$broker_dir/start.err") && [[ $port =~ ^[0-9]+$ ]] && break
  port=""
done
if [ -n "$port" ]; then
  export QOR_TEST_AMQP_PORT=$port
  echo "== broker on 127.0.0.1:$port"
else
  echo "== no broker ($(tail -1 "$broker_dir/start.err")): its tests are skipped"
fi

build() { scripts/build.sh "$@" >/dev/null || { scripts/build.sh "$@"; return 1; }; }
# compiler KIND: the C++ compiler the tree was configured with, as "g++ 12.2.0".
compiler() {
  local file
  file=$(find "build/$1/CMakeFiles" -maxdepth 2 -name CMakeCXXCompiler.cmake | head -1)
  awk -F'"' '/^set\(CMAKE_CXX_COMPILER_ID / { id = $2 } /^set\(CMAKE_CXX_COMPILER_VERSION / { v = $2 }
             END { print (id == "GNU" ? "g++" : id == "Clang" ? "clang" : id) " " v }' "$file"
}
# The tree is configured first, so that its heading names the compiler that builds it.
build_tree() { build "$1" --configure && echo "== $1 build ($(compiler "$1"))" && build "$1"; }

for kind in rel asan; do
  step "$kind build" build_tree "$kind" || exit 1
  echo "== $kind tests"
  step "$kind tests" ctest --test-dir "build/$kind" -j "$jobs" --output-on-failure || status=1
done

# The release tree builds the benchmarks too; each runs a fraction of a second here, so that it
# keeps building and starting (the timed runs are bench.sh's, in the optimised bench tree).
# Benchmarks with fixed minimum times only list themselves (their setup and checks still run,
# on a small table, with one round of their alternating ratios).
start_benchmarks() {
  local b args out rc=0
  for b in build/rel/bench/bench_*; do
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
      bench_entry) args=(--sites=200 --users=50 --jobs=20 --rounds=1 --benchmark_list_tests=true) ;;
      bench_gantt) args=(--technicians=100 --rounds=1 --benchmark_list_tests=true) ;;
      bench_scorecard) args=(--rounds=1 --benchmark_list_tests=true) ;;
      bench_schedule) args=(--technicians=100 --rounds=1 --benchmark_list_tests=true) ;;
      bench_search) args=(--orders=200 --rounds=1 --benchmark_list_tests=true) ;;
      bench_profiles) args=(--rounds=1 --benchmark_list_tests=true) ;;
      bench_screens) args=(--rows=200 --rounds=1 --benchmark_list_tests=true) ;;
      bench_protocol) args=(--frames=200 --rounds=1 --crowd=100 --benchmark_list_tests=true) ;;
      bench_live) args=(--rounds=1 --steps=8) ;;
      *) args=(--benchmark_min_time=0.001) ;;
    esac
    if out=$("$b" "${args[@]}" 2>&1); then
      echo "$(basename "$b") runs"
    else
      echo "$out"
      echo "$(basename "$b") FAILED"
      rc=1
    fi
  done
  return $rc
}
step "bench start" start_benchmarks || status=1
report
exit $status
