# The demo's background processes and its folder (sample trees, logs, cable
# files), cleaned up however the demo ends: at its end, on a failure, on
# Ctrl-C. Sourced by scripts/demo.

demo_root=""
demo_pids=()
demo_failure_log=""  # shown when the demo fails

# Makes the demo's folder, $demo_root, and the traps that clean up.
demo_begin() {
  demo_root=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-demo.XXXXXX")
  trap demo_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# demo_track PID: a background process to end with the demo.
demo_track() {
  demo_pids+=("$1")
}

# True while PID runs (a process that ended but was not waited for is a zombie).
demo_running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
  [ -n "$state" ] && [ "$state" != Z ]
}

# demo_stop PID: SIGTERM, up to five seconds to end, then SIGKILL; waits for it.
demo_stop() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    demo_running "$pid" || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  demo_forget "$pid"
}

# demo_forget PID: a tracked process that ended and was waited for.
demo_forget() {
  local pid kept=()
  for pid in "${demo_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  demo_pids=("${kept[@]}")
}

# demo_wait_for LOG PATTERN PID SECONDS WHAT: waits for a line of LOG that
# matches PATTERN. Fails, showing LOG, when PID ends first or time runs out.
demo_wait_for() {
  local log=$1 pattern=$2 pid=$3 limit=$4 what=$5
  local deadline=$((SECONDS + limit))
  until grep -q -- "$pattern" "$log" 2>/dev/null; do
    if ! demo_running "$pid"; then
      echo "$what ended before it was ready. Its output ($log):" >&2
    elif [ "$SECONDS" -ge "$deadline" ]; then
      echo "$what was not ready after $limit seconds. Its output ($log):" >&2
    else
      sleep 0.1
      continue
    fi
    sed 's/^/  /' "$log" >&2
    demo_failure_log=""
    return 1
  done
}

demo_cleanup() {
  local status=$?
  set +e
  trap - INT TERM
  while [ "${#demo_pids[@]}" -gt 0 ]; do demo_stop "${demo_pids[0]}"; done
  if [ "$status" -eq 130 ] || [ "$status" -eq 143 ]; then
    echo "The demo was stopped." >&2
  elif [ "$status" -ne 0 ] && [ -s "$demo_failure_log" ]; then
    echo "The demo failed. The serving copy's log:" >&2
    sed 's/^/  /' "$demo_failure_log" >&2
  fi
  [ -n "$demo_root" ] && rm -rf "$demo_root"
  exit "$status"
}
