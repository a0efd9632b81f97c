#!/usr/bin/env bash
# The main job: installs the packages, builds the host stand-in and runs it on the
# sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh rel qorhost >/dev/null
exec build/rel/Host/qorhost "$@"
