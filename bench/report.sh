#!/usr/bin/env bash
# Gathers the figures that the benchmarks printed into one table: on the terminal, and into docs/performance.md with
# the date, the machine and the misses.
#
# usage: bench/report.sh RESULTS_DIR DOC [FAILED_BENCH...]
#   RESULTS_DIR holds one <bench>.log a benchmark; FAILED_BENCH names those that exited with a failure. A DOC of "-"
#   writes no document: the terminal's table and the misses only.
# The exit status: 0 when every target was met and every benchmark finished, else 1.
set -euo pipefail

results=$1
doc=$2
shift 2
failed=("$@")

logs=("$results"/*.log)
[[ -e ${logs[0]} ]] || { echo "no benchmark logs in $results" >&2; exit 1; }

rows=$(grep -h $'^@row\t' "${logs[@]}" | cut -f2- || true)
notes=$(grep -h $'^@note\t' "${logs[@]}" | cut -f2- || true)

# The benchmarks that failed without stating a missed figure died on the way: say so in the table.
for b in "${failed[@]}"; do
    if ! grep -q $'\t'missed'$' <<<"$(grep "^$b"$'\t' <<<"$rows" || true)"; then
        rows+=$'\n'"$b"$'\t'"the benchmark finished"$'\t'"no"$'\t\t'"yes"$'\t-\t'"missed"
    fi
done
rows=$(sed '/^$/d' <<<"$rows")

# --- the terminal
table() {
    awk -F'\t' -v md="$1" '
        { for (i = 1; i <= 7; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } }
        END {
            split("bench|figure|value|unit|target|baseline|result", head, "|")
            for (i = 1; i <= 7; i++) if (length(head[i]) > w[i]) w[i] = length(head[i])
            if (md) {
                line = "|"; rule = "|"
                for (i = 1; i <= 7; i++) { line = line " " head[i] " |"; rule = rule (i == 3 || i == 6 ? " ---: |" : " --- |") }
                print line; print rule
                for (r = 1; r <= NR; r++) {
                    line = "|"
                    for (i = 1; i <= 7; i++) {
                        v = cell[r, i]; if (v == "") v = " "
                        if (i == 7 && v == "missed") v = "**missed**"
                        gsub(/\|/, "\\|", v); gsub(/<=/, "≤", v); gsub(/>=/, "≥", v)
                        line = line " " v " |"
                    }
                    print line
                }
                exit
            }
            fmt = "%-" w[1] "s  %-" w[2] "s  %" w[3] "s  %-" w[4] "s  %-" w[5] "s  %" w[6] "s  %s\n"
            printf fmt, head[1], head[2], head[3], head[4], head[5], head[6], head[7]
            for (r = 1; r <= NR; r++) {
                res = cell[r, 7]
                if (res == "missed") res = "MISSED"
                printf fmt, cell[r, 1], cell[r, 2], cell[r, 3], cell[r, 4], cell[r, 5], cell[r, 6], res
            }
        }' <<<"$rows"
}
table 0

misses=$(awk -F'\t' '$7 == "missed"' <<<"$rows")
count=$(sed '/^$/d' <<<"$misses" | wc -l)

if [[ $doc == - ]]; then
    if [[ $count -gt 0 ]]; then
        echo
        echo "$count of $(wc -l <<<"$rows") figures missed their targets:"
        awk -F'\t' '{ print "  " $2 " (" $1 "): " $3 ($4 == "" ? "" : " " $4) " against " $5 }' <<<"$misses"
    fi
    exit $((count > 0))
fi

# --- the document
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
memory=$(awk '/^MemTotal/ { printf "%.0f GB", $2 / 1024 / 1024 }' /proc/meminfo)
system=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")
compiler=$(clang++-16 --version 2>/dev/null | head -1 || true)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo "?")
{
    echo "# Performance"
    echo
    echo "The latest figures of \`./run bench\`, written by it: every figure beside its target and beside its baseline,"
    echo "a reference measured in the same run on the same machine. Times are in milliseconds of wall time, under"
    echo "software GL in an offscreen surface; the whole-game benchmarks run the game headless on the built-in sandbox in"
    echo "stepped time at 1/48 s a frame."
    echo
    echo "- Run: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $commit, the release build"
    start_load=$(cat "$results/load-at-start" 2>/dev/null || echo "?")
    echo "- Machine: $cpu, $(nproc) cores, $memory of memory; $system"
    echo "- Load average (1, 5, 15 minutes) at the start: $start_load; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "- Compiler: $compiler"
    while IFS=$'\t' read -r bench text; do
        [[ -n $bench ]] && echo "- $text ($bench)"
    done <<<"$notes"
    echo
    echo "## Misses"
    echo
    if [[ $count -eq 0 ]]; then
        echo "None: every target was met."
    else
        echo "$count of $(wc -l <<<"$rows") figures missed their targets:"
        echo
        # awk, not read: a tab is white space to read, and empty cells would run together.
        awk -F'\t' '{
            u = $4 == "" ? "" : " " $4
            gsub(/<=/, "≤", $5); gsub(/>=/, "≥", $5)
            if ($5 == "yes") print "- " $2 " (" $1 "): no"
            else print "- " $2 " (" $1 "): " $3 u " against a target of " $5 u " (baseline " $6 (($6 == "-") ? "" : u) ")"
        }' <<<"$misses"
    fi
    echo
    echo "## The table"
    echo
    table 1
    echo
    cat bench/baselines.md
} >"$doc"
echo
echo "$count missed; written to $doc"
[[ $count -eq 0 ]]
