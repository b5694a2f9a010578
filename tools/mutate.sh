#!/usr/bin/env bash
# Mutation testing of one folder at a time: applies one small change to the
# folder's sources (flip < and <=, > and >=, && and ||, a constant by one, drop
# a call), rebuilds the test programs that cover the folder, runs them, and
# lists the changes no test noticed. Works in scratch copies of the last
# commit (or --commit REV), never in the checkout, so edits made meanwhile
# change nothing.
#
#   tools/mutate.sh [-j WORKERS] [--every K] [--plain] [--survivors] [--resume] [--commit REV] [--out DIR] [--list] FOLDER|FILE...
#
# -j runs up to one mutant per core the tool may use (taskset) at once, each
# in a workspace of its own (one more, built alongside and removed before the
# first mutant, records which cases run each line);
# --every K tries every K-th mutant only (a sample for long folders);
# --plain builds without the sanitizers (faster; a mutant only a sanitizer
# would catch then survives, and the score line says which build it was);
# --survivors tries again only what survived the last run (all of an argument
# that has no report yet, and of a file changed since the report's commit);
# --resume goes on with a stopped run from its FOLDER.tsv.new: the mutants it
# lists are kept, the rest tried; it refuses a run of another commit or build
# (FOLDER.tsv.new.commit records both) or whose list differs. Results go to
# DIR (default build/mutate): FOLDER.tsv with one line per mutant (outcome,
# file:line, change) and FOLDER.tsv.commit, the score per file and for the
# whole on stdout. Where ccache is installed the workspaces share one cache
# (build/mutate-cache): a header written back after its mutant, and all but
# the first workspace, then build from it.
# A mutant is tried only against the cases that run its line; one that no case
# runs survives unbuilt, reported as unreached. A line gcov sees no code on (a
# default, a constant) is tried against the cases that ran code of its class
# (not for a static member), else those that ran any line of its file, of the
# .cpp of the same stem or of a file of the folder that includes it, else
# every case. The cases that caught a mutant of a file run first for the
# next mutants of that file, so a caught mutant usually costs one case.
# Arguments covered by the same test programs are tried in the order given,
# sharing one coverage run and one set of workspaces; each has its report. A
# FILE argument's coverage is recorded for its whole folder, so its header
# defaults find their class's cases. SIGTERM or SIGINT stops a run at once:
# the builds and cases under way are ended and every scratch copy removed.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PYTHON'
import argparse, atexit, concurrent.futures, json, os, re, shutil, signal, subprocess, sys, tempfile, threading, time

ap = argparse.ArgumentParser(prog="tools/mutate.sh")
ap.add_argument("-j", dest="workers", type=int, default=2)
ap.add_argument("--every", type=int, default=1)
ap.add_argument("--out", default="build/mutate")
ap.add_argument("--commit", default="HEAD", help="the commit to mutate")
ap.add_argument("--plain", action="store_true", help="build without the sanitizers")
ap.add_argument("--list", action="store_true", help="only list the mutants")
ap.add_argument("--survivors", action="store_true", help="try again only the survivors of the last run")
ap.add_argument("--resume", action="store_true", help="go on with a stopped run of the same commit")
ap.add_argument("folders", nargs="+")
args = ap.parse_args()
MOST_WORKERS = len(os.sched_getaffinity(0))  # one workspace builds on two cores, its cases on three
if not 1 <= args.workers <= MOST_WORKERS:
    sys.exit(f"tools/mutate.sh: -j takes 1 to {MOST_WORKERS}")
os.makedirs(args.out, exist_ok=True)
# The commit, unpacked once: the mutants and every workspace come from it.
root = tempfile.mkdtemp(prefix="kivo-mutate-commit-")
scratch = [root]  # removed at the exit, also a stopped one's, once no child writes there
atexit.register(lambda: [shutil.rmtree(folder, ignore_errors=True) for folder in scratch])

# Every child runs in a process group of its own, so a stop can end a build's
# cmake, ninja and compilers, not only the tool; ninja takes a SIGTERM to end
# its compilers too, SIGKILL follows for whatever still runs.
children, children_lock, stopping = set(), threading.RLock(), threading.Event()
GRACE = 10  # seconds between the SIGTERM and the SIGKILL of a stop

class Stopped(Exception):
    pass

def signal_groups(signum):
    with children_lock:
        for child in children:
            try:
                os.killpg(child.pid, signum)
            except ProcessLookupError:
                pass

def stop(signum, _frame):
    stopping.set()
    signal_groups(signal.SIGTERM)
    last_word = threading.Timer(GRACE, signal_groups, [signal.SIGKILL])
    last_word.daemon = True
    last_word.start()
    sys.exit(128 + signum)

signal.signal(signal.SIGTERM, stop)
signal.signal(signal.SIGINT, stop)

TEST_TIMEOUT = 120  # seconds per test case; a mutant that hangs counts as caught
CASES_AT_ONCE = 3
BUILD = "without the sanitizers" if args.plain else "with the sanitizers"
# The test programs that exercise a source folder (the longest matching
# prefix wins); any other folder is covered by its own program.
COVERING_TESTS = {
    "platform": ["platform_tests", "console_tests", "content_tests", "examples_tests"],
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
# One compiler cache for every workspace and run; the workspace's own path is
# taken out of what it hashes. The coverage build stays out of it (its notes
# name the workspace).
CCACHE = shutil.which("ccache")
CACHE = os.path.abspath(os.path.join("build", "mutate-cache"))

def run(command, cwd, timeout=None, env=ENV, output=True):
    """COMMAND's exit and output (None without OUTPUT), in a process group of its own that a
    stop or a TIMEOUT (which raises subprocess.TimeoutExpired) ends whole."""
    with children_lock:
        if stopping.is_set():
            raise Stopped()
        child = subprocess.Popen(command, cwd=cwd, env=env, start_new_session=True,
                                 stdout=subprocess.PIPE if output else subprocess.DEVNULL,
                                 stderr=subprocess.STDOUT if output else subprocess.DEVNULL)
        children.add(child)
    try:
        out, _ = child.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.communicate()
        raise
    finally:
        with children_lock:
            children.discard(child)
    return subprocess.CompletedProcess(command, child.returncode, out)

resolved = run(["git", "rev-parse", "--verify", "--quiet", args.commit + "^{commit}"], ".")
if resolved.returncode != 0:
    sys.exit(f"tools/mutate.sh: {args.commit} is not a commit")
COMMIT = resolved.stdout.decode().strip()
# What a stopped run must share with the one that resumes it.
RUN = f"{COMMIT}\tbuilt {BUILD}, every {args.every}\n"
if run(["sh", "-c", f"git archive {args.commit} | tar -x -C {root}"], ".").returncode != 0:
    sys.exit(f"tools/mutate.sh: {args.commit} could not be unpacked")

class Workspace:
    """A scratch copy of the tree with its own build of the covering test programs;
    COVERAGE builds it to record the lines each case runs instead."""
    def __init__(self, name, targets, coverage=False):
        self.tree = tempfile.mkdtemp(prefix=f"kivo-mutate-{name}-")
        scratch.append(self.tree)
        self.targets = targets
        shutil.copytree(root, self.tree, dirs_exist_ok=True)
        self.build = os.path.join(self.tree, "build", "mutate")
        plain = args.plain or coverage
        # Without the sanitizers no debug information either: nothing reads it, and it
        # costs most of each mutant's compile and link.
        options = ["-DCMAKE_BUILD_TYPE=" + ("" if plain else "Debug"),
                   "-DKIVO_SANITIZE=" + ("OFF" if plain else "ON"), "-DKIVO_BENCH=OFF",
                   # ctest never runs here: no listing of the cases after each relink.
                   "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST"]
        linker = "--coverage" if coverage else ""
        if shutil.which("ld.lld"):
            # Every mutant relinks the test programs; lld does that several times faster.
            linker += " -fuse-ld=lld"
        options += [f"-DCMAKE_EXE_LINKER_FLAGS={linker}", f"-DCMAKE_SHARED_LINKER_FLAGS={linker}"]
        if coverage:
            options += ["-DCMAKE_CXX_FLAGS=--coverage", "-DCMAKE_C_FLAGS=--coverage"]
        self.env = ENV
        if CCACHE and not coverage:
            options += [f"-DCMAKE_CXX_COMPILER_LAUNCHER={CCACHE}", f"-DCMAKE_C_COMPILER_LAUNCHER={CCACHE}"]
            self.env = dict(ENV, CCACHE_DIR=CACHE, CCACHE_BASEDIR=self.tree)
        configure = run(["cmake", "-S", self.tree, "-B", self.build, "-G", "Ninja"] + options, self.tree)
        if configure.returncode != 0:
            sys.exit(configure.stdout.decode(errors="replace"))

    def compile(self, targets=None):
        # The tests load the native library at run time.
        return run(["cmake", "--build", self.build, "-j", "2", "--target", *(targets or self.targets), "kivo-ndk"],
                   self.tree, env=self.env).returncode == 0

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

    def case_passes(self, target, name, env=ENV):
        try:
            return run([self.program(target), "--gtest_filter=" + name], self.tree, TEST_TIMEOUT, env,
                       output=False).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    def lines_run(self, target, name, folders):
        """The (source, line) of FOLDERS that case NAME runs, and every line gcov knows there
        (run or not); None if the case fails."""
        prefix = tempfile.mkdtemp(prefix="kivo-mutate-gcda-")
        try:
            env = dict(ENV, GCOV_PREFIX=prefix, GCOV_PREFIX_STRIP="0")
            if not self.case_passes(target, name, env):
                return None
            run_lines, known, classes, wrote = set(), set(), set(), False
            for directory, _, names in os.walk(prefix):
                data = [n for n in names if n.endswith(".gcda")]
                if not data:
                    continue
                wrote = True
                objects = directory[len(prefix):]
                for n in data:
                    shutil.copy(os.path.join(objects, n[:-5] + ".gcno"), directory)
                output = run(["gcov", "--json-format", "--stdout", "-o", directory] + data, directory).stdout
                text, decoder, at = output.decode(errors="replace"), json.JSONDecoder(), 0
                while (at := text.find("{", at)) >= 0:
                    report, at = decoder.raw_decode(text, at)
                    for entry in report.get("files", []):
                        source = os.path.relpath(os.path.join(self.build, entry["file"]), self.tree)
                        if not any((source + "/").startswith(f.rstrip("/") + "/") or source == f for f in folders):
                            continue
                        for line in entry["lines"]:
                            known.add((source, line["line_number"]))
                            if line["count"] > 0:
                                run_lines.add((source, line["line_number"]))
                        for function in entry.get("functions", []):
                            if function["execution_count"] > 0:
                                classes |= classes_of(function.get("demangled_name", ""))
            # A case that ends without writing its counts (an exit that skips the
            # library's own) could run anything.
            return (run_lines, known, classes) if wrote else ("anything", set(), set())
        finally:
            shutil.rmtree(prefix, ignore_errors=True)

    def passes(self, killers, chosen):
        """True when every case in CHOSEN ({target: [case]}) passes, each in its own process;
        stops at the first failure. KILLERS (cases that caught earlier mutants of the file)
        run first, one by one; a case that fails is added to them."""
        def caught(target, name):
            with killers_lock:
                if (target, name) not in killers:
                    killers.insert(0, (target, name))
            return False

        with killers_lock:
            first = [(t, n) for t, n in killers if n in chosen.get(t, ())]
        for target, name in first:
            if not self.case_passes(target, name):
                return caught(target, name)
        rest = [(t, n) for t, names in chosen.items() for n in names if (t, n) not in first]
        failed = threading.Event()

        def alone(item):
            if failed.is_set() or self.case_passes(*item):
                return True
            failed.set()
            return caught(*item)
        with concurrent.futures.ThreadPoolExecutor(CASES_AT_ONCE) as pool:
            return all(list(pool.map(alone, rest)))

killers_lock = threading.Lock()

TEMPLATE_ARGUMENTS = re.compile(r"<[^<>]*>")

def classes_of(function):
    """The classes (and namespaces) a demangled function name lies in: Y and X for
    n::X::Y<int>::f(float)."""
    name = function.split("(")[0]
    while TEMPLATE_ARGUMENTS.search(name):
        name = TEMPLATE_ARGUMENTS.sub("", name)
    return set(name.split("::")[:-1])

SCOPE = re.compile(r"\b(enum|class|struct|union|namespace)\b(?:\s+(?:class|struct)\b)?(?:\s+(\w+))?|[{};]")

def class_at_each_line(path):
    """For each line (from 1) of PATH, the innermost class or struct whose body holds it,
    or None: a namespace's, an enum's or a function's body hides nothing."""
    stack, pending, result, in_block_comment = [], None, {}, False
    for number, line in enumerate(open(path).read().split("\n"), 1):
        result[number] = next((name for name in reversed(stack) if name), None)
        if in_block_comment or line.strip().startswith("/*"):
            in_block_comment = "*/" not in line
            continue
        for match in SCOPE.finditer(code_part(line)):
            token = match.group(0)
            if token == "{":
                stack.append(pending)
                pending = None
            elif token == "}":
                stack = stack[:-1]
            elif token == ";":
                pending = None
            else:
                pending = match.group(2) if match.group(1) in ("class", "struct", "union") else None
    return result

def includers(sources):
    """For each source, the sources that include it, directly or through others."""
    direct = {}
    for source in sources:
        for line in open(os.path.join(root, source)):
            if (match := re.match(r'\s*#\s*include\s+"([^"]+)"', line)):
                included = match.group(1)
                for other in sources:
                    if other == included or other.endswith("/" + included):
                        direct.setdefault(other, set()).add(source)
    closure = {}
    for source in sources:
        seen, todo = set(), [source]
        while todo:
            for parent in direct.get(todo.pop(), ()):
                if parent not in seen:
                    seen.add(parent)
                    todo.append(parent)
        closure[source] = seen
    return closure

def folder_of(argument):
    """ARGUMENT, or the folder holding it when it is a file."""
    return os.path.dirname(argument) if os.path.isfile(os.path.join(root, argument)) else argument

class Coverage:
    """Which cases run each line of the arguments' folders, from one run of every case in a
    coverage build. A file argument's whole folder is recorded: the cases for a header's
    default are found through its class's functions and its .cpp's lines."""
    def __init__(self, folders, targets):
        folder = " ".join(folders)
        recorded = sorted({folder_of(argument) for argument in folders})
        space = Workspace("coverage", targets, coverage=True)
        try:
            if not space.compile():
                sys.exit(f"{folder}: the coverage build failed")
            every = [(t, n) for t in targets for n in space.cases(t)]
            self.every = {t: [n for tt, n in every if tt == t] for t in targets}
            self.by_line, self.known, self.always = {}, set(), {}
            self.by_file, self.by_class = {}, {}
            with concurrent.futures.ThreadPoolExecutor(CASES_AT_ONCE) as pool:
                for (target, name), lines in zip(every, pool.map(lambda c: space.lines_run(*c, recorded), every)):
                    if lines is None:
                        sys.exit(f"{folder}: {target} {name} fails unmutated")
                    run_lines, known, classes = lines
                    if run_lines == "anything":
                        self.always.setdefault(target, []).append(name)
                        continue
                    self.known |= known
                    for where in run_lines:
                        self.by_line.setdefault(where, {}).setdefault(target, []).append(name)
                    for source in {source for source, _ in run_lines}:
                        self.by_file.setdefault(source, set()).add((target, name))
                    for cls in classes:
                        self.by_class.setdefault(cls, set()).add((target, name))
        finally:
            shutil.rmtree(space.tree, ignore_errors=True)
        # A file's includers are looked for in its whole folder.
        self.includers = includers(sorted({source for folder in recorded for source in sources_under(folder)}))
        self.classes = {}

    def cases_for(self, source, line):
        """The cases that can see a change of LINE. Those that run it; for a line without code
        of its own (a default, a constant, a declaration): inside a class, those that ran code
        of that class (a default member initialiser acts through the class's objects, whose
        own code runs), unless it is a static member; else those that ran any line of its file,
        of the .cpp of the same stem or of a file of the folder that includes it; every case
        when none of these ran."""
        if (source, line) in self.known:
            picked = {(t, n) for t, names in self.by_line.get((source, line), {}).items() for n in names}
            return self.with_always(picked)
        if source not in self.classes:
            self.classes[source] = class_at_each_line(os.path.join(root, source))
        cls = self.classes[source].get(line)
        text = open(os.path.join(root, source)).read().split("\n")[line - 1]
        if cls and cls in self.by_class and not re.search(r"\bstatic\b", code_part(text)):
            return self.with_always(self.by_class[cls])
        stem = os.path.splitext(source)[0]
        files = {source, stem + ".cpp"} | self.includers.get(source, set())
        picked = set().union(*(self.by_file.get(f, set()) for f in files))
        return self.with_always(picked) if picked else self.every

    def with_always(self, picked):
        """PICKED ({(target, case)}) and the cases without coverage, by target, in list order."""
        chosen = {}
        for target, names in self.every.items():
            chosen_here = [n for n in names if (target, n) in picked or n in self.always.get(target, ())]
            if chosen_here:
                chosen[target] = chosen_here
        return chosen

def sources_under(folder):
    return sorted(os.path.relpath(os.path.join(path, name), root)
                  for path, _, names in os.walk(os.path.join(root, folder)) for name in names
                  if name.endswith((".cpp", ".h")))

OUTCOMES = ("killed", "survived", "unreached", "invalid")

def scores(lines):
    """killed, survived, not reached, did not compile and score of outcomes; a mutant no
    case reaches counts as a survivor."""
    counts = dict.fromkeys(OUTCOMES, 0)
    for outcome in lines:
        counts[outcome] += 1
    judged = counts["killed"] + counts["survived"] + counts["unreached"]
    score = f"{100.0 * counts['killed'] / judged:.1f}%" if judged else "-"
    return counts["killed"], counts["survived"], counts["unreached"], counts["invalid"], score

def changed_since(report_path, folder):
    """The files of FOLDER that differ between the commit its report REPORT_PATH was made at
    (as its .commit records) and this run's; none when no commit is recorded."""
    record = report_path + ".commit"
    if not os.path.exists(record):
        return set()
    made_at = open(record).read().split("\t")[0]
    diff = run(["git", "diff", "--name-only", made_at, COMMIT, "--", folder], ".")
    if diff.returncode != 0:
        sys.exit(f"tools/mutate.sh: {report_path} was made at {made_at}, which git does not know")
    return set(diff.stdout.decode().split())


def mutants_chosen(folder):
    """The sources of FOLDER (or the one file), its mutants still to try in this run, the path
    of its report and the lines the report starts with: those of the last report not tried
    again (for --survivors), then for --resume those the stopped run tried."""
    sources = [os.path.normpath(folder)] if os.path.isfile(os.path.join(root, folder)) else sources_under(folder)
    mutants = [(source, m) for source in sources for m in mutants_of(os.path.join(root, source))]
    chosen = mutants[::args.every]
    report_path = os.path.join(args.out, folder.strip("/").replace("/", "_").replace(".", "_") + ".tsv")
    # One entry per line of the last report: a line may hold two mutants of the same description.
    earlier = []
    # An argument without a report yet has nothing known to have been caught: all of it is tried,
    # and so is a file changed since the report's commit (its old lines are dropped).
    if args.survivors and os.path.exists(report_path):
        changed = changed_since(report_path, folder)
        for line in open(report_path):
            outcome, where, change = line.rstrip("\n").split("\t")
            if where.rsplit(":", 1)[0] not in changed:
                earlier.append((where, change, outcome))
        survived = {(where, change) for where, change, outcome in earlier if outcome in ("survived", "unreached")}
        chosen = [(s, m) for s, m in chosen if s in changed or (f"{s}:{m[0] + 1}", m[4]) in survived]
        if changed:
            print(f"{folder}: changed since its report, tried whole: {' '.join(sorted(changed))}", flush=True)
    print(f"{folder}: {len(mutants)} mutants, trying {len(chosen)} against {' '.join(covering_tests(folder))} "
          f"built {BUILD}", flush=True)
    retried = {(f"{s}:{m[0] + 1}", m[4]) for s, m in chosen}
    kept = [(outcome, where, change) for where, change, outcome in earlier if (where, change) not in retried]
    if args.resume:
        kept, chosen = resumed(folder, report_path, kept, chosen)
    return sources, chosen, report_path, kept


def mutate_folders(folders):
    """Tries the mutants of FOLDERS, all covered by the same test programs, one folder after
    the other in one coverage run and one set of workspaces."""
    targets = covering_tests(folders[0])
    plans = [(folder, *mutants_chosen(folder)) for folder in folders]
    if args.list:
        for _, _, chosen, _, _ in plans:
            for source, mutant in chosen:
                print(f"{source}:{mutant[0] + 1}\t{mutant[4]}")
        return

    first_built = threading.Event()

    def ready(index):
        # The coverage first: its run of every case takes longest.
        if index == 0:
            return Coverage(folders, targets)
        space = Workspace(index - 1, targets)
        if index > 1 and CCACHE:
            # The other workspaces build from the first one's cache.
            first_built.wait()
        try:
            if not space.compile():
                sys.exit(f"{' '.join(folders)}: the unmutated tests do not build")
        finally:
            first_built.set()
        return space

    # No more than WORKERS builds at once, the coverage build among them.
    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        coverage, *free = list(pool.map(ready, range(args.workers + 1)))
    for target, names in coverage.always.items():
        print(f"{target}: no coverage from {' '.join(names)}: run for every mutant", flush=True)
    for plan in plans:
        mutate_folder(*plan, coverage, free)
    for space in free:
        shutil.rmtree(space.tree, ignore_errors=True)
        scratch.remove(space.tree)


def resumed(folder, report_path, kept, chosen):
    """The lines of the stopped run in REPORT_PATH.new, whose first lines are KEPT (those a
    --survivors run carries over), and the mutants of CHOSEN it has still to try; a line the
    stop cut short is dropped. Exits when that run was of another commit or build, or did not
    try the mutants this run would have, in its order."""
    partial = report_path + ".new"
    if not os.path.exists(partial):
        sys.exit(f"tools/mutate.sh: no stopped run of {folder} in {args.out} to resume")
    recorded = open(partial + ".commit").read() if os.path.exists(partial + ".commit") else "nothing"
    if recorded != RUN:
        sys.exit(f"tools/mutate.sh: the stopped run of {folder} is of {' '.join(recorded.split(chr(9))).strip()}, "
                 f"not {' '.join(RUN.split(chr(9))).strip()}")
    text = open(partial).read()
    complete = text[:text.rfind("\n") + 1]
    lines = [tuple(line.split("\t")) for line in complete.split("\n")[:-1]]
    expected = kept + [(None, f"{s}:{m[0] + 1}", m[4]) for s, m in chosen]
    tried = len(lines) - len(kept)
    if tried < 0 or tried > len(chosen) or any(
            len(line) != 3 or line[0] not in OUTCOMES or (want[0] or line[0], *want[1:]) != line
            for line, want in zip(lines, expected)):
        sys.exit(f"tools/mutate.sh: {partial} is not a run of the mutants this one would try")
    open(partial, "w").write(complete)
    print(f"{folder}: resuming after {tried} tried, {len(chosen) - tried} to go", flush=True)
    return lines, chosen[tried:]


def mutate_folder(folder, sources, chosen, report_path, kept, coverage, free):
    lock = threading.Lock()
    results = []
    killers = {source: [] for source in sources}
    if args.resume:
        results.extend((outcome, where) for outcome, where, _ in kept)
        report = open(report_path + ".new", "a")
    else:
        open(report_path + ".new.commit", "w").write(RUN)
        report = open(report_path + ".new", "w")
        for outcome, where, change in kept:
            results.append((outcome, where))
            report.write(f"{outcome}\t{where}\t{change}\n")

    def attempt(item):
        source, mutant = item
        chosen = coverage.cases_for(source, mutant[0] + 1)
        if not chosen:
            # No case runs the line: nothing to build or run.
            return "unreached", f"{source}:{mutant[0] + 1}", mutant[4], ""
        with lock:
            space = free.pop()
        target_file = os.path.join(space.tree, source)
        original = open(target_file).read()
        try:
            open(target_file, "w").write(mutated_text(original, mutant))
            began = time.monotonic()
            built = space.compile(list(chosen))
            cost = f"built in {time.monotonic() - began:.0f} s"
            if not built:
                outcome = "invalid"
            else:
                began = time.monotonic()
                outcome = "survived" if space.passes(killers[source], chosen) else "killed"
                cost += f", cases in {time.monotonic() - began:.0f} s"
        finally:
            open(target_file, "w").write(original)
            with lock:
                free.append(space)
        return outcome, f"{source}:{mutant[0] + 1}", mutant[4], cost

    pool = concurrent.futures.ThreadPoolExecutor(args.workers)
    try:
        for outcome, where, change, cost in pool.map(attempt, chosen):
            results.append((outcome, where))
            report.write(f"{outcome}\t{where}\t{change}\n")
            report.flush()
            # What each mutant cost, for a run watched as it goes.
            print(f"{outcome:<9} {where}  {change}  {cost}", flush=True)
    finally:
        # Stopped: the mutants being tried end with their builds and cases, unreported;
        # what was tried before stays in the .new report.
        pool.shutdown(cancel_futures=True)
    report.close()
    os.replace(report_path + ".new", report_path)
    os.replace(report_path + ".new.commit", report_path + ".commit")
    files = sorted({where.rsplit(":", 1)[0] for _, where in results})
    print(f"{'file':<48} killed survived unreached invalid  score")
    for name in files:
        print("{:<48} {:>6} {:>8} {:>9} {:>7} {:>6}".format(
            name, *scores(o for o, where in results if where.rsplit(":", 1)[0] == name)))
    killed, survived, unreached, invalid, score = scores(o for o, _ in results)
    print(f"{folder}: killed {killed}, survived {survived}, unreached {unreached}, "
          f"did not compile {invalid}: score {score} (built {BUILD})", flush=True)

# Arguments covered by the same programs share the coverage run and the workspaces.
groups = {}
for folder in args.folders:
    groups.setdefault(tuple(covering_tests(folder)), []).append(folder)
for folders in groups.values():
    mutate_folders(folders)
PYTHON
