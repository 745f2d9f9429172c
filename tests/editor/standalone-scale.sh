#!/usr/bin/env bash
# The Standalone follows the desktop scale of the X settings: on a display whose settings say
# Gdk/WindowScalingFactor 2, its window is twice the editor's size in screen pixels; with 1, the
# editor's own size. Runs on a private Xvfb, with xsettingsd serving the setting and the root
# window's work area set as a window manager would (the framework reads per-display scales only
# when that is there).
#
#   standalone-scale.sh <Standalone executable>
# Exits 77 (skipped) when Xvfb, xsettingsd, xprop or xwininfo is missing.
set -uo pipefail

app="$1"
for tool in Xvfb xsettingsd xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The width and height of the Standalone's window in screen pixels at one scale, in $size. Runs
# in this shell, not a subshell, so that the cleanup knows every process it started.
window_size() {
    local scale="$1" fd
    exec {fd}>"$work/display"
    # -noreset: the root window keeps the work area after the client that set it has left.
    Xvfb -displayfd "$fd" -noreset -screen 0 2400x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    local xvfb=$!
    pids+=("$xvfb")
    exec {fd}>&-

    local tries=0
    while [ ! -s "$work/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    export DISPLAY=":$(head -n 1 "$work/display")"

    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 2400, 1400"
    printf 'Gdk/WindowScalingFactor %s\n' "$scale" >"$work/xsettings.conf"
    xsettingsd -c "$work/xsettings.conf" >"$work/xsettingsd.log" 2>&1 &
    local settings=$!
    pids+=("$settings")
    sleep 0.5

    mkdir -p "$work/home"
    HOME="$work/home" "$app" >"$work/app.log" 2>&1 &
    local standalone=$!
    pids+=("$standalone")

    # The window appears small and then takes its size; wait until it has kept one for a second.
    local previous="" steady=0
    size=""
    for _ in $(seq 1 300); do
        size="$(xwininfo -root -tree 2>/dev/null | sed -n 's/.*"ARO-TQ3": ("ARO-TQ3" "ARO-TQ3")  \([0-9]*x[0-9]*\)+.*/\1/p' | head -n 1)"
        if [ -n "$size" ] && [ "$size" = "$previous" ]; then
            steady=$((steady + 1))
            [ $steady -ge 10 ] && break
        else
            steady=0
        fi
        previous="$size"
        sleep 0.1
    done

    kill "$standalone" "$settings" 2>/dev/null
    wait "$standalone" "$settings" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$work/display"
}

failed=0
for scale in 1 2; do
    window_size "$scale"
    width="${size%x*}"
    height="${size#*x}"
    echo "scale $scale: window ${size:-not found}"

    if [ -z "$size" ]; then
        failed=1
        continue
    fi

    # The window holds the 800 x 450 editor and the Standalone's own bar above it.
    if [ "$width" -lt $((800 * scale)) ] || [ "$width" -gt $((820 * scale)) ] \
       || [ "$height" -lt $((450 * scale)) ] || [ "$height" -gt $((560 * scale)) ]; then
        echo "scale $scale: expected about $((800 * scale)) pixels wide and $((450 * scale)) to $((560 * scale)) high"
        failed=1
    fi
done

exit $failed
