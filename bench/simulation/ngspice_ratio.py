#!/usr/bin/env python3
"""Times the benchmark circuits of zb_simulation_bench against ngspice.

Both sides run the same circuits (the bench program writes the ngspice decks)
at the same fixed step with first-order integration; the figure compared is
CPU time per accepted time step. ngspice's is its transient analysis time over
its accepted time points; the engine's is one step of the continuous
analysis' solve and of the transient engine's, as the bench program times
them. Beside the ratios stand the Newton iterations per step of each side.

    bench/simulation/ngspice_ratio.py [path/to/zb_simulation_bench] [--repeat N]

Per circuit the two sides take N turns each (3 unless told) and each keeps its
fastest figure, so that other work on the machine disturbs the comparison less.

Build the bench program in a release configuration first (see README.md).
"""
import json
import os
import re
import subprocess
import sys
import tempfile


def ngspice_per_step(deck):
    """Seconds of transient analysis and Newton iterations per accepted time
    point."""
    run = subprocess.run(["ngspice", "-b", deck], capture_output=True, text=True,
                         cwd=os.path.dirname(deck))
    text = run.stdout + run.stderr
    time = re.search(r"Transient analysis time\s*=\s*([0-9.eE+-]+)", text)
    points = re.search(r"Accepted timepoints\s*=\s*([0-9]+)", text)
    iterations = re.search(r"Transient iterations\s*=\s*([0-9]+)", text)
    if not time or not points or not iterations:
        sys.exit(f"ngspice gave no timing for {deck}:\n{text[-2000:]}")
    accepted = int(points.group(1))
    return float(time.group(1)) / accepted, int(iterations.group(1)) / accepted


def engine_per_step(bench, name):
    """Seconds per step and iterations per step of both engines on one circuit."""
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
    if "--repeat" in args:
        i = args.index("--repeat")
        repeat = max(1, int(args[i + 1]))
        del args[i:i + 2]
    bench = args[0] if args else "build-release/bin/zb_simulation_bench"
    if not os.access(bench, os.X_OK):
        sys.exit(f"no bench program at {bench}; build it first")
    with tempfile.TemporaryDirectory(prefix="zb_ngspice_ratio_") as tmp:
        listing = subprocess.run([bench, f"--write-spice-decks={tmp}"], check=True,
                                 capture_output=True, text=True).stdout
        circuits = [line.split() for line in listing.splitlines() if line.strip()]

        # Iterations per step: Newton iterations over accepted time points,
        # ngspice's ("sp.") and the engine's two solves' ("cont." and "tr.").
        print(f"{'circuit':32} {'nodes':>5} {'ngspice us':>10} {'cont. us':>9} {'ratio':>6}"
              f" {'trans. us':>9} {'ratio':>6} {'it/step sp.':>11} {'cont.':>6} {'tr.':>6}")
        for name, nodes, _step, _steps in circuits:
            # The two sides take turns, so a busy spell hits both alike.
            deck = os.path.join(tmp, name + ".cir")
            spice = None
            spice_iters = 0.0
            ours = {}
            for _ in range(repeat):
                for kind, figure in engine_per_step(bench, name).items():
                    if kind not in ours or figure[0] < ours[kind][0]:
                        ours[kind] = figure
                t, spice_iters = ngspice_per_step(deck)
                spice = t if spice is None else min(spice, t)
            cont, cont_iters = ours["BM_ContinuousStep"]
            trans, trans_iters = ours["BM_TransientStep"]
            print(f"{name:32} {nodes:>5} {spice * 1e6:10.2f} {cont * 1e6:9.2f} {cont / spice:6.2f}"
                  f" {trans * 1e6:9.2f} {trans / spice:6.2f} {spice_iters:11.2f}"
                  f" {cont_iters:6.2f} {trans_iters:6.2f}", flush=True)


if __name__ == "__main__":
    main()
