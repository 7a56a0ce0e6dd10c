# Shared by scripts/measure-startup and scripts/measure-idle: a Release
# build's programs, a private X server, the fixture backend on the port the
# build was configured for (playing the demo day, so games are live and
# change at every poll), and a throw-away home for the application.

measure_setup() {
  build=${1:-build/rel}
  app="$build/orvanta/orvanta"
  bare="$build/tools/bare-window/bare-window"
  backend_program="$build/tools/fixture-backend/fixture-backend"
  local program
  for program in "$app" "$bare" "$backend_program"; do
    if [[ ! -x "$program" ]]; then
      echo "missing $program: build it first, e.g." >&2
      echo "  cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_BACKEND_URL=http://127.0.0.1:8779" >&2
      echo "  cmake --build $build --target orvanta bare-window fixture-backend" >&2
      exit 1
    fi
  done
  if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then :; else
    echo "warning: $build is not a Release build" >&2
  fi
  local url
  url=$(sed -n 's/^ORVANTA_BACKEND_URL:STRING=//p' "$build/CMakeCache.txt")
  port=${url##*:}
  port=${port%%/*}

  work=$(mktemp -d)
  trap measure_cleanup EXIT

  "$backend_program" --port "$port" --quiet --demo --demo-state "$work/demo-start.json" >"$work/backend.log" 2>&1 &
  backend_pid=$!
  sleep 0.5
  if ! kill -0 "$backend_pid" 2>/dev/null; then
    echo "the fixture backend could not listen on port $port (is another one running?)" >&2
    exit 1
  fi

  Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  for _ in $(seq 100); do
    number=$(tr -dc 0-9 <"$work/display")
    [[ -n "$number" ]] && break
    sleep 0.1
  done
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$number"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
         XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

measure_cleanup() {
  local pid
  for pid in ${measured_pids:-} ${xvfb_pid:-} ${backend_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [[ -n "${work:-}" ]] && rm -rf "$work"
}

# The median of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
