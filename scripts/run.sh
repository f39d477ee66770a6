#!/usr/bin/env bash
# Sets up, builds in Release and starts the desktop program on the bundled sample dataset. Without
# a display the program renders its window into a picture, says where, and exits. Arguments go to
# the program (for example --screenshot FILE.png --screen label --type Casement --system NAME).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
exec build/release/src/gui/daz --data-dir data "$@"
