#!/usr/bin/env bash
# A private RabbitMQ broker for the tests that need one: its own node name, ports on the
# loopback address and data in a folder of its own.
#   scripts/broker.sh start DIR   starts it in the background and waits (60 s at most) until it
#                                 takes connections; prints its AMQP port; fails when it can't
#   scripts/broker.sh stop DIR    stops it and its port mapper
# The tests find it through QOR_TEST_AMQP_PORT (scripts/test.sh exports it).
set -uo pipefail
cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
server=/usr/lib/rabbitmq/bin/rabbitmq-server

free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

case "$cmd" in
start)
  [ -x "$server" ] || { echo "broker: $server is not installed" >&2; exit 1; }
  mkdir -p "$dir"
  port=""
  for _ in $(seq 1 20); do
    p=$(( 21000 + RANDOM % 8000 ))
    if free "$p" && free $((p + 10000)) && free $((p + 20000)); then port=$p; break; fi
  done
  [ -n "$port" ] || { echo "broker: no free ports" >&2; exit 1; }
  echo '[].' > "$dir/enabled_plugins"
  # The message store on a memory file system where there is one: the broker syncs each
  # persistent message before confirming it, and the tests need that fast, not durable.
  data="$dir/mnesia"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    data=$(mktemp -d /dev/shm/qorbroker-XXXXXX) && echo "$data" > "$dir/data" || data="$dir/mnesia"
  fi
  export HOME="$dir" RABBITMQ_NODENAME="qortest$port@localhost" RABBITMQ_NODE_IP_ADDRESS=127.0.0.1 \
    RABBITMQ_NODE_PORT=$port RABBITMQ_DIST_PORT=$((port + 10000)) \
    ERL_EPMD_PORT=$((port + 20000)) ERL_EPMD_ADDRESS=127.0.0.1 \
    RABBITMQ_MNESIA_BASE="$data" RABBITMQ_LOG_BASE="$dir/log" RABBITMQ_CONFIG_FILE="$dir/rabbitmq" \
    RABBITMQ_ENABLED_PLUGINS_FILE="$dir/enabled_plugins" RABBITMQ_PLUGINS_EXPAND_DIR="$dir/plugins" \
    RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS="-kernel inet_dist_use_interface {127,0,0,1}"
  # Our own port mapper, so that stopping it stops nothing of anyone else's.
  setsid epmd -port $((port + 20000)) -address 127.0.0.1 >"$dir/epmd.log" 2>&1 < /dev/null &
  echo $! > "$dir/epmd.pid"
  # The node registers with the port mapper as it starts: wait until the mapper listens, or
  # the node stops at once with "nodistribution".
  for _ in $(seq 1 150); do ! free $((port + 20000)) && break; sleep 0.1; done
  setsid "$server" >"$dir/broker.log" 2>&1 < /dev/null &
  echo $! > "$dir/broker.pid"
  echo "$port" > "$dir/port"
  for _ in $(seq 1 120); do
    if ! free "$port"; then echo "$port"; exit 0; fi
    kill -0 "$(cat "$dir/broker.pid")" 2>/dev/null || break
    sleep 0.5
  done
  echo "broker: did not start (log: $dir/broker.log)" >&2
  "$0" stop "$dir"
  exit 1
  ;;
stop)
  for f in broker epmd; do
    [ -f "$dir/$f.pid" ] || continue
    pid=$(cat "$dir/$f.pid")
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
    kill -KILL -- "-$pid" 2>/dev/null
    rm -f "$dir/$f.pid"
  done
  if [ -f "$dir/data" ]; then rm -rf "$(cat "$dir/data")"; rm -f "$dir/data"; fi
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
