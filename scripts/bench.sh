#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (optimised, no sanitizers), then measures the peak
# memory of loading a large answer (scripts/bench-memory.sh), and ends with one table of every
# goal the benchmarks printed (each goal's line comes from bench/Goal.h).
#   bench.sh [--runs=N] [benchmark arguments...]
# --runs=N runs every benchmark N times in turn (default 1); the table then gives each ratio's
# least, median and greatest value, and the verdict is the median's. Other arguments go to each
# benchmark (for example --benchmark_filter=Variant). Each run's output is kept in
# build/bench/results/<run>/<benchmark>.txt and the table in build/bench/results/table.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=1
if [[ "${1:-}" == --runs=* ]]; then
  runs=${1#--runs=}
  shift
fi
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "bench.sh: --runs takes a positive number, not '$runs'" >&2; exit 2; }
scripts/install-deps.sh
scripts/build.sh bench >/dev/null
results=build/bench/results
rm -rf "$results"
for ((run = 1; run <= runs; run++)); do
  mkdir -p "$results/$run"
  for b in build/bench/bench/bench_*; do
    [ -x "$b" ] || continue
    name=$(basename "$b")
    if [ "$runs" -gt 1 ]; then echo "== $name (run $run of $runs)"; else echo "== $name"; fi
    # A benchmark that fails (its sides' results differ, say) is named in the table with its
    # run and exit status; the others still run.
    set +e
    "$b" "$@" 2>&1 | tee "$results/$run/$name.txt"
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -ne 0 ]; then
      echo "exit status $status" >> "$results/$run/$name.txt"
      printf '%s\t%s\t%s\n' "$name" "$run" "$status" >> "$results/failed"
    fi
  done
done
echo "== memory"
scripts/bench-memory.sh

# The table: every goal line of every run, gathered by benchmark and goal in the order first
# printed.
table=$results/table.txt
{
  echo "== goals ($(date -u '+%Y-%m-%d %H:%M UTC'), $runs run(s) of each benchmark, $(nproc) processors)"
  for ((run = 1; run <= runs; run++)); do
    for f in "$results/$run"/*.txt; do
      sed -nE "s/^(.+): (-?[0-9.]+) \(goal: ((under|at most|at least) [0-9.e+-]+)\) (met|MISSED)(; .*)?$/$(basename "$f" .txt)\t\1\t\2\t\3\t\5/p" "$f"
    done
  done | awk -F'\t' -v runs="$runs" '
    function meets(v, goal,   n, g) {
      n = split(goal, g, " ")
      if (g[1] == "under") return v < g[n] + 0
      if (g[2] == "most") return v <= g[n] + 0
      return v >= g[n] + 0
    }
    {
      key = $1 "\t" $2
      if (!(key in count)) { order[++keys] = key; goal[key] = $4 }
      values[key, ++count[key]] = $3 + 0
      # A miss printed for a value that meets the goal: the benchmark found its sides disagree.
      if ($5 == "MISSED" && meets($3 + 0, $4)) wrong[key] = 1
    }
    END {
      printf "%-16s %-58s %6s %6s %6s  %-14s %s\n", "benchmark", "ratio", "min", "median", "max", "goal", "verdict"
      for (i = 1; i <= keys; i++) {
        key = order[i]; n = count[key]
        # Sorts the values (a handful) by insertion.
        for (a = 1; a <= n; a++) v[a] = values[key, a]
        for (a = 2; a <= n; a++) for (b = a; b > 1 && v[b - 1] > v[b]; b--) { t = v[b]; v[b] = v[b - 1]; v[b - 1] = t }
        median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        split(key, part, "\t")
        verdict = wrong[key] ? "MISSED (the two sides differ)" : meets(median, goal[key]) ? "met" : "MISSED"
        if (n < runs) verdict = verdict " (printed in " n " of " runs " runs)"
        printf "%-16s %-58s %6.2f %6.2f %6.2f  %-14s %s\n", part[1], part[2], v[1], median, v[n], goal[key], verdict
      }
    }'
  if [ -f "$results/failed" ]; then
    # Each failed run by its exit status: above 128, the signal that ended it.
    while IFS=$'\t' read -r name run status; do
      if [ "$status" -gt 128 ]; then why="killed by signal $((status - 128))"; else why="exit status $status"; fi
      echo "$name FAILED in run $run ($why): see $results/$run/$name.txt"
    done < "$results/failed"
  fi
} | tee "$table"
[ ! -f "$results/failed" ]
