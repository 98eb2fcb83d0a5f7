#!/usr/bin/env python3
"""Holds two builds of the game against each other (made by two compilers in CI: the sanitizer
build with clang, the normal build with gcc).

usage: cross_build.py THIS_BUILD PARTNER_BUILD data
       cross_build.py THIS_BUILD PARTNER_BUILD replay STAGE    (STAGE 1, 2 or 3)

data:   the two data generators made the same data folder, file for file and byte for byte.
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


def start(build, *args):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env["POKERONE_HEADLESS"] = "1"
    env["SDL_AUDIODRIVER"] = "dummy"
    return subprocess.Popen([probe(build), *args], cwd=build, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)


def finish(runs):
    """Waits for every run; prints the log of each that failed."""
    ok = True
    for name, proc in runs:
        log, _ = proc.communicate()
        if proc.returncode != 0:
            print(f"{name} failed with code {proc.returncode}:\n{log}")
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
            where = f"line {n}: {x.decode(errors='replace')!r} against {y.decode(errors='replace')!r}"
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


def check_data(builds):
    digests = {n: folder_digests(os.path.join(b, DATA)) for n, b in builds.items()}
    names = sorted(set(digests["this"]) | set(digests["partner"]))
    differing = [p for p in names if digests["this"].get(p) != digests["partner"].get(p)]
    for path in differing:
        print(f"differs: {DATA}/{path}")
    if not names or differing:
        print(f"{len(differing)} of {len(names)} data files differ")
        return 1
    print(f"the same {len(names)} data files")
    return 0


def check_replay(builds, stage):
    other = {"this": "partner", "partner": "this"}
    with tempfile.TemporaryDirectory(prefix="pokerone_cross_") as tmp:
        rec = {name: os.path.join(tmp, name + ".rec") for name in builds}
        shown = {name: os.path.join(tmp, name + ".shown") for name in builds}
        if not finish([(f"recording in the {n} build", start(b, "record", stage, rec[n]))
                       for n, b in builds.items()]):
            return 1
        if not same_bytes(rec, "recorded different battles"):
            return 1
        if not finish([(f"the {n} build playing the {other[n]} build's recording",
                        start(b, "play", stage, rec[other[n]], shown[n]))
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
    if not (len(args) == 3 and args[2] == "data" or len(args) == 4 and args[2] == "replay"):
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
    return check_data(builds) if args[2] == "data" else check_replay(builds, args[3])


if __name__ == "__main__":
    sys.exit(main())
