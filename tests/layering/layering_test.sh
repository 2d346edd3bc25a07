#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The modules' include direction: app -> {ui, engine, settings} -> form, and nothing back, with
# common (what any module may use) below them all; soundpack -> engine/recordings.h and common.
# common, form, engine and settings build and run without Qt, so they include no Qt header either.
# Fails with the offending lines.
set -u
cd "${1:?source folder}"

# module: the modules its files may include, itself first
allowed=(
    "common:common"
    "form:form common"
    "engine:engine form common"
    "settings:settings form common"
    "ui:ui form common"
    "app:app ui engine settings form common"
)
modules="common form engine settings ui app"
qt_free="common form engine settings"

bad=0
for entry in "${allowed[@]}"; do
    module=${entry%%:*}
    ok=" ${entry#*:} "
    while IFS= read -r line; do
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"${line#*:*:}")
        case " $modules " in *" $target "*) ;; *) continue ;; esac
        case "$ok" in *" $target "*) ;; *)
            echo "layering: $line ($module may not include $target)"
            bad=1
            ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include "[a-z_]+/' "$module" --include='*.h' --include='*.cpp')
done
for module in $qt_free; do
    if grep -rnE '^[[:space:]]*#[[:space:]]*include <Q' "$module" --include='*.h' --include='*.cpp'; then
        echo "layering: $module includes a Qt header"
        bad=1
    fi
done
# The sound-pack generator reads the catalogue of recordings and nothing else of the modules
# (common aside); the catalogue itself includes no module, so the generator stays free of the
# engine.
while IFS= read -r line; do
    echo "layering: $line (soundpack may include only engine/recordings.h and common)"
    bad=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include "(form|engine|settings|ui|app)/' soundpack \
    --include='*.h' --include='*.cpp' | grep -v '"engine/recordings.h"')
if grep -nE '^[[:space:]]*#[[:space:]]*include "' engine/recordings.h; then
    echo "layering: engine/recordings.h includes a module header"
    bad=1
fi
[ $bad -eq 0 ] && echo "layering: every include runs the right way"
exit $bad
