#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own level on a real sound server (PulseAudio, or PipeWire with WirePlumber and
# pipewire-pulse), with the desktop's device at 30 % and another program playing a steady tone
# beside it: the master slider, the sound switch, a tray click and the media controls' PlayPause
# act on the program's stream alone; the other program is heard on the sink's monitor at its own
# level all along, and the device's level and mute come out of every step, and the close, as the
# user left them. A server restart while muted, and at a low level, brings the new stream up at
# that level from its first moment.
# Usage: own_level_test.sh PATH/TO/Ombrelin pulseaudio|pipewire ARTIFACT_DIR
set -uo pipefail
binary=$1
server=$2

source "$(dirname "${BASH_SOURCE[0]}")/services.sh"
svc_init "own-level-$server" "${3:-}"

need_session_bus  # the media controls, and PipeWire's session
start_sound_server "$server" || { echo "FAILED: no $server server"; exit 1; }
need_x
start_wm
start_tray

# The user's desktop: the device at 30 %, not muted.
desktop() {
    pactl set-sink-volume test 30% && pactl set-sink-mute test 0
    desk=$(sink_state test)
}
desktop
desk_kept() { [ "$(sink_state test)" = "$desk" ]; }

# Another program: a steady 1 kHz tone. The program plays 440 Hz; a band-pass on the monitor
# tells the two apart.
other_program() {
    sox -q -n -r 44100 -c 2 -b 16 -e signed -t raw - synth 3600 sine 1000 vol 0.25 2>/dev/null |
        pacat --raw --rate=44100 --channels=2 --format=s16le --client-name=Other \
            --stream-name=tone 2>/dev/null &
    track $!
}
other_program

record() {  # record SECONDS: what the sink plays, into $work/rec.raw
    timeout "$1" parec -d test.monitor --raw --format=s16le --channels=2 --rate=44100 \
        --latency-msec=50 >"$work/rec.raw" 2>/dev/null
    return 0
}
# A figure ("RMS", "Maximum") of the recording within a band, without its first and last 300 ms
# (where the filter rings at the recording's abrupt edges), or of the part TRIM gives (sox's
# trim positions).
band() {  # band LO HI FIELD [TRIM...]
    local lo=$1 hi=$2 field=$3
    shift 3
    [ $# -gt 0 ] || set -- 0.3 -0.3
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n sinc "$lo-$hi" trim "$@" \
        stat 2>&1 | awk -v f="$field" '$1 == f && $2 == "amplitude:" {print $3}'
}
# Both tones now: sets ours and theirs (RMS).
measure() {
    record 1.5
    ours=$(band 400 480 RMS)
    theirs=$(band 950 1050 RMS)
}
ratio_db() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", 20 * log(a / b) / log(10)}'; }
# The program's tone is at GAIN (linear) of what it was at the start, within 1.5 dB, and the
# other program's as at the start, within 1 dB.
heard_at() {  # heard_at GAIN
    measure
    local want got other
    want=$(ratio_db "$1" 1)
    got=$(ratio_db "$ours" "$ours0")
    other=$(ratio_db "$theirs" "$theirs0")
    echo "  (ours ${got} dB, want ${want} dB; theirs ${other} dB)"
    [ -n "$ours" ] && [ -n "$theirs" ] && awk -v g="$got" -v w="$want" -v o="$other" \
        'BEGIN {d = g - w; exit !(d < 1.5 && d > -1.5 && o < 1 && o > -1)}'
}
# The program's tone gone, the other program's as at the start.
ours_silent() {
    measure
    local other
    other=$(ratio_db "$theirs" "$theirs0")
    echo "  (ours $ours, at the start $ours0; theirs ${other} dB)"
    [ -n "$ours" ] && [ -n "$theirs" ] &&
        awk -v a="$ours" -v a0="$ours0" -v o="$other" 'BEGIN {exit !(a < a0 / 30 && o < 1 && o > -1)}'
}
cubed() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.6f", (a / b) ^ 3}'; }

# The program with the brook on at full, master 50, sound on.
one_tone_program "$binary"
write_settings "$work/prog/n_p_d.ini" brook=1 brook_volume=20 songbirds_solo=0 \
    "${quick_layers[@]}" thunder=1 rain_twelve_minutes=0
check "window shown" start_with_window "$work/prog/Ombrelin"
check "own level at the master slider's 50" wait_for "$ready_seconds" level_is 32500
check "the device's level and mute untouched at start" desk_kept
wait_for "$ready_seconds" heard
measure
ours0=$ours
theirs0=$theirs
echo "  (at the start: ours $ours0, theirs $theirs0 RMS)"
check "both programs heard" awk -v a="$ours0" -v b="$theirs0" 'BEGIN {exit !(a > 0.0001 && b > 0.0005)}'

# The master slider: a click on its groove left of the handle steps it down.
click_in_window "$win" 190 362
below_start() { local l; l=$(level); [ -n "$l" ] && [ "$l" -lt 32500 ]; }
check "the slider moved the own level" wait_for "$ready_seconds" below_start
moved=$(level)
check "slider: ours follows, theirs stays" heard_at "$(cubed "$moved" 32500)"
check "slider: the device untouched" desk_kept

# The sound switch, off and on.
click_in_window "$win" 379 362
check "switch off: own level 0" wait_for "$ready_seconds" level_is 0
check "switch off: ours silent, theirs stays" ours_silent
click_in_window "$win" 379 362
check "switch on: own level back" wait_for "$ready_seconds" level_is "$moved"
check "switch: the device untouched" desk_kept

# A tray click, twice.
xdotool windowminimize "$win"
check "tray icon docked" wait_for "$ready_seconds" tray_icon_docked
read -r ix iy < <(tray_icon_centre)
xdotool mousemove "$ix" "$iy" click 1
check "tray click: own level 0" wait_for "$ready_seconds" level_is 0
check "tray click: ours silent, theirs stays" ours_silent
sleep 0.6  # past the double-click interval: a second click of its own
xdotool mousemove "$ix" "$iy" click 1
check "second tray click: own level back" wait_for "$ready_seconds" level_is "$moved"
check "tray: the device untouched" desk_kept

# The media controls' PlayPause, twice.
mpris() {
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.ombrelin \
        /org/mpris/MediaPlayer2 "org.mpris.MediaPlayer2.Player.$1" >/dev/null
}
check "media controls on the bus" wait_for "$ready_seconds" bus_has org.mpris.MediaPlayer2.ombrelin
mpris PlayPause
check "PlayPause: own level 0" wait_for "$ready_seconds" level_is 0
check "PlayPause: ours silent, theirs stays" ours_silent
mpris PlayPause
check "PlayPause again: own level back" wait_for "$ready_seconds" level_is "$moved"
check "PlayPause: ours back, theirs stays" heard_at "$(cubed "$moved" 32500)"
check "media controls: the device untouched" desk_kept

# The server restarts under the program, while it is muted and then at a low level. The program
# is held still meanwhile, so the recording covers its new stream from before it opens; the
# device is put at full level and nothing else plays, where a stream born at full level for a
# moment would stand out most.
has_stream() { [ -n "$(level)" ]; }
restart_under_program() {  # restart_under_program NAME
    kill -STOP "$app_pid"
    stop_sound_server "$server"
    start_sound_server "$server" || return 1
    pactl set-sink-volume test 100% && pactl set-sink-mute test 0
    desk=$(sink_state test)
    record 6 &
    local recorder=$!
    sleep 0.5  # the recorder is listening
    kill -CONT "$app_pid"
    wait_for "$ready_seconds" has_stream
    wait "$recorder"
    cp "$work/rec.raw" "$artifacts/own-level-$server-restart-$1.raw" 2>/dev/null
    return 0
}
mpris PlayPause
wait_for "$ready_seconds" level_is 0
check "restart while muted: the server came back" restart_under_program muted
echo "  (the new stream at $(level))"
check "restart while muted: the new stream at level 0" level_is 0
peak=$(band 400 480 Maximum)
echo "  (ours at most $peak over the restart)"
check "restart while muted: ours never heard" awk -v p="$peak" 'BEGIN {exit !(p < 0.001)}'
check "restart while muted: the device untouched" desk_kept

# A low level: the slider stepped down to 20 or below, the sound on, the window back from the tray.
mpris PlayPause
wait_for "$ready_seconds" level_is "$moved"
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.ombrelin \
    /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Raise >/dev/null
check "window back from the tray" wait_for "$ready_seconds" main_window || screenshot own-level-raise
win=$(main_window)
for _ in $(seq 20); do
    [ "$(level)" -le 13000 ] && break
    click_in_window "$win" 190 362
    sleep 0.3
done
low=$(level)
check "restart at a low level: the server came back" restart_under_program low
echo "  (the new stream at $(level))"
check "restart at a low level: the new stream at that level ($low)" level_is "$low"
peak=$(band 400 480 Maximum)
steady=$(band 400 480 Maximum -1.3 -0.3)
echo "  (ours at most $peak over the restart, $steady once settled)"
check "restart at a low level: heard, never above that level" \
    awk -v p="$peak" -v s="$steady" 'BEGIN {exit !(s > 0.0005 && p < 1.5 * s)}'
check "restart at a low level: the device untouched" desk_kept

# The close: the device as the user left it.
kill -TERM "$app_pid"
exit_code=
check "closed" wait_for "$ready_seconds" ended "$app_pid"
check "exit code 0" test "$exit_code" = 0
check "after the close: the device untouched" desk_kept

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
