#!/usr/bin/env bash
# Peak memory of daz-cli on datasets of many empty lines, against the file's size. Makes the
# inputs in a temporary folder (50 MB of LF, of CR LF and of CR; the sample with 50 MB of LF
# inside its glass, system and spacer sections; one 50 MB line) and prints, for each input and
# command (dataset info, dataset check, dataset save, rate), the peak resident size and its
# multiple of the file's size. Usage: scripts/measure-load-memory.sh [path to daz-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/release/src/cli/daz-cli}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
size=$((50 * 1024 * 1024))
ends() { head -c "$2" /dev/zero | tr '\0' "$1"; }  # $2 bytes of the character $1
inside() {  # the sample with $size LF line ends after the first line of section $1
  local at
  at=$(grep -n -m1 "^<$1>" data/DAZ.DAT | cut -d: -f1)
  head -n $((at + 1)) data/DAZ.DAT
  ends '\n' "$size"
  tail -n +$((at + 2)) data/DAZ.DAT
}
mkdir -p "$work"/{lf,crlf,cr,glass,system,spacer,oneline}
ends '\n' "$size" >"$work/lf/DAZ.DAT"
ends '\n' $((size / 2)) | sed 's/$/\r/' >"$work/crlf/DAZ.DAT"
ends '\r' "$size" >"$work/cr/DAZ.DAT"
inside MemoGlassFull >"$work/glass/DAZ.DAT"
inside MemoSystem >"$work/system/DAZ.DAT"
inside MemoSpacer >"$work/spacer/DAZ.DAT"
ends 'x' "$size" >"$work/oneline/DAZ.DAT"
printf '%-8s %-6s %5s %10s %10s %6s\n' input command exit file_MB peak_MB times
for input in lf crlf cr glass system spacer oneline; do
  bytes=$(stat -c %s "$work/$input/DAZ.DAT")
  for command in info check save rate; do
    case $command in
      rate) args=(rate --type Casement --system "Ventra 70") ;;
      *) args=(dataset "$command") ;;
    esac
    # Each command on a fresh copy: a save rewrites the file without its blank lines.
    rm -rf "$work/run" && mkdir "$work/run" && cp "$work/$input/DAZ.DAT" "$work/run/"
    status=0
    /usr/bin/time -f %M -o "$work/peak" "$cli" "${args[@]}" --data-dir "$work/run" \
      >/dev/null 2>&1 || status=$?
    peak=$(tail -1 "$work/peak")
    awk -v i="$input" -v c="$command" -v s="$status" -v b="$bytes" -v p="$peak" \
      'BEGIN { printf "%-8s %-6s %5d %10.1f %10.1f %6.1f\n", i, c, s, b / 1048576, p / 1024, p * 1024 / b }'
  done
done
