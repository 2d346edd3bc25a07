# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for scripts that drive the real program: a private work folder and runtime
# folder, a PulseAudio server with a null sink, Xvfb with optional window manager and tray host,
# and small probes (sink level, process CPU and memory). Source it from bash; call svc_init first.
# Every daemon started here is recorded by PID and stopped by svc_cleanup on exit.

svc_pids=()
pa_pid=
failures=0
passed=0

svc_init() {  # svc_init NAME [ARTIFACT_DIR]: makes $work and $artifacts (default /tmp) and
    # exports a private runtime folder and home
    artifacts=${2:-/tmp}
    mkdir -p "$artifacts"
    work=$(mktemp -d "/tmp/ombrelin-$1-XXXXXX")
    chmod 755 "$work"
    export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
    # No language chosen, whatever the desktop running the tests speaks: the program shows its
    # own (Russian) texts, which the tests look for. A test of another language sets its own.
    export LC_ALL=C.UTF-8
    unset LANGUAGE LC_MESSAGES LANG
    trap svc_cleanup EXIT
    trap "exit 1" TERM INT
}

svc_cleanup() {
    local pid
    for pid in "${svc_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${svc_pids[@]}"; do
        kill -0 "$pid" 2>/dev/null && sleep 0.3 && kill -KILL "$pid" 2>/dev/null
    done
    stop_pulse
    # A failed run shows what the program said (a crash's last words), since the folder goes.
    if [ "$failures" -gt 0 ] && [ -s "${prog_log:-$work/prog.log}" ]; then
        echo "--- the program's output (last 30 lines)"
        tail -n 30 "${prog_log:-$work/prog.log}"
    fi
    rm -rf "$work"
}

track() { svc_pids+=("$@"); }  # track PID...: stopped at exit

check() {  # check NAME COMMAND...
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failures=$((failures + 1))
        echo "FAILED: $name"
    fi
}

wait_for() {  # wait_for SECONDS COMMAND...: polls until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

ended() {  # ended PID: the process is gone; its exit code is then in $exit_code
    kill -0 "$1" 2>/dev/null && return 1
    wait "$1"
    exit_code=$?
    return 0
}

# A sound server with a null sink "test" as the default output. Extra arguments are passed on
# (e.g. another --load). Sets pa_pid.
start_pulse() {
    pulseaudio -D --exit-idle-time=-1 --disallow-exit --system=false -n \
        --load='module-null-sink sink_name=test' --load=module-native-protocol-unix "$@" \
        --log-target=file:"$XDG_RUNTIME_DIR/pa.log" 2>/dev/null
    wait_for "$ready_seconds" pactl info >/dev/null 2>&1 || return 1
    pa_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
}

# PipeWire as a desktop runs it (Debian 12's GNOME): pipewire, wireplumber and pipewire-pulse on
# the session bus (start_session_bus first), with a null sink "test" as the default output, the
# same as start_pulse's. Sets pw_pids.
start_pipewire() {
    pw_pids=()
    local name
    for name in pipewire wireplumber pipewire-pulse; do
        "$name" >>"$work/$name.log" 2>&1 &
        pw_pids+=($!)
        track $!
        # The session manager and the pulse server connect to PipeWire's socket.
        [[ $name == pipewire ]] && { wait_for "$ready_seconds" test -S "$XDG_RUNTIME_DIR/pipewire-0" || return 1; }
    done
    wait_for "$ready_seconds" pactl info >/dev/null 2>&1 || return 1
    pactl load-module module-null-sink sink_name=test >/dev/null || return 1
    wait_for "$ready_seconds" pactl set-default-sink test 2>/dev/null
}
stop_pipewire() {
    local p
    for p in "${pw_pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pw_pids[@]}"; do wait_for "$ready_seconds" ended "$p"; done
    pw_pids=()
}
# Either server, by name: pulseaudio or pipewire. server_pids: the server's processes.
start_sound_server() {  # start_sound_server pulseaudio|pipewire
    if [[ $1 == pulseaudio ]]; then
        start_pulse || return 1
        server_pids=("$pa_pid")
    else
        start_pipewire || return 1
        server_pids=("${pw_pids[@]}")
    fi
}
stop_sound_server() {  # stop_sound_server pulseaudio|pipewire
    if [[ $1 == pulseaudio ]]; then stop_pulse; else stop_pipewire; fi
}

need_pulse() {  # need_pulse [ARGS]: start_pulse, or end the test as failed
    start_pulse "$@" || { echo "FAILED: no PulseAudio server"; exit 1; }
}
stop_pulse() {  # stop_pulse [SIGNAL]
    [ -n "$pa_pid" ] || return 0
    kill "-${1:-TERM}" "$pa_pid" 2>/dev/null
    local i
    for i in $(seq 50); do kill -0 "$pa_pid" 2>/dev/null || break; sleep 0.1; done
    pa_pid=
}

# Xvfb at the design density; exports DISPLAY.
start_x() {
    exec 5>"$work/display"
    Xvfb -displayfd 5 -screen 0 1024x768x24 -dpi 120 -nolisten tcp >/dev/null 2>&1 &
    track $!
    exec 5>&-
    wait_for "$ready_seconds" test -s "$work/display" || return 1
    export DISPLAY=:$(head -1 "$work/display")
    export QT_FONT_DPI=120  # a 120-dpi desktop
}

need_x() {  # start_x, or end the test as failed
    start_x || { echo "FAILED: Xvfb did not start"; exit 1; }
}
start_wm() {  # starts openbox and waits until it manages the screen
    openbox >/dev/null 2>&1 &
    track $!
    # A window mapped while the window manager is still taking over the screen can stay unmapped.
    wait_for "$ready_seconds" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}

start_tray() {  # sets tray_pid
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
    tray_pid=$!
    track $tray_pid
    wait_for "$ready_seconds" xdotool search --class trayer >/dev/null
}

# LXQt's panel with only its StatusNotifier plugin, a real StatusNotifier host; waits until it
# serves the watcher. Docked icons sit from its left edge, the first one at about (14, 13).
start_lxqt_panel() {  # sets panel_pid
    mkdir -p "$XDG_CONFIG_HOME/lxqt"
    printf '%s\n' '[General]' 'panels=panel1' '[panel1]' 'plugins=statusnotifier' \
        'position=Top' 'panelSize=28' '[statusnotifier]' 'type=statusnotifier' \
        >"$XDG_CONFIG_HOME/lxqt/panel.conf"
    lxqt-panel >>"$work/lxqt-panel.log" 2>&1 &
    panel_pid=$!
    track $panel_pid
    wait_for "$ready_seconds" bus_has org.kde.StatusNotifierWatcher
}
sni_items() {  # the items registered with the StatusNotifier watcher, as BUS/PATH
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems 2>/dev/null | grep -o "'[^']*'" | tr -d "'"
}

# The program under test. Every wait for it to get ready (window mapped, sound heard, name on the
# bus, ended after a signal) allows this many seconds: a loaded machine can take many seconds to
# start a Qt program, and a wait that is met returns at once.
ready_seconds=${OMBRELIN_TEST_READY_SECONDS:-60}

start_program() {  # start_program COMMAND...: runs it in the background, its output appended to
    # $prog_log (default $work/prog.log); sets app_pid, stopped at exit
    "$@" >>"${prog_log:-$work/prog.log}" 2>&1 &
    app_pid=$!
    track $app_pid
}
window_up() {  # waits for the program's main window to be mapped; sets win
    wait_for "$ready_seconds" main_window >/dev/null && win=$(main_window)
}
start_with_window() { start_program "$@" && window_up; }  # start_with_window COMMAND...
terminate() {  # terminate [PID]: SIGTERM, then waits for the end; sets exit_code
    local pid=${1:-$app_pid}
    kill -TERM "$pid" 2>/dev/null
    exit_code=
    wait_for "$ready_seconds" ended "$pid"
}
closes() { terminate "$@" && [ "$exit_code" = 0 ]; }  # closes [PID]: SIGTERM ends it with 0
# The program has its termination handler in place (SIGTERM caught): a signal from now on ends
# it through its own close path.
catches_term() {  # catches_term PID
    [[ $(readlink "/proc/$1/exe") != */bash ]] &&  # not the shell that is about to start it
        awk '/^SigCgt:/ {exit !(and(strtonum("0x" $2), 2 ^ 14))}' "/proc/$1/status" 2>/dev/null
}

visible_window() { xdotool search --onlyvisible --name "^Ombrelin$" 2>/dev/null | tail -1 | grep .; }
window_shown() { main_window >/dev/null; }
hidden() { ! xdotool search --onlyvisible --name '^Ombrelin$' | grep -q .; }  # no window shown
has_box() { message_box >/dev/null; }
no_box() { ! has_box; }
watcher_gone() { ! bus_has org.kde.StatusNotifierWatcher; }
main_window() {  # the main window: the visible one that is not a message box
    local w
    for w in $(xdotool search --onlyvisible --name '^Ombrelin$' 2>/dev/null); do
        [ "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}')" = 522x405 ] &&
            echo "$w" && return 0
    done
    return 1
}

# A private session bus; exports DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    local pid
    pid=$(dbus-daemon --session --fork --address="$DBUS_SESSION_BUS_ADDRESS" --print-pid) || return 1
    track "$pid"
}
need_session_bus() { start_session_bus || { echo "FAILED: no session bus"; exit 1; }; }
bus_owner() {  # bus_owner NAME: the unique name owning NAME on the session bus, or nothing
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner string:"$1" 2>/dev/null | awk '/string/ {gsub(/"/, "", $2); print $2}'
}
bus_has() {  # bus_has NAME: the name has an owner on the session bus
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:"$1" 2>/dev/null | grep -q 'boolean true'
}

# GNOME Shell as a headless Wayland session on the session bus (start_session_bus first) with a
# private system bus of its own; exports WAYLAND_DISPLAY, and DISPLAY and XAUTHORITY for its
# XWayland, as a GNOME session does.
start_gnome_shell() {
    cat >"$work/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/><allow user="*"/>
  </policy>
</busconfig>
CONF
    local pid
    pid=$(dbus-daemon --config-file="$work/system-bus.conf" --fork --print-pid) || return 1
    track "$pid"
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system_bus XDG_SESSION_TYPE=wayland
    env -u DISPLAY -u WAYLAND_DISPLAY gnome-shell --headless --wayland \
        --virtual-monitor 1280x800 >"$work/gnome-shell.log" 2>&1 &
    track $!
    # Its services (media keys, input sessions) answer once the shell says it has started.
    wait_for "$ready_seconds" grep -q "GNOME Shell started" "$work/gnome-shell.log" || return 1
    export WAYLAND_DISPLAY=wayland-0
    DISPLAY=$(sed -nE 's/.*Using public X11 display (:[0-9]+).*/\1/p' "$work/gnome-shell.log" | head -1)
    export DISPLAY
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
    export XAUTHORITY
}

# The program's own level in the desktop's mixer: the raw volume of the first channel of its
# stream (the sink input "Ombrelin"); nothing while it has none.
level() {
    pactl list sink-inputs 2>/dev/null | awk '/^Sink Input/ {v = ""} /^[ \t]+Volume:/ {v = $3}
        /application.name = "Ombrelin"/ {print v; exit}'
}
level_is() { [ "$(level)" = "$1" ]; }
own_full_level() {  # puts the program's own stream at 100 %, as a user could in the mixer
    local index
    index=$(pactl list sink-inputs 2>/dev/null | awk '/^Sink Input #/ {i = substr($3, 2)}
        /application.name = "Ombrelin"/ {print i; exit}')
    [ -n "$index" ] && pactl set-sink-input-volume "$index" 100%
}
# The desktop's own level and mute of a sink (default: the default sink), as "RAW MUTE".
sink_state() {
    echo "$(pactl get-sink-volume "${1:-@DEFAULT_SINK@}" | awk '/Volume/ {print $3; exit}')" \
        "$(pactl get-sink-mute "${1:-@DEFAULT_SINK@}" | awk '{print $2}')"
}
# The tray icon: a small "Ombrelin" window inside the tray host; prints its centre on screen.
tray_icon_centre() {
    xwininfo -root -tree | awk '/"Ombrelin"/ {
        for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, /[x+]/); w = g[1]; h = g[2] }
        n = split($NF, p, "+")
        if (w >= 8 && w <= 64 && h >= 8 && h <= 64) { print p[2] + int(w / 2), p[3] + int(h / 2); exit }
    }'
}
tray_icon_docked() { [ -n "$(tray_icon_centre)" ]; }
tray_icon_window() {  # the id of that icon's own window, embedded in the tray host
    xwininfo -root -tree | awk '/"Ombrelin"/ {
        for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, /[x+]/); w = g[1]; h = g[2] }
        if (w >= 8 && w <= 64 && h >= 8 && h <= 64) { print $1; exit }
    }'
}
red_pixels() {  # red_pixels PNG: pixels clearly red, as in the cross of the sound-off picture
    convert "$1" -fx 'r > 0.7 && g < 0.3 && b < 0.3' -format '%[fx:mean*w*h]' info: 2>/dev/null
}
screenshot() { import -window root "$artifacts/$1.png" 2>/dev/null || true; }  # into $artifacts
# Presses Return in the message box on top. The box is focused first and the key typed through
# the server, so press and release both arrive; a key sent to a window that closes on the press
# would leave the release undelivered and the key held down for whatever comes next.
message_box() {  # the program's visible message box: wider than an icon, not the main window
    local w
    for w in $(xdotool search --onlyvisible --class Ombrelin 2>/dev/null); do
        xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, g, "x"); exit !(g[1] > 100 && $2 != "522x405")}' &&
            echo "$w"
    done | tail -1 | grep .
}
# A box owned by the given window, or by none: never by a window the window manager does not
# know (Qt's hidden client leader, which a parentless dialog would point at).
transient_ok() {  # transient_ok BOX [OWNER]
    [ -n "$1" ] || return 1
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ {print $NF}')
    [ -z "$owner" ] || { [ -n "${2:-}" ] && [ "$((owner))" = "$(($2))" ]; }
}
dismiss_box() {
    local box
    box=$(message_box) || return 1
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    wait_for 3 bash -c "! xdotool search --onlyvisible --class Ombrelin | grep -qx $box" && return 0
    xdotool key --window "$box" Return  # a window manager that refused the focus
}

rms_of_sink() {  # rms_of_sink [SINK]: RMS of one second of what the sink plays
    timeout 1.5 parec -d "${1:-test}.monitor" --raw --format=s16le --channels=2 --rate=44100 \
        >"$work/rec.raw" 2>/dev/null
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/ {print $3}'
}
heard_min=0.005  # RMS a test tone at the test levels clears with room to spare
heard() {  # heard [SINK]: the sink plays something above heard_min
    local rms
    rms=$(rms_of_sink "$@")
    awk "BEGIN {exit !(${rms:-0} > $heard_min)}"
}

cpu_ticks() {  # cpu_ticks PID: user + system CPU time in clock ticks
    awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat" 2>/dev/null
}
clock_hz=$(getconf CLK_TCK)
secs() { awk -v t="$1" -v hz="$clock_hz" 'BEGIN {printf "%.2f", t / hz}'; }  # secs TICKS
ratio() {  # ratio A B [DIGITS]: A / B to 2 (or DIGITS) decimals, n/a when B is not above 0
    awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN {if (b > 0) printf "%." d "f", a / b; else print "n/a"}'
}
cpu_of() {  # cpu_of SECONDS PID: share of one core the process used over that time
    local before after
    before=$(cpu_ticks "$2")
    sleep "$1"
    after=$(cpu_ticks "$2")
    awk -v b="${before:-0}" -v a="${after:-0}" -v s="$1" -v hz="$clock_hz" \
        'BEGIN {printf "%.3f\n", (a - b) / hz / s}'
}

# A settings file: 23 values, CR LF after each.
# Fills a program folder's samp_povt/ and samp_raz/ with a plain tone under every name of the
# program's catalogue of recordings: loops of LOOP seconds (stereo), the recordings played once
# SHOT seconds long with CHANNELS channels.
fill_with_tones() {  # fill_with_tones PROGRAM DIR LOOP SHOT CHANNELS
    local dir=$2 rel list
    list=$("$1" --recordings) && [ -n "$list" ] || { echo "no recordings from $1" >&2; return 1; }
    mkdir -p "$dir/samp_povt" "$dir/samp_raz"
    sox -n -r 44100 -c 2 -t wav "$work/loop.wav" synth "$3" sine 440 vol 0.5
    sox -n -r 44100 -c "$5" -t wav "$work/shot.wav" synth "$4" sine 880 vol 0.5
    for rel in $list; do
        case $rel in
        samp_povt/*) cp "$work/loop.wav" "$dir/$rel" ;;
        *) cp "$work/shot.wav" "$dir/$rel" ;;
        esac
    done
}
# A portable program folder on a rendered sound pack (linked, not copied).
pack_program() {  # pack_program DIR BINARY PACK_DIR
    mkdir -p "$1"
    cp "$2" "$1/Ombrelin"
    ln -s "$3/samp_povt" "$3/samp_raz" "$1/"
}
# A portable program folder $work/prog: the program with one brook recording beside it.
one_tone_program() {  # one_tone_program BINARY
    mkdir -p "$work/prog/samp_povt" "$work/prog/samp_raz"
    cp "$1" "$work/prog/Ombrelin"
    sox -n -r 44100 -c 2 -t wav "$work/prog/samp_povt/ruchey3" synth 5 sine 440 vol 0.5
}
# A settings file with the named lines set and the rest at the program's defaults (layers off,
# volumes 10, master 50, sound on), written by the program under test ($binary, else
# $build/Ombrelin), which alone knows the file's layout. The names: `Ombrelin --write-settings
# FILE x=0` lists them.
write_settings() {  # write_settings FILE NAME=VALUE...
    "${binary:-$build/Ombrelin}" --write-settings "$@"
}
# The other layers' lists at their shortest waits.
quick_layers=(insects_interval=0 extra_birds_interval=0)
# Every layer on: brook, distant birds, songbirds in duet, insects and extra birds every 2-7 s,
# rain of a set duration with thunder, rain every 30 minutes, master level 50, sound on.
all_layers_on() {  # all_layers_on FILE
    write_settings "$1" brook=1 distant_birds=1 songbirds=1 insects=1 extra_birds=1 rain=1 \
        songbirds_solo=0 "${quick_layers[@]}" thunder=1 rain_twelve_minutes=0
}
all_layers_off() {  # the same choices with every layer off
    write_settings "$1" songbirds_solo=0 "${quick_layers[@]}" thunder=1 rain_twelve_minutes=0
}

# Clicks a point of the main window given in design coordinates.
click_in_window() {  # click_in_window WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# Clicks there and waits until the program has drawn the control's new state: the click was
# handled. Only the 24 x 24 pixels around the point are compared (elsewhere the window changes
# as songs come and go); the pointer goes there first and the picture is taken once it has
# settled, so the control's hover look does not count as the change.
click_taken() {  # click_taken WINDOW X Y
    rm -f "$work/last-shot.png"
    xdotool mousemove --window "$1" "$2" "$3"
    wait_for "$ready_seconds" window_settled "$@" || return 1
    xdotool click 1
    wait_for "$ready_seconds" window_changed "$@"
}
# window_shot WINDOW PNG [X Y]: the window, or the 24 x 24 pixels around X Y
window_shot() {
    local crop=()
    [ -n "${3:-}" ] && crop=(-crop "24x24+$(($3 - 12))+$(($4 - 12))" +repage)
    import -window "$1" "${crop[@]}" "$2" 2>/dev/null
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
window_settled() {  # window_settled WINDOW [X Y]: two pictures in a row alike; kept as the last
    window_shot "$1" "$work/shot.png" "${@:2}" || return 1
    local settled=1
    [ -f "$work/last-shot.png" ] && same_picture "$work/last-shot.png" "$work/shot.png" && settled=0
    mv "$work/shot.png" "$work/last-shot.png"
    return $settled
}
window_changed() {  # window_changed WINDOW [X Y]: unlike the last settled picture
    window_shot "$1" "$work/shot.png" "${@:2}" && ! same_picture "$work/last-shot.png" "$work/shot.png"
}

play_soundscape() {  # play_soundscape DIR [COMMAND PREFIX...]: DIR's program with every layer
    # on and rain called in; sets app_pid and win
    local dir=$1
    shift
    all_layers_on "$dir/n_p_d.ini"
    start_with_window "$@" "$dir/Ombrelin" || { echo "the window did not show" >&2; return 1; }
    click_in_window "$win" 75 315  # "Дождя!"
}
