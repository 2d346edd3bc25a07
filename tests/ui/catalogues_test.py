#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a shipped translation is not finished: a text of the code missing from a catalogue
or left unfinished there, a translation that is empty, or one whose text the code no longer has.

Usage: catalogues_test.py LUPDATE SOURCE_DIR TS_FILE... -- SOURCE...
The catalogues are brought up to date with the code in a scratch copy, as ombrelin_ui_lupdate
would do, and the copy is read: whatever the code added shows up there as unfinished.
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def main():
    args = sys.argv[1:]
    split = args.index("--")
    lupdate, source_dir, ts_files, sources = args[0], args[1], args[2:split], args[split + 1:]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for ts in ts_files:
            copy = Path(scratch) / Path(ts).name
            shutil.copy(ts, copy)
            copies.append(copy)
        subprocess.run([lupdate, "-I", source_dir, "-locations", "none", "-source-language", "ru",
                        "-no-obsolete", "-silent", *sources, "-ts", *map(str, copies)],
                       check=True)
        for ts, copy in zip(ts_files, copies):
            shipped = sum(1 for _ in ET.parse(ts).iter("message"))
            current = 0
            for context in ET.parse(copy).iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    current += 1
                    source = message.findtext("source")
                    translation = message.find("translation")
                    kind = translation.get("type") if translation is not None else "missing"
                    if kind or not (translation.text or "").strip():
                        problems.append(f"{Path(ts).name}: [{name}] {source!r}: "
                                        f"{kind or 'empty'}")
            if shipped != current:
                problems.append(f"{Path(ts).name}: {shipped} texts shipped, the code has "
                                f"{current}: run the ombrelin_ui_lupdate target")
    for problem in problems:
        print(problem)
    print(f"{len(ts_files)} catalogues checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
