#!/usr/bin/env bash
# The program as a native Wayland client of a headless weston: it starts, a later start with
# --quick-note adds a note through the running one, a screenshot of the compositor shows the
# window, and SIGTERM ends it cleanly with the note saved.
#   check_wayland.sh NIMBRAL_BINARY APP_ID
set -uo pipefail
nimbral=$1 id=$2
tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
# Polls until the command succeeds or the seconds run out.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
# The number of notes in the notes file, a JSON array; fails while there is none.
notes() {
  python3 -c 'import json, sys; notes = json.load(open(sys.argv[1])); assert isinstance(notes, list); print(len(notes))' \
    "$NIMBRAL_DATA/notes.json" 2> /dev/null
}
# Saves a picture of the compositor's output as $1.
screenshot() {
  rm -rf "$tmp/$1.d" && mkdir "$tmp/$1.d" && (cd "$tmp/$1.d" && weston-screenshooter > /dev/null 2>&1) &&
    mv "$tmp/$1.d"/*.png "$tmp/$1.png"
}
# ImageMagick's own, ahead of any other convert on the path.
convert=/usr/bin/convert

mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/share
export NIMBRAL_DATA=$tmp/data NIMBRAL_SYSTEM_BUS=unix:path=/nonexistent
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
export WAYLAND_DISPLAY=wayland-nimbral QT_QPA_PLATFORM=wayland
unset DISPLAY

# Pixman draws what a screenshot reads (the headless default draws nothing); --debug lets any
# client take screenshots.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=800 --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --debug > "$tmp/weston.log" 2>&1 &
pids+=($!)
wait_for 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { cat "$tmp/weston.log"; echo "FAIL: weston"; exit 1; }
# The empty desktop once the shell has drawn its patterned background, not the blank output before.
desktop_drawn() {
  screenshot before &&
    [ "$("$convert" "$tmp/before.png" -crop 200x200+540+300 -format '%[fx:standard_deviation>0.01]' info:)" = 1 ]
}
wait_for 20 desktop_drawn || { cat "$tmp/weston.log"; echo "FAIL: no screenshot of the empty desktop"; exit 1; }

WAYLAND_DEBUG=client "$nimbral" > "$tmp/nimbral.log" 2>&1 &
app=$!
pids+=($app)
wait_for 30 notes > /dev/null || { tail -20 "$tmp/nimbral.log"; echo "FAIL: no notes file"; exit 1; }
# The protocol log shows a Wayland toplevel named after the desktop entry.
wait_for 10 grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$tmp/nimbral.log" ||
  fail "no xdg toplevel with app id $id"
before=$(notes)

# The window has drawn once the pixels that differ from the empty desktop span at least its
# minimum size (a panel clock's change spans far less).
drawn() {
  screenshot after || return 1
  local box
  box=$("$convert" "$tmp/before.png" "$tmp/after.png" -compose difference -composite -colorspace gray \
    -threshold 2% -format '%@' info:)
  [[ "$box" =~ ^([0-9]+)x([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 380 ] && [ "${BASH_REMATCH[2]}" -ge 280 ]
}
wait_for 30 drawn || fail "the screenshot does not show the window"

"$nimbral" --quick-note > "$tmp/second.log" 2>&1
code=$?
[ $code -eq 0 ] || fail "the second start exited with $code: $(cat "$tmp/second.log")"

kill -TERM $app
wait $app
code=$?
[ $code -eq 0 ] || fail "SIGTERM ended the program with status $code"
[ "$(notes)" = $((before + 1)) ] || fail "notes on disk: $(notes), expected $((before + 1))"
exit $status
