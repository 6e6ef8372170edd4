#!/usr/bin/env python3
"""Times the benchmark circuits of zb_simulation_bench against ngspice.

Both sides run the same circuits (the bench program writes the ngspice decks)
at the same fixed step with first-order integration; the figure compared is
CPU time per accepted time step. The engine's is one step of the continuous
analysis' solve, of the transient engine's and of the oscilloscope's, as
the bench program times them. ngspice's is the CPU time (user + system) of its process: its own
"Transient analysis time" follows a wall clock, which on a loaded machine runs
up to several times the CPU time and would flatter the engine. A full run and
a quarter-length run of each deck are timed, and the difference over the
difference of their accepted time points is the figure, so that start-up,
parsing and the operating point cancel; each length keeps its fastest run. Beside the ratios stand the Newton
iterations per step of each side over the full run.

    bench/simulation/ngspice_ratio.py [path/to/zb_simulation_bench] [--repeat N]
                                      [--only REGEX]

Per circuit the two sides take N turns each (3 unless told) and each keeps its
fastest figures, so that other work on the machine disturbs the comparison less.
`--only` keeps the circuits whose name the expression finds.

Build the bench program in a release configuration first (see README.md).
"""
import json
import os
import re
import resource
import subprocess
import sys
import tempfile

TRAN = re.compile(r"^tran (\S+) (\S+) 0 (\S+)$", re.MULTILINE)


def quarter_deck(deck, steps):
    """Writes the deck with a quarter of its steps beside it; returns its path."""
    with open(deck, encoding="ascii") as f:
        text = f.read()
    match = TRAN.search(text)
    if not match:
        sys.exit(f"no tran line in {deck}")
    step = float(match.group(1))
    short = TRAN.sub(f"tran {match.group(1)} {step * (steps // 4):.12g} 0 {match.group(3)}", text)
    path = deck[:-len(".cir")] + ".quarter.cir"
    with open(path, "w", encoding="ascii") as f:
        f.write(short)
    return path


def ngspice_run(deck):
    """CPU seconds of one ngspice run, its accepted time points and its
    transient Newton iterations."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run(["ngspice", "-b", deck], capture_output=True, text=True,
                         cwd=os.path.dirname(deck))
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    text = run.stdout + run.stderr
    points = re.search(r"Accepted timepoints\s*=\s*([0-9]+)", text)
    iterations = re.search(r"Transient iterations\s*=\s*([0-9]+)", text)
    if not points or not iterations:
        sys.exit(f"ngspice gave no figures for {deck}:\n{text[-2000:]}")
    return cpu, int(points.group(1)), int(iterations.group(1))


def engine_per_step(bench, name):
    """Seconds per step and iterations per step of each engine on one circuit."""
    run = subprocess.run([bench, f"--benchmark_filter=Step/{name}/", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True)
    figures = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        kind = b["name"].split("/")[0]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        figures[kind] = (b["cpu_time"] * scale, b.get("iterations_per_step", 0.0))
    return figures


def main():
    args = sys.argv[1:]
    repeat = 3
    only = None
    if "--repeat" in args:
        i = args.index("--repeat")
        repeat = max(1, int(args[i + 1]))
        del args[i:i + 2]
    if "--only" in args:
        i = args.index("--only")
        only = re.compile(args[i + 1])
        del args[i:i + 2]
    bench = args[0] if args else "build-release/bin/zb_simulation_bench"
    if not os.access(bench, os.X_OK):
        sys.exit(f"no bench program at {bench}; build it first")
    with tempfile.TemporaryDirectory(prefix="zb_ngspice_ratio_") as tmp:
        listing = subprocess.run([bench, f"--write-spice-decks={tmp}"], check=True,
                                 capture_output=True, text=True).stdout
        circuits = [line.split() for line in listing.splitlines() if line.strip()]

        # Iterations per step: Newton iterations over accepted time points,
        # ngspice's ("sp.") and the engine's three solves' ("cont.", "tr."
        # and "scope").
        print(f"{'circuit':32} {'nodes':>5} {'ngspice us':>10} {'cont. us':>9} {'ratio':>6}"
              f" {'trans. us':>9} {'ratio':>6} {'scope us':>9} {'ratio':>6}"
              f" {'it/step sp.':>11} {'cont.':>6} {'tr.':>6} {'scope':>6}")
        for name, nodes, _step, steps in circuits:
            if only and not only.search(name):
                continue
            deck = os.path.join(tmp, name + ".cir")
            quarter = quarter_deck(deck, int(steps))
            # ngspice's fastest full run and fastest quarter run, each kept
            # apart, so that a slowed run on either side never enters.
            full = quarter_run = None
            spice_iters = 0.0
            ours = {}
            # The two sides take turns, so a busy spell hits both alike.
            for _ in range(repeat):
                for kind, figure in engine_per_step(bench, name).items():
                    if kind not in ours or figure[0] < ours[kind][0]:
                        ours[kind] = figure
                cpu, points, iterations = ngspice_run(deck)
                if full is None or cpu < full[0]:
                    full = (cpu, points)
                spice_iters = iterations / points
                cpu, points, _ = ngspice_run(quarter)
                if quarter_run is None or cpu < quarter_run[0]:
                    quarter_run = (cpu, points)
            if full[1] <= quarter_run[1] or full[0] <= quarter_run[0]:
                print(f"{name:32} {nodes:>5} ngspice's full run took no longer than its quarter",
                      flush=True)
                continue
            spice = (full[0] - quarter_run[0]) / (full[1] - quarter_run[1])
            cont, cont_iters = ours["BM_ContinuousStep"]
            trans, trans_iters = ours["BM_TransientStep"]
            scope, scope_iters = ours.get("BM_ScopeStep", (float("nan"), float("nan")))
            print(f"{name:32} {nodes:>5} {spice * 1e6:10.2f} {cont * 1e6:9.2f} {cont / spice:6.2f}"
                  f" {trans * 1e6:9.2f} {trans / spice:6.2f} {scope * 1e6:9.2f}"
                  f" {scope / spice:6.2f} {spice_iters:11.2f} {cont_iters:6.2f}"
                  f" {trans_iters:6.2f} {scope_iters:6.2f}", flush=True)


if __name__ == "__main__":
    main()
