#!/usr/bin/env bash
# Mutation testing of one folder at a time: applies one small change to the
# folder's sources (flip < and <=, > and >=, && and ||, a constant by one, drop
# a call), rebuilds that folder's tests, runs them, and lists the changes no
# test noticed. Works in scratch copies of the last commit, never in the
# checkout, so edits made meanwhile change nothing.
#
#   tools/mutate.sh [-j WORKERS] [--every K] [--out DIR] [--list] FOLDER|FILE...
#
# --every K tries every K-th mutant only (a sample for long folders);
# --survivors tries again only what survived the last run. Results go to DIR
# (default build/mutate): FOLDER.tsv with one line per mutant (outcome,
# file:line, change) and the score on stdout. The cases that caught a mutant
# of a file run first for the next mutants of that file, so a caught mutant
# usually costs one case.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PYTHON'
import argparse, concurrent.futures, os, re, shutil, subprocess, sys, tempfile, threading

ap = argparse.ArgumentParser(prog="tools/mutate.sh")
ap.add_argument("-j", dest="workers", type=int, default=2)
ap.add_argument("--every", type=int, default=1)
ap.add_argument("--out", default="build/mutate")
ap.add_argument("--list", action="store_true", help="only list the mutants")
ap.add_argument("--survivors", action="store_true", help="try again only the survivors of the last run")
ap.add_argument("folders", nargs="+")
args = ap.parse_args()
os.makedirs(args.out, exist_ok=True)
# The last commit, unpacked once: the mutants and every workspace come from it.
root = tempfile.mkdtemp(prefix="kivo-mutate-commit-")
subprocess.run(f"git archive HEAD | tar -x -C {root}", shell=True, check=True)

TEST_TIMEOUT = 120  # seconds per test case; a mutant that hangs counts as caught
CASES_AT_ONCE = 3

# Comparison and logic flips need spaces around the operator, which keeps
# templates, shifts, arrows and includes out of reach.
FLIPS = [(" <= ", " < "), (" < ", " <= "), (" >= ", " > "), (" > ", " >= "), (" && ", " || "), (" || ", " && ")]
NUMBER = re.compile(r"(?<![\w.])(\d+)(\.\d+)?(f?)(?![\w.])")
CALL = re.compile(r"^\s*[A-Za-z_][\w:]*(\s*(\.|->)\s*[A-Za-z_]\w*)*\s*\(.*\)\s*;\s*(//.*)?$")
NOT_A_CALL = re.compile(r"^\s*(return|if|while|for|switch|case|static_assert|throw|delete|new)\b")

def code_part(line):
    """The line without its comment and with string and char literals blanked."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  "); i += 2; continue
            out.append(" " if c != quote else c)
            if c == quote: quote = None
        elif c in "\"'":
            quote = c; out.append(c)
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)

def mutants_of(path):
    lines = open(path).read().split("\n")
    in_block_comment = False
    for number, line in enumerate(lines):
        stripped = line.strip()
        if in_block_comment:
            in_block_comment = "*/" not in stripped
            continue
        if stripped.startswith("/*"):
            in_block_comment = "*/" not in stripped
            continue
        if stripped.startswith("#") or stripped.startswith("static_assert"):
            continue
        code = code_part(line)
        for old, new in FLIPS:
            start = 0
            while (at := code.find(old, start)) >= 0:
                yield number, at, len(old), new, f"'{old.strip()}' -> '{new.strip()}'"
                start = at + 1
        for match in NUMBER.finditer(code):
            whole, fraction, suffix = match.groups()
            if fraction:
                changed = f"{float(whole + fraction) + 1:g}"
                changed += ".0" if "." not in changed and "e" not in changed else ""
                changed += suffix
            else:
                changed = str(int(whole) + 1)
            yield number, match.start(), match.end() - match.start(), changed, f"{match.group(0)} -> {changed}"
        if CALL.match(code) and not NOT_A_CALL.match(code) and "=" not in code.split("(")[0]:
            yield number, 0, len(line), "", "call dropped"

def mutated_text(text, mutant):
    number, at, length, new, _ = mutant
    lines = text.split("\n")
    lines[number] = lines[number][:at] + new + lines[number][at + length:]
    return "\n".join(lines)

def run(command, cwd, timeout=None):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)

class Workspace:
    """A scratch copy of the tree with its own build of one test program."""
    def __init__(self, index, target):
        self.tree = tempfile.mkdtemp(prefix=f"kivo-mutate-{index}-")
        self.target = target
        shutil.copytree(root, self.tree, dirs_exist_ok=True)
        self.build = os.path.join(self.tree, "build", "mutate")
        configure = run(["cmake", "-S", self.tree, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                         "-DKIVO_SANITIZE=ON", "-DKIVO_BENCH=OFF"], self.tree)
        if configure.returncode != 0:
            sys.exit(configure.stdout.decode(errors="replace"))

    def compile(self):
        # The tests load the native library at run time.
        return run(["cmake", "--build", self.build, "-j", "2", "--target", self.target, "kivo-ndk"],
                   self.tree).returncode == 0

    def tests(self):
        program = os.path.join(self.build, "tests", self.target)
        listing = run([program, "--gtest_list_tests"], self.tree).stdout.decode().split("\n")
        names, suite = [], ""
        for line in listing:
            if not line.strip() or line.startswith("Running"):
                continue
            if not line.startswith(" "):
                suite = line.split()[0]
            else:
                names.append(suite + line.split()[0])
        return program, names

    def passes(self, killers=()):
        """True when every test case passes, each in its own process; stops at the first failure.
        KILLERS (cases that caught earlier mutants) run first, one by one; a case that fails
        is added to them."""
        program, names = self.tests()
        if not names:
            return True
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        failed = threading.Event()

        def case_passes(name):
            if failed.is_set():
                return False
            try:
                result = subprocess.run([program, "--gtest_filter=" + name], cwd=self.tree, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TEST_TIMEOUT)
            except subprocess.TimeoutExpired:
                result = None
            if result is None or result.returncode != 0:
                failed.set()
                with killers_lock:
                    if isinstance(killers, list) and name not in killers:
                        killers.insert(0, name)
                return False
            return True

        with killers_lock:
            first = [name for name in killers if name in names]
        if not all(case_passes(name) for name in first):
            return False
        rest = [name for name in names if name not in first]
        with concurrent.futures.ThreadPoolExecutor(CASES_AT_ONCE) as pool:
            return all(list(pool.map(case_passes, rest)))

killers_lock = threading.Lock()

def mutate_folder(folder):
    target = folder.strip("/").split("/")[0] + "_tests"
    if os.path.isfile(os.path.join(root, folder)):
        sources = [os.path.normpath(folder)]
    else:
        sources = sorted(os.path.relpath(os.path.join(path, name), root)
                         for path, _, names in os.walk(os.path.join(root, folder)) for name in names
                         if name.endswith((".cpp", ".h")))
    mutants = [(source, m) for source in sources for m in mutants_of(os.path.join(root, source))]
    chosen = mutants[::args.every]
    report_path = os.path.join(args.out, folder.strip("/").replace("/", "_").replace(".", "_") + ".tsv")
    # One entry per line of the last report: a line may hold two mutants of the same description.
    earlier = []
    if args.survivors:
        for line in open(report_path):
            outcome, where, change = line.rstrip("\n").split("\t")
            earlier.append((where, change, outcome))
        survived = {(where, change) for where, change, outcome in earlier if outcome == "survived"}
        chosen = [(s, m) for s, m in chosen if (f"{s}:{m[0] + 1}", m[4]) in survived]
    print(f"{folder}: {len(mutants)} mutants, trying {len(chosen)}", flush=True)
    if args.list:
        for source, mutant in chosen:
            print(f"{source}:{mutant[0] + 1}\t{mutant[4]}")
        return
    lock = threading.Lock()

    def ready_workspace(index):
        space = Workspace(index, target)
        if not space.compile() or not space.passes():
            sys.exit(f"{folder}: the unmutated tests do not pass")
        return space

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        free = list(pool.map(ready_workspace, range(args.workers)))
    counts = {"killed": 0, "survived": 0, "invalid": 0}
    killers = {source: [] for source in sources}
    retried = {(f"{s}:{m[0] + 1}", m[4]) for s, m in chosen}
    report = open(report_path + ".new", "w")
    for where, change, outcome in earlier:
        if (where, change) not in retried:
            counts[outcome] += 1
            report.write(f"{outcome}\t{where}\t{change}\n")

    def attempt(item):
        source, mutant = item
        with lock:
            space = free.pop()
        target_file = os.path.join(space.tree, source)
        original = open(target_file).read()
        try:
            open(target_file, "w").write(mutated_text(original, mutant))
            outcome = "invalid" if not space.compile() else ("survived" if space.passes(killers[source]) else "killed")
        finally:
            open(target_file, "w").write(original)
            with lock:
                free.append(space)
        return outcome, f"{source}:{mutant[0] + 1}", mutant[4]

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        for outcome, where, change in pool.map(attempt, chosen):
            counts[outcome] += 1
            report.write(f"{outcome}\t{where}\t{change}\n")
            report.flush()
    report.close()
    os.replace(report_path + ".new", report_path)
    for space in free:
        shutil.rmtree(space.tree, ignore_errors=True)
    judged = counts["killed"] + counts["survived"]
    score = 100.0 * counts["killed"] / judged if judged else 0.0
    print(f"{folder}: killed {counts['killed']}, survived {counts['survived']}, "
          f"did not compile {counts['invalid']}: score {score:.1f}%", flush=True)

try:
    for folder in args.folders:
        mutate_folder(folder)
finally:
    shutil.rmtree(root, ignore_errors=True)
PYTHON
