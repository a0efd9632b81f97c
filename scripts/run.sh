#!/usr/bin/env bash
# The main job: installs the packages, builds the host stand-in and runs it. Without
# arguments it shows the sample host answers (qorhost inspect Host/samples/*.xml) and plays the
# dispatcher's sample day on the board (qorhost board Host/samples/day --play
# Host/samples/day/dispatcher-day.txt --out build/board: a picture per step); with arguments
# they are passed to qorhost as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh rel qorhost >/dev/null
if [ $# -eq 0 ]; then
  build/rel/Host/qorhost inspect Host/samples/*.xml
  set -- board Host/samples/day --play Host/samples/day/dispatcher-day.txt --out build/board
fi
exec build/rel/Host/qorhost "$@"
