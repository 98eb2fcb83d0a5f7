#!/usr/bin/env python3
"""Whole-process figures of the game program, printed as a table:

- first frame: seconds from starting the program to its first presented frame, headless and in
  a window on a virtual X server (Xvfb). The program captures frame 1 into a named pipe; the
  moment the pipe is opened for writing is the moment of the first present.
- peak memory: the largest resident set of the program over a stage battle (title, a sortie
  into stage 1, the ship firing and moving), headless and in a window; from the kernel's
  accounting of the ended child (the same figure as /usr/bin/time -v).

Usage: bench/process.py [BUILD_DIR] [--runs N] [--battle-frames N] [--paths LIST]
BUILD_DIR defaults to build/ next to this folder. Each figure is the median of N runs (5).
--paths names the ways of presenting to measure in a window, one column each, separated by
commas: "kit" (the kit's own choice: the window's surface without a GPU) and SDL renderers by
name ("software", "opengl", ...); the default is "kit". Without Xvfb there are no window
columns. Other environment for the program (SDL_*) is passed through.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# Title left on frame 131; the pointer to cell 10 and key 1: a sortie into stage 1; key 4 skips
# the opening scene; then the ship fires all three weapons and moves up, down, left and right.
BATTLE_SCRIPT = """\
frame 131 key 0x02
frames 140-179 key 0xCB
frames 180-204 key 0xC8
frames 210-211 key 0x02
frames 215-300 key 0x39
frames 320-100000 key 0x02
frames 320-100000 key 0x03
frames 320-100000 key 0x04
frames 400-450 key 0xC8
frames 600-700 key 0xD0
frames 800-850 key 0xCD
frames 900-950 key 0xCB
"""

SAVE_FOLDER = "セーブデータ保存用"
REPLAY_FOLDER = "リプレイ保存用"
DATA_FOLDER = "データ"


def game_folder(root, build, name):
    """A fresh folder to run the game in: the folders it writes into, the build's data linked."""
    folder = tempfile.mkdtemp(prefix=name + "_", dir=root)
    for sub in ("", SAVE_FOLDER, REPLAY_FOLDER, "shot"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    os.symlink(os.path.join(build, DATA_FOLDER), os.path.join(folder, DATA_FOLDER))
    return folder


def start_xvfb():
    """An Xvfb on a free display, or (None, None) without one."""
    if shutil.which("Xvfb") is None:
        return None, None
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline().strip()
    if not line.isdigit():
        server.kill()
        return None, None
    return server, ":" + line


def environment(display, extra):
    env = dict(os.environ)
    for key in ("POKERONE_HEADLESS", "POKERONE_INPUT", "POKERONE_CAPTURE", "POKERONE_EXIT_AFTER"):
        env.pop(key, None)
    if display is None:
        env["POKERONE_HEADLESS"] = "1"
    else:
        env["DISPLAY"] = display
    env.update(extra)
    return env


def run(game, folder, env, timeout):
    """Runs the program to its end; returns (wall seconds, peak resident set in MiB)."""
    started = time.perf_counter()
    child = subprocess.Popen([game], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    deadline = started + timeout
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid != 0:
            break
        if time.perf_counter() > deadline:
            child.kill()
            raise RuntimeError("the program did not end within %d s" % timeout)
        time.sleep(0.01)
    wall = time.perf_counter() - started
    if not os.WIFEXITED(status):
        raise RuntimeError("the program ended abnormally: %s" % child.stderr.read().decode())
    return wall, usage.ru_maxrss / 1024.0


def first_frame(game, root, build, display, extra, index):
    """Seconds from the start of the program to its first present."""
    folder = game_folder(root, build, "first%d%s" % (index, "w" if display else "h"))
    pipe = os.path.join(folder, "frame1.bmp")
    os.mkfifo(pipe)
    opened = []

    def reader():
        with open(pipe, "rb") as f:  # returns once the program opens the pipe for writing
            opened.append(time.perf_counter())
            while f.read(65536):
                pass

    thread = threading.Thread(target=reader, daemon=True)
    thread.start()
    env = environment(display, extra)
    env["POKERONE_CAPTURE"] = "1:frame1.bmp"
    env["POKERONE_EXIT_AFTER"] = "1"
    started = time.perf_counter()
    child = subprocess.Popen([game], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    child.wait(timeout=120)
    thread.join(timeout=10)
    if not opened:
        raise RuntimeError("no first frame was captured")
    return opened[0] - started


def peak_memory(game, root, build, display, extra, frames, index):
    folder = game_folder(root, build, "battle%d%s" % (index, "w" if display else "h"))
    with open(os.path.join(folder, "input.txt"), "w") as f:
        f.write(BATTLE_SCRIPT)
    env = environment(display, extra)
    env["POKERONE_INPUT"] = "input.txt"
    env["POKERONE_EXIT_AFTER"] = str(frames)
    _, mib = run(game, folder, env, timeout=frames / 30 + 120)
    return mib


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--battle-frames", type=int, default=1200)
    parser.add_argument("--paths", default="kit")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    game = os.path.join(build, "pokerone")
    if not os.access(game, os.X_OK):
        sys.exit("no game program at " + game)
    extra = {k: v for k, v in os.environ.items() if k.startswith("SDL_")}

    root = tempfile.mkdtemp(prefix="pokerone_process_")
    server, display = start_xvfb()
    try:
        # (column name, display, extra environment)
        columns = [("headless", None, extra)]
        for path in (args.paths.split(",") if display else []):
            path = path.strip()
            driver = {} if path == "kit" else {"SDL_RENDER_DRIVER": path}
            columns.append(("window, " + path, display, dict(extra, **driver)))
        rows = {"first frame (s)": {}, "peak memory in a battle (MiB)": {}}
        for name, shown, env in columns:
            firsts = [first_frame(game, root, build, shown, env, i) for i in range(args.runs)]
            peaks = [peak_memory(game, root, build, shown, env, args.battle_frames, i)
                     for i in range(args.runs)]
            rows["first frame (s)"][name] = "%.3f (%.3f-%.3f)" % (
                statistics.median(firsts), min(firsts), max(firsts))
            rows["peak memory in a battle (MiB)"][name] = "%.1f (%.1f-%.1f)" % (
                statistics.median(peaks), min(peaks), max(peaks))
        load = os.getloadavg()[0]
        print("%s: medians of %d runs (lowest-highest), load %.1f%s" % (
            game, args.runs, load, "" if display else "; no Xvfb, no window"))
        header = "| figure | " + " | ".join(name for name, _, _ in columns) + " |"
        print(header)
        print("|---|" + "---|" * len(columns))
        for label, cells in rows.items():
            print("| %s | %s |" % (label, " | ".join(cells[name] for name, _, _ in columns)))
    finally:
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
