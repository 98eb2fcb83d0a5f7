#!/usr/bin/env python3
"""The layer check on small trees of its own: each case writes one including file into a
temporary src/ that holds a few headers of the real layers, runs the check and compares what
it refuses. Exits with 1 when a case fails."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# Headers the included names resolve to.
HEADERS = [
    "platform/kit.h",
    "platform/kit_internal.h",
    "platform/kit_audio.h",
    "state/battle_state.h",
    "enemies/enemy_pool.h",
    "weapons/weapon_routines.h",
    "battle/battle_loop.h",
    "shell/base_menu.h",
]

# (including file, include line, what the refusal says; None: accepted)
CASES = [
    # Upward, in both forms.
    ("battle/a.cpp", '#include "shell/base_menu.h"', "includes the higher layer 'shell'"),
    ("battle/a.cpp", "#include <shell/base_menu.h>", "includes the higher layer 'shell'"),
    ("battle/a.cpp", "  #  include<shell/base_menu.h>", "includes the higher layer 'shell'"),
    ("state/a.h", "#include <battle/battle_loop.h>", "includes the higher layer 'battle'"),
    # Weapons and enemies, in both forms.
    ("weapons/a.cpp", "#include <enemies/enemy_pool.h>", "never include each other"),
    ("enemies/a.cpp", '#include "weapons/weapon_routines.h"', "never include each other"),
    # The kit's internal headers, by path and by bare name (the kit's folder is on the path).
    ("battle/a.cpp", '#include "platform/kit_internal.h"', "internal to the kit"),
    ("battle/a.cpp", "#include <platform/kit_internal.h>", "internal to the kit"),
    ("shell/a.cpp", '#include "kit_audio.h"', "internal to the kit"),
    ("shell/a.cpp", "#include <kit_internal.h>", "internal to the kit"),
    ("main.cpp", "#include <platform/kit_audio.h>", "internal to the kit"),
    # What stays allowed.
    ("battle/a.cpp", '#include "platform/kit.h"', None),
    ("battle/a.cpp", "#include <platform/kit.h>", None),
    ("battle/a.cpp", "#include <enemies/enemy_pool.h>", None),
    ("shell/a.cpp", '#include "shell/base_menu.h"', None),
    ("platform/a.cpp", '#include "kit_internal.h"', None),
    ("platform/a.cpp", "#include <platform/kit_audio.h>", None),
    ("battle/a.cpp", "#include <datagen/asset_names.h>", None),
    ("battle/a.cpp", "#include <cstdio>", None),
    ("battle/a.cpp", "#include <sys/stat.h>", None),
    ("platform/a.cpp", "#include <SDL.h>", None),
    # A quoted include that names nothing of the tree.
    ("battle/a.cpp", '#include "nowhere.h"', "names no layer's folder"),
]


class CheckIncludes(unittest.TestCase):
    def test_each_include_form_is_refused_or_accepted_as_its_layers_say(self):
        for including, line, refusal in CASES:
            with self.subTest(file=including, line=line):
                with tempfile.TemporaryDirectory() as root:
                    for header in HEADERS:
                        path = os.path.join(root, header)
                        os.makedirs(os.path.dirname(path), exist_ok=True)
                        open(path, "w").close()
                    path = os.path.join(root, including)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w") as f:
                        f.write("// fixture\n" + line + "\n")
                    faults = check_includes.check(root)
                    if refusal is None:
                        self.assertEqual(faults, [])
                    else:
                        self.assertEqual(len(faults), 1, faults)
                        self.assertIn(f"src/{including}:2: includes", faults[0])
                        self.assertIn(refusal, faults[0])

    def test_an_unknown_folder_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "gadgets"))
            open(os.path.join(root, "gadgets", "a.cpp"), "w").close()
            faults = check_includes.check(root)
            self.assertEqual(len(faults), 1)
            self.assertIn("folder 'gadgets' is not a known layer", faults[0])


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
