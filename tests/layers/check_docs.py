#!/usr/bin/env python3
"""Checks that what README.md and docs/*.md name in code spans exists in the repository.

A developer who follows the guide must find every file, routine, switch and test it names.
The check reads every `code span` and every fenced block of those pages and holds:

- paths: a word that starts with a folder of the repository (src/, tests/, tools/, scripts/,
  bench/, soak/, fuzz/, docs/, .ci/) or is one of its top-level files names a file or folder
  that exists (a ":line" after it is allowed; a path with a placeholder, such as <format>,
  NN, %d or *, needs only the folder before the placeholder);
- names: a span that is a single identifier written like code (a g_ global, a name with an
  underscore, or CamelCase such as RunBattleFrame) appears as a word in the sources; one
  ending in NN stands for the numbered routines (RunStageScriptNN: RunStageScript00, ...);
- switches: every POKERONE_* word appears in the sources, the scripts or CMakeLists.txt;
- tests: a span of the form layer.Suite.Name or layer.Suite (layer a folder of tests/) names a
  suite and a test written in that folder; other names must be tests CMakeLists.txt adds;
- links: a relative Markdown link leads to a file that exists.
Paths under build folders (build/, build-asan/, ...) are made by a build and are not checked.

Usage: check_docs.py [repository root]   (default: two folders above this script)
Prints one line per fault (page, line, what is missing) and exits with 1 when there is any.
"""

import os
import re
import sys

ROOT_FOLDERS = ("src/", "tests/", "tools/", "scripts/", "bench/", "soak/", "fuzz/", "docs/",
                ".ci/")
ROOT_FILES = ("CMakeLists.txt", "README.md")
# Where the names the pages mention must be found.
CODE_PLACES = ("src", "tests", "tools", "bench", "soak", "fuzz", "scripts", ".ci",
               "CMakeLists.txt")
CODE_ENDINGS = (".h", ".cpp", ".py", ".sh", ".txt", ".dict", "run")
PLACEHOLDER = re.compile(r"<|\*|…|%|NN+|MM+|XXXX|\.\.\.")
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\(\))?$")
SWITCH = re.compile(r"\bPOKERONE_[A-Z0-9_]+\b")
TEST_NAME = re.compile(r"^([a-z0-9_]+)\.([A-Za-z0-9_]+)(?:\.([A-Za-z0-9_]+))?$")
LINK = re.compile(r"\]\(([^)#\s]+)(?:#[^)]*)?\)")
SPAN = re.compile(r"`([^`\n]+)`")
TRAILING = ",.;:)'\""


def pages(root):
    found = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        for name in sorted(os.listdir(docs)):
            if name.endswith(".md"):
                found.append(os.path.join(docs, name))
    return [p for p in found if os.path.isfile(p)]


def code_words(root):
    """Every word of the sources, and the test folders' words per folder."""
    words, per_test_folder = set(), {}
    for place in CODE_PLACES:
        path = os.path.join(root, place)
        files = []
        if os.path.isfile(path):
            files.append(path)
        for folder, dirs, names in os.walk(path):
            dirs[:] = [d for d in dirs if d not in ("corpus", "fuzz_findings")]
            files.extend(os.path.join(folder, n) for n in names if n.endswith(CODE_ENDINGS))
        for f in files:
            with open(f, encoding="utf-8", errors="replace") as handle:
                found = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", handle.read()))
            words |= found
            rel = os.path.relpath(f, root).split(os.sep)
            if rel[0] == "tests" and len(rel) > 2:
                per_test_folder.setdefault(rel[1], set()).update(found)
    return words, per_test_folder


def added_tests(root):
    """The names CMakeLists.txt gives add_test, with ${...} standing for any text."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as handle:
        text = handle.read()
    names = re.findall(r"add_test\(NAME\s+([^\s)]+)", text)
    return [re.compile("^" + re.sub(r"\\\$\\\{[^}]*\\\}", ".+", re.escape(n)) + "$")
            for n in names]


def check_path(root, page, token):
    word = token.rstrip(TRAILING)
    word = re.sub(r":\d+(:\d+)?$", "", word)
    if not (word.startswith(ROOT_FOLDERS) or word in ROOT_FILES):
        return None
    match = PLACEHOLDER.search(word)
    if match:
        word = word[:match.start()]
        word = word[:word.rfind("/") + 1] if "/" in word else ""
        if not word:
            return None
    if os.path.exists(os.path.join(root, word)):
        return None
    return f"no file or folder {word}"


def check_span(root, span, words, per_test_folder, tests):
    """Faults of one inline code span other than its paths."""
    span = span.strip()
    m = TEST_NAME.match(span)
    if m and (m.group(1) in per_test_folder or m.group(1) in ("layers", "compilers")):
        layer, suite, name = m.groups()
        if any(t.match(span) for t in tests):
            return None
        if name is None and layer not in per_test_folder:
            return f"no test {span} in CMakeLists.txt"
        # layer.Suite names a group of tests, layer.Suite.Name one test.
        have = per_test_folder.get(layer, set())
        missing = [w for w in (suite, name) if w is not None and w not in have]
        if missing:
            return f"no test {span}: {', '.join(missing)} not in tests/{layer}/"
        return None
    if IDENTIFIER.match(span):
        name = span[:-2] if span.endswith("()") else span
        looks_like_code = (name.startswith("g_") or "_" in name.strip("_") or
                           re.match(r"^[A-Z][a-z0-9]+[A-Z]", name) is not None)
        numbered = re.match(r"^(.*?)(N{2,})$", name)
        if numbered:  # RunStageScriptNN stands for RunStageScript00, RunStageScript01, ...
            pattern = re.compile(re.escape(numbered.group(1)) + r"\d{%d}$" % len(numbered.group(2)))
            if not any(pattern.match(w) for w in words):
                return f"no name like {name} in the sources"
        elif (looks_like_code and name not in words and not name.islower() and
              not SWITCH.match(name)):  # a switch is reported once, above
            return f"no name {name} in the sources"
    return None


def check_page(root, page, words, per_test_folder, tests):
    faults = []
    rel = os.path.relpath(page, root)
    in_block = False
    with open(page, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            where = f"{rel}:{number}"
            if line.lstrip().startswith("```"):
                in_block = not in_block
                continue
            tokens, spans = [], []
            if in_block:
                tokens = line.split()
            else:
                spans = SPAN.findall(line)
                for span in spans:
                    tokens.extend(span.split())
                for target in LINK.findall(line):
                    if "://" in target:
                        continue
                    if not os.path.exists(os.path.join(os.path.dirname(page), target)):
                        faults.append(f"{where}: the link {target} leads nowhere")
            for token in tokens:
                for piece in re.split(r"[=(]", token):
                    fault = check_path(root, page, piece.strip("'\""))
                    if fault:
                        faults.append(f"{where}: {fault}")
            for switch in SWITCH.findall(" ".join(tokens)):
                if switch not in words:
                    faults.append(f"{where}: no switch {switch} in the sources")
            for span in spans:
                fault = check_span(root, span, words, per_test_folder, tests)
                if fault:
                    faults.append(f"{where}: {fault}")
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", ".."))
    words, per_test_folder = code_words(root)
    tests = added_tests(root)
    faults = []
    for page in pages(root):
        faults.extend(check_page(root, page, words, per_test_folder, tests))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} name(s) in the pages that the repository does not have "
              "(tests/layers/check_docs.py)")
        return 1
    print(f"every path, name, switch and test the pages name exists ({len(pages(root))} pages)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
