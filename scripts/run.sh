#!/usr/bin/env bash
# The main job: installs the packages, builds the host stand-in and runs it. Without
# arguments it shows the sample host answers (qorhost inspect Host/samples/*.xml), plays the
# dispatcher's sample day on the board (qorhost board Host/samples/day --play
# Host/samples/day/dispatcher-day.txt --out build/board: a picture per step), then runs the
# calendar, the work-order entry control and the scorecard on their samples (build/calendar,
# build/entry, build/scorecard); with arguments they are passed to qorhost as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh rel qorhost >/dev/null
if [ $# -gt 0 ]; then
  exec build/rel/Host/qorhost "$@"
fi
qorhost=build/rel/Host/qorhost
"$qorhost" inspect Host/samples/*.xml
"$qorhost" board Host/samples/day --play Host/samples/day/dispatcher-day.txt --out build/board
"$qorhost" calendar Host/samples/calendar --out build/calendar
"$qorhost" entry Host/samples/entry --out build/entry
"$qorhost" scorecard Host/samples/scorecard --out build/scorecard
