#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a screen-reader and keyboard user meets it, under Xvfb with the AT-SPI
# registry on a private session bus and a PulseAudio null sink. In Russian and in English: every
# control the keyboard reaches has a non-empty name, unique in the window; Tab alone reaches the
# brook's switch and Space turns it on, which the sink then plays; Ctrl+Q saves and ends the
# program with 0. The window is photographed in both languages (the AppStream screenshots).
# Then the language table: LANGUAGE, LC_ALL, LC_MESSAGES and LANG as a desktop sets them, read
# back from the window's captions through the registry and from --help.
# Usage: accessibility_test.sh PATH/TO/Ombrelin SCREENSHOT_DIR
set -uo pipefail
binary=$1
shots=${2:-/tmp}
here=$(dirname "${BASH_SOURCE[0]}")

source "$here/services.sh"
svc_init accessibility "$shots"
mkdir -p "$shots"

need_pulse
need_x
start_wm
need_session_bus
# The accessibility bus and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher=$!
track $launcher
check "accessibility bus up" wait_for "$ready_seconds" bus_has org.a11y.Bus
track $(pgrep -P $launcher)  # its bus and the registry
# Debian's own Python, which has the bindings (python3-pyatspi), whatever python3 is first on PATH.
at_spi() { /usr/bin/python3 "$here/accessibility.py" "$@"; }

# Only the brook has a recording, so whatever the sink plays is the brook. Brook off, distant
# birds and solo songbirds on (silent), master 50, sound on.
one_tone_program "$binary"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_in_locale() {  # start_in_locale [VAR=VALUE...]: the program with only these locale variables
    start_with_window env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$work/prog/Ombrelin" &&
        wait_for "$ready_seconds" at_spi ready
}
quit_with_keyboard() {  # Ctrl+Q, then the program ends with 0
    xdotool windowactivate --sync "$(main_window)" 2>/dev/null
    xdotool key ctrl+q
    exit_code=
    wait_for "$ready_seconds" ended "$app_pid" && [ "$exit_code" = 0 ]
}
brook_says() { [ "$(at_spi name "check box" 0)" = "$1" ]; }  # the first switch is the brook's
focused_is() { [ "$(at_spi focused)" = "$1" ]; }
tab_to() {  # tab_to NAME: presses Tab until the control of that name has the focus
    local i
    for i in $(seq 40); do
        focused_is "$1" && return 0
        xdotool key Tab
    done
    focused_is "$1"
}

# language, LANG, brook's switch, brook's slider
for run in "ru ru_RU.UTF-8 Ручей Громкость: Ручей" "en en_US.UTF-8 Brook Volume: Brook"; do
    read -r lang locale brook slider <<<"$run"
    write_settings "$work/prog/n_p_d.ini" distant_birds=1 songbirds=1
    check "$lang: window and its accessible tree up" start_in_locale LANG="$locale"
    # The registry fills the tree as it is read: polled until complete.
    check "$lang: every focusable control named, each name once" \
        wait_for "$ready_seconds" at_spi tree "$artifacts/tree-$lang.txt" "$brook" "$slider"
    xdotool windowactivate --sync "$(main_window)" 2>/dev/null
    check "$lang: Tab reaches \"$brook\"" tab_to "$brook"
    check "$lang: silence before" eval "! heard"
    xdotool key space
    check "$lang: Space switched the brook on: heard on the sink" wait_for "$ready_seconds" heard
    import -window "$(main_window)" "$shots/main-window-$lang.png" 2>/dev/null
    check "$lang: screenshot of the window" test -s "$shots/main-window-$lang.png"
    check "$lang: Ctrl+Q ends the program with 0" quit_with_keyboard
    check "$lang: settings saved with the brook on" \
        bash -c "head -c 1 '$work/prog/n_p_d.ini' | grep -q 1 && [ \$(wc -l <'$work/prog/n_p_d.ini') = 23 ]"
done

# The language table: the brook's caption as the registry reads it, and --help's first line.
table=(
    "Ручей|Использование|"
    "Ручей|Использование|LANG=C"
    "Ручей|Использование|LANG=POSIX"
    "Ручей|Использование|LANG=C LANGUAGE=de"
    "Ручей|Использование|LC_ALL=C.UTF-8 LANG=de_DE.UTF-8"
    "Bach|Aufruf|LANG=de_DE.UTF-8"
    "Ruisseau|Utilisation|LANG=de_DE.UTF-8 LANGUAGE=fr:de"
    "Riacho|Uso|LANG=en_US.UTF-8 LANGUAGE=ja:pt_BR"
    "Струмок|Використання|LC_ALL=uk_UA.UTF-8 LC_MESSAGES=pl_PL.UTF-8 LANG=de_DE.UTF-8"
    "Strumyk|Użycie|LC_MESSAGES=pl_PL.UTF-8 LANG=de_DE.UTF-8"
    "Arroyo|Uso|LANG=es_MX.UTF-8"
    "Ruscello|Uso|LANG=it_IT.UTF-8"
    "Brook|Usage|LANG=ja_JP.UTF-8"
    "Brook|Usage|LANG=pt_PT.UTF-8"
)
for row in "${table[@]}"; do
    IFS='|' read -r caption help vars <<<"$row"
    read -ra assignments <<<"$vars"
    what=${vars:-nothing set}
    first=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${assignments[@]}" \
        "$work/prog/Ombrelin" --help | head -n 1)
    check "$what: --help says \"$help\"" test "${first%%:*}" = "$help"
    write_settings "$work/prog/n_p_d.ini"
    if start_in_locale "${assignments[@]}"; then
        check "$what: the window says \"$caption\"" wait_for "$ready_seconds" brook_says "$caption"
    else
        check "$what: the window comes up" false
    fi
    kill -TERM "$app_pid" 2>/dev/null
    wait_for "$ready_seconds" ended "$app_pid" >/dev/null
done

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
