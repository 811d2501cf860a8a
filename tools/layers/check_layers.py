#!/usr/bin/env python3
"""Checks that the code keeps to the build's layers, and that the build names every source file.

    tools/layers/check_layers.py [SOURCE_DIR]

Reads the targets of the CMake files (their explicit source lists and target_link_libraries), then:
  - every #include "..." of the game's own headers, in a target's sources and in the headers it
    owns, names a header of that target or of a target it may see: its own dependencies and what
    they pass on (PUBLIC), as the compiler's include paths would, were each layer its own folder;
  - every #include <...> of a library's header names a library the target may see (deps::NAME):
    the engine never sees SDL, GTK or libcurl;
  - every source, test, benchmark, fuzz target and replay script is in a list.
A header without a .cpp of its own belongs to the first target listed with a .cpp in its folder.
Prints each breach with its file and line; exits 1 when there is one.
"""

import os
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
CMAKE_FILES = ["CMakeLists.txt", "src/engine/CMakeLists.txt", "src/platform/CMakeLists.txt",
               "src/model/CMakeLists.txt", "src/shell/CMakeLists.txt", "src/stations/CMakeLists.txt",
               "tests/CMakeLists.txt", "bench/CMakeLists.txt", "fuzz/CMakeLists.txt", "web/web.cmake"]
# The functions of bench/ and fuzz/ that make one target of NAME.cpp linked with the rest.
TARGET_FUNCTIONS = ("salon_benchmark", "salon_fuzz_target")
# Which library a header of <...> comes from (the first prefix that matches).
LIBRARY_HEADERS = [
    ("SDL_mixer.h", "sdl2_mixer"), ("SDL", "sdl2"), ("gtk/gtkunixprint.h", "gtk3_unix_print"), ("gtk/", "gtk3"),
    ("X11/", "x11"), ("gdk/", "gtk3"), ("curl/", "curl"),
    ("turbojpeg.h", "turbojpeg"), ("zlib.h", "zlib"), ("librsvg/", "rsvg"), ("pango/", "pangocairo"),
    ("fontconfig/", "fontconfig"), ("cairo-script-interpreter.h", "cairo_script_interpreter"), ("libspeechd.h", "speechd"),
    ("cairo", "cairo"), ("gtest/", "gtest"), ("gmock/", "gtest"), ("benchmark/", "benchmark"),
]
# What a target's link entries name, when it is not a target of ours or deps::NAME.
OTHER_LIBRARIES = {"GTest::gtest": "gtest", "GTest::gtest_main": "gtest", "GTest::gmock": "gtest",
                   "benchmark::benchmark": "benchmark", "benchmark::benchmark_main": "benchmark"}


class Target:
    def __init__(self, name, folder):
        self.name, self.folder = name, folder
        self.sources = []            # paths relative to ROOT
        self.links = []              # (name, visibility)
        self.include_dirs = [ROOT / "src"]


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def calls(text, command):
    """The argument lists of every call of `command`, as tokens."""
    for m in re.finditer(r"\b%s\s*\(([^)]*)\)" % re.escape(command), text):
        yield m.group(1).split()


def read_targets():
    targets = {}

    def target(name, folder):
        return targets.setdefault(name, Target(name, folder))

    for rel in CMAKE_FILES:
        path = ROOT / rel
        if not path.exists():
            continue
        # web.cmake is included from the top, so its paths are the top's.
        folder = ROOT if rel == "web/web.cmake" else path.parent
        text = strip_comments(path.read_text())
        for kind in ("add_library", "add_executable"):
            for args in calls(text, kind):
                name, rest = args[0], args[1:]
                if name.startswith("${") or "IMPORTED" in rest or "ALIAS" in rest or "INTERFACE" in rest:
                    continue
                t = target(name, folder)
                for src in rest:
                    if src in ("STATIC", "SHARED", "OBJECT", "MODULE") or src.startswith("$"):
                        continue
                    src = src.replace("${PROJECT_SOURCE_DIR}", str(ROOT)).replace("${CMAKE_SOURCE_DIR}", str(ROOT))
                    t.sources.append((folder / src).resolve().relative_to(ROOT).as_posix())
        for function in TARGET_FUNCTIONS:
            body = re.search(r"function\(%s\b.*?endfunction\(\)" % function, text, re.S)
            if not body:
                continue
            # What the function's body links every one of its targets with, beside ${ARGN}.
            common = [a for args in calls(body.group(0), "target_link_libraries") if args[0] == "${name}"
                      for a in args[1:] if a not in ("PUBLIC", "PRIVATE", "INTERFACE") and not a.startswith("$")]
            for args in calls(text[body.end():], function):
                t = target(args[0], folder)
                t.sources.append((folder / (args[0] + ".cpp")).relative_to(ROOT).as_posix())
                t.links += [(a, "PRIVATE") for a in args[1:] + common]
                t.include_dirs.append(folder)
        for args in calls(text, "target_link_libraries"):
            if args[0] not in targets:
                continue
            visibility = "PUBLIC"
            for a in args[1:]:
                if a in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    visibility = a
                elif not a.startswith("$"):
                    targets[args[0]].links.append((a, visibility))
        for args in calls(text, "target_include_directories"):
            if args[0] in targets:
                for a in args[1:]:
                    if a == "${CMAKE_CURRENT_SOURCE_DIR}":
                        targets[args[0]].include_dirs.append(folder)
    return targets


def visible(targets, name):
    """The targets and libraries whose headers `name` may include: its own links, and what they
    pass on to their users (PUBLIC and INTERFACE links), all the way down."""
    out = set()
    t = targets.get(name)
    if not t:
        return out
    for link, _ in t.links:
        out |= passed_on(targets, link)
    return out


def passed_on(targets, name, seen=None):
    seen = seen if seen is not None else set()
    if name in seen:
        return set()
    seen.add(name)
    out = {name}
    t = targets.get(name)
    if t:
        for link, visibility in t.links:
            if visibility in ("PUBLIC", "INTERFACE"):
                out |= passed_on(targets, link, seen)
    return out


def library_of(header):
    for prefix, library in LIBRARY_HEADERS:
        if header.startswith(prefix):
            return library
    return None


def library_name(link):
    if link.startswith("deps::"):
        return link[len("deps::"):]
    return OTHER_LIBRARIES.get(link)


def main():
    targets = read_targets()
    problems = []

    # Which target each file of ours belongs to.
    owner = {}
    for t in targets.values():
        for src in t.sources:
            owner.setdefault(src, t.name)
    for t in targets.values():
        for src in t.sources:
            header = Path(src).with_suffix(".h").as_posix()
            if (ROOT / header).exists():
                owner.setdefault(header, t.name)
    # (The shared headers of tests/, bench/ and fuzz/ belong to no layer: they are not checked.)
    for header in sorted(p.relative_to(ROOT).as_posix() for p in (ROOT / "src").rglob("*.h")):
        if header in owner:
            continue
        folder = Path(header).parent.as_posix()
        for t in targets.values():  # in the order the CMake files define them
            if any(Path(s).parent.as_posix() == folder for s in t.sources):
                owner[header] = t.name
                break

    include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
    for path, name in sorted(owner.items()):
        t = targets[name]
        allowed = visible(targets, name) | {name}
        libraries = {library_name(link) for link in allowed}
        for number, line in enumerate((ROOT / path).read_text(errors="replace").splitlines(), 1):
            m = include.match(line)
            if not m:
                continue
            quote, header = m.groups()
            where = "%s:%d" % (path, number)
            if quote == "<":
                library = library_of(header)
                if library and library not in libraries:
                    problems.append("%s: <%s> is %s's, which %s does not link" % (where, header, library, name))
                continue
            candidates = [(ROOT / path).parent / header] + [d / header for d in t.include_dirs]
            found = next((c.resolve() for c in candidates if c.exists()), None)
            if not found:
                continue
            rel = found.relative_to(ROOT).as_posix()
            other = owner.get(rel)
            if other and other not in allowed:
                problems.append("%s: \"%s\" belongs to %s, which %s does not link" % (where, header, other, name))

    # Every file that is built or run is in a list.
    listed = set(owner)
    wanted = [p for p in (ROOT / "src").rglob("*.cpp")] + list((ROOT / "tests").rglob("*_test.cpp")) + \
        list((ROOT / "bench").glob("*_bench.cpp")) + list((ROOT / "fuzz").glob("*_fuzz.cpp"))
    for p in sorted(wanted):
        rel = p.relative_to(ROOT).as_posix()
        if rel not in listed:
            problems.append("%s: in no target's source list (add it to the list in its folder's CMakeLists.txt)" % rel)
    tests_cmake = (ROOT / "tests/CMakeLists.txt").read_text()
    for p in sorted((ROOT / "tests/replays").glob("*.txt")):
        if "replays/" + p.name not in tests_cmake:
            problems.append("tests/replays/%s: not in REPLAYS (tests/CMakeLists.txt)" % p.name)

    for p in problems:
        print(p)
    if problems:
        print("check_layers: %d problem(s)" % len(problems))
        return 1
    print("check_layers: %d targets, %d files: every include follows the links, every file is listed"
          % (len(targets), len(owner)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
