#!/usr/bin/env python3
"""What a start costs with a player's file in every slot of its kind.

  bench/start_slots.py BUILD KIND FILE [--runs N] [--cpu C] [--slots GLOB] [--signal SECONDS]
                       [--and KIND FILE] [--also SLOT FILE] [--each KIND DIR] [--shuffle SEED]
                       [--slow FACTOR --slow-lib SO] [--busy N] [--list] [--keep]

Copies BUILD's data folder into a scratch folder, puts FILE in every slot of KIND (pictures:
every picture slot; jpeg, bmp: the slots of that name; sounds; music), starts the game headless
to its 300th frame N times pinned to core C, and prints each start's processor time (user +
system), peak resident memory, exit code and the lines the game wrote about its files. KIND
`default` leaves the data as they are. With --signal, SIGTERM is sent that many seconds into each
start instead (SIGINT with --sigint), and the time from the signal to the end is printed, with whether any file of the
save, replay or shot folders changed while the start still ran.

--each puts the files of DIR (sorted by name; shuffled with --shuffle SEED) in the slots of KIND
in turn, one file a slot, as far as they go. --slow runs the game with SO (a build of
bench/slow_clock.c, or any library like it) preloaded and SLOW_CLOCK=FACTOR, as on a
machine FACTOR times slower. --busy keeps N other processes spinning on the processor while the
starts run. --list also runs BUILD/start_files once in the folder and prints every slot it left
empty.
"""
import argparse, glob, hashlib, os, random, resource, shutil, signal, subprocess, sys, tempfile, time

DATA = 'データ'
PICTURES = ['グラフィックス', 'エフェクト・Ａ', 'エフェクト・Ｂ', 'アイコン', '文字数字', 'ロゴ', '背景']


def slots(data, kind, pattern):
    found = []
    for root, _, names in os.walk(data):
        for n in names:
            path = os.path.join(root, n)
            top = os.path.relpath(path, data).split(os.sep)[0]
            ext = n.rsplit('.', 1)[-1].lower()
            if kind == 'pictures' and top in PICTURES: found.append(path)
            elif kind == 'jpeg' and top in PICTURES and ext == 'jpg': found.append(path)
            elif kind == 'bmp' and top in PICTURES and ext == 'bmp': found.append(path)
            elif kind == 'sounds' and top == '効果音': found.append(path)
            elif kind == 'music' and top == 'ＢＧＭ': found.append(path)
    if pattern: found = [p for p in found if glob.fnmatch.fnmatch(os.path.relpath(p, data), pattern)]
    return sorted(found)


def digest(folder):
    h = hashlib.md5()
    for sub in ('セーブデータ保存用', 'リプレイ保存用', 'shot'):
        for root, _, names in os.walk(os.path.join(folder, sub)):
            for n in sorted(names):
                p = os.path.join(root, n)
                h.update(p.encode()); h.update(open(p, 'rb').read())
    return h.hexdigest()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build'); ap.add_argument('kind'); ap.add_argument('file', nargs='?')
    ap.add_argument('--runs', type=int, default=3); ap.add_argument('--cpu', type=int, default=None)
    ap.add_argument('--slots', default=None); ap.add_argument('--signal', type=float, default=None)
    ap.add_argument('--also', nargs=2, action='append', default=[], metavar=('SLOT', 'FILE'),
                    help='put FILE in the one slot SLOT (a path inside the data folder) as well')
    ap.add_argument('--and', dest='also_kind', nargs=2, action='append', default=[],
                    metavar=('KIND', 'FILE'), help='put FILE in every slot of KIND as well')
    ap.add_argument('--sigint', action='store_true', help='with --signal: SIGINT, not SIGTERM')
    ap.add_argument('--each', nargs=2, action='append', default=[], metavar=('KIND', 'DIR'),
                    help="put DIR's files in the slots of KIND in turn")
    ap.add_argument('--shuffle', type=int, default=None, metavar='SEED')
    ap.add_argument('--slow', type=float, default=None, metavar='FACTOR')
    ap.add_argument('--slow-lib', default=None, metavar='SO')
    ap.add_argument('--busy', type=int, default=0, metavar='N')
    ap.add_argument('--list', action='store_true')
    ap.add_argument('--keep', action='store_true')
    a = ap.parse_args()
    game = os.path.abspath(os.path.join(a.build, 'pokerone'))
    work = tempfile.mkdtemp(prefix='pokerone_slots_')
    shutil.copytree(os.path.join(a.build, DATA), os.path.join(work, DATA), symlinks=False)
    for sub in ('セーブデータ保存用', 'リプレイ保存用', 'shot'): os.makedirs(os.path.join(work, sub))
    if a.kind != 'default':
        chosen = slots(os.path.join(work, DATA), a.kind, a.slots)
        for p in chosen:
            os.remove(p)
            os.link(a.file, p) if os.stat(a.file).st_dev == os.stat(work).st_dev else shutil.copyfile(a.file, p)
        print(f'{len(chosen)} slots of {a.kind} hold {os.path.basename(a.file)}')
    for kind, f in a.also_kind:
        chosen = slots(os.path.join(work, DATA), kind, None)
        for p in chosen: os.remove(p); shutil.copyfile(f, p)
        print(f'{len(chosen)} slots of {kind} hold {os.path.basename(f)}')
    for slot, f in a.also:
        p = os.path.join(work, slot); os.remove(p); shutil.copyfile(f, p)
    for kind, folder in a.each:
        files = sorted(os.path.join(folder, n) for n in os.listdir(folder))
        if a.shuffle is not None: random.Random(a.shuffle).shuffle(files)
        chosen = slots(os.path.join(work, DATA), kind, a.slots)
        for p, f in zip(chosen, files): os.remove(p); shutil.copyfile(f, p)
        print(f'{min(len(chosen), len(files))} slots of {kind} hold the files of {folder}'
              + (f' shuffled by {a.shuffle}' if a.shuffle is not None else ''))
    env = dict(os.environ, POKERONE_HEADLESS='1', POKERONE_EXIT_AFTER='300')
    if a.slow is not None:
        env.update(LD_PRELOAD=os.path.abspath(a.slow_lib), SLOW_CLOCK=str(a.slow))
    # The spinning processes keep off the game's core when it has one.
    others = ','.join(str(c) for c in sorted(os.sched_getaffinity(0)) if c != a.cpu)
    pin = ['taskset', '-c', others] if a.cpu is not None and others else []
    busy = [subprocess.Popen(pin + ['sh', '-c', 'while :; do :; done']) for _ in range(a.busy)]
    if a.list:
        out = subprocess.run([os.path.abspath(os.path.join(a.build, 'start_files'))], cwd=work,
                             env=env, capture_output=True, text=True)
        for l in out.stdout.splitlines(): print('   ', l)
    cpu = [] if a.cpu is None else ['taskset', '-c', str(a.cpu)]
    for run in range(a.runs):
        before = digest(work)
        t0 = time.monotonic()
        p = subprocess.Popen(cpu + [game], cwd=work, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        changed = ''
        if a.signal is not None:
            time.sleep(a.signal)
            sent = time.monotonic()
            changed = 'files changed before the signal' if digest(work) != before else 'nothing written before the signal'
            # Looked at without reaping the game, whose resource use is read below.
            if os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is None:
                os.kill(p.pid, signal.SIGINT if a.sigint else signal.SIGTERM)
            else:
                changed = 'ended before the signal'
                sent = time.monotonic()
        err = p.stderr.read().decode(errors='replace')
        _, status, use = os.wait4(p.pid, 0)
        end = time.monotonic()
        code = os.waitstatus_to_exitcode(status)
        lines = [l for l in err.splitlines() if 'left unread' in l or 'could not be used' in l]
        named = sum(1 for l in err.splitlines() if 'cannot load' in l)
        after = 'nothing written by the end' if digest(work) == before else 'files written by the end'
        extra = f' ended {end - sent:.2f} s after the signal; {changed}; {after}' if a.signal is not None else ''
        print(f'run {run + 1}: {use.ru_utime + use.ru_stime:.2f} s processor '
              f'({use.ru_utime:.2f} user, {use.ru_stime:.2f} system), {use.ru_maxrss // 1024} MB peak, '
              f'code {code}, {named} named{extra}')
        for l in lines: print('   ', l)
    for b in busy: b.kill(); b.wait()
    if a.keep: print('kept', work)
    else: shutil.rmtree(work)


if __name__ == '__main__':
    main()
