#!/usr/bin/env bash
# Fails when a source file includes a layer above its own. Arrows point from user to used:
#   gui, cli -> app, selection, dialogs, online -> output -> calc -> dataset -> core
# and qt implements the platform interfaces for the layers below it. Only qt, gui and cli may
# include Qt.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [core]="core"
  [dataset]="core dataset"
  [calc]="core dataset calc"
  [output]="core dataset calc output"
  [selection]="core dataset calc selection"
  [app]="core dataset calc selection output app"
  [dialogs]="core dataset calc selection output app dialogs"
  [online]="core dataset calc output app online"
  [qt]="core dataset calc selection output app dialogs online qt"
  [gui]="core dataset calc selection output app dialogs online qt gui"
  [cli]="core dataset calc selection output app dialogs online qt cli"
)

status=0
for layer in "${!allowed[@]}"; do
  [ -d "src/$layer" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    used=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    if [[ " ${allowed[$layer]} " != *" $used "* ]]; then
      echo "$file: $layer/ must not include $used/ ($line)" >&2
      status=1
    fi
  done < <(grep -rHnE '^#include "[a-z]+/' "src/$layer" || true)
  case $layer in
    qt|gui|cli) ;;
    *)
      if grep -rHnE '^#include <Q' "src/$layer"; then
        echo "src/$layer includes Qt; only qt/, gui/ and cli/ may" >&2
        status=1
      fi
      ;;
  esac
done
[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
