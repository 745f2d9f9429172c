#!/usr/bin/env bash
# The Standalone follows the desktop scale of the X settings (Gdk/WindowScalingFactor), with a
# window manager's work area on the root window and without one, never applying it twice; it
# opens at the editor size of the user's settings file; and when a size is chosen from its file
# menu, its window takes exactly the editor's new size. Each case runs on a private Xvfb with
# xsettingsd serving the setting.
#
#   standalone-scale.sh <Standalone executable>
# Exits 77 (skipped) when Xvfb, xsettingsd, xprop, xwininfo or xdotool is missing.
set -uo pipefail

app="$1"
for tool in Xvfb xsettingsd xprop xwininfo xdotool; do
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

# The Standalone's window around the editor, in layout pixels: a one-pixel border on each side,
# and above the editor its 26-pixel title bar and the 30-pixel note that audio input is muted.
frame_width=2
frame_height=58

# The window's size once it has kept one for a second, in $size.
steady_size() {
    local previous="" steady=0
    size=""
    for _ in $(seq 1 300); do
        size="$(xwininfo -root -tree 2>/dev/null | sed -n 's/.*"ARO-TQ3": ("ARO-TQ3" "ARO-TQ3")  \([0-9]*x[0-9]*\)+.*/\1/p' | head -n 1)"
        if [ -n "$size" ] && [ "$size" = "$previous" ]; then
            steady=$((steady + 1))
            [ $steady -ge 10 ] && return
        else
            steady=0
        fi
        previous="$size"
        sleep 0.1
    done
}

# How many windows are shown directly on the root window: a popup menu adds one.
shown_windows() {
    xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null | wc -l
}

# The window's top left corner on the screen, in $corner ("x y").
window_corner() {
    corner="$(xwininfo -root -tree 2>/dev/null | sed -n 's/.*"ARO-TQ3": ("ARO-TQ3" "ARO-TQ3")  [0-9]*x[0-9]*+[-0-9]*+[-0-9]*  +\([-0-9]*\)+\([-0-9]*\).*/\1 \2/p' | head -n 1)"
}

# Runs one case: desktop scale, whether a work area is published, the size in the settings
# file, and a size to choose from the file menu afterwards (index 0 to 4, or "-"). Sets
# $opened and $chosen to the window sizes seen. Runs in this shell, not a subshell, so that the
# cleanup knows every process it started.
run_case() {
    local scale="$1" workarea="$2" stored="$3" choose="$4" fd
    exec {fd}>"$work/display"
    # -noreset: the root window keeps the work area after the client that set it has left.
    Xvfb -displayfd "$fd" -noreset -screen 0 3000x2000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    local xvfb=$!
    pids+=("$xvfb")
    exec {fd}>&-

    local tries=0
    while [ ! -s "$work/display" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    export DISPLAY=":$(head -n 1 "$work/display")"

    if [ "$workarea" = yes ]; then
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 3000, 2000"
    fi

    printf 'Gdk/WindowScalingFactor %s\n' "$scale" >"$work/xsettings.conf"
    xsettingsd -c "$work/xsettings.conf" >"$work/xsettingsd.log" 2>&1 &
    local settings=$!
    pids+=("$settings")
    sleep 0.5

    rm -rf "$work/home"
    mkdir -p "$work/home/.config/Brinta"
    if [ "$stored" != 100 ]; then
        printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="editorSize" val="%s"/>\n</PROPERTIES>\n' "$stored" \
            >"$work/home/.config/Brinta/ARO-TQ3.settings"
    fi

    HOME="$work/home" XDG_CONFIG_HOME= "$app" >"$work/app.log" 2>&1 &
    local standalone=$!
    pids+=("$standalone")

    steady_size
    opened="$size"
    chosen=""

    if [ "$choose" != "-" ] && [ -n "$opened" ]; then
        # The file button's middle, below the border, the title bar and the note: (1 + 86, 57 + 16)
        # layout pixels scaled by the stored size and the desktop's scale. The keys walk the menu to
        # its last item, "Editor Size", and into it.
        window_corner
        local x y
        x=$(( ${corner% *} + scale * (1 + 86 * stored / 100) ))
        y=$(( ${corner#* } + scale * (57 + 16 * stored / 100) ))
        local downs=()
        for _ in $(seq 1 "$choose"); do downs+=(key Down sleep 0.15); done
        local before
        before="$(shown_windows)"
        xdotool mousemove --sync "$x" "$y" click 1
        # The keys once the menu's window is on the screen.
        for _ in $(seq 1 100); do
            [ "$(shown_windows)" -gt "$before" ] && break
            sleep 0.1
        done
        xdotool sleep 0.3 key Up sleep 0.3 key Right sleep 0.3 "${downs[@]}" key Return
        sleep 0.5
        steady_size
        chosen="$size"
    fi

    kill "$standalone" "$settings" 2>/dev/null
    wait "$standalone" "$settings" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$work/display"
}

# The window's expected size for an editor size in percent at a desktop scale.
expected() {
    local percent="$1" scale="$2"
    echo "$(( scale * ((800 * percent + 50) / 100 + frame_width) ))x$(( scale * ((450 * percent + 50) / 100 + frame_height) ))"
}

failed=0
check() {
    local what="$1" seen="$2" wanted="$3"
    echo "$what: window ${seen:-not found}, expected $wanted"
    [ "$seen" = "$wanted" ] || failed=1
}

#          scale work area stored  choose (index into 100 125 150 175 200)
cases=(    "1     yes       100     -"
           "2     yes       100     -"
           "2     no        100     -"
           "1     no        150     4"
           "2     no        125     2"
           "2     yes       150     0" )
sizes=(100 125 150 175 200)

for c in "${cases[@]}"; do
    read -r scale workarea stored choose <<<"$c"
    run_case "$scale" "$workarea" "$stored" "$choose"
    what="scale $scale, work area $workarea, settings $stored %"
    check "$what" "$opened" "$(expected "$stored" "$scale")"
    if [ "$choose" != "-" ]; then
        check "$what, then ${sizes[$choose]} % from the menu" "$chosen" "$(expected "${sizes[$choose]}" "$scale")"
    fi
done

exit $failed
