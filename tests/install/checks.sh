# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Probes shared by the install tests; source after tests/e2e/services.sh.

# The main window is up and no message box is: every visible Ombrelin window is the main one.
window_without_message() {
    # A message at start-up comes before the window, which shows once it is dismissed.
    window_up || return 1
    [ "$(xdotool search --onlyvisible --name '^Ombrelin$' | wc -l)" = 1 ]
}

# Something plays on the sink: the null sink's silence is exactly 0, and the quiet levels of a
# first start (moderate layers, a master of 30 or 50) stay below the e2e tests' louder threshold.
plays() {
    local rms
    rms=$(rms_of_sink)
    echo "RMS $rms"
    awk "BEGIN {exit !(${rms:-0} > 0.0003)}"
}
