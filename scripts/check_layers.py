#!/usr/bin/env python3
"""Checks that the sources keep the layers the build declares.

Each folder src/<sub>/ is a core library zb_<sub> (no Qt) and, from
src/<sub>/ui/, a UI library zb_<sub>_ui. The libraries a subsystem may use
are those its CMakeLists.txt declares: DEPS and UI_DEPS of its zb_subsystem()
call, or, for the few folders built by hand (platform, companion), the zb_
libraries of their own target_link_libraries(). This script fails when

  - a file includes a header of a subsystem its library does not reach
    through the declared dependencies;
  - a core file includes Qt, or a header from some subsystem's ui/ folder;
  - the declared dependencies go round in a circle.

HEADER_DEPS name subsystems whose headers alone are used (the companion
library's interface, which the program binds at run time): they are reached
from the library that declares them and from those that link it, but
nothing further is reached through them.

What "reaches" means: the declared dependencies are linked PUBLIC, so a
library links, and sees the headers of, everything its dependencies link,
transitively. A file may therefore include a subsystem that is reachable
through the declared graph and not declared in its own folder: the linker
resolves it the same way, and since this script walks the graph from the
CMakeLists every run, a dependency dropped further down shows up here as a
failure at once rather than as a link error some day. What the script does
not accept is a dependency that only a bare target_link_libraries() or the
include path makes work (src/ is on every library's include path, so the
compiler alone would accept any include).

A core file may reach the core libraries along DEPS only; a UI file reaches
the core and UI libraries along DEPS and UI_DEPS (zb_<sub>_ui links
zb_<dep>_ui for both). Every library links the platform layer (its UI
library, zb_platform_ui). The program's main.cpp belongs to the executable,
which links the application's UI library.

Run from anywhere: python3 scripts/check_layers.py [source root]
"""

import os
import re
import sys

ROOT = os.path.normpath(
    sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SRC = os.path.join(ROOT, "src")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt|q[a-z]+\.h$)")
SUBSYSTEM_CALL = re.compile(r"zb_subsystem\s*\(([^)]*)\)", re.S)
LINK_CALL = re.compile(r"target_link_libraries\s*\(\s*(zb_\w+)([^)]*)\)", re.S)
COMMENT = re.compile(r"#[^\n]*")


def read_declarations():
    """{sub: (core_deps, ui_deps)}, the direct dependencies of each library,
    and {sub: header_deps}, the subsystems whose headers alone it uses."""
    decl, headers = {}, {}
    for sub in sorted(os.listdir(SRC)):
        cmake = os.path.join(SRC, sub, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            text = COMMENT.sub("", f.read())
        call = SUBSYSTEM_CALL.search(text)
        if call:
            words = call.group(1).split()
            if words[0] != sub:
                sys.exit(f"{cmake}: zb_subsystem({words[0]}) in folder {sub}")
            lists = {"DEPS": [], "UI_DEPS": [], "HEADER_DEPS": []}
            into = None
            for w in words[1:]:
                if w in lists:
                    into = lists[w]
                else:
                    into.append(w)
            core = set(lists["DEPS"]) | {"platform"}
            decl[sub] = (core, core | set(lists["UI_DEPS"]))
            headers[sub] = set(lists["HEADER_DEPS"])
            continue
        # A folder built by hand declares what its libraries link.
        core, ui = set(), set()
        for target, args in LINK_CALL.findall(text):
            libs = {w[3:] for w in args.split() if w.startswith("zb_")}
            if target == f"zb_{sub}":
                core |= libs
            elif target == f"zb_{sub}_ui":
                ui |= libs
        ui = {d[:-3] if d.endswith("_ui") else d for d in ui}
        decl[sub] = (core - {sub}, (core | ui) - {sub})
        headers[sub] = set()
    return decl, headers


def reach(decl, headers, sub, ui):
    """The subsystems a library of `sub` links, itself included, and those
    whose headers it may use (an interface needs no further link)."""
    seen, todo = set(), [sub]
    while todo:
        s = todo.pop()
        if s in seen:
            continue
        seen.add(s)
        todo.extend(decl[s][1 if ui else 0])
    return seen | {h for s in seen for h in headers[s]}


def find_circle(decl):
    state = {}

    def visit(s, path):
        state[s] = "open"
        for d in sorted(decl[s][1]):
            if d not in decl:
                continue
            if state.get(d) == "open":
                return path + [s, d]
            if d not in state:
                found = visit(d, path + [s])
                if found:
                    return found
        state[s] = "done"
        return None

    for s in sorted(decl):
        if s not in state:
            found = visit(s, [])
            if found:
                return found[found.index(found[-1]):]
    return None


def main():
    decl, headers = read_declarations()
    faults = []
    for sub, (core, ui) in decl.items():
        for d in sorted(core | ui | headers[sub]):
            if d not in decl:
                faults.append(f"src/{sub}/CMakeLists.txt: unknown subsystem {d}")
    circle = find_circle(decl)
    if circle:
        faults.append("declared dependencies go round: " + " -> ".join(circle))
    if faults:
        print("\n".join(faults))
        return 1

    for sub in sorted(decl):
        for folder, names, files in os.walk(os.path.join(SRC, sub)):
            names.sort()
            rel_folder = os.path.relpath(folder, SRC).replace(os.sep, "/")
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = f"{rel_folder}/{name}"
                is_ui = "/ui" in f"/{rel_folder}/" or rel == "app/main.cpp"
                allowed = reach(decl, headers, sub, is_ui)
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for line_no, (kind, header) in (
                        (text.count("\n", 0, m.start()) + 1, m.groups())
                        for m in INCLUDE.finditer(text)):
                    where = f"src/{rel}:{line_no}"
                    if kind == "<":
                        if not is_ui and QT_HEADER.match(header):
                            faults.append(f"{where}: core file includes Qt <{header}>")
                        continue
                    if os.path.isfile(os.path.join(folder, header)):
                        continue  # beside the file, in its own folder
                    parts = header.split("/")
                    target = parts[0]
                    if target not in decl:
                        faults.append(f'{where}: "{header}" is no subsystem\'s header')
                    elif target not in allowed:
                        lib = f"zb_{sub}_ui" if is_ui else f"zb_{sub}"
                        faults.append(f'{where}: "{header}": {lib} does not depend on {target}')
                    elif "ui" in parts[1:-1] and not is_ui:
                        faults.append(f'{where}: core file includes the UI header "{header}"')
    if faults:
        print("\n".join(faults))
        print(f"{len(faults)} include(s) outside the declared layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
