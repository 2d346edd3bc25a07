#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The bedtime timer on the real program, under Xvfb with an XEmbed tray, a private session bus and
# a PulseAudio null sink: a second start hands "--timer 40s --fade 30s" to the running copy and
# ends with 0; the sink's monitor hears the level fall evenly to silence and then nothing, while
# the sink's own volume never moves; one tray click brings the forest back; a wrong option ends
# with 2 and leaves the copy playing; "--then quit" ends the program with 0 and its settings
# saved. Then the tray menu a StatusNotifier host is given: the two items, then the timer's.
# The fade's curve (the monitor's level each second) is kept in ARTIFACT_DIR/sleep-timer-curve.txt.
# Usage: sleep_timer_test.sh PATH/TO/Ombrelin ARTIFACT_DIR
set -uo pipefail
binary=$1

source "$(dirname "${BASH_SOURCE[0]}")/services.sh"
svc_init sleep-timer "${2:-}"

need_pulse
need_x
start_wm
start_tray
need_session_bus

# The brook alone, a steady tone; master level 100, sound on.
mkdir -p "$work/prog"
cp "$binary" "$work/prog/Ombrelin"
prog=$work/prog/Ombrelin
fill_with_tones "$prog" "$work/prog" 3 1 1
brook_only() {
    write_settings "$1" brook=1 songbirds_solo=0 "${quick_layers[@]}" rain_twelve_minutes=0 \
        rain_duration=1 master=100
}
brook_only "$work/prog/n_p_d.ini"

service=org.ombrelin.ombrelin
property() {  # property NAME: the value of a property of the program's interface
    gdbus call --session --dest $service --object-path /org/ombrelin/ombrelin \
        --method org.freedesktop.DBus.Properties.Get org.ombrelin.Control "$1" 2>/dev/null |
        sed -E "s/^\(<(int64 )?'?([^'>]*)'?>,\)$/\2/"
}
state_is() { [ "$(property TimerState)" = "$1" ]; }
sink_volume() { pactl get-sink-volume test | awk '/Volume/ {print $3; exit}'; }

"$prog" >"$work/prog.log" 2>&1 &
app_pid=$!
track $app_pid
check "window shown" wait_for "$ready_seconds" main_window
check "the program's name on the bus" wait_for "$ready_seconds" bus_has $service
check "the brook is heard" wait_for "$ready_seconds" heard
sink_before=$(sink_volume)

# 1. A wrong option: exit code 2, a message, and the running copy untouched.
"$prog" --timer 40x >"$work/wrong.out" 2>"$work/wrong.err"
code=$?
check "wrong duration: exit code 2" test $code = 2
check "wrong duration: a message on stderr, nothing on stdout" \
    bash -c "grep -q '40x' '$work/wrong.err' && [ ! -s '$work/wrong.out' ]"
"$prog" --bogus 2>/dev/null
check "unknown option: exit code 2" test $? = 2
# The same through the bus: out-of-range arguments are refused and change nothing.
call() {  # call METHOD ARGS...: a method of the program's interface
    local method=$1
    shift
    gdbus call --session --dest $service --object-path /org/ombrelin/ombrelin \
        --method org.ombrelin.Control."$method" "$@" 2>&1
}
check "bus: a timer of 0 s refused" bash -c "grep -q InvalidArgs <<<\"\$1\"" _ "$(call StartTimer 0 0 '')"
check "bus: a 5 s fade refused" bash -c "grep -q InvalidArgs <<<\"\$1\"" _ "$(call SetFade 5)"
check "bus: an unknown end action refused" bash -c "grep -q InvalidArgs <<<\"\$1\"" _ "$(call SetEndAction later)"
check "wrong options: no timer in the running copy" state_is off
check "wrong options: the kept fade unchanged" test "$(property FadeSeconds)" = 600
check "wrong options: the copy still plays" heard
check "--help while a copy runs: exit 0 without a display" \
    bash -c "env -u DISPLAY '$prog' --help | grep -q -- --timer"

# 2. The timer handed over by a second start. The monitor is recorded from just before until
# some seconds of silence have come after the stop.
rate=44100
parec -d test.monitor --raw --format=s16le --channels=1 --rate=$rate --latency-msec=50 \
    >"$work/fade.raw" 2>/dev/null &
rec_pid=$!
track $rec_pid
wait_for "$ready_seconds" test -s "$work/fade.raw"
start_bytes=$(stat -c %s "$work/fade.raw")
"$prog" --timer 40s --fade 30s
code=$?
check "second start: exit code 0" test $code = 0
check "second start: the copy counts" state_is counting
check "second start: one copy runs" test "$(pgrep -c -f "^$prog")" = 1
check "media controls show the time left" bash -c "dbus-send --session --print-reply \
    --dest=org.mpris.MediaPlayer2.ombrelin /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get \
    string:org.mpris.MediaPlayer2.Player string:Metadata | grep -q 'Таймер сна: 0:'"
check "the timer stops the forest (within 60 s)" wait_for "$ready_seconds" state_is stopped
stop_bytes=$(stat -c %s "$work/fade.raw")
wait_for "$ready_seconds" test "$(stat -c %s "$work/fade.raw")" -ge $((stop_bytes + 4 * rate * 2))
kill $rec_pid 2>/dev/null
check "the desktop's level untouched ($sink_before)" test "$(sink_volume)" = "$sink_before"

# The level each second from the second start on: the peak in dB of full scale (-999 for digital
# silence). The peak, not the mean, so a gap in the stream on a busy machine does not read as a
# step of the fade.
python3 - "$work/fade.raw" "$rate" "$((start_bytes / 2))" "$((stop_bytes / 2))" \
    >"$artifacts/sleep-timer-curve.txt" <<'PY'
import math, struct, sys
path, rate, start, stop = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
data = open(path, "rb").read()
samples = [x / 32768.0 for x in struct.unpack("<%dh" % (len(data) // 2), data)]
for second in range((len(samples) - start) // rate):
    block = samples[start + second * rate:start + (second + 1) * rate]
    peak = max(abs(x) for x in block)
    after = start + second * rate >= stop
    print(second, "%.2f" % (20 * math.log10(peak) if peak > 0 else -999), "after" if after else "")
PY
cp "$artifacts/sleep-timer-curve.txt" "$work/curve"
# The fade: from its first fall to the last second before the stop the level falls every second
# by about the same step (60 dB over 30 s: 2 dB), never rises, and ends more than 45 dB down.
check "the fade falls evenly, by 1-3 dB a second" python3 - "$work/curve" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
levels = [float(r[1]) for r in rows if len(r) == 2]
top = max(levels[:5])
falling = [i for i, v in enumerate(levels) if v < top - 1.0]
if not falling: sys.exit("no fall")
first = falling[0]
fade = levels[first:]
if -999 in fade: fade = fade[:fade.index(-999)]
steps = [a - b for a, b in zip(fade, fade[1:])]
print("top %.1f dB, fade %d s, steps %s" % (top, len(fade), " ".join("%.1f" % s for s in steps)))
ok = all(0.5 <= s <= 3.5 for s in steps[:-1]) and top - fade[-2] > 45 and len(fade) >= 25
sys.exit(0 if ok else 1)
PY
check "then nothing: the monitor is silent after the stop" \
    bash -c "awk '\$3 == \"after\" && \$2 != -999 {bad = 1} END {exit bad}' '$work/curve'"
check "stopped: the sound switch shows off" test "$(property SoundOn)" = false

# 3. One tray click brings the forest back at the user's level.
xdotool windowminimize "$(main_window)"
check "minimised into the tray" wait_for "$ready_seconds" tray_icon_docked
read -r icon_x icon_y < <(tray_icon_centre)
xdotool mousemove "$icon_x" "$icon_y" click 1
check "one tray click: the forest is heard again" wait_for "$ready_seconds" heard
check "one tray click: the timer is over, the sound on" \
    eval 'state_is off && [ "$(property SoundOn)" = true ]'
check "the desktop's level still untouched" test "$(sink_volume)" = "$sink_before"

# 4. "--then quit": the program closes as "Закрыть" does, its settings saved.
rm -f "$work/prog/n_p_d.ini"
"$prog" --timer 12s --fade 10s --then quit
check "--then quit handed over: exit code 0" test $? = 0
exit_code=
check "--then quit: the program ends" wait_for "$ready_seconds" ended $app_pid
check "--then quit: exit code 0" test "$exit_code" = 0
check "--then quit: settings saved, sound on" bash -c \
    "[ \$(grep -c \$'\\r\$' '$work/prog/n_p_d.ini') = 23 ] && tail -c 3 '$work/prog/n_p_d.ini' | grep -q '^1'"
check "the kept choice beside them" grep -qx 'then=quit' "$work/prog/sleep_timer.ini"
check "no copy left: --quit ends at once with 0" "$prog" --quit
check "and starts nothing" eval "! bus_has $service && ! pgrep -f '^$prog' >/dev/null"

# 5. A StatusNotifier host gets the same menu: the two items first, then the timer's submenu
# with the time left while a timer runs.
kill "$tray_pid" 2>/dev/null
start_lxqt_panel
brook_only "$work/prog/n_p_d.ini"
"$prog" --timer 45m >"$work/prog2.log" 2>&1 &
app_pid=$!
track $app_pid
check "started with --timer: the timer counts" wait_for "$ready_seconds" state_is counting
xdotool windowminimize "$(main_window)"
sni_docked() { sni_items | grep -q .; }
check "StatusNotifier: icon registered" wait_for "$ready_seconds" sni_docked
item=$(sni_items | head -1)
menu_path=$(gdbus call --session --dest "${item%%/*}" --object-path "/${item#*/}" \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu 2>/dev/null |
    grep -o "objectpath '[^']*'" | cut -d"'" -f2)
layout=$(gdbus call --session --dest "${item%%/*}" --object-path "${menu_path:-/}" \
    --method com.canonical.dbusmenu.GetLayout -- 0 -1 "['label']" 2>&1)
echo "$layout" >"$artifacts/sleep-timer-sni-menu.txt"
labels=$(grep -o "'label': <'[^']*'>" <<<"$layout" | cut -d"'" -f4 | tr '\n' '|')
check "StatusNotifier menu: the two items, then the timer with its time left ($labels)" \
    bash -c "[[ '$labels' == 'Показать окно настроек|Закрыть|Таймер сна: 4'[45]':'*'|15 минут|'* ]]"
kill -TERM $app_pid
exit_code=
wait_for "$ready_seconds" ended $app_pid
check "ended by SIGTERM with 0" test "$exit_code" = 0

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
