#!/usr/bin/env python3
"""Holds two builds of the game against each other (made by two compilers in CI: the sanitizer
build with clang, the normal build with gcc): both record the same battle of a stage, which
must come out as the same bytes (input words, end state, frames shown), and each build plays the
other's recording back to the recorded end, showing the same frames as the other build's
playback.

usage: cross_build_replay.py THIS_BUILD PARTNER_BUILD STAGE    (STAGE 1, 2 or 3)

Exits 77 (skipped) when the partner build has no replay probe, unless POKERONE_REQUIRE_PARTNER=1,
which also requires the two compilers to differ.
"""
import os
import subprocess
import sys
import tempfile

SKIPPED = 77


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


def first_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        la, lb = fa.read().split(b"\n"), fb.read().split(b"\n")
    for n, (x, y) in enumerate(zip(la, lb), 1):
        if x != y:
            return f"line {n}: {x.decode(errors='replace')!r} against {y.decode(errors='replace')!r}"
    return f"{len(la)} lines against {len(lb)}"


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    stage = sys.argv[3]
    builds = {"this": os.path.abspath(sys.argv[1]), "partner": os.path.abspath(sys.argv[2])}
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

    with tempfile.TemporaryDirectory(prefix="pokerone_cross_") as tmp:
        rec = {name: os.path.join(tmp, name + ".rec") for name in builds}
        shown = {name: os.path.join(tmp, name + ".shown") for name in builds}
        if not finish([(f"recording in the {n} build", start(b, "record", stage, rec[n]))
                       for n, b in builds.items()]):
            return 1
        with open(rec["this"], "rb") as a, open(rec["partner"], "rb") as b:
            if a.read() != b.read():
                print("the two builds recorded different battles: "
                      + first_difference(rec["this"], rec["partner"]))
                return 1
        other = {"this": "partner", "partner": "this"}
        if not finish([(f"the {n} build playing the {other[n]} build's recording",
                        start(b, "play", stage, rec[other[n]], shown[n]))
                       for n, b in builds.items()]):
            return 1
        with open(shown["this"], "rb") as a, open(shown["partner"], "rb") as b:
            if a.read() != b.read():
                print("the two playbacks showed different frames: "
                      + first_difference(shown["this"], shown["partner"]))
                return 1
        with open(shown["this"]) as f:
            print(f.read(), end="")
    print("same recordings, same playbacks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
