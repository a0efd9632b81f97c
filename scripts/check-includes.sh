#!/usr/bin/env bash
# Checks the include rules: quoted includes are written from the project root and name a
# file that exists; a library's Internal/ headers are included only inside that library;
# layers point one way (Host -> Web -> Framework -> Platform); Web/ControlKit is below every
# control (it includes no Web/<control>/) and no control includes another; inside a control
# the rooms point one way too: Common (the control's own widgets, beside ControlKit) < Model
# (the calendar's model rooms MasterData, ScheduleModel and CapacityPlanning stand with it) < the views (every other room: the boards, the map, the dialogs) < Shell < the control's
# entry files in Web/<control>/ itself. A room's tests/ belong to the room. The host's library
# Host/HostLib has rooms of its own, pointing one way too: Common < StandIns < Script <
# Controls < LiveSession < Commands; its tests/ may include any of them.
set -uo pipefail
cd "$(dirname "$0")/.."
find Platform Framework Web Host bench fuzz testing \( -name '*.h' -o -name '*.cpp' \) -type f |
  sort | xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/\1 \2/' |
  {
    status=0
    rank() { case "$1" in Platform) r=0 ;; Framework) r=1 ;; Web) r=2 ;; Host) r=3 ;; *) r=9 ;; esac; }
    # The room of a path inside a control (Web/<control>/<room>/...); a file directly in
    # Web/<control>/ is the control's entry.
    room() {
      local rest=${1#Web/*/}
      if [[ "$rest" == */* ]]; then room=${rest%%/*}; else room="(entry)"; fi
      case "$room" in Common) r=0 ;; Model | MasterData | ScheduleModel | CapacityPlanning) r=1 ;; Shell) r=3 ;; "(entry)") r=4 ;; *) r=2 ;; esac
    }
    roomname() { case $1 in 2) n="the view $2" ;; 4) n="the entry" ;; *) n=$2 ;; esac; }
    # The room of a path in the host's library (Host/HostLib/<room>/...); 9 for its tests and
    # for a room this list does not know, which the check refuses.
    hostroom() {
      hroom=${1#Host/HostLib/}; hroom=${hroom%%/*}
      case "$hroom" in
        Common) r=0 ;; StandIns) r=1 ;; Script) r=2 ;; Controls) r=3 ;; LiveSession) r=4 ;; Commands) r=5 ;;
        tests) r=9 ;; *) r=-1 ;;
      esac
    }
    while read -r file target; do
      [ "$target" = testing/QorFixtures.h ] && continue
      if [ ! -f "$target" ]; then
        echo "$file: include \"$target\" is not a path from the project root"; status=1; continue
      fi
      if [[ "$target" == */Internal/* && "$file" != "${target%%/Internal/*}"/* ]]; then
        echo "$file: includes $target, internal to ${target%%/Internal/*}"; status=1
      fi
      rank "${file%%/*}"; from=$r; rank "${target%%/*}"; to=$r
      if [ $from -lt 9 ] && [ $to -lt 9 ] && [ $to -gt $from ]; then
        echo "$file: includes $target from a higher layer"; status=1
      fi
      if [[ "$file" == Web/*/* && "$target" == Web/*/* ]]; then
        fromc=${file#Web/}; fromc=${fromc%%/*}; toc=${target#Web/}; toc=${toc%%/*}
        if [ "$fromc" != "$toc" ] && [ "$toc" != ControlKit ]; then
          if [ "$fromc" = ControlKit ]; then
            echo "$file: includes $target; Web/ControlKit is below every control"
          else
            echo "$file: includes $target; a control never includes another control"
          fi
          status=1
        elif [ "$fromc" = "$toc" ] && [ "$fromc" != ControlKit ]; then
          room "$file"; from=$r; fromroom=$room; room "$target"; to=$r
          if [ $to -gt $from ]; then
            roomname $from "$fromroom"; below=$n; roomname $to "$room"
            echo "$file: includes $target; inside a control $below is below $n"
            status=1
          fi
        fi
      fi
      if [[ "$file" == Host/HostLib/* && "$target" == Host/HostLib/* ]]; then
        hostroom "$file"; from=$r; fromroom=$hroom; hostroom "$target"; to=$r; toroom=$hroom
        if [ $from -lt 0 ] || [ $to -lt 0 ]; then
          echo "$file: includes $target; every file of Host/HostLib lies in one of its rooms (docs/Host.md)"
          status=1
        elif [ $from -lt 9 ] && [ $to -gt $from ]; then
          echo "$file: includes $target; in the host's library $fromroom is below $toroom"
          status=1
        fi
      fi
    done
    [ $status -eq 0 ] && echo "include rules hold"
    exit $status
  }
