#!/usr/bin/env bash
# Start-up of the desktop program under Xvfb on a generated library of 10,000 notes: from the
# start of the process to the first painted frame of the main window with the notes list, and the
# resident memory at that frame. The floor, measured in the same run and started the same way, is
# the larger of an empty 920 x 620 QMainWindow's first frame and reading and parsing the same
# notes.json. Each figure is the median of RUNS runs (default 7).
#
# With LIBRARY=drawing it times instead a start whose selected note is a drawing of scribbles and
# shading (strokes whose pieces cross the whole canvas), against a start with an empty library.
#
#   bench/startup.sh [BUILD_DIR]     (default build-bench; configured and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${RUNS:-7}

if [[ ! -x $build/nimbral || ! -x $build/bench/bench_startup_helper ]]; then
    if [[ ! -f $build/CMakeCache.txt ]]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNIMBRAL_BENCH=ON
    fi
    cmake --build "$build" --target nimbral bench_startup_helper
fi
nimbral=$(realpath "$build/nimbral")
helper=$(realpath "$build/bench/bench_startup_helper")

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

library=${LIBRARY:-notes}
if [[ $library == drawing ]]; then
    "$helper" write-drawing "$work/library"
    mkdir -p "$work/empty"
else
    "$helper" write-library "$work/library"
fi

# A display of our own; Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# No session or system bus: nothing outside the run takes part in it.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent NIMBRAL_SYSTEM_BUS=unix:path=/nonexistent

# Runs one start in fresh folders holding a fresh copy of the library in LIBRARY_DIR (default
# $work/library) and prints its report line ("what MS RSS_KB").
run_once() {
    local home
    home=$(mktemp -d "$work/run.XXXXXX")
    mkdir -p "$home/config" "$home/data" -m 700 "$home/runtime"
    cp -r "${LIBRARY_DIR:-$work/library}/." "$home/data/"
    local t0
    t0=$(date +%s%N)
    NIMBRAL_FIRST_FRAME_T0=$t0 XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime \
        NIMBRAL_DATA=$home/data NIMBRAL_CLOUD=$home/no-cloud \
        timeout 120 "$@" >"$home/out" 2>/dev/null || true
    grep -m1 -E '^(first-frame|parsed) ' "$home/out"
    local found=$?
    rm -rf "$home"
    return $found
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { cut -d' ' -f2 "$work/$1" | median; }
rss_mb() { cut -d' ' -f3 "$work/$1" | median | awk '{ printf "%.1f", $1 / 1024 }'; }

if [[ $library == drawing ]]; then
    for _ in $(seq "$runs"); do
        run_once "$nimbral" >>"$work/drawing" || { echo "nimbral: no report" >&2; exit 1; }
        LIBRARY_DIR=$work/empty run_once "$nimbral" >>"$work/empty-start" || { echo "nimbral: no report" >&2; exit 1; }
    done
    drawing_ms=$(ms drawing)
    empty_ms=$(ms empty-start)
    printf 'Start to first frame with a heavy drawing selected, median of %d runs\n' "$runs"
    printf '  %-40s %8.1f ms   %7s MB resident\n' "nimbral, the drawing selected" "$drawing_ms" "$(rss_mb drawing)"
    printf '  %-40s %8.1f ms   %7s MB resident\n' "nimbral, empty library" "$empty_ms" "$(rss_mb empty-start)"
    printf '  %-40s %8.2f x   (target <= 2 x)\n' "drawing / empty" "$(awk -v a="$drawing_ms" -v b="$empty_ms" 'BEGIN { print a / b }')"
    exit 0
fi

# The three take turns, so a busy moment of the machine falls on all of them alike.
for _ in $(seq "$runs"); do
    run_once "$nimbral" >>"$work/nimbral" || { echo "nimbral: no report" >&2; exit 1; }
    run_once "$helper" empty-window >>"$work/window" || { echo "empty window: no report" >&2; exit 1; }
    run_once "$helper" parse "$work/library/notes.json" >>"$work/parse" || { echo "parse: no report" >&2; exit 1; }
done

nimbral_ms=$(ms nimbral)
window_ms=$(ms window)
parse_ms=$(ms parse)
floor_ms=$(awk -v a="$window_ms" -v b="$parse_ms" 'BEGIN { print (a > b) ? a : b }')
bytes=$(stat -c %s "$work/library/notes.json")

printf 'Start to first frame, median of %d runs (notes.json: 10,000 notes, %d bytes)\n' "$runs" "$bytes"
printf '  %-40s %8.1f ms   %7s MB resident\n' "nimbral, main window with the notes list" "$nimbral_ms" "$(rss_mb nimbral)"
printf '  %-40s %8.1f ms   %7s MB resident\n' "empty 920 x 620 QMainWindow" "$window_ms" "$(rss_mb window)"
printf '  %-40s %8.1f ms   %7s MB resident\n' "read and parse notes.json (simdjson)" "$parse_ms" "$(rss_mb parse)"
printf '  %-40s %8.1f ms\n' "floor (the larger of the two)" "$floor_ms"
printf '  %-40s %8.2f x\n' "nimbral / floor" "$(awk -v a="$nimbral_ms" -v b="$floor_ms" 'BEGIN { print a / b }')"
