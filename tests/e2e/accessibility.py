#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's window as a screen reader reads it, through the AT-SPI registry.

  accessibility.py ready              the program's window is in the tree (exit 0) or not (1)
  accessibility.py tree FILE [NAME...] writes the tree to FILE; fails unless every focusable
                                      control has a non-empty name, unique in the window, and
                                      each NAME is among them
  accessibility.py name ROLE INDEX    prints the name of the INDEXth object of that role
                                      ("check box", "slider", ...), in tree order
  accessibility.py focused            prints the name of the object that has the focus
"""
import sys

import pyatspi


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Ombrelin" and app.childCount:
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    command = sys.argv[1]
    app = program()
    if app is None:
        return 1
    if command == "ready":
        return 0
    nodes = list(walk(app))
    if command == "tree":
        names, problems, lines = {}, [], []
        for node, depth in nodes:
            states = node.getState()
            focusable = states.contains(pyatspi.STATE_FOCUSABLE)
            lines.append(f"{'  ' * depth}{node.getRoleName()} {node.name!r}"
                         f"{' focusable' if focusable else ''}")
            if not focusable or node.getRole() == pyatspi.ROLE_FRAME:
                continue
            name = (node.name or "").strip()
            if not name:
                problems.append(f"{node.getRoleName()} without a name")
            elif name in names:
                problems.append(f"{node.getRoleName()} {name!r} has the name of a "
                                f"{names[name]}")
            names[name] = node.getRoleName()
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        for expected in sys.argv[3:]:
            if expected not in names:
                problems.append(f"no control named {expected!r}")
        for problem in problems:
            print(problem)
        print(f"{len(names)} focusable controls named")
        return 1 if problems or len(names) < 25 else 0
    if command == "name":
        role, index = sys.argv[2], int(sys.argv[3])
        matching = [n for n, _ in nodes if n.getRoleName() == role]
        print(matching[index].name if index < len(matching) else "")
        return 0
    if command == "focused":
        for node, _ in nodes:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print(node.name)
                return 0
        return 1
    return 2


if __name__ == "__main__":
    sys.exit(main())
