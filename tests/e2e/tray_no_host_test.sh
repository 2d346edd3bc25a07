#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The tray never strands the window, under Xvfb and openbox on a private session bus: a
# StatusNotifier watcher that says a host is registered with none behind it (KDE's watcher in
# kded while plasmashell is down) leaves every minimise an ordinary one, and an XEmbed tray that
# goes away while the window sits in it gives the window back. (A StatusNotifier panel killed
# and started again is in tray_test.sh.)
# Usage: tray_no_host_test.sh PATH/TO/Ombrelin PATH/TO/lone_watcher ARTIFACT_DIR
set -uo pipefail
binary=$1
lone_watcher=$2

source "$(dirname "${BASH_SOURCE[0]}")/services.sh"
svc_init tray-no-host "${3:-}"

need_pulse
need_x
start_wm || { echo "FAILED: no window manager"; exit 1; }
need_session_bus

one_tone_program "$binary"
settings=$work/prog/n_p_d.ini

iconic() { xprop -id "$win" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
offered() { [ "$(grep -c '^registered ' "$work/watcher.log")" -ge "$1" ]; }
# The item's own bus name, org.kde.StatusNotifierItem-PID-N: gone once the icon is taken away.
item_gone() {
    ! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames | grep -q '"org.kde.StatusNotifierItem-'
}
# Polls until COMMAND succeeds; fails at once if the window ever stops being iconic meanwhile.
iconic_until() {  # iconic_until SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        iconic || { echo "the window left the window manager" >&2; return 1; }
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# 1. A watcher with no host behind it. The icon is offered to it, nobody reads it, and the
# window stays an ordinary minimised window all along; the user is told once.
"$lone_watcher" >"$work/watcher.log" 2>&1 &
watcher_pid=$!
track $watcher_pid
check "the lone watcher serves" wait_for "$ready_seconds" bus_has org.kde.StatusNotifierWatcher
all_layers_off "$settings"
start_with_window "$work/prog/Ombrelin"
check "window shown" test -n "${win:-}"
xdotool windowminimize "$win"
check "lone watcher: the icon is offered to the watcher" wait_for "$ready_seconds" offered 1
check "lone watcher: the window stays minimised, never withdrawn, until the box" \
    iconic_until 20 has_box
screenshot tray-lone-watcher-box
dismiss_box
check "lone watcher: the icon is taken away again" wait_for "$ready_seconds" item_gone
check "lone watcher: the window is still minimised" iconic
check "lone watcher: sound untouched" level_is 32500
xdotool windowactivate "$win"
check "lone watcher: the window comes back" wait_for "$ready_seconds" window_shown
xdotool windowminimize "$win"
check "lone watcher: a second minimise offers the icon again" wait_for "$ready_seconds" offered 2
check "lone watcher: ... and stays an ordinary minimise" iconic_until 20 item_gone
check "lone watcher: ... with no second box" no_box
xdotool windowactivate "$win"
check "lone watcher: the window comes back again" wait_for "$ready_seconds" window_shown
kill -TERM $app_pid
exit_code=
check "lone watcher: SIGTERM ends the program" wait_for "$ready_seconds" ended $app_pid
check "lone watcher: exit code 0" test "$exit_code" = 0

# 2. An XEmbed tray that goes away while the window sits in it: the window is given back as a
# minimised window, and the next minimise docks on a tray that came back.
kill "$watcher_pid"
wait_for "$ready_seconds" watcher_gone
all_layers_off "$settings"
start_with_window "$work/prog/Ombrelin"
start_tray
xdotool windowminimize "$win"
check "XEmbed: window hidden" wait_for "$ready_seconds" hidden
check "XEmbed: icon docked" wait_for "$ready_seconds" tray_icon_docked
kill -KILL "$tray_pid"
check "XEmbed tray gone: the window is given back, minimised" wait_for "$ready_seconds" iconic
check "XEmbed tray gone: no box" no_box
check "XEmbed tray gone: sound untouched" level_is 32500
start_tray
xdotool windowactivate "$win"
check "XEmbed tray back: the window comes back" wait_for "$ready_seconds" window_shown
xdotool windowminimize "$win"
check "XEmbed tray back: the next minimise docks again" wait_for "$ready_seconds" tray_icon_docked
check "XEmbed tray back: window hidden" wait_for "$ready_seconds" hidden
read -r ix iy < <(tray_icon_centre)
xdotool mousemove "$ix" "$iy" click 1
check "XEmbed tray back: a click on the icon mutes" wait_for "$ready_seconds" level_is 0
kill -TERM $app_pid
wait_for "$ready_seconds" ended $app_pid

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
