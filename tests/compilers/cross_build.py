#!/usr/bin/env python3
"""Holds two builds of the game against each other (made by two compilers in CI: the sanitizer
build with clang, the normal build with gcc).

usage: cross_build.py THIS_BUILD PARTNER_BUILD data
       cross_build.py THIS_BUILD PARTNER_BUILD game
       cross_build.py THIS_BUILD PARTNER_BUILD replay STAGE    (STAGE 1, 2 or 3)

data:   the two data generators made the same data folder, file for file and byte for byte.
game:   both games, run headless on game_script.txt through the title, a story scene, a battle
        and the replay save, show the same frames and write the same files.
replay: both builds record the same battle of the stage, which must come out as the same bytes
        (input words, end state, frames shown), and each plays the other's recording back to
        the recorded end, showing the same frames as the other build's playback.

Exits 77 (skipped) when the partner build has no replay probe, unless POKERONE_REQUIRE_PARTNER=1,
which also requires the two compilers to differ.
"""
import hashlib
import os
import subprocess
import sys
import tempfile

SKIPPED = 77
DATA = "データ"


def probe(build):
    return os.path.join(build, "replay_probe")


def start(program, folder, *args, **variables):
    """Starts a program of a build headless in the folder."""
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.update(POKERONE_HEADLESS="1", SDL_AUDIODRIVER="dummy", **variables)
    return subprocess.Popen([program, *args], cwd=folder, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)


def finish(runs, code=0):
    """Waits for every run; prints the log of each that did not end with the code."""
    ok = True
    for name, proc in runs:
        log, _ = proc.communicate()
        if proc.returncode != code:
            print(f"{name} ended with code {proc.returncode}:\n{log}")
            ok = False
    return ok


def same_bytes(files, what):
    """True when both builds' files are the same bytes; prints the first differing line if not."""
    with open(files["this"], "rb") as fa, open(files["partner"], "rb") as fb:
        a, b = fa.read(), fb.read()
    if a == b:
        return True
    la, lb = a.split(b"\n"), b.split(b"\n")
    where = f"{len(la)} lines against {len(lb)}"
    for n, (x, y) in enumerate(zip(la, lb), 1):
        if x != y:
            x, y = x.decode(errors="replace"), y.decode(errors="replace")
            where = f"line {n}: {x!r} against {y!r}"
            break
    print(f"the two builds {what}: {where}")
    return False


def folder_digests(folder):
    """The SHA-256 of every file under the folder, by relative path."""
    digests = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                digests[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return digests


def same_folders(folders, what):
    """True when both folders hold the same files, byte for byte; prints the ones that differ."""
    digests = {n: folder_digests(f) for n, f in folders.items()}
    names = sorted(set(digests["this"]) | set(digests["partner"]))
    differing = [p for p in names if digests["this"].get(p) != digests["partner"].get(p)]
    for path in differing:
        print(f"differs: {path}")
    if not names or differing:
        print(f"{len(differing)} of {len(names)} {what} differ")
        return False
    print(f"the same {len(names)} {what}")
    return True


def check_data(builds):
    return 0 if same_folders({n: os.path.join(b, DATA) for n, b in builds.items()},
                             "data files") else 1


def check_game(builds):
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "game_script.txt")
    with tempfile.TemporaryDirectory(prefix="pokerone_cross_") as tmp:
        folders = {name: os.path.join(tmp, name) for name in builds}
        runs = []
        for name, build in builds.items():
            for sub in ("セーブデータ保存用", "リプレイ保存用", "shot", "cap"):
                os.makedirs(os.path.join(folders[name], sub))
            os.symlink(os.path.join(build, DATA), os.path.join(folders[name], DATA))
            runs.append((f"the game of the {name} build",
                         start(os.path.join(build, "pokerone"), folders[name],
                               POKERONE_INPUT=script,
                               POKERONE_CAPTURE="100-2050/50:cap/f%05d.bmp")))
        if not finish(runs, code=1):  # Esc ends the game with code 1
            return 1
        replay = os.path.join(folders["this"], "リプレイ保存用", "replay_00.txt")
        if not os.path.exists(replay):
            print("the run saved no replay")
            return 1
        return 0 if same_folders(folders, "files written") else 1


def check_replay(builds, stage):
    other = {"this": "partner", "partner": "this"}
    with tempfile.TemporaryDirectory(prefix="pokerone_cross_") as tmp:
        rec = {name: os.path.join(tmp, name + ".rec") for name in builds}
        shown = {name: os.path.join(tmp, name + ".shown") for name in builds}
        if not finish([(f"recording in the {n} build",
                        start(probe(b), b, "record", stage, rec[n]))
                       for n, b in builds.items()]):
            return 1
        if not same_bytes(rec, "recorded different battles"):
            return 1
        if not finish([(f"the {n} build playing the {other[n]} build's recording",
                        start(probe(b), b, "play", stage, rec[other[n]], shown[n]))
                       for n, b in builds.items()]):
            return 1
        if not same_bytes(shown, "showed different playbacks"):
            return 1
        with open(shown["this"]) as f:
            print(f.read(), end="")
    print("same recordings, same playbacks")
    return 0


def main():
    args = sys.argv[1:]
    if not (len(args) == 3 and args[2] in ("data", "game")
            or len(args) == 4 and args[2] == "replay"):
        print(__doc__)
        return 2
    builds = {"this": os.path.abspath(args[0]), "partner": os.path.abspath(args[1])}
    require = os.environ.get("POKERONE_REQUIRE_PARTNER") == "1"
    for name, build in builds.items():
        if not os.access(probe(build), os.X_OK):
            print(f"no replay probe in the {name} build {build}")
            return 1 if require else SKIPPED
    compilers = {}
    for name, build in builds.items():
        out = subprocess.run([probe(build), "compiler"], capture_output=True, text=True)
        compilers[name] = out.stdout.strip()
        print(f"{name} build {build}: {compilers[name]}")
    if require and compilers["this"].split()[0] == compilers["partner"].split()[0]:
        print("both builds come from the same compiler")
        return 1
    if args[2] == "data":
        return check_data(builds)
    if args[2] == "game":
        return check_game(builds)
    return check_replay(builds, args[3])


if __name__ == "__main__":
    sys.exit(main())
