#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the copyright and licence lines at the top of every tracked file that can carry a comment.

Run from anywhere inside the checkout: scripts/spdx_headers.py [--check]. Files that already name
a licence are left alone; files that cannot hold a comment (pictures, recordings, test inputs, the
Debian changelog and copyright, translations) are covered by .reuse/dep5 instead. --check only
lists the files still missing the lines and fails if there are any.
"""
import pathlib
import subprocess
import sys

# REUSE-IgnoreStart
COPYRIGHT = "SPDX-FileCopyrightText: 2026 Ombrelin developers"
LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"
META_LICENCE = "SPDX-License-Identifier: CC0-1.0"
# REUSE-IgnoreEnd


def style(path: pathlib.PurePath):
    """(line prefix, line suffix) of a comment in this file, or None when it takes none."""
    name, suffix = path.name, path.suffix
    if suffix in (".cpp", ".h", ".c", ".cc", ".hpp"):
        return ("// ", "")
    if suffix in (".sh", ".py", ".cmake", ".supp", ".dict", ".yml", ".yaml", ".toml", ".desktop") \
            or name in ("CMakeLists.txt", ".clang-format", ".gitignore", "run"):
        return ("# ", "")
    if suffix in (".md", ".xml", ".html"):
        return ("<!-- ", " -->")
    if suffix in (".1",):
        return ('.\\" ', "")
    return None


def header_for(path, prefix, end):
    licence = META_LICENCE if path.name.endswith(".metainfo.xml") else LICENCE
    return [prefix + COPYRIGHT + end + "\n", prefix + licence + end + "\n"]


def main():
    check = "--check" in sys.argv[1:]
    root = pathlib.Path(subprocess.check_output(["git", "rev-parse", "--show-toplevel"],
                                                text=True).strip())
    files = subprocess.check_output(["git", "ls-files", "-z"], cwd=root, text=True).split("\0")
    missing = []
    for rel in filter(None, files):
        path = root / rel
        comment = style(pathlib.PurePath(rel))
        if comment is None or not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")
        if "SPDX-License-Identifier" in text:
            continue
        missing.append(rel)
        if check:
            continue
        lines = text.splitlines(keepends=True)
        # After a shebang or an XML declaration, which must stay first.
        at = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
        lines[at:at] = header_for(path, *comment)
        path.write_text("".join(lines), encoding="utf-8")
    for rel in missing:
        print(("missing: " if check else "added: ") + rel)
    return 1 if check and missing else 0


if __name__ == "__main__":
    sys.exit(main())
