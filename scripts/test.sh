#!/usr/bin/env bash
# Sets up and runs the whole test suite: a Release build with warnings as errors (g++), then a
# clang build with AddressSanitizer and UndefinedBehaviorSanitizer, which also runs each fuzz
# target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_SCALE_FACTOR QT_FONT_DPI
jobs=$(nproc)

echo "== Formatting (clang-format)"
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror 2>&1 | grep -c 'error:' || true)
if [ "$unformatted" != "0" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror 2>&1 | grep 'error:' | head -n 20
  echo "clang-format: $unformatted places differ from .clang-format" >&2
  exit 1
fi

echo "== Plain C++ layers without Qt (a Qt include below qt/, gui/ or cli/ fails here)"
cmake --preset headless >/dev/null
cmake --build --preset headless -j "$jobs"

echo "== Release build (g++, -Werror)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
summary=$(mktemp)
ctest --preset ci -j "$jobs" | tee -a "$summary"

echo "== Sanitizer build (clang, ASan + UBSan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs" | tee -a "$summary"

echo "== Fuzzing, briefly"
fuzz_seconds="${DAZ_FUZZ_SECONDS:-20}"
for target in build/asan/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  corpus="fuzz/corpus/$(basename "$target")"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  "$target" -max_total_time="$fuzz_seconds" -max_len=65536 -rss_limit_mb=2048 \
    -print_final_stats=0 "$work" 2>&1 | tail -n 2
  rm -rf "$work"
done
echo "fuzzing: 0 crashes"

# One closing line for both test runs: "N passed, N failed".
awk '/tests failed out of/ { failed += $4; total += $NF }
     END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
rm -f "$summary"
