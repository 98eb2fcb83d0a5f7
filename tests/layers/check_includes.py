#!/usr/bin/env python3
"""Checks that every #include under src/ runs down the layers, never up.

A folder of src/ includes only its own files, the folders below it in LAYERS and the kit.
Weapons and enemies sit side by side: neither includes the other (they meet in the battle's
collision passes). Where a lower layer must reach a higher one at run time, it calls a hook
that the higher layer installs at start-up. Of the kit, the game's layers include only its
public header (KIT_PUBLIC); the kit's other headers are its own.

Both forms of an include are held: "..." and <...>. An include in angle brackets is the
game's own when its first folder is a layer or a shared folder, or when it names a header of
the kit's folder (which is on the include path of every target that links the kit); any
other is a system or library header and is not checked.

Usage: check_includes.py [source root]   (default: the repository's src/)
Prints one line per upward include (file, line, the two layers) and exits with 1 when there
is any; 0 when every include runs downward.
"""

import os
import re
import sys

# The layers from the bottom up. This list is the one place the order is written.
LAYERS = [
    "platform",     # the kit
    "state",        # the shared records and the asset tables
    "common",       # what every screen uses
    "persistence",  # the game's files
    "story",        # scene player, story scenes, ending
    "enemies",      # enemy pool and types, enemy bullets
    "weapons",      # the player weapons on the shot pool
    "stages",       # the stage scripts on the stage framework
    "battle",       # the battle loop and everything only a battle runs
    "facilities",   # the base facilities
    "garage",       # the loadout screens and the shops
    "shell",        # the main road
    "main",         # src/main.cpp, the process entry
]

# Pairs of layers of which neither may include the other.
APART = [("weapons", "enemies")]

# Headers outside src/ that any layer may include: the data generator's tables of the file
# names and logo glyphs the game loads (tools/datagen).
SHARED_OUTSIDE = ["datagen"]

# The kit's headers a game layer may include; every other header of src/platform/ is the kit's
# own (its tests, the benchmarks, the soak and the fuzz targets may include them too).
KIT_PUBLIC = ["kit.h"]

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def layer_of_source(rel):
    """The layer of a path relative to src/."""
    parts = rel.split("/")
    if len(parts) == 1:
        return os.path.splitext(parts[0])[0]  # main.cpp
    return parts[0]


def resolve(src_root, including_rel, target, quoted):
    """The layer an include names and the file's path relative to src/ (None outside src/):
    for the quoted form a file beside the including file (the kit includes its own headers by
    bare name); then the first folder of a path relative to src/ or of a shared header
    outside it; then a header of the kit's folder named bare. (None, None) when the include
    names none of them: a fault for the quoted form, a system header for the angle form."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(including_rel), target))
        if not beside.startswith("..") and os.path.isfile(os.path.join(src_root, beside)):
            return layer_of_source(beside), beside.replace(os.sep, "/")
    first = target.split("/")[0]
    if "/" in target and first in LAYERS:
        return first, os.path.normpath(target).replace(os.sep, "/")
    if "/" in target and first in SHARED_OUTSIDE:
        return first, None
    if "/" not in target and os.path.isfile(os.path.join(src_root, "platform", target)):
        return "platform", "platform/" + target
    return None, None


def check(src_root):
    rank = {name: i for i, name in enumerate(LAYERS)}
    apart = {frozenset(pair) for pair in APART}
    faults = []
    for folder, _, names in os.walk(src_root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src_root).replace(os.sep, "/")
            own = layer_of_source(rel)
            if own not in rank:
                faults.append(f"src/{rel}: folder '{own}' is not a known layer")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quoted = m.group(1) is not None
                    target = m.group(1) if quoted else m.group(2)
                    other, named = resolve(src_root, rel, target, quoted)
                    shown = f'"{target}"' if quoted else f"<{target}>"
                    where = f"src/{rel}:{number}: includes {shown}"
                    if other is None:
                        if quoted:
                            faults.append(f"{where}, which names no layer's folder")
                    elif other in SHARED_OUTSIDE or other == own:
                        continue
                    elif other == "platform" and named[len("platform/"):] not in KIT_PUBLIC:
                        faults.append(f"{where}: layer '{own}' includes a header internal "
                                      f"to the kit (only {', '.join(KIT_PUBLIC)} is public)")
                    elif frozenset((own, other)) in apart:
                        faults.append(f"{where}: layer '{own}' and layer '{other}' never "
                                      f"include each other")
                    elif rank[other] > rank[own]:
                        faults.append(f"{where}: layer '{own}' includes the higher layer "
                                      f"'{other}'")
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src")
    src_root = os.path.abspath(src_root)
    if not os.path.isdir(src_root):
        print(f"check_includes: no source folder {src_root}")
        return 2
    faults = check(src_root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order (tests/layers/check_includes.py)")
        return 1
    print("every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
