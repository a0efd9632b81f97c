#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
# fuzz.sh [-j N] [seconds per target, default 60] [target name filters...]
# Every target runs, or those whose name holds one of the filters ("picture" runs
# fuzz_picture and fuzz_mappicture).
# -j N (or FUZZ_JOBS=N) runs N targets at once (default 1). Each target's output goes to
# build/fuzz/logs/<target>.log (with -j 1 it is shown as well), what it finds to
# build/fuzz/artifacts/<target>/ (crash-*, leak-*, timeout-*, oom-*), its corpus grows in
# build/fuzz/corpus/<target>/. A target stops at the first fault it finds, as libFuzzer does.
# At the end a table gives each target's time run, executions per second, corpus size
# (inputs) and the crashes, leaks, time-outs and out-of-memory inputs found; the exit status
# is 1 when any was found.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${FUZZ_JOBS:-1}
if [ "${1:-}" = "-j" ]; then
  jobs=${2:?"-j needs a number"}
  shift 2
fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: -j takes a positive number, not '$jobs'" >&2; exit 2; }
seconds=${1:-60}
filters=("${@:2}")
scripts/install-deps.sh
scripts/build.sh fuzz fuzzers >/dev/null
logs=build/fuzz/logs
mkdir -p "$logs"
# Undefined behaviour is a fault like a crash: the report stops the run and leaves the input.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# run_target NAME: one target's run, its output in its log.
run_target() {
  local name=$1 corpus=build/fuzz/corpus/$1 artifacts=build/fuzz/artifacts/$1 seeds=fuzz/seeds/${1#fuzz_}
  mkdir -p "$corpus" "$artifacts"
  [ -d "$seeds" ] || seeds=
  local cmd=(build/fuzz/fuzz/"$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10
             -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" $seeds)
  local t0=$SECONDS
  if [ "$jobs" -eq 1 ]; then
    "${cmd[@]}" 2>&1 | tee "$logs/$name.log" || true
  else
    "${cmd[@]}" >"$logs/$name.log" 2>&1 || true
    echo "== $name done"
  fi
  echo "fuzz.sh: ran $((SECONDS - t0)) s" >> "$logs/$name.log"
}

names=()
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  wanted=$((${#filters[@]} == 0))
  for filter in "${filters[@]}"; do [[ "$name" == *"$filter"* ]] && wanted=1; done
  [ "$wanted" -eq 1 ] && names+=("$name")
done
started=$(date +%s)
# What an earlier run found stays in its folder; the table counts what is newer than this.
stamp=$logs/.started
touch "$stamp"
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "== $name (${seconds}s)"
  run_target "$name" &
done
wait

# The table: executions per second from libFuzzer's final statistics, the corpus from its
# last status line, the faults from the files it left.
status=0
echo "== fuzzing summary (${#names[@]} targets, ${seconds}s each, $jobs at once, $(( $(date +%s) - started ))s)"
printf '%-22s %7s %9s %8s %8s %6s %9s %5s\n' target seconds exec/s corpus crashes leaks time-outs ooms
for name in "${names[@]}"; do
  log=$logs/$name.log artifacts=build/fuzz/artifacts/$name
  rate=$(awk '/^stat::average_exec_per_sec:/ { print $NF }' "$log")
  corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | awk '{ print $2 }')
  ran=$(awk '/^fuzz.sh: ran/ { print $3 }' "$log")
  count() { find "$artifacts" -maxdepth 1 -name "$1-*" -newer "$stamp" | wc -l; }
  crashes=$(count crash) leaks=$(count leak) timeouts=$(count timeout) ooms=$(count oom)
  printf '%-22s %7s %9s %8s %8s %6s %9s %5s\n' "$name" "${ran:-?}" "${rate:-?}" "${corpus:-?}" "$crashes" "$leaks" \
    "$timeouts" "$ooms"
  [ $((crashes + leaks + timeouts + ooms)) -eq 0 ] && [ -n "$rate" ] || status=1
done
exit $status
