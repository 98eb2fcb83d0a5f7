#!/usr/bin/env python3
"""The layer check on small builds of its own. Each case writes a few files into a temporary
tree laid out as the repository (src/ with layer folders, tools/datagen/, tests/, bench/),
builds it with the compiler as the real build does (the game's files compiled from copies under
build/cp932/ that start with a #line naming their source), once with Ninja and once with a
Makefile laid out as CMake's Makefile generator writes it (compile_commands.json, the
compiler's dependency file beside each object and the target's DependInfo.cmake that lists
them), runs the check on the build folder and compares what it refuses. Exits with 1 when a
case fails."""

import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# The check is imported from beside this file; no byte-code cache is written there, so that a
# run of the suite leaves nothing in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# Files a tree holds: the kit's always (its headers read by a source of its own), the others
# when the case names them. Every header gets a guard.
BASE = {
    "src/platform/kit.h": "",
    "src/platform/kit_internal.h": "",
    "src/platform/kit_audio.h": "",
    "src/platform/kit_core.cpp": '#include "kit_internal.h"\n#include "kit_audio.h"\n'
                                 '#include "kit.h"\n',
    "src/state/battle_state.h": "",
    "src/enemies/enemy_pool.h": "",
    "src/weapons/weapon_routines.h": "",
    "src/battle/battle_loop.h": "",
    "src/shell/base_menu.h": "",
    "tools/datagen/asset_names.h": "",
    "tests/support/screen_probe.h": '#include "platform/kit_internal.h"\n',
    "bench/bench_probe.h": "",
}

SHELL = "which is src/shell/base_menu.h: layer '{}' includes the higher layer 'shell'"
INTERNAL = "includes a header internal to the kit"

# (name, files the case adds, what is refused: (where, what the line says) for each fault).
CASES = [
    # The plain forms.
    ("quoted upward", {"src/battle/a.cpp": '#include "shell/base_menu.h"\n'},
     [("src/battle/a.cpp:1:", SHELL.format("battle"))]),
    ("angled upward", {"src/battle/a.cpp": "#include <shell/base_menu.h>\n"},
     [("src/battle/a.cpp:1:", SHELL.format("battle"))]),
    ("spaced upward", {"src/battle/a.cpp": "  #  include<shell/base_menu.h>\n"},
     [("src/battle/a.cpp:1:", SHELL.format("battle"))]),
    ("a header no object of its folder reads",
     {"src/state/lonely.h": "#pragma once\n#include <battle/battle_loop.h>\n",
      "src/battle/a.cpp": '#include "state/lonely.h"\n'},
     [("src/state/lonely.h:2:", "layer 'state' includes the higher layer 'battle'")]),
    ("weapons to enemies", {"src/weapons/a.cpp": "#include <enemies/enemy_pool.h>\n"},
     [("src/weapons/a.cpp:1:", "'weapons' and layer 'enemies' never include each other")]),
    ("enemies to weapons", {"src/enemies/a.cpp": '#include "weapons/weapon_routines.h"\n'},
     [("src/enemies/a.cpp:1:", "'enemies' and layer 'weapons' never include each other")]),
    ("kit internal by path", {"src/battle/a.cpp": '#include "platform/kit_internal.h"\n'},
     [("src/battle/a.cpp:1:", INTERNAL)]),
    ("kit internal angled", {"src/battle/a.cpp": "#include <platform/kit_internal.h>\n"},
     [("src/battle/a.cpp:1:", INTERNAL)]),
    ("kit internal bare", {"src/shell/a.cpp": '#include "kit_audio.h"\n'},
     [("src/shell/a.cpp:1:", INTERNAL)]),
    ("kit internal bare angled", {"src/shell/a.cpp": "#include <kit_internal.h>\n"},
     [("src/shell/a.cpp:1:", INTERNAL)]),
    ("kit internal from main", {"src/main.cpp": "#include <platform/kit_audio.h>\n"},
     [("src/main.cpp:1:", INTERNAL)]),
    # Forms only the compiler sees.
    ("climbing out of state", {"src/state/a.cpp": '#include "state/../shell/base_menu.h"\n'},
     [("src/state/a.cpp:1:", SHELL.format("state"))]),
    ("climbing out of facilities",
     {"src/facilities/a.cpp": '#include "facilities/../shell/base_menu.h"\n'},
     [("src/facilities/a.cpp:1:", SHELL.format("facilities"))]),
    ("climbing into the kit",
     {"src/state/a.cpp": '#include "state/../platform/kit_internal.h"\n'},
     [("src/state/a.cpp:1:", "which is src/platform/kit_internal.h: layer 'state' " + INTERNAL)]),
    ("beside, climbing out", {"src/battle/a.cpp": '#include "../shell/base_menu.h"\n'},
     [("src/battle/a.cpp:1:", SHELL.format("battle"))]),
    ("named by a macro",
     {"src/battle/a.cpp": '#define MENU "shell/base_menu.h"\n#include MENU\n'},
     [("src/battle/a.cpp:2: includes \"shell/base_menu.h\"", SHELL.format("battle"))]),
    ("named by a macro, angled",
     {"src/battle/a.cpp": "#define KIT(name) <platform/name>\n#include KIT(kit_internal.h)\n"},
     [("src/battle/a.cpp:2:", INTERNAL)]),
    ("line splice", {"src/battle/a.cpp": '// first\n#inc\\\nlude "shell/base_menu.h"\n'},
     [("src/battle/a.cpp:2:", SHELL.format("battle"))]),
    ("comment before #", {"src/battle/a.cpp": '/* menu */ #include "shell/base_menu.h"\n'},
     [("src/battle/a.cpp:1:", SHELL.format("battle"))]),
    ("digraph", {"src/battle/a.cpp": '%:include "shell/base_menu.h"\n'},
     [("src/battle/a.cpp:1:", SHELL.format("battle"))]),
    (".inl file", {"src/battle/parts.inl": '\n#include "shell/base_menu.h"\n',
                   "src/battle/a.cpp": '#include "battle/parts.inl"\n'},
     [("src/battle/parts.inl:2:", SHELL.format("battle"))]),
    (".hpp file", {"src/state/record.hpp": '#pragma once\n#include "shell/base_menu.h"\n',
                   "src/state/a.cpp": '#include "state/record.hpp"\n'},
     [("src/state/record.hpp:2:", SHELL.format("state"))]),
    ("symbolic link", {"src/battle/a.cpp": '#include "battle/menu_link.h"\n',
                       "src/battle/menu_link.h": ("link", "../shell/base_menu.h")},
     [("src/battle/a.cpp:1:", "which is src/battle/menu_link.h (= src/shell/base_menu.h): "
                              "layer 'battle' includes the higher layer 'shell'")]),
    ("a guarded header included a second time",
     {"src/battle/b.h": '#pragma once\n#include "shell/base_menu.h"\n',
      "src/battle/a.cpp": '#include "shell/base_menu.h"\n#include "battle/b.h"\n'},
     [("src/battle/a.cpp:1:", SHELL.format("battle")),
      ("src/battle/b.h:2:", SHELL.format("battle"))]),
    ("a file of the tests from the game",
     {"src/battle/a.cpp": '#include "../../tests/support/screen_probe.h"\n'},
     [("src/battle/a.cpp:1:", "layer 'battle' includes a file of 'tests/', which is no layer")]),
    # The test copies sit in build/cp932/tests/<folder>/: four folders up is the tree.
    ("a program's own file from a test",
     {"tests/battle/a_test.cpp": '#include "../../../../bench/bench_probe.h"\n'},
     [("tests/battle/a_test.cpp:1:", "'tests/' includes a file of 'bench/'")]),
    ("a shared header of the generator reaching the game",
     {"tools/datagen/logo_glyphs.h": '#pragma once\n#include "state/battle_state.h"\n',
      "src/state/a.cpp": '#include "datagen/logo_glyphs.h"\n'},
     [("tools/datagen/logo_glyphs.h:2:", "the shared folder 'tools/datagen' includes")]),
    # What stays allowed.
    ("the kit's public header",
     {"src/battle/a.cpp": '#include "platform/kit.h"\n#include <kit.h>\n'}, []),
    ("lower layers and both sides of the pair",
     {"src/battle/a.cpp": "#include <enemies/enemy_pool.h>\n"
                          '#include "weapons/weapon_routines.h"\n'
                          '#include "state/../state/battle_state.h"\n'}, []),
    ("its own layer", {"src/shell/a.cpp": '#include "shell/base_menu.h"\n'}, []),
    ("the kit's own headers", {"src/platform/a.cpp": '#include "kit_audio.h"\n'
                                                     "#include <kit_internal.h>\n"},
     []),
    ("shared and system headers",
     {"src/battle/a.cpp": "#include <datagen/asset_names.h>\n#include <cstdio>\n"
                          "#include <sys/stat.h>\n"}, []),
    ("a test of a layer reads the kit's internals and any layer",
     {"tests/state/a_test.cpp": '#include "platform/kit_audio.h"\n#include "shell/base_menu.h"\n'
                                '#include "support/screen_probe.h"\n'}, []),
    ("a benchmark reads the test support",
     {"bench/bench_a.cpp": '#include "support/screen_probe.h"\n#include "kit_internal.h"\n'},
     []),
]

# The compiler of the real build's kind: CXX when it is set (clang++ for the sanitizer build).
CXX = os.environ.get("CXX", "g++")
NINJA = """rule cxx
  command = {cxx} -std=c++17 $flags -MD -MF $out.d -c $in -o $out
  depfile = $out.d
  deps = gcc
"""
# A compile as CMake's Makefile generator runs it: the object's dependency file beside it.
MAKE = "{cxx} -std=c++17 {flags} -MD -MT {out} -MF {out}.d -o {out} -c {source}"
GENERATORS = ("ninja", "make")


def write(root, rel, content):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(content, tuple):
        os.symlink(content[1], path)
        return
    with open(path, "w") as f:
        if rel.endswith(".h") and not content.startswith("#pragma once"):
            content = "#pragma once\n" + content
        f.write(content)


def build(root, files, generator="ninja", game_flags=""):
    """Writes the tree, its copies and its build for `generator` (with `game_flags` added to
    the compile of every source of the game's layers but the kit), builds it. Returns the
    build folder."""
    # The files of BASE the case names (the kit's always), so that few headers go unread.
    text = "".join(c if isinstance(c, str) else c[1] for c in files.values())
    wanted = {rel: c for rel, c in BASE.items()
              if rel.startswith("src/platform/") or os.path.basename(rel) in text}
    for rel, content in {**wanted, **files}.items():
        write(root, rel, content)
    b = os.path.join(root, "build")
    copies = os.path.join(b, check_includes.COPIES)
    sources = []
    for top in ("src", "tools", "tests", "bench"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                if top in ("src", "tools", "tests"):
                    # The converter reads through a link and writes a plain file.
                    copy = os.path.join(copies, rel)
                    os.makedirs(os.path.dirname(copy), exist_ok=True)
                    with open(path) as f, open(copy, "w") as g:
                        g.write(f'#line 1 "{path}"\n' + f.read())
                if name.endswith(".cpp"):
                    sources.append(rel)
    game = f"-I{copies}/src -I{copies}/tools -I{copies}/src/platform -I{root}/src/platform"
    compiles = []  # (object, source, flags)
    for n, rel in enumerate(sorted(sources)):
        if rel.startswith("src/platform/"):
            source, flags = os.path.join(root, rel), f"-I{root}/src/platform"
        elif rel.startswith("bench/"):
            source = os.path.join(root, rel)
            flags = f"-I{root}/tests -I{root}/src -I{root}/tools -I{root}/src/platform"
        elif rel.startswith("tests/"):
            source, flags = os.path.join(copies, rel), f"-I{copies}/tests " + game
        else:
            source, flags = os.path.join(copies, rel), f"{game} {game_flags}".strip()
        compiles.append((f"obj/{n}.o", source, flags))
    if generator == "ninja":
        lines = [NINJA.format(cxx=CXX)]
        lines += [f"build {out}: cxx {source}\n  flags = {flags}\n"
                  for out, source, flags in compiles]
        with open(os.path.join(b, "build.ninja"), "w") as f:
            f.write("\n".join(lines))
        command = ["ninja", "-C", b]
    else:
        # As CMake 3.25 writes it: the commands without their dependency options and without
        # the object's name, and the target's list of each object's dependency file.
        os.makedirs(os.path.join(b, "obj"))
        target = os.path.join(b, "CMakeFiles", "game.dir")
        os.makedirs(target)
        entries, rules, listed = [], [], []
        for out, source, flags in compiles:
            line = MAKE.format(cxx=CXX, flags=flags, out=out, source=source)
            entries.append({"directory": b, "file": source,
                            "command": f"{CXX} -std=c++17 {flags} -o {out} -c {source}"})
            rules.append(f"{out}:\n\t{line}\n")
            listed.append(f'  "{source}" "{out}" "gcc" "{out}.d"\n')
        with open(os.path.join(b, "Makefile"), "w") as f:
            f.write("all: " + " ".join(out for out, _, _ in compiles) + "\n" + "".join(rules))
        with open(os.path.join(b, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        with open(os.path.join(b, "CMakeFiles", "TargetDirectories.txt"), "w") as f:
            f.write(target + "\n")
        with open(os.path.join(target, "DependInfo.cmake"), "w") as f:
            f.write("set(CMAKE_DEPENDS_DEPENDENCY_FILES\n" + "".join(listed) + "  )\n")
        command = ["make", "-C", b]
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if run.returncode != 0:
        raise RuntimeError(run.stdout.decode())
    return b


def run_case(files, generator="ninja", game_flags=""):
    with tempfile.TemporaryDirectory() as root:
        b = build(root, files, generator, game_flags)
        return check_includes.check(root, b)


class CheckIncludes(unittest.TestCase):
    def test_each_include_form_is_refused_or_accepted_as_its_layers_say(self):
        runs = [(generator, case) for generator in GENERATORS for case in CASES]
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            results = list(pool.map(lambda run: run_case(run[1][1], run[0]), runs))
        for (generator, (name, _, refusals)), faults in zip(runs, results):
            with self.subTest(generator=generator, case=name):
                self.assertEqual(len(faults), len(refusals), faults)
                for (where, says), fault in zip(refusals, sorted(faults)):
                    self.assertTrue(fault.startswith(where), (where, fault))
                    self.assertIn(says, fault)

    def test_a_header_read_without_an_include_is_judged_from_the_build_record(self):
        # A header forced on the command line (as a precompiled header is) has no include
        # directive the preprocessor could show: only the build's record of what the object
        # read names it. Without that record being read the battle's object would pass.
        files = {"src/battle/a.cpp": "int a;\n", "src/shell/base_menu.h": ""}
        for generator in GENERATORS:
            with self.subTest(generator=generator):
                faults = run_case(files, generator, "-include shell/base_menu.h")
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith("src/battle/a.cpp: reads "
                                                     "src/shell/base_menu.h:"), faults)
                self.assertIn("layer 'battle' includes the higher layer 'shell'", faults[0])

    def test_a_dependency_file_older_than_a_file_it_names_is_not_trusted(self):
        # Of a Makefile build, the record of an object whose source changed after its compile
        # no longer says what the object reads: the object is read afresh.
        with tempfile.TemporaryDirectory() as root:
            b = build(root, {"src/battle/a.cpp": '#include "state/battle_state.h"\n',
                             "src/shell/base_menu.h": ""}, "make")
            self.assertEqual(check_includes.check(root, b), [])
            copy = os.path.join(b, check_includes.COPIES, "src/battle/a.cpp")
            with open(copy, "a") as f:
                f.write('#include "shell/base_menu.h"\n')
            later = os.stat(copy).st_mtime_ns + 10**9
            os.utime(copy, ns=(later, later))
            faults = check_includes.check(root, b)
            self.assertEqual(len(faults), 1, faults)
            self.assertTrue(faults[0].startswith("src/battle/a.cpp:2:"), faults)
            self.assertIn(SHELL.format("battle"), faults[0])

    def test_an_unknown_folder_is_refused(self):
        faults = run_case({"src/gadgets/a.h": ""})
        self.assertTrue(any("folder 'gadgets' is not a known layer" in f for f in faults),
                        faults)

    def test_a_header_changed_after_the_last_run_is_read_again(self):
        # A header no object of its folder reads is judged from the preprocessor, whose
        # findings are kept between runs: a change to it must not hide behind them.
        with tempfile.TemporaryDirectory() as root:
            files = {"src/state/lonely.h": "", "src/battle/a.cpp": '#include "state/lonely.h"\n'}
            b = build(root, files)
            cache = {}
            self.assertEqual(check_includes.check(root, b, cache=cache), [])
            self.assertTrue(cache)
            path = os.path.join(root, "src/state/lonely.h")
            write(root, "src/state/lonely.h", '#include "battle/battle_loop.h"\n')
            later = os.stat(path).st_mtime_ns + 10**9
            os.utime(path, ns=(later, later))
            faults = check_includes.check(root, b, cache=cache)
            self.assertEqual(len(faults), 1, faults)
            self.assertIn("src/state/lonely.h:2:", faults[0])

    def test_a_tree_without_a_build_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "build"))
            run = subprocess.run([sys.executable, check_includes.__file__,
                                  os.path.join(root, "build"), root],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            self.assertEqual(run.returncode, 2, run.stdout)


if __name__ == "__main__":
    for tool in GENERATORS:
        if shutil.which(tool) is None:
            print(f"check_includes_test: {tool} is needed")
            sys.exit(1)
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
