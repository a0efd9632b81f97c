#!/usr/bin/env bash
# The main job: installs the packages, builds the host stand-in and runs it. Without
# arguments it shows the sample host answers (qorhost inspect Host/samples/*.xml); with
# arguments they are passed to qorhost as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh rel qorhost >/dev/null
if [ $# -eq 0 ]; then
  set -- inspect Host/samples/*.xml
fi
exec build/rel/Host/qorhost "$@"
