#!/usr/bin/env bash
# Sets up, builds in Release and runs the program on the bundled sample dataset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
cli=build/release/src/cli/daz-cli
"$cli" dataset info --data-dir data
echo
# The product the program starts with: the first casement system with its first sections.
"$cli" rate --data-dir data --type Casement --system "Ventra 70"
