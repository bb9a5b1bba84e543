#!/usr/bin/env bash
# Runs, side by side on this machine, the straightforward engine, the fast
# engine (one thread and every core) and parasail's sw_striped_32 on the
# self-alignment of the same random DNA, and prints cells per second and
# their ratios; then a whole run of a sequence made of one long repeat, and
# the peak memory of a run whose region is 30,000 residues.
#
#   bench/compare-engines.sh              sizes 5000 20000 100000, median of 3
#   SIZES="5000 20000" REPEATS=5 bench/compare-engines.sh
#
# The straightforward unit alignment needs 8 bytes a cell; sizes whose tables
# do not fit in memory show "-" there.
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=${SIZES:-"5000 20000 100000"}
repeats=${REPEATS:-3}
cores=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release --target compare_engines >/dev/null
bin=build/release/bench/compare_engines

# Median over the repeats of "seconds cells" lines; prints "seconds cells",
# or "- -" when the measurement could not run.
measure() {
  local lines=()
  for ((k = 0; k < repeats; k++)); do
    local line
    line=$("$bin" "$@" 2>/dev/null) || { echo "- -"; return; }
    case $line in -*) echo "- -"; return ;; esac
    lines+=("$line")
  done
  printf '%s\n' "${lines[@]}" | sort -n | awk -v n="${#lines[@]}" 'NR == int((n + 1) / 2)'
}

rate() { awk -v s="$1" -v c="$2" 'BEGIN { if (s == "-") print "-"; else printf "%.2f", c / s / 1e9 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.1f", a / b }'; }

# Other work on the machine skews every column, the threaded ones most.
load() { cut -d' ' -f1 /proc/loadavg; }
echo "Cells per second (billions), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $cores cores, load average $(load) at the start"
echo
echo "| Stage 1 | reference | fast, 1 thread | fast, $cores threads | parasail sw_striped_32 | fast / reference | fast / parasail | $cores threads / 1 |"
echo "|---|---|---|---|---|---|---|---|"
for n in $sizes; do
  read -r rs rc < <(measure stage1 reference "$n")
  read -r fs fc < <(measure stage1 fast "$n" 1)
  read -r ts tc < <(measure stage1 fast "$n" "$cores")
  read -r ps pc < <(measure parasail "$n")
  r=$(rate "$rs" "$rc"); f=$(rate "$fs" "$fc"); t=$(rate "$ts" "$tc"); p=$(rate "$ps" "$pc")
  echo "| $n | $r | $f | $t | $p | $(ratio "$f" "$r") | $(ratio "$f" "$p") | $(ratio "$t" "$f") |"
done
echo
echo "| Stage 2 (whole sequence as region) | reference | fast, 1 thread | fast, $cores threads | fast / reference | $cores threads / 1 |"
echo "|---|---|---|---|---|---|"
for n in $sizes; do
  read -r rs rc < <(measure stage2 reference "$n")
  read -r fs fc < <(measure stage2 fast "$n" 1)
  read -r ts tc < <(measure stage2 fast "$n" "$cores")
  r=$(rate "$rs" "$rc"); f=$(rate "$fs" "$fc"); t=$(rate "$ts" "$tc")
  echo "| $n | $r | $f | $t | $(ratio "$f" "$r") | $(ratio "$t" "$f") |"
done
echo
read -r es _ < <(measure run 100000)
echo "A whole run of 100,000 residues made of one repeat (region about 100,000): $es s"
peak=$("$bin" peak 30000)
awk -v b="$peak" -v m=30000 'BEGIN { printf "Peak memory of a run whose region is about 30,000 residues: %.0f MB (%.3f m^2 bytes)\n", b / 1e6, b / (m * m) }'
echo "Load average $(load) at the end"
