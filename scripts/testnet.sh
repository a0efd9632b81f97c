#!/usr/bin/env bash
# The bus and the session servers across machines, through faults. Makes test hosts of
# network namespaces on one box, each joined to a switch of its own by a link that can be
# slowed (vde_switch and wirefilter), and runs on them:
#   broker   RabbitMQ with a private configuration, node name, port mapper and data folder
#   ss1 ss2  `qorhost session-server --bus QorXMLQueueLib.QorAmqpImp;host=BROKER`, TLS with a
#            certificate made for the run
#   login    `qorhost login-server` on the same bus
#   clients  `qorhost net-clients`: CLIENTS clients logging in and out through both servers
# While the clients run, the faults come in turn: a partition between ss1 and the broker
# (nftables in ss1's namespace, both directions), delay and jitter on every link, the broker
# killed with SIGKILL and started again, ss2 killed and started again. Each fault is held for
# a ninth of SECONDS; after it the run waits until a login through the server it touched
# succeeds again (at most two minutes) and then a quiet stretch as long, so a busy machine
# makes the run longer, never a fault's recovery fall outside it. At the end it prints a
# table per fault (logins asked, ok, error, timed out, wrong client; bus requests sent and
# received; answers; the time until logins succeed again; the login time) and checks:
# no wrong or doubled answer, nothing a Send returned on lost, every server back by itself,
# ss1's memory back near where it was before the faults.
# Then two short passes without faults, PASS seconds each: the same clients on the quiet
# links, then with every link slowed to 50 ms +- 20 ms; one table sets their login times
# (median, 99th percentile) side by side. No login on the quiet links may go unanswered for
# 60 s, and the slow links' median is bounded by the quiet pass's of the same run (a server
# that waited on each confirmation in turn timed out nine in ten).
#
#   scripts/testnet.sh [--qorhost PATH] [--out DIR] [--clients N] [--seconds N] [--pass N]
#
# Needs root, network namespaces, nft, vde_switch, wirefilter, rabbitmq-server and openssl
# (scripts/install-deps.sh installs them); without them it says why and exits 77 (ctest's
# skip). Every host's address is on the test's own bridge in 10.231.6.0/24; the namespaces
# have no link to the machine's own network, so nothing reaches any other address. Whatever
# happens, the trap ends every process it started and removes the namespaces; every wait is
# bounded.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

qorhost=build/rel/Host/qorhost
out=build/testnet
clients=200
seconds=60
pass=20
while [ $# -gt 0 ]; do
  case "$1" in
    --qorhost) qorhost=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --clients) clients=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --pass) pass=$2; shift 2 ;;
    *) echo "usage: $0 [--qorhost PATH] [--out DIR] [--clients N] [--seconds N] [--pass N]" >&2; exit 2 ;;
  esac
done

skip() { echo "testnet: skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root for network namespaces"
for tool in ip nft vde_switch wirefilter openssl /usr/lib/rabbitmq/bin/rabbitmq-server epmd; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x "$qorhost" ] || { echo "testnet: no qorhost at $qorhost" >&2; exit 1; }
qorhost=$(realpath "$qorhost")
tag="qn$$"
ip netns add "$tag-probe" 2>/dev/null || skip "this machine does not allow network namespaces"
ip netns del "$tag-probe"
[ -c /dev/net/tun ] || skip "no /dev/net/tun for the links' taps"

mkdir -p "$out"
# One run's folder is kept (its logs and traces), the earlier ones go.
rm -rf "$out"/run-*
run=$(realpath "$out")/run-$$
mkdir -p "$run"
# vde's sockets want a short path.
sock=$(mktemp -d /tmp/qornet-XXXXXX)
hosts=(broker ss1 ss2 login clients)
declare -A addr=([broker]=10.231.6.2 [ss1]=10.231.6.11 [ss2]=10.231.6.12 [login]=10.231.6.20 [clients]=10.231.6.30)
pids=()

# ours PID TEXT: the process still runs this run's command (its command line holds TEXT), not
# another that took its number since.
ours() { tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -qF -- "$2"; }
cleanup() {
  local p
  for p in "${pids[@]}"; do kill -KILL -- "-$p" 2>/dev/null || kill -KILL "$p" 2>/dev/null; done
  for p in "$sock"/*.pid; do [ -f "$p" ] && ours "$(cat "$p")" "$sock/" && kill -KILL "$(cat "$p")" 2>/dev/null; done
  for h in "${hosts[@]}"; do ip netns del "$tag-$h" 2>/dev/null; done
  rm -rf "$sock" "$run/broker/mnesia" "$run/broker/plugins"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# start HOST LOG COMMAND...: runs the command in the host's namespace, in a process group of
# its own (its id is the process's, left in last_pid).
start() {
  local host=$1 log=$2
  shift 2
  ip netns exec "$tag-$host" setsid "$@" >"$log" 2>&1 </dev/null &
  last_pid=$!
  pids+=("$last_pid")
}
now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
# wait_for SECONDS COMMAND...: true as soon as the command succeeds, false after the time.
wait_for() {
  local limit=$(( $(now_ms) + $1 * 1000 ))
  shift
  while [ "$(now_ms)" -lt "$limit" ]; do "$@" && return 0; sleep 0.2; done
  return 1
}
listens() { ip netns exec "$tag-$1" bash -c "exec 3<>/dev/tcp/${addr[$1]}/$2" 2>/dev/null; }

# --- the hosts and their links ---------------------------------------------------------------
vde_switch -s "$sock/hub" -p "$sock/hub.pid" -d >/dev/null 2>&1 || { echo "testnet: vde_switch failed" >&2; exit 1; }
# link HOST [DELAY]: the host's link to the hub, through a filter that may delay it. The old
# filter is gone before the new one starts (two at once make a loop between the host's switch
# and the hub, which keeps no spanning tree), and the new one runs when it returns; each change
# is written to links.log. A filter that did not start is started again (three tries).
links_log=$run/links.log
link() {
  local h=$1 delay=${2:-} pidfile="$sock/$h-link.pid" old try
  # Only this run's filter of this host: a filter that ended left its number to whatever
  # process took it next, another run's among them.
  if [ -f "$pidfile" ] && old=$(cat "$pidfile") && ours "$old" "-v $sock/$h:$sock/hub"; then
    kill "$old" 2>/dev/null
    wait_for 5 bash -c "! kill -0 $old 2>/dev/null" || kill -KILL "$old" 2>/dev/null
  fi
  rm -f "$pidfile"
  for try in 1 2 3; do
    wirefilter -v "$sock/$h:$sock/hub" ${delay:+-d "$delay"} --daemon --pidfile "$pidfile" >>"$links_log" 2>&1
    if wait_for 5 bash -c "[ -s '$pidfile' ] && kill -0 \$(cat '$pidfile') 2>/dev/null"; then
      echo "$(now_ms) $h ${delay:-quiet} filter $(cat "$pidfile")" >>"$links_log"
      return 0
    fi
    echo "$(now_ms) $h ${delay:-quiet}: the filter did not start (try $try)" >>"$links_log"
  done
  return 1
}
# links_carry: after the links changed, each server's host reaches the broker over them again
# (a plain TCP connect: the network's path, not our servers); a host that does not has its
# link and the broker's made anew, and links.log says so.
links_carry() {
  local h
  for h in ss1 ss2 login; do
    wait_for 20 reaches "$h" broker 5672 && continue
    echo "$(now_ms) $h does not reach the broker over its link: the links made anew" >>"$links_log"
    link "$h"; link broker
    wait_for 20 reaches "$h" broker 5672 || echo "$(now_ms) $h still does not reach the broker" >>"$links_log"
  done
}
for h in "${hosts[@]}"; do
  ip netns add "$tag-$h" || { echo "testnet: cannot make namespace $tag-$h" >&2; exit 1; }
  ip -n "$tag-$h" link set lo up
  ip netns exec "$tag-$h" vde_switch -s "$sock/$h" -t "tap-$h" -p "$sock/$h.pid" -d >/dev/null 2>&1 ||
    { echo "testnet: vde_switch in $h failed" >&2; exit 1; }
  wait_for 5 ip -n "$tag-$h" link show "tap-$h" >/dev/null 2>&1
  ip -n "$tag-$h" addr add "${addr[$h]}/24" dev "tap-$h"
  ip -n "$tag-$h" link set "tap-$h" up
  link "$h"
done

# --- keys made for the run ---------------------------------------------------------------------
keys=$run/keys
mkdir -p "$keys"
(
  cd "$keys"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj "/CN=qornet test authority" \
    -keyout ca.key -out ca.pem
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=qornet session server" \
    -keyout server.key -out server.csr
  printf 'subjectAltName=IP:%s,IP:%s\n' "${addr[ss1]}" "${addr[ss2]}" >san.ext
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext -out server.pem
) >"$run/keys.log" 2>&1 || { echo "testnet: could not make the keys (see $run/keys.log)" >&2; exit 1; }

# --- the broker ----------------------------------------------------------------------------------
b=$run/broker
mkdir -p "$b/mnesia" "$b/log"
echo '[].' >"$b/enabled_plugins"
cat >"$b/rabbitmq.conf" <<EOF
listeners.tcp.default = ${addr[broker]}:5672
# The test's own account from the test's own hosts (never from the machine's network).
loopback_users = none
log.console = false
EOF
broker_env=(env HOME="$b" RABBITMQ_NODENAME=qornet@localhost RABBITMQ_NODE_IP_ADDRESS="${addr[broker]}"
  RABBITMQ_NODE_PORT=5672 RABBITMQ_DIST_PORT=25672 ERL_EPMD_PORT=14369 ERL_EPMD_ADDRESS=127.0.0.1
  RABBITMQ_MNESIA_BASE="$b/mnesia" RABBITMQ_LOG_BASE="$b/log" RABBITMQ_CONFIG_FILE="$b/rabbitmq"
  RABBITMQ_ENABLED_PLUGINS_FILE="$b/enabled_plugins" RABBITMQ_PLUGINS_EXPAND_DIR="$b/plugins"
  RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS="-kernel inet_dist_use_interface {127,0,0,1}")
start broker "$b/epmd.log" epmd -port 14369 -address 127.0.0.1
wait_for 10 ip netns exec "$tag-broker" bash -c 'exec 3<>/dev/tcp/127.0.0.1/14369' 2>/dev/null
start_broker() { start broker "$b/broker-$1.log" "${broker_env[@]}" /usr/lib/rabbitmq/bin/rabbitmq-server; broker_pid=$last_pid; }
started=$(now_ms)
start_broker 1
wait_for 120 listens broker 5672 || { echo "testnet: the broker did not start (see $b/log)" >&2; exit 1; }
broker_first_ms=$(( $(now_ms) - started ))
# reaches FROM TO PORT: a connection from one host to another's address over the links.
reaches() { ip netns exec "$tag-$1" bash -c "exec 3<>/dev/tcp/${addr[$2]}/$3" 2>/dev/null; }
for h in ss1 ss2 login; do
  wait_for 10 reaches "$h" broker 5672 || { echo "testnet: $h does not reach the broker" >&2; exit 1; }
done

# --- the servers ---------------------------------------------------------------------------------
bus="QorXMLQueueLib.QorAmqpImp;host=${addr[broker]};port=5672;user=guest;prefix=qornet"
# Each server's settings folder lies in the run folder (a killed one leaves nothing elsewhere).
start login "$run/login.out" "$qorhost" login-server --bus "$bus" --schemas "$root/schemas" --trace "$run/login.trace" \
  --settings "$run/login-settings"
login_pid=$last_pid
start_ss() {  # start_ss HOST NAME: its id in HOST_pid
  start "$1" "$run/$2.out" "$qorhost" session-server --bus "$bus" --no-stand-in --trusted-sender guest \
    --address "${addr[$1]}" --port 7101 --cert "$keys/server.pem" --key "$keys/server.key" \
    --schemas "$root/schemas" --trace "$run/$2.trace" --settings "$run/$2-settings"
  printf -v "${1}_pid" '%s' "$last_pid"
}
start_ss ss1 ss1
start_ss ss2 ss2a
for h in ss1 ss2; do
  wait_for 20 listens "$h" 7101 || { echo "testnet: $h did not start (see $run/*.out)" >&2; exit 1; }
done

# --- the run and its faults ------------------------------------------------------------------------
phases=$run/phases  # START END NAME AFFECTED
resources=$run/resources
mark() { echo "$1 $2 $3 $4" >>"$phases"; }
usage_of() {  # PID: resident kilobytes and descriptors
  echo "$(awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null) $(ls "/proc/$1/fd" 2>/dev/null | wc -l)"
}
# The clients run until every fault is over (SIGUSR1 ends them), not for a fixed time: on a
# busy machine a broker can take many seconds to start again, and a run cut at a fixed end
# would leave a fault's recovery out of it and fail for the machine's load alone.
start clients "$run/clients.out" "$qorhost" net-clients --server "${addr[ss1]}:7101" --server "${addr[ss2]}:7101" \
  --authority "$keys/ca.pem" --clients "$clients" --seconds 3600 --timeout-ms 8000 --pause-ms 3000 \
  --log "$run/clients.log"
clients_pid=$last_pid
# Each fault lasts a slot, and so does the quiet stretch after its recovery; a slot is only
# how long a fault is held, and nothing checked depends on it.
slot=$(( seconds * 1000 / 9 ))
hold() { local due=$(( $(now_ms) + $1 )); while [ "$(now_ms)" -lt "$due" ]; do sleep 0.1; done; }
# recovered SINCE SERVER: a login through the server (a pattern of its address, "." for any)
# that began at or after SINCE has succeeded. The clients write their log a line a login.
recovered() {
  awk -v since="$1" -v server="$2" '$1 >= since && $3 == "ok" && $4 ~ server { found = 1; exit } END { exit !found }' \
    "$run/clients.log"
}
# After a fault the run waits (bounded, generously) until it is recovered from: how long that
# took is measured in the table; whether it happened at all is what is checked.
recover_bound=120
after_fault() {
  wait_for "$recover_bound" recovered "$1" "$2" ||
    echo "testnet: no login through $2 succeeded within ${recover_bound} s of the fault's end" >&2
  hold "$slot"
}
s=$(now_ms)
hold "$slot"; mark "$s" "$(now_ms)" none -

s=$(now_ms); echo "ss1-at-start $(usage_of "$ss1_pid")" >>"$resources"
ip netns exec "$tag-ss1" nft -f - <<EOF
table inet qornet {
  chain in { type filter hook input priority 0; ip saddr ${addr[broker]} drop; }
  chain out { type filter hook output priority 0; ip daddr ${addr[broker]} drop; }
}
EOF
hold "$slot"
echo "ss1-partitioned $(usage_of "$ss1_pid")" >>"$resources"
ip netns exec "$tag-ss1" nft delete table inet qornet
e=$(now_ms); mark "$s" "$e" partition ss1
after_fault "$e" '[.]11:'

s=$(now_ms)
for h in "${hosts[@]}"; do link "$h" 50+20; done
hold "$slot"
for h in "${hosts[@]}"; do link "$h"; done
links_carry
e=$(now_ms); mark "$s" "$e" delay all
after_fault "$e" .

s=$(now_ms); echo "ss1-broker-killed $(usage_of "$ss1_pid")" >>"$resources"
# SIGKILL to the broker's node itself (the Erlang machine), then what is left of its group.
for p in $(ip netns pids "$tag-broker"); do
  [ "$(cat "/proc/$p/comm" 2>/dev/null)" = beam.smp ] && kill -KILL "$p"
done
{ kill -KILL -- "-$broker_pid"; wait "$broker_pid"; } 2>/dev/null
wait_for 10 bash -c "! ip netns exec $tag-broker bash -c 'exec 3<>/dev/tcp/${addr[broker]}/5672' 2>/dev/null"
# The restart begins at once; the fault lasts until the broker takes connections again.
started=$(now_ms)
start_broker 2
sleep 3; echo "ss1-broker-away-3s $(usage_of "$ss1_pid")" >>"$resources"
wait_for 120 listens broker 5672 || echo "testnet: the broker did not come back" >&2
e=$(now_ms); mark "$s" "$e" broker-kill all
broker_start_ms=$(( e - started ))
after_fault "$e" .

s=$(now_ms)
{ kill -KILL -- "-$ss2_pid"; wait "$ss2_pid"; } 2>/dev/null
sleep 2
start_ss ss2 ss2b
wait_for 60 listens ss2 7101 || echo "testnet: ss2 did not come back" >&2
e=$(now_ms); mark "$s" "$e" ss2-kill "${addr[ss2]}:7101"
after_fault "$e" '[.]12:'

# The clients start no more logins and end those under way.
kill -USR1 "$clients_pid" 2>/dev/null
wait_for 30 bash -c "! kill -0 $clients_pid 2>/dev/null"
wait "$clients_pid" 2>/dev/null
clients_rc=$?
sleep 3  # the last answers reach the servers' traces
# What the servers put on the bus after this belongs to the passes below, not to the faults.
faults_end=$(now_ms)
echo "ss1-after-faults $(usage_of "$ss1_pid")" >>"$resources"

# --- login times on quiet and on slow links --------------------------------------------------------
# run_pass NAME: the clients for PASS seconds, logged to clients-NAME.log; its exit code in
# pass_rc_NAME (1: a wrong or doubled answer).
run_pass() {
  start clients "$run/clients-$1.out" "$qorhost" net-clients --server "${addr[ss1]}:7101" --server "${addr[ss2]}:7101" \
    --authority "$keys/ca.pem" --clients "$clients" --seconds "$pass" --timeout-ms $(( pass_timeout_s * 1000 )) --pause-ms 3000 \
    --log "$run/clients-$1.log"
  local p=$last_pid
  wait_for $(( pass + pass_timeout_s + 10 )) bash -c "! kill -0 $p 2>/dev/null"
  wait "$p" 2>/dev/null
  printf -v "pass_rc_$1" '%s' "$?"
}
pass_timeout_s=60
run_pass quiet
for h in "${hosts[@]}"; do link "$h" 50+20; done
links_carry
# The filters started again drop what they held: the connections' retransmissions settle
# before the pass measures.
sleep 3
run_pass slow
for h in "${hosts[@]}"; do link "$h"; done
links_carry
sleep 1
echo "ss1-at-end $(usage_of "$ss1_pid")" >>"$resources"
for p in "$ss1_pid" "$ss2_pid" "$login_pid"; do kill -TERM "$p" 2>/dev/null; done
for p in "$ss1_pid" "$ss2_pid" "$login_pid"; do wait_for 10 bash -c "! kill -0 $p 2>/dev/null"; done

# --- the table ---------------------------------------------------------------------------------------
echo "== testnet: $clients clients, ${seconds} s, two session servers, one broker (run folder $run)"
cat "$run/clients.out"
awk -v phases="$phases" -v tend="$faults_end" -v ss2a="$(awk 'NR == 1 { split($3, x, "|"); print x[1] }' "$run/ss2a.trace" 2>/dev/null)" '
  BEGIN {
    while ((getline line < phases) > 0) { split(line, f, " "); n++; ps[n] = f[1]; pe[n] = f[2]; pn[n] = f[3]; pa[n] = f[4] }
  }
  # The phase a time falls in: the fault it lies in, else the fault before it (its recovery).
  function phase(t,   i, k) { k = 1; for (i = 1; i <= n; i++) if (t >= ps[i]) k = i; return k }
  FILENAME ~ /clients.log$/ {
    k = phase($1); asked[k]++; out[k, $3]++
    if ($3 == "ok") { times[k, ++nt[k]] = $2 - $1; nok++; oks[nok] = $1; oke[nok] = $2; oksv[nok] = $4 }
    next
  }
  FILENAME ~ /login.trace$/ {
    if ($2 == "request") { got[$3]++ } else if ($2 == "answered" && $1 <= tend) { ans[$3]++; ansk[$3] = phase($1) }
    next
  }
  {  # a session server trace
    if ($2 == "sent" && $1 <= tend) { sent[$3] = phase($1) } else if ($2 == "answer") { recv[$3]++ }
  }
  END {
    # A fault is over for a server once a login through it that began after the fault ended
    # succeeds (whatever phase that login falls in).
    for (k = 1; k <= n; k++) for (i = 1; i <= nok; i++)
      if ((pa[k] == "all" || pa[k] == oksv[i] || (pa[k] == "ss1" && oksv[i] ~ /\.11:/)) && oks[i] >= pe[k] &&
          (!(k in back) || oke[i] < back[k])) back[k] = oke[i]
    for (id in sent) { k = sent[id]; ns[k]++; if (!(id in got)) lost[k]++; else if (got[id] > 1) dup[k] += got[id] - 1 }
    for (id in ans) { split(id, x, "|"); if (x[1] == ss2a) continue  # its queue went with the killed server
      k = ansk[id]; na[k]++; if (!(id in recv)) alost[k]++ }
    printf "%-11s %6s %6s %6s %6s %6s | %6s %6s %5s %5s | %6s %6s | %8s | %7s %7s\n", "fault", "asked", "ok", "error",
      "t/out", "wrong", "bus>ls", "lost", "dbl", "", "ls>ss", "lost", "recover", "median", "p99"
    bad = 0
    for (k = 1; k <= n; k++) {
      m = nt[k]; for (i = 1; i <= m; i++) v[i] = times[k, i]
      for (i = 2; i <= m; i++) { x0 = v[i]; j = i - 1; while (j >= 1 && v[j] > x0) { v[j + 1] = v[j]; j-- } v[j + 1] = x0 }
      med = m ? v[int((m + 1) / 2)] : 0; p99 = m ? v[int(m * 0.99) > 0 ? int(m * 0.99) : 1] : 0
      rec = pn[k] == "none" ? "-" : (k in back ? sprintf("%.1f s", (back[k] - pe[k]) / 1000) : "never")
      printf "%-11s %6d %6d %6d %6d %6d | %6d %6d %5d %5s | %6d %6d | %8s | %5d ms %5d ms\n", pn[k], asked[k], out[k, "ok"],
        out[k, "error"], out[k, "timeout"], out[k, "wrong"], ns[k], lost[k], dup[k], "", na[k], alost[k], rec, med, p99
      if (out[k, "wrong"] > 0 || lost[k] > 0 || alost[k] > 0 || rec == "never") bad = 1
    }
    print "(bus>ls: requests whose Send returned on a session server; lost: never reached the login server; dbl: offered to it again;"
    print " ls>ss: answers whose Send returned on the login server, lost: never reached their session server; recover: end of the"
    print " fault to the first login through the server it touched that succeeded; times are the ok logins of the phase)"
    exit bad
  }' "$run/clients.log" "$run/login.trace" "$run"/ss*.trace
table_rc=$?
echo "== login times without faults, ${pass} s each, $clients clients: quiet links beside 50 ms +- 20 ms on every link"
# A login of the passes times out only after $pass_timeout_s s: on quiet links that is a server
# that stopped, never a slow machine, so none may time out. On the slow links a login that
# waited as long is counted, not checked: the links are programs of this machine (vde), and a
# machine loaded past what they keep up with drops packets, which TCP sends again after
# seconds that double. Their logins cross the links about a dozen times, each 50 ms +- 20 ms
# both ways: their median may be twice the quiet pass's (the same run, the same load) and 4 s
# more; a server that waited on each confirmation in turn took 5.9 s at the median and timed
# most logins out.
awk -v bound_extra=4000 '
  FNR == 1 { n++; name[n] = FILENAME; sub(/.*clients-/, "", name[n]); sub(/\.log$/, "", name[n]) }
  { asked[n]++; out[n, $3]++; if ($3 == "ok") t[n, ++m[n]] = $2 - $1 }
  END {
    printf "%-6s %6s %6s %6s %6s %6s | %9s %9s | %s\n", "links", "asked", "ok", "error", "t/out", "wrong", "median", "p99", "median at most"
    bad = 0
    for (k = 1; k <= n; k++) {
      c = m[k]; for (i = 1; i <= c; i++) v[i] = t[k, i]
      for (i = 2; i <= c; i++) { x0 = v[i]; j = i - 1; while (j >= 1 && v[j] > x0) { v[j + 1] = v[j]; j-- } v[j + 1] = x0 }
      med = c ? v[int((c + 1) / 2)] : 0; p99 = c ? v[int(c * 0.99) > 0 ? int(c * 0.99) : 1] : 0
      if (name[k] == "quiet") quiet = med
      limit = name[k] == "slow" ? sprintf("%d ms", 2 * quiet + bound_extra) : "-"
      printf "%-6s %6d %6d %6d %6d %6d | %6d ms %6d ms | %s\n", name[k], asked[k], out[k, "ok"], out[k, "error"], out[k, "timeout"],
        out[k, "wrong"], med, p99, limit
      if (out[k, "wrong"] > 0 || c == 0 || (name[k] == "quiet" && out[k, "timeout"] > 0)) bad = 1
      if (name[k] == "slow" && med > 2 * quiet + bound_extra) bad = 1
    }
    exit bad
  }' "$run/clients-quiet.log" "$run/clients-slow.log"
passes_rc=$?
echo "resources of ss1 (resident KB, descriptors): $(tr '\n' ';' <"$resources")"
echo "the broker from its start to taking connections: ${broker_first_ms:-?} ms at first, ${broker_start_ms:-?} ms on its restart after SIGKILL"
grep -h "message bus" "$run"/ss*.out "$run/login.out" | sed 's/^/  /'
for f in "$run"/ss*.out "$run/login.out"; do echo "$(basename "$f"): $(grep -h -A1 '^stopped' "$f" | tr '\n' ' ')"; done
status=0
[ "$clients_rc" -eq 0 ] || { echo "testnet: FAILED: a wrong or doubled answer reached a client"; status=1; }
[ "${pass_rc_quiet:-1}" -eq 0 ] && [ "${pass_rc_slow:-1}" -eq 0 ] ||
  { echo "testnet: FAILED: a wrong or doubled answer reached a client in the login-time passes"; status=1; }
[ "$passes_rc" -eq 0 ] ||
  { echo "testnet: FAILED: a login on quiet links timed out, the slow links' median passed its bound, or a pass had a wrong answer or no login"; status=1; }
[ "$table_rc" -eq 0 ] || { echo "testnet: FAILED: see the table (wrong answers, lost messages or no recovery)"; status=1; }
# What a burst took (unconfirmed messages while the broker was cut off, slow connections) goes
# back: ss1's resident memory after the faults and at the end is within a quarter and 4 MB of
# what it was before them (it stayed at twice that while the allocator kept it).
start_kb=$(awk '$1 == "ss1-at-start" { print $2 }' "$resources")
for when in after-faults at-end; do
  kb=$(awk -v w="ss1-$when" '$1 == w { print $2 }' "$resources")
  [ -n "$start_kb" ] && [ -n "$kb" ] && [ "$kb" -le $(( start_kb * 5 / 4 + 4096 )) ] ||
    { echo "testnet: FAILED: ss1's memory $when ${kb:-?} KB against ${start_kb:-?} KB before the faults"; status=1; }
done
grep -q "message bus away" "$run/ss1.out" || { echo "testnet: FAILED: ss1 did not log that its broker went away"; status=1; }
grep -q "message bus back" "$run/ss1.out" || { echo "testnet: FAILED: ss1 did not take up its queues again"; status=1; }
[ $status -eq 0 ] && echo "testnet: passed"
exit $status
