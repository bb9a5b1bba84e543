#!/usr/bin/env bash
# Runs, side by side on this machine, the straightforward engine, the fast
# engine (one thread and every core) and parasail's sw_striped_32 on the
# self-alignment of the same random DNA, and prints cells per second and
# their ratios; then each instruction set's kernel on one thread, on DNA and
# on protein; then a whole run of a sequence made of one long repeat, and
# the peak memory of a run whose region is 30,000 residues.
#
#   bench/compare-engines.sh              sizes 5000 20000 100000, best of 3
#   SIZES="5000 20000" REPEATS=5 bench/compare-engines.sh
#
# Each round runs every measurement once, so that other work on the machine
# falls on all of them alike; the fastest round of each counts. The
# straightforward unit alignment needs 8 bytes a cell; sizes whose tables do
# not fit in memory show "-" there.
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=${SIZES:-"5000 20000 100000"}
repeats=${REPEATS:-3}
cores=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release --target compare_engines >/dev/null
bin=build/release/bench/compare_engines

load() { cut -d' ' -f1 /proc/loadavg; }

# Billions of cells per second of the fastest round for each measurement,
# "-" where it could not run. Arguments: measurements, each one word with
# its arguments joined by ":".
declare -A best
measure_all() {
  best=()
  for ((k = 0; k < repeats; k++)); do
    for m in "$@"; do
      local line
      # shellcheck disable=SC2086
      line=$("$bin" ${m//:/ } 2>/dev/null) || line="-1 0"
      best[$m]=$(echo "$line ${best[$m]:-}" | awk '{ r = $1 > 0 ? $2 / $1 / 1e9 : -1; if ($3 != "" && $3 != "-" && $3 > r) r = $3; print r < 0 ? "-" : r }')
    done
  done
}

rate() { awk -v r="$1" 'BEGIN { if (r == "-") print "-"; else printf "%.2f", r }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.1f", a / b }'; }

echo "$(bench/machine) at the start: cells per second (billions)"
echo
echo "| Stage 1 | reference | fast, 1 thread | fast, $cores threads | parasail sw_striped_32 | fast / reference | fast / parasail | $cores threads / 1 |"
echo "|---|---|---|---|---|---|---|---|"
for n in $sizes; do
  measure_all "stage1:reference:$n" "stage1:fast:$n:1" "stage1:fast:$n:$cores" "parasail:$n"
  r=${best[stage1:reference:$n]}; f=${best[stage1:fast:$n:1]}; t=${best[stage1:fast:$n:$cores]}; p=${best[parasail:$n]}
  echo "| $n | $(rate "$r") | $(rate "$f") | $(rate "$t") | $(rate "$p") | $(ratio "$f" "$r") | $(ratio "$f" "$p") | $(ratio "$t" "$f") |"
done
echo
echo "| Stage 2 (whole sequence as region) | reference | fast, 1 thread | fast, $cores threads | fast / reference | $cores threads / 1 |"
echo "|---|---|---|---|---|---|"
for n in $sizes; do
  measure_all "stage2:reference:$n" "stage2:fast:$n:1" "stage2:fast:$n:$cores"
  r=${best[stage2:reference:$n]}; f=${best[stage2:fast:$n:1]}; t=${best[stage2:fast:$n:$cores]}
  echo "| $n | $(rate "$r") | $(rate "$f") | $(rate "$t") | $(ratio "$f" "$r") | $(ratio "$t" "$f") |"
done
echo
kernels="AVX-512 AVX2 SSE4.1 portable"
echo "| Stage 1, fast, 1 thread, 20000 residues | ${kernels// / | } |"
echo "|---|---|---|---|---|"
for kind in dna protein; do
  rates=()
  for kernel in $kernels; do
    measure_all "kernel:$kernel:$kind:20000"
    rates+=("$(rate "${best[kernel:$kernel:$kind:20000]}")")
  done
  row="${rates[*]}"
  echo "| $([ $kind = dna ] && echo DNA || echo "protein (PAM120)") | ${row// / | } |"
done
echo
measure_all "run:100000"
awk -v r="${best[run:100000]}" 'BEGIN { if (r == "-") print "A whole run of 100,000 residues failed"; else printf "A whole run of 100,000 residues made of one repeat (region about 100,000): %.2f s\n", 100000 * 99999 / 2 / (r * 1e9) }'
peak=$("$bin" peak 30000)
awk -v b="$peak" -v m=30000 'BEGIN { printf "Peak memory of a run whose region is about 30,000 residues: %.0f MB (%.3f m^2 bytes)\n", b / 1e6, b / (m * m) }'
echo "Load average $(load) at the end"
