#!/usr/bin/env python3
"""Speed against honest baselines, as whole processes taken in turn.

Builds what it needs, writes the data (a web of 10,000 management files of 100 entries, two
100,000-entry files and a 10,000-row table for the rebuild, 10,000 files to register into 100,000
entries; --quick for a tenth of each), then for each aim runs the operation A and its baseline B
one after the other, A B A B, after a warm-up pair, so that both meet the same load. Each line
gives the ratio of A's least and median times to B's, by the clock and in CPU time (user and
system, of the process and its children, from wait4), the aim and whether it is met; and the
load average before and after.

Two measures are used, named on each line:
  process    the whole process, start to exit;
  operation  the driver's own times of the one operation it does, without what a page holds
             before the click (the window's start, the source lists, the entry list).
Baselines that write output (grep, kanameda-cli) write it to a file: with its output going to
/dev/null, GNU grep stops reading a file at its first match.

  bench/compare.py [--quick] [--pairs N] [--build-dir DIR] [--data DIR] [--keep]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FULL = dict(files=10000, entries=100, sources=100000, rows=10000, bulk_files=10000, bulk_entries=100000)
QUICK = dict(files=1000, entries=100, sources=10000, rows=1000, bulk_files=1000, bulk_entries=10000)

# The words searched for: 会議 occurs in some entries of every file of the web, 録録 in none.
HIT = "会議"
NO_MATCH = "録録"

KANAMEDA_ENV = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")
GREP_ENV = dict(os.environ, LC_ALL="C")


class Run:
    """One command: what it runs, the file its output is written to, what is put back before it."""

    def __init__(self, argv, env, out, measure="process", prepare=None, statuses=(0,)):
        self.argv = argv
        self.env = env
        self.out = out
        self.measure = measure
        self.prepare = prepare
        self.statuses = statuses
        self.wall = []
        self.cpu = []

    def once(self, keep=True):
        """Runs the command and keeps its times; its output."""
        if self.prepare:
            self.prepare()
        # Both go to files, opened before the clock starts: no pipe the command could wait on.
        with open(self.out, "wb") as sink, tempfile.TemporaryFile() as errors:
            start = time.perf_counter()
            child = subprocess.Popen(self.argv, env=self.env, stdout=sink, stderr=errors)
            _, status, usage = os.wait4(child.pid, 0)
            wall = (time.perf_counter() - start) * 1e3
            child.returncode = os.waitstatus_to_exitcode(status)
            if child.returncode not in self.statuses:
                errors.seek(0)
                sys.exit(f"{' '.join(map(str, self.argv))} failed ({child.returncode}): "
                         f"{errors.read().decode(errors='replace')}")
        cpu = (usage.ru_utime + usage.ru_stime) * 1e3
        output = b""
        if self.measure == "operation" or not keep:
            with open(self.out, "rb") as written:
                output = written.read() if os.path.getsize(self.out) < 1 << 20 else b""
        if self.measure == "operation":
            line = [l for l in output.decode().splitlines() if l.startswith("operation ")][-1]
            wall, cpu = (float(x) for x in line.split()[1:3])
        if keep:
            self.wall.append(wall)
            self.cpu.append(cpu)
        return output


def in_turn(a, b, pairs):
    a.once(keep=False)
    b.once(keep=False)
    for _ in range(pairs):
        a.once()
        b.once()


def ratios(a, b, times):
    return min(getattr(a, times)) / min(getattr(b, times)), statistics.median(
        getattr(a, times)
    ) / statistics.median(getattr(b, times))


def report(name, a, b, aim, judged_by, pairs):
    wall = ratios(a, b, "wall")
    cpu = ratios(a, b, "cpu")
    judged = wall if judged_by == "wall" else cpu
    met = "met" if judged[0] <= aim and judged[1] <= aim else "NOT met"
    measure = a.measure if a.measure == b.measure else f"{a.measure}/{b.measure}"
    print(
        f"{padded(name)}wall {wall[0]:5.2f} / {wall[1]:5.2f}   cpu {cpu[0]:5.2f} / {cpu[1]:5.2f}   "
        f"aim <= {aim}x {judged_by:<4} {met:<8} "
        f"[{measure}; medians {statistics.median(a.wall):.0f} / {statistics.median(b.wall):.0f} ms; {pairs} pairs]",
        flush=True,
    )


def padded(text, width=48):
    """text and the spaces that fill it to width columns, wide characters counting two."""
    columns = sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)
    return text + " " * max(1, width - columns)


def load():
    return "%.2f %.2f %.2f" % os.getloadavg()


def put_back(original, path):
    """Puts a management file back as it was, dated a minute ago: a page reads its files a while
    before a change, and the system then vouches for them without comparing their bytes."""

    def restore():
        shutil.copyfile(original, path)
        past = time.time() - 60
        os.utime(path, (past, past))

    return restore


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true", help="a tenth of the sizes, for a quick run")
    parser.add_argument("--pairs", type=int, default=5, help="pairs after the warm-up (5 to 7)")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build"))
    parser.add_argument("--data", help="folder for the generated data (default: a temporary folder)")
    parser.add_argument("--keep", action="store_true", help="keep the generated data")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="jobs for building")
    args = parser.parse_args()
    sizes = QUICK if args.quick else FULL
    build = os.path.abspath(args.build_dir)

    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        settings = cache.read()
    if "KANAMEDA_BUILD_BENCH:BOOL=OFF" in settings:
        sys.exit(f"{build} is configured without the benchmarks (-DKANAMEDA_BUILD_BENCH=OFF)")
    gui = "KANAMEDA_BUILD_GUI:BOOL=OFF" not in settings
    if not gui:
        print("built without widgets: the window's rounds are left out", flush=True)
    targets = ["compare_core", "make_tree_web", "kanameda-cli"] + (["compare_gui"] if gui else [])
    print(f"building {' '.join(targets)}", flush=True)
    subprocess.run(
        ["cmake", "--build", build, "-j", str(args.jobs), "--target", *targets],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    core = os.path.join(build, "bench", "compare_core")
    gui_driver = os.path.join(build, "bench", "compare_gui")
    cli = os.path.join(build, "kanameda-cli")

    data = os.path.abspath(args.data) if args.data else tempfile.mkdtemp(prefix="kanameda-compare-")
    try:
        os.makedirs(data, exist_ok=True)
        web = os.path.join(data, "web")
        rebuild = os.path.join(data, "rebuild")
        bulk = os.path.join(data, "bulk")
        out = os.path.join(data, "out")
        for folder in (web, rebuild, bulk):
            shutil.rmtree(folder, ignore_errors=True)
        print(
            f"writing the data: a web of {sizes['files']} files of {sizes['entries']} entries; "
            f"2 x {sizes['sources']} entries and {sizes['rows']} rows; "
            f"{sizes['bulk_files']} files into {sizes['bulk_entries']} entries",
            flush=True,
        )
        made = subprocess.run(
            [os.path.join(build, "bench", "make_tree_web"), "--on-system-drive", web,
             str(sizes["files"]), str(sizes["entries"])],
            check=True, capture_output=True, env=KANAMEDA_ENV,
        )
        root = made.stdout.decode().splitlines()[0]
        subprocess.run([core, "rebuild-setup", rebuild, str(sizes["sources"]), str(sizes["rows"])],
                       check=True, env=KANAMEDA_ENV)
        subprocess.run([core, "bulk-setup", bulk, str(sizes["bulk_files"]), str(sizes["bulk_entries"])],
                       check=True, env=KANAMEDA_ENV)
        catalogue = os.path.join(web, "c")

        def command(argv, env, **options):
            return Run(argv, env, out, **options)

        def grep_count():
            return command(["grep", "-rc", "<A HREF=", catalogue], GREP_ENV)

        def tree_build():
            return command([core, "tree", root], KANAMEDA_ENV)

        def plain_rewrite(folder, form):
            return command([core, "plain-rewrite", os.path.join(folder, "result"), form], KANAMEDA_ENV,
                       measure="operation")

        restore_one = put_back(os.path.join(rebuild, "one.orig"), os.path.join(rebuild, "one", "f_index.htm"))
        restore_index = put_back(os.path.join(bulk, "index.orig"), os.path.join(bulk, "index", "f_index.htm"))
        restore_one()
        restore_index()

        aims = [
            ("tree build (core) / grep -rc", tree_build(), grep_count(), 1.5, "cpu"),
        ]
        if gui:
            aims.append(("window: tree click to shown, idle / grep -rc",
                         command([gui_driver, "tree", root], KANAMEDA_ENV, measure="operation"), grep_count(), 1.5,
                         "wall"))
        aims += [
            ("Search page first reading / tree build", command([core, "search-read", root], KANAMEDA_ENV),
             tree_build(), 1.5, "wall"),
        ]
        for label, word in (("hit", HIT), ("no match", NO_MATCH)):
            aims.append((
                f"cli find ({label}) / grep -rF, code page 932",
                command([cli, "find", root, word], KANAMEDA_ENV, statuses=(0, 1)),
                command(["grep", "-rF", word.encode("cp932"), catalogue], GREP_ENV, statuses=(0, 1)),
                3, "wall"))
        aims += [
            ("cli check / tree build", command([cli, "check", root], KANAMEDA_ENV, statuses=(0, 1)),
             tree_build(), 2, "wall"),
            (f"rebuild {sizes['rows']} rows from 2x{sizes['sources']} / plain rewrite",
             command([core, "rebuild", rebuild], KANAMEDA_ENV, measure="operation", prepare=restore_one),
             plain_rewrite(rebuild, "two"), 2, "wall"),
        ]
        if gui:
            aims.append(("Reordering page round / plain rewrite",
                         command([gui_driver, "reorder", rebuild], KANAMEDA_ENV, measure="operation",
                             prepare=restore_one),
                         plain_rewrite(rebuild, "two"), 3, "wall"))
        aims.append((f"bulk {sizes['bulk_files']} files into {sizes['bulk_entries']} / plain rewrite",
                     command([core, "bulk", bulk], KANAMEDA_ENV, measure="operation", prepare=restore_index),
                     plain_rewrite(bulk, "five"), 2, "wall"))

        print(f"load average before: {load()}", flush=True)
        print(f"{padded('A / B')}ratio of least / median times", flush=True)
        for name, a, b, aim, judged_by in aims:
            in_turn(a, b, args.pairs)
            report(name, a, b, aim, judged_by, args.pairs)

        # Searches after the first reading, in one process, as the page runs them: the least and
        # the median of 7 runs of each query after a warm-up.
        searched = command([core, "search-latency", root], KANAMEDA_ENV).once(keep=False).decode().splitlines()
        medians = []
        for line in searched:
            if line.startswith("query "):
                _, query, least, median, runs = line.split()
                medians.append(float(median))
                print(padded(f"Search page search '{query.replace('_', ' ')}'") +
                      f"least {float(least):6.1f} / median {float(median):6.1f} ms of {runs}   aim < 30 ms median   "
                      f"{'met' if float(median) < 30 else 'NOT met'}", flush=True)
        if medians:
            print(f"{padded('Search page searches, every query shape')}worst median {max(medians):.1f} ms   "
                  f"{'met' if max(medians) < 30 else 'NOT met'}")
        print(f"load average after: {load()}")
    finally:
        if not args.keep:
            if args.data:
                for made in ("web", "rebuild", "bulk"):
                    shutil.rmtree(os.path.join(data, made), ignore_errors=True)
                if os.path.exists(os.path.join(data, "out")):
                    os.remove(os.path.join(data, "out"))
            else:
                shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
