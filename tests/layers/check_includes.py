#!/usr/bin/env python3
"""Checks that every include the compiler reads runs down the layers, never up.

A folder of src/ includes only its own files, the folders below it in LAYERS and the kit.
Weapons and enemies sit side by side: neither includes the other (they meet in the battle's
collision passes). Where a lower layer must reach a higher one at run time, it calls a hook
that the higher layer installs at start-up. Of the kit, the game's layers include only its
public header (KIT_PUBLIC); the kit's other headers are the kit's own and the harness's (the
test programs, the benchmarks, the soak and the fuzz targets), never the game's.

Every include is judged as the compiler read it, not as the text reads: after a build, the
build's record of the files each object read is judged by the folder of the object's source. A
Ninja build keeps that record in its log (ninja -t deps); a build of CMake's Makefile generator
keeps it in the dependency file the compiler wrote beside each object, which the target's
DependInfo.cmake names. Anything an object reads is a dependency of its layer, and an include
that is allowed reaches nothing its includer may not have, so an object that reads what its
layer may not holds a forbidden include somewhere. That object is then run through the
compiler's preprocessor with its include directives kept (-E -dI), which gives every include
after macros, line splices, comments and digraphs, with the file that wrote it, its line and
the file it opened; each is judged by the folder of the file that wrote it. A header that no
object under its own rule reads (a header of state/ that only the battle includes, say) is run
through the preprocessor on its own in the same way, so that its includes are judged by its own
folder too; what that finds is kept in the build folder until a file it read changes. Every
path is resolved (symbolic links and "..") and judged by the folder of the real file; the
game's CP932 copies (cp932/ in the build folder) stand for their sources. Objects of which the
build holds no valid record are read through the preprocessor too: Ninja calls a record stale
when its object is gone or changed after it was recorded, and a dependency file counts as stale
when a file it names is gone or changed after it was written. One include goes unseen: one a
header makes only under a macro that a higher layer's includer defines (the header's own layer
never reads it, and its includer may).

The harness (tests/, bench/, soak/, fuzz/) may include any header of the game and every
header of the kit: the test programs read the kit's frame, mixer and scripted input through
the kit's internal headers, tests/support/ among them. tests/ is shared by the whole
harness (the soak and the benchmarks include tests/support/ and test fixtures); bench/,
soak/ and fuzz/ are programs of their own that nothing else includes. The game includes no
file of the harness or of tools/ but the shared folders (SHARED_OUTSIDE), and those include
only their own folder and system headers.

Usage: check_includes.py <build folder> [source root]   (default: this repository)
Prints one line per forbidden include (file, line, the include as written, the file it reaches
and the two layers) and exits with 1 when there is any; 0 when every include runs downward;
2 when the build folder has no compiled files to read.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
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

# Folders of tools/ whose headers any layer may include: the data generator's tables of the
# file names and logo glyphs the game loads (tools/datagen).
SHARED_OUTSIDE = ["datagen"]

# The kit's headers a game layer may include; every other header of src/platform/ is the kit's
# own (the harness may include them too).
KIT_PUBLIC = ["kit.h"]

# The folders of the harness: programs that drive the game and the kit from outside.
HARNESS = ["tests", "bench", "soak", "fuzz"]

# Where the build keeps the game's CP932 copies, and the file of what the preprocessor found.
COPIES = "cp932"
CACHE = "layers_includes.json"

# A line of the preprocessor's output that matters: a line marker (# <line> "<file>" <flags>)
# or an include directive kept by -dI (clang adds a comment after it).
OUTPUT_LINE = re.compile(
    rb'^#(?: (\d+) "((?:[^"\\]|\\.)*)"((?: \d+)*)'
    rb'|(include|include_next|import) ([<"])(.*?)[>"](?: /\*.*\*/)?)$', re.M)


def unescape(raw):
    """A file name of a line marker: backslash escapes as the preprocessor writes them."""
    out = bytearray()
    i = 0
    while i < len(raw):
        c = raw[i]
        if c == 0x5C and i + 1 < len(raw):
            nxt = raw[i + 1:i + 4]
            if re.match(rb"[0-7]{3}", nxt):
                out.append(int(nxt, 8))
                i += 4
                continue
            out.append(raw[i + 1])
            i += 2
            continue
        out.append(c)
        i += 1
    return os.fsdecode(bytes(out))


def search_dirs(args, directory):
    """The include folders of a command, in the order the compiler searches them:
    (quote-only folders, folders of both forms)."""
    quote, both = [], []
    after = []
    i = 0
    while i < len(args):
        arg = args[i]
        for flag, into in (("-iquote", quote), ("-isystem", both), ("-idirafter", after),
                           ("-I", both)):
            if arg.startswith(flag):
                value = arg[len(flag):]
                if not value and i + 1 < len(args):
                    i += 1
                    value = args[i]
                if flag == "-isystem":
                    into.append(("system", os.path.join(directory, value)))
                else:
                    into.append((flag, os.path.join(directory, value)))
                break
        i += 1
    # -I folders come before -isystem ones whatever their order on the line.
    ordered = [d for k, d in both if k == "-I"] + [d for k, d in both if k == "system"]
    return [d for _, d in quote], ordered + [d for _, d in after]


def preprocess_args(args, source):
    """A compile command turned into one that writes the preprocessed source with its
    include directives to standard output."""
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD") or arg == source:
            continue
        if arg.startswith(("-flto", "-fsanitize", "-Werror")):
            continue
        out.append(arg)
    return out + ["-E", "-dI", "-o", "-", source]


def read_edges(entry):
    """Runs one compiled file through the preprocessor. Returns (edges, files read, error):
    each edge is [including file, line, include as written, file opened (None for a file
    found in none of the command's folders: a system header)]. Paths are absolute, as the
    compiler named them."""
    directory = entry["directory"]
    args = arguments(entry)
    source = os.path.join(directory, entry["file"])
    quote_dirs, dirs = search_dirs(args[1:], directory)
    run = subprocess.run(preprocess_args(args, entry["file"]), cwd=directory,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if run.returncode != 0:
        return None, None, run.stderr.decode(errors="replace").strip()
    out = run.stdout
    stack = [source]
    read = {source}
    edges = []
    pending = None
    base_line, base_pos = 1, 0

    def find(include):
        # An include the compiler skipped (its header was read before in this file and has
        # a guard): searched for as the compiler does, among the project's folders.
        where, line, written, angled, following = include
        if following:
            return None  # #include_next: only seen when the compiler opens it
        folders = ([] if angled else [os.path.dirname(where)] + quote_dirs) + dirs
        name = written[1:-1]
        for folder in folders:
            candidate = os.path.join(folder, name)
            if os.path.isfile(candidate):
                return candidate
        return None

    for m in OUTPUT_LINE.finditer(out):
        if m.group(1) is not None:
            flags = m.group(3).split()
            if b"1" in flags:
                path = os.path.join(directory, unescape(m.group(2)))
                if pending is not None:
                    edges.append(pending[:3] + (path,))
                    pending = None
                stack.append(path)
                read.add(path)
            else:
                if pending is not None and b"2" in flags:
                    edges.append(pending[:3] + (find(pending),))
                    pending = None
                if b"2" in flags and len(stack) > 1:
                    stack.pop()
            base_line, base_pos = int(m.group(1)), m.end() + 1
        else:
            if pending is not None:
                edges.append(pending[:3] + (find(pending),))
            line = base_line + out.count(b"\n", base_pos, m.start())
            open_, name = m.group(5), m.group(6)
            close = b">" if open_ == b"<" else b'"'
            written = os.fsdecode(open_ + name + close)
            pending = (stack[-1], line, written, open_ == b"<", m.group(4) == b"include_next")
    if pending is not None:
        edges.append(pending[:3] + (find(pending),))
    return [list(e[:4]) for e in edges], sorted(read), None


class Tree:
    """Where a file belongs: the repository's folders, the build's copies of them, and
    everything else (the system's and the libraries' headers)."""

    def __init__(self, source_root, build_dir=None):
        self.root = os.path.realpath(source_root)
        self.copies = os.path.realpath(os.path.join(build_dir, COPIES)) if build_dir else None
        self.located = {}

    def locate(self, path):
        """(the file as the include reached it, the real file), both relative to the
        repository; the first is None outside it. A copy stands for its source."""
        if path not in self.located:
            self.located[path] = self.find(path)
        return self.located[path]

    def find(self, path):
        real = os.path.realpath(path)
        if self.copies and (real + os.sep).startswith(self.copies + os.sep):
            named = os.path.join(self.root, os.path.relpath(real, self.copies))
            real = os.path.realpath(named)
            shown = os.path.relpath(os.path.normpath(named), self.root)
        else:
            plain = os.path.abspath(path)
            shown = os.path.relpath(plain, self.root)
            if shown.startswith(".."):
                shown = os.path.relpath(real, self.root)
        if shown.startswith(".."):
            return None, None
        rel = os.path.relpath(real, self.root)
        return shown.replace(os.sep, "/"), (None if rel.startswith("..") else
                                            rel.replace(os.sep, "/"))

    def kind(self, rel):
        """(kind, name) of a file relative to the repository: ('layer', layer),
        ('shared', folder of tools/), ('harness', folder), ('test', test folder),
        ('other', first folder), or ('system', None) outside the repository."""
        if rel is None:
            return "system", None
        parts = rel.split("/")
        if parts[0] == "src":
            if len(parts) == 2:
                return "layer", os.path.splitext(parts[1])[0]  # main.cpp
            return "layer", parts[1]
        if parts[0] == "tools" and len(parts) > 2 and parts[1] in SHARED_OUTSIDE:
            return "shared", parts[1]
        if parts[0] == "tests" and len(parts) > 2:
            return "test", parts[1]
        if parts[0] in HARNESS:
            return "harness", parts[0]
        return "other", parts[0]


RANK = {name: i for i, name in enumerate(LAYERS)}
APART_SETS = {frozenset(pair) for pair in APART}


def judge(tree, where, target):
    """What is wrong with a file of the repository `where` including the file `target`
    (None when nothing)."""
    own_kind, own = tree.kind(where)
    other_kind, other = tree.kind(target)
    if other_kind == "system":
        return None
    if own_kind == "layer":
        if own not in RANK:
            return f"folder 'src/{own}' is not a known layer"
        if other_kind == "shared":
            return None
        if other_kind != "layer":
            return f"layer '{own}' includes a file of '{target.split('/')[0]}/', which is no layer"
        if other not in RANK:
            return f"layer '{own}' includes folder 'src/{other}', which is not a known layer"
        if other == own:
            return None
        if other == "platform" and target[len("src/platform/"):] not in KIT_PUBLIC:
            return (f"layer '{own}' includes a header internal to the kit (only "
                    f"{', '.join(KIT_PUBLIC)} is public)")
        if frozenset((own, other)) in APART_SETS:
            return f"layer '{own}' and layer '{other}' never include each other"
        if RANK[other] > RANK[own]:
            return f"layer '{own}' includes the higher layer '{other}'"
        return None
    if own_kind == "shared":
        if other_kind == "shared" and other == own:
            return None
        return (f"the shared folder 'tools/{own}' includes '{target}': it includes only its "
                f"own folder and system headers")
    if own_kind in ("test", "harness"):
        mine = own if own_kind == "harness" else "tests"
        if other_kind == "harness" and other not in ("tests", mine):
            return (f"'{mine}/' includes a file of '{other}/', which is a program of its own "
                    f"(the harness shares tests/ only)")
        if other_kind == "other" and other != "tools":
            return f"'{mine}/' includes a file of '{other}/', which is no part of the sources"
        return None
    return None


def split(command):
    """The words of a command line, as the shell reads them."""
    if not any(c in command for c in "\"'\\$`"):
        return command.split()
    return shlex.split(command)


def compiled_files(build_dir):
    """The compile commands of a build folder, each with the object it writes ("output"): its
    compile_commands.json when there is one, else the Ninja build's own."""
    listed = os.path.join(build_dir, "compile_commands.json")
    if os.path.isfile(listed):
        with open(listed) as f:
            entries = json.load(f)
    else:
        run = subprocess.run(["ninja", "-C", build_dir, "-t", "compdb"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if run.returncode != 0:
            return []
        entries = json.loads(run.stdout)
    compiled = []
    for entry in entries:
        if entry.get("file") and ("arguments" in entry or
                                  " -c " in (entry.get("command") or "")):
            # CMake's own list names no object: the command does (-o).
            if not entry.get("output"):
                entry["output"] = option_value(arguments(entry), "-o")
            compiled.append(entry)
    return compiled


def arguments(entry):
    """The words of an entry's command (split once, when needed)."""
    if "arguments" not in entry:
        entry["arguments"] = split(entry["command"])
    return entry["arguments"]


def recorded_deps(build_dir, entries=()):
    """What the compiler read for each object at its last build: {object as the compile entry
    names it: [files]}. A Ninja build's record is Ninja's log; any other build's is the
    dependency file of each compiled file (`entries`). Objects without a valid record are left
    out (they are read afresh)."""
    if os.path.isfile(os.path.join(build_dir, "build.ninja")):
        return ninja_deps(build_dir)
    return depfile_deps(build_dir, entries)


def ninja_deps(build_dir):
    """Ninja's record of what each object read; objects Ninja calls stale are left out."""
    run = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    deps = {}
    current = None
    for line in run.stdout.decode(errors="surrogateescape").splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            name, _, state = line.partition(": #deps")
            current = deps.setdefault(name, []) if state.rstrip().endswith("(VALID)") else None
        elif current is not None:
            name = line.strip()
            current.append(name if name.startswith("/") else os.path.join(build_dir, name))
    return deps


def option_value(args, option):
    """The value of a compiler option given as a word of its own or joined to it (-o x, -ox);
    None without it."""
    for i, arg in enumerate(args):
        if arg == option and i + 1 < len(args):
            return args[i + 1]
        if arg.startswith(option) and len(arg) > len(option):
            return arg[len(option):]
    return None


def read_depfile(path):
    """The prerequisites of the first rule of a dependency file as the compiler writes it (make
    syntax: the object, a colon, every file it read), or None when the file is missing or holds
    no rule. Lines continued with a backslash are joined; a backslash before a space or '#' and
    a doubled '$' are escapes."""
    try:
        with open(path, "rb") as f:
            text = os.fsdecode(f.read())
    except OSError:
        return None
    text = re.sub(r"\\\r?\n", " ", text)
    rule = next((line for line in text.splitlines() if line.strip()), None)
    if rule is None:
        return None
    words, word, i = [], "", 0
    while i < len(rule):
        c = rule[i]
        if c == "\\" and i + 1 < len(rule) and rule[i + 1] in " #\t":
            word += rule[i + 1]
            i += 2
            continue
        if c == "$" and rule[i + 1:i + 2] == "$":
            word += "$"
            i += 2
            continue
        if c in " \t":
            if word:
                words.append(word)
            word = ""
        else:
            word += c
        i += 1
    if word:
        words.append(word)
    for n, w in enumerate(words):
        if w.endswith(":"):
            return words[n + 1:]
    return None


def makefile_depfiles(build_dir):
    """The dependency file of each object, as CMake's Makefile generator lists them: in the
    DependInfo.cmake of every target folder that CMakeFiles/TargetDirectories.txt names, each
    source with its object, the compiler's kind and its dependency file (paths relative to the
    build folder). {absolute object: absolute dependency file}; empty for a build of another
    generator."""
    try:
        with open(os.path.join(build_dir, "CMakeFiles", "TargetDirectories.txt")) as f:
            folders = f.read().split("\n")
    except OSError:
        return {}
    listed = {}
    for folder in filter(None, folders):
        try:
            with open(os.path.join(folder, "DependInfo.cmake")) as f:
                info = f.read()
        except OSError:
            continue
        block = re.search(r"set\(CMAKE_DEPENDS_DEPENDENCY_FILES\b(.*?)\)\s*$", info, re.S | re.M)
        if block is None:
            continue
        words = [re.sub(r"\\(.)", r"\1", w)
                 for w in re.findall(r'"((?:[^"\\]|\\.)*)"', block.group(1))]
        for _, obj, _, depfile in zip(*[iter(words)] * 4):
            listed[os.path.normpath(os.path.join(build_dir, obj))] = \
                os.path.normpath(os.path.join(build_dir, depfile))
    return listed


def depfile_deps(build_dir, entries):
    """What each object read at its last build, from the dependency file the compiler wrote
    beside it, for a build whose generator leaves those files in place (CMake's Makefiles).
    A record counts while no file it names is newer than it or gone: otherwise the object may
    read something else now, and is read afresh."""
    listed = makefile_depfiles(build_dir)
    deps = {}
    stamps = {}
    for entry in entries:
        output = entry.get("output")
        if not output:
            continue
        directory = entry["directory"]
        depfile = listed.get(os.path.normpath(os.path.join(directory, output)))
        read = read_depfile(depfile) if depfile else None
        written = stamp(depfile, stamps) if depfile else None
        if read is None or written is None:
            continue
        files = [os.path.join(directory, name) for name in read]
        changed = [name for name in files
                   if stamp(name, stamps) is None or stamp(name, stamps) > written]
        if not changed:
            deps[output] = files
    return deps


def stamp(path, stamps):
    if path not in stamps:
        try:
            stamps[path] = os.stat(path).st_mtime_ns
        except OSError:
            stamps[path] = None
    return stamps[path]


def gather(entries, cache):
    """Every include of the given compiled files: from the cache where no file read changed,
    else from the preprocessor. Returns (edges, errors) and keeps in the cache what this run
    read."""
    stamps = {}
    todo = []
    results = {}
    for entry in entries:
        key = entry["directory"] + "\0" + entry["file"]
        kept = cache.get(key)
        command = entry.get("command") or arguments(entry)
        if (kept and kept["command"] == command and
                all(stamp(p, stamps) == t for p, t in kept["read"])):
            results[key] = kept
        else:
            todo.append((key, entry))
    errors = []
    workers = min(16, (os.cpu_count() or 2))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for (key, entry), (edges, read, error) in zip(
                todo, pool.map(lambda job: read_edges(job[1]), todo)):
            if error is not None:
                errors.append(f"{entry['file']}: the preprocessor failed (is the build up to "
                              f"date?):\n{error}")
                cache.pop(key, None)
                continue
            kept = {"command": entry.get("command") or arguments(entry), "edges": edges,
                    "read": [[p, stamp(p, {})] for p in read]}
            cache[key] = results[key] = kept
    for key in list(cache):
        if key not in results:
            del cache[key]  # a file this run had no need to read
    edges = []
    for kept in results.values():
        edges.extend(kept["edges"])
    return edges, errors


def reaches(tree, source, files):
    """The files of the repository that an object whose source is `source` may not read,
    judged against the source's own folder: [(file, fault)]."""
    found = []
    for path in files:
        target = tree.locate(path)[1]
        if target is None or target == source:
            continue
        fault = judge(tree, source, target)
        if fault is not None:
            found.append((path, fault))
    return found


def alone(tree, path, model):
    """A compile entry that runs one file through the preprocessor on its own, with the
    options of the compiled file `model`."""
    args = [a for a in arguments(model) if a != model["file"]]
    args = preprocess_args(args, model["file"])[:-5]
    return {"directory": model["directory"], "file": path,
            "arguments": args + ["-x", "c++", "-c", path]}


def rule_group(kind):
    """The folders one rule holds: a layer, a shared folder, a program of the harness (every
    folder of tests/ is one)."""
    what, name = kind
    if what == "test":
        return ("harness", "tests")
    return (what, name)


HEADER_ENDINGS = (".h", ".hh", ".hpp", ".hxx", ".inl", ".inc", ".ipp", ".tcc")
SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".c")


def headers(tree):
    """Every file an include may name: under src/ any file but a source, elsewhere (the
    shared folders and the harness) the usual endings of headers."""
    tops = ["src"] + [os.path.join("tools", name) for name in SHARED_OUTSIDE] + HARNESS
    for top in tops:
        for folder, dirs, names in os.walk(os.path.join(tree.root, top)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    continue
                if top == "src" or name.endswith(HEADER_ENDINGS):
                    yield os.path.join(folder, name)


def unknown_folders(tree):
    faults = []
    src = os.path.join(tree.root, "src")
    for name in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, name)) and name not in LAYERS:
            faults.append(f"src/{name}: folder '{name}' is not a known layer (add it to LAYERS)")
    return faults


def check(source_root, build_dir, entries=None, deps=None, cache=None):
    """The faults of every include the compiler reads in the build: a list of lines.

    First the files each object read at its last build (the build's record), judged by the
    folder of the object's source: anything an object reads is a dependency of its layer,
    and a file reached through a permitted include permits no more than its includer. An
    object that reads what its layer may not is run through the preprocessor to find the
    include itself (file, line, as written). A header of src/ that no object of its own
    folder reads is run through the preprocessor on its own, so that its includes are judged
    by its own folder too. Objects the build has no valid record of are read afresh."""
    tree = Tree(source_root, build_dir)
    if entries is None:
        entries = compiled_files(build_dir)
    if deps is None:
        deps = recorded_deps(build_dir, entries) if build_dir else {}
    if cache is None:
        cache = {}
    faults = unknown_folders(tree)
    exact = []      # compile entries whose includes are read one by one
    reached = []    # (source, file, fault) an object read that its layer may not
    read_by = {}    # group of folders under one rule: the files its objects read
    models = {}     # group: the compile entry of one of its objects
    for entry in entries:
        source = tree.locate(os.path.join(entry["directory"], entry["file"]))[1]
        group = rule_group(tree.kind(source))
        models.setdefault(group, entry)
        output = entry.get("output")
        files = deps.get(output) if output else None
        if files is None:
            exact.append(entry)
            continue
        found = reaches(tree, source, files)
        if found:
            exact.append(entry)
            reached.extend((source, path, fault) for path, fault in found)
        read_by.setdefault(group, set()).update(tree.locate(p)[1] for p in files)
    # Headers no object under their own rule reads: each run through the preprocessor on its
    # own, with the options of an object of its folder (or of the game).
    game = next((e for g, e in models.items() if g[0] == "layer" and g[1] != "platform"), None)
    for path in headers(tree):
        rel = tree.locate(path)[1]
        group = rule_group(tree.kind(rel))
        model = models.get(group, game)
        if model is not None and rel not in read_by.get(group, ()):
            exact.append(alone(tree, path, model))
    edges, errors = gather(exact, cache)
    shown = set()
    named = set()
    for including, line, written, opened in edges:
        where_shown, where = tree.locate(including)
        if where is None or opened is None:
            continue
        target_shown, target = tree.locate(opened)
        if target_shown is None:
            continue
        fault = judge(tree, where, target)
        if fault is None:
            continue
        named.add(target)
        real = target_shown if target_shown == target else f"{target_shown} (= {target})"
        place = where_shown if where_shown == where else f"{where_shown} (= {where})"
        text = f"{place}:{line}: includes {written}, which is {real}: {fault}"
        if text not in shown:
            shown.add(text)
            faults.append(text)
    # What an object read that no single include explains (a file its layer may not read,
    # reached through a file that may include it): named with the include that reached it.
    for source, path, fault in reached:
        target = tree.locate(path)[1]
        if target in named:
            continue
        through = [(a, line, written) for a, line, written, b in edges
                   if b is not None and tree.locate(b)[1] == target]
        if any(tree.locate(a)[1] in named for a, _, _ in through):
            continue  # reached through a file whose own include is refused above
        via = [f"{tree.locate(a)[0]}:{line} {written}" for a, line, written in through]
        text = (f"{source}: reads {target}" + (f" (through {', '.join(sorted(set(via)))})"
                                               if via else "") + f": {fault}")
        if text not in shown:
            shown.add(text)
            faults.append(text)
    return faults + errors


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[0])
        print("usage: check_includes.py <build folder> [source root]")
        return 2
    build_dir = os.path.abspath(sys.argv[1])
    source_root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..")
    entries = compiled_files(build_dir)
    if not entries:
        print(f"check_includes: no compiled files in {build_dir} (build it first)")
        return 2
    cache_path = os.path.join(build_dir, CACHE)
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    faults = check(source_root, build_dir, entries, None, cache)
    try:
        with open(cache_path + ".tmp", "w") as f:
            json.dump(cache, f)
        os.replace(cache_path + ".tmp", cache_path)
    except OSError:
        pass
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order (tests/layers/check_includes.py)")
        return 1
    print(f"every include of {len(entries)} compiled files runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
