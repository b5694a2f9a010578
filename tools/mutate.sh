#!/usr/bin/env bash
# Mutation testing of one folder at a time: applies one small change to the
# folder's sources (flip < and <=, > and >=, && and ||, a constant by one, drop
# a call), rebuilds the test programs that cover the folder, runs them, and
# lists the changes no test noticed. Works in scratch copies of the last
# commit, never in the checkout, so edits made meanwhile change nothing.
#
#   tools/mutate.sh [-j WORKERS] [--every K] [--plain] [--survivors] [--out DIR] [--list] FOLDER|FILE...
#
# -j runs up to 4 mutants at once, each in a workspace of its own;
# --every K tries every K-th mutant only (a sample for long folders);
# --plain builds without the sanitizers (faster; a mutant only a sanitizer
# would catch then survives, and the score line says which build it was);
# --survivors tries again only what survived the last run. Results go to DIR
# (default build/mutate): FOLDER.tsv with one line per mutant (outcome,
# file:line, change), the score per file and for the whole on stdout.
# The cases that caught a mutant of a file run first for the next mutants of
# that file, so a caught mutant usually costs one case; the others run in one
# process, and a case failing there is run alone to confirm the kill.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PYTHON'
import argparse, concurrent.futures, os, re, shutil, subprocess, sys, tempfile, threading

ap = argparse.ArgumentParser(prog="tools/mutate.sh")
ap.add_argument("-j", dest="workers", type=int, default=2)
ap.add_argument("--every", type=int, default=1)
ap.add_argument("--out", default="build/mutate")
ap.add_argument("--plain", action="store_true", help="build without the sanitizers")
ap.add_argument("--list", action="store_true", help="only list the mutants")
ap.add_argument("--survivors", action="store_true", help="try again only the survivors of the last run")
ap.add_argument("folders", nargs="+")
args = ap.parse_args()
MOST_WORKERS = 4  # the machine is shared
if not 1 <= args.workers <= MOST_WORKERS:
    sys.exit(f"tools/mutate.sh: -j takes 1 to {MOST_WORKERS}")
os.makedirs(args.out, exist_ok=True)
# The last commit, unpacked once: the mutants and every workspace come from it.
root = tempfile.mkdtemp(prefix="kivo-mutate-commit-")
subprocess.run(f"git archive HEAD | tar -x -C {root}", shell=True, check=True)

TEST_TIMEOUT = 120  # seconds per test case; a mutant that hangs counts as caught
CASES_AT_ONCE = 3
BUILD = "without the sanitizers" if args.plain else "with the sanitizers"
# The test programs that exercise a source folder (the longest matching
# prefix wins); any other folder is covered by its own program.
COVERING_TESTS = {
    "platform": ["platform_tests"],
    "game": ["game_tests"],
    "controllers": ["controllers_tests"],
}

def covering_tests(folder):
    parts = os.path.normpath(folder).split("/")
    for length in range(len(parts), 0, -1):
        if "/".join(parts[:length]) in COVERING_TESTS:
            return COVERING_TESTS["/".join(parts[:length])]
    return [parts[0] + "_tests"]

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

ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")

def run(command, cwd, timeout=None):
    return subprocess.run(command, cwd=cwd, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
RUNNING = re.compile(r"^\[ RUN      \] (\S+)", re.M)
# A finished case's line (the summary's lines carry no time); a parameter may follow the name.
FINISHED = re.compile(r"^\[ +(?:OK|FAILED) +\] ([^\s,]+)(?:, where .*)? \(\d+ ms\)$", re.M)
FAILED = re.compile(r"^\[  FAILED  \] ([^\s,]+)(?:, where .*)? \(\d+ ms\)$", re.M)

class Workspace:
    """A scratch copy of the tree with its own build of the covering test programs."""
    def __init__(self, index, targets):
        self.tree = tempfile.mkdtemp(prefix=f"kivo-mutate-{index}-")
        self.targets = targets
        shutil.copytree(root, self.tree, dirs_exist_ok=True)
        self.build = os.path.join(self.tree, "build", "mutate")
        options = ["-DCMAKE_BUILD_TYPE=Debug", "-DKIVO_SANITIZE=" + ("OFF" if args.plain else "ON"), "-DKIVO_BENCH=OFF"]
        if shutil.which("ld.lld"):
            # Every mutant relinks the test programs; lld does that several times faster.
            options += ["-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld", "-DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld"]
        configure = run(["cmake", "-S", self.tree, "-B", self.build, "-G", "Ninja"] + options, self.tree)
        if configure.returncode != 0:
            sys.exit(configure.stdout.decode(errors="replace"))
        # Cases that fail when run after others in one process (the console's
        # JVM boots once per process with the first case's settings): found
        # on the unmutated build, they always run in processes of their own.
        self.loners = {}

    def compile(self):
        # The tests load the native library at run time.
        return run(["cmake", "--build", self.build, "-j", "2", "--target", *self.targets, "kivo-ndk"],
                   self.tree).returncode == 0

    def program(self, target):
        return os.path.join(self.build, "tests", target)

    def cases(self, target):
        listing = run([self.program(target), "--gtest_list_tests"], self.tree).stdout.decode().split("\n")
        names, suite = [], ""
        for line in listing:
            if not line.strip() or line.startswith("Running"):
                continue
            if not line.startswith(" "):
                suite = line.split()[0]
            else:
                names.append(suite + line.split()[0])
        return names

    def case_passes(self, target, name):
        try:
            return subprocess.run([self.program(target), "--gtest_filter=" + name], cwd=self.tree, env=ENV,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=TEST_TIMEOUT).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    def together(self, target, names):
        """Runs NAMES in one process: the cases that failed, or the one that crashed or hung
        (empty when all pass)."""
        if not names:
            return []
        try:
            result = run([self.program(target), "--gtest_filter=" + ":".join(names)], self.tree,
                         timeout=TEST_TIMEOUT + 10 * len(names))
            output, code = result.stdout.decode(errors="replace"), result.returncode
        except subprocess.TimeoutExpired as hung:
            output, code = (hung.stdout or b"").decode(errors="replace"), None
        if code == 0:
            return []
        failed = FAILED.findall(output)
        if failed:
            return failed
        unfinished = set(RUNNING.findall(output)) - set(FINISHED.findall(output))
        return [next(iter(unfinished), names[0])]

    def find_loners(self, target):
        """Sorts out the cases that pass alone but not together; False if any case fails alone."""
        names, loners = self.cases(target), []
        while suspects := self.together(target, [n for n in names if n not in loners]):
            for suspect in suspects:
                if not self.case_passes(target, suspect):
                    return False
                loners.append(suspect)
        self.loners[target] = loners
        return True

    def passes(self, killers):
        """True when every case of every covering program passes; stops at the first failure.
        KILLERS (cases that caught earlier mutants of the file) run first, one by one; then
        the rest together, a failure there confirmed by the case alone, then the loners.
        A case that fails alone is added to the killers."""
        def caught(target, name):
            with killers_lock:
                if (target, name) not in killers:
                    killers.insert(0, (target, name))
            return False

        every = {target: self.cases(target) for target in self.targets}
        with killers_lock:
            first = [(t, n) for t, n in killers if t in every and n in every[t]]
        for target, name in first:
            if not self.case_passes(target, name):
                return caught(target, name)
        for target, names in every.items():
            rest = [n for n in names if (target, n) not in first]
            loners = [n for n in rest if n in self.loners[target]]
            together = [n for n in rest if n not in loners]
            suspects = self.together(target, together)
            if suspects:
                if not self.case_passes(target, suspects[0]):
                    return caught(target, suspects[0])
                # The mutant upsets a case only after others: judge each case alone.
                loners = rest
            failed = threading.Event()

            def alone(name):
                if failed.is_set() or self.case_passes(target, name):
                    return True
                failed.set()
                caught(target, name)
                return False
            with concurrent.futures.ThreadPoolExecutor(CASES_AT_ONCE) as pool:
                if not all(list(pool.map(alone, loners))):
                    return False
        return True

killers_lock = threading.Lock()

def scores(lines):
    """killed, survived, did not compile and score of (outcome, where) lines."""
    counts = {"killed": 0, "survived": 0, "invalid": 0}
    for outcome in lines:
        counts[outcome] += 1
    judged = counts["killed"] + counts["survived"]
    score = f"{100.0 * counts['killed'] / judged:.1f}%" if judged else "-"
    return counts["killed"], counts["survived"], counts["invalid"], score

def mutate_folder(folder):
    targets = covering_tests(folder)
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
    print(f"{folder}: {len(mutants)} mutants, trying {len(chosen)} against {' '.join(targets)} "
          f"built {BUILD}", flush=True)
    if args.list:
        for source, mutant in chosen:
            print(f"{source}:{mutant[0] + 1}\t{mutant[4]}")
        return
    lock = threading.Lock()

    def ready_workspace(index):
        space = Workspace(index, targets)
        if not space.compile() or not all(space.find_loners(target) for target in targets):
            sys.exit(f"{folder}: the unmutated tests do not pass")
        return space

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        free = list(pool.map(ready_workspace, range(args.workers)))
    for target in targets:
        print(f"{target}: run alone: {' '.join(free[0].loners[target]) or 'none'}", flush=True)
    results = []
    killers = {source: [] for source in sources}
    retried = {(f"{s}:{m[0] + 1}", m[4]) for s, m in chosen}
    report = open(report_path + ".new", "w")
    for where, change, outcome in earlier:
        if (where, change) not in retried:
            results.append((outcome, where))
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
            results.append((outcome, where))
            report.write(f"{outcome}\t{where}\t{change}\n")
            report.flush()
    report.close()
    os.replace(report_path + ".new", report_path)
    for space in free:
        shutil.rmtree(space.tree, ignore_errors=True)
    files = sorted({where.rsplit(":", 1)[0] for _, where in results})
    print(f"{'file':<48} killed survived invalid  score")
    for name in files:
        print("{:<48} {:>6} {:>8} {:>7} {:>6}".format(
            name, *scores(o for o, where in results if where.rsplit(":", 1)[0] == name)))
    killed, survived, invalid, score = scores(o for o, _ in results)
    print(f"{folder}: killed {killed}, survived {survived}, did not compile {invalid}: score {score} "
          f"(built {BUILD})", flush=True)

try:
    for folder in args.folders:
        mutate_folder(folder)
finally:
    shutil.rmtree(root, ignore_errors=True)
PYTHON
