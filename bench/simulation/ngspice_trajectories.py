#!/usr/bin/env python3
"""Compares the node voltages of the benchmark circuits, step by step, with
ngspice's on the same time grid.

    bench/simulation/ngspice_trajectories.py [--only REGEX] [--bin DIR] [--before DIR]
                                             [--from STEP]

Both engines' runs come from zb_trajectories (the operating point, then the
circuit's steps); the decks from zb_simulation_bench, run on our grid:
first-order integration, the circuit's step as the largest step, a print
step of 100/128 of it so that ngspice's first, shorter steps end exactly at
one step and it steps on our grid from there, and room for 1,000 iterations
a point, so that it shortens a step only where its own iteration fails
(where our steps settle in hundreds of iterations, ngspice's default of 10
would shorten its steps and leave our grid). Our
step i solves the source time (i - 1) h (the first step after the operating
point restarts the waveforms), so it is compared with ngspice at that time.

Per circuit and engine the script prints our iterations a step and
ngspice's, our unconverged steps, ngspice's points off our grid, and the
largest difference of a node from ngspice's over the circuit's scale (its
largest node voltage): over every step, and over the steps where every
transistor's junctions lie below the model's 3 V clamp (ngspice's voltages),
with the step and node where it occurs. With `--before`, the folder of an
earlier build's programs, each engine's line is followed by the earlier
build's, and by how many nodes came nearer ngspice's, or went farther, on
their largest difference. `--from` leaves the steps before STEP out of the
node differences (the figures of iterations and unconverged steps stay
whole).

Build the programs in a release configuration first (see README.md).
"""
import os
import re
import subprocess
import sys
import tempfile

TRAN = re.compile(r"^tran (\S+) (\S+) 0 (\S+)$", re.MULTILINE)
TRANSISTOR = re.compile(r"^Q\S*\s+(\d+)\s+(\d+)\s+(\d+)\s+(\S+)", re.MULTILINE | re.IGNORECASE)
MODEL = re.compile(r"^\.model\s+(\S+)\s+(NPN|PNP)", re.MULTILINE | re.IGNORECASE)
CLAMP = 3.0


def spice_run(deck_path, nodes, step, steps, tmp):
    """ngspice's run on our grid: its rows (time, v(1)..v(nodes)), its
    iterations and accepted points."""
    with open(deck_path, encoding="ascii") as f:
        text = f.read()
    out = os.path.join(tmp, "spice.txt")
    vectors = " ".join(f"v({i})" for i in range(1, nodes + 1))
    text = TRAN.sub(f"set wr_singlescale\nset wr_vecnames\noption numdgt=15\n"
                    f"tran {step * 100 / 128:.12g} {step * (steps - 1):.12g} 0 {step:.12g}\n"
                    f"wrdata {out} {vectors}", text)
    text = text.replace("trtol=1e9", "trtol=1e9 itl4=1000")
    deck = os.path.join(tmp, "grid.cir")
    with open(deck, "w", encoding="ascii") as f:
        f.write(text)
    run = subprocess.run(["ngspice", "-b", deck], capture_output=True, text=True, cwd=tmp)
    log = run.stdout + run.stderr
    points = re.search(r"Accepted timepoints\s*=\s*([0-9]+)", log)
    iterations = re.search(r"Transient iterations\s*=\s*([0-9]+)", log)
    rows = []
    with open(out, encoding="ascii") as f:
        next(f)
        for line in f:
            values = [float(x) for x in line.split()]
            if len(values) == nodes + 1:
                rows.append(values)
    return rows, int(iterations.group(1)), int(points.group(1)), text


def at(rows, t, column, hint):
    """ngspice's column at time t, interpolated; `hint` is a row index to
    search from (returned updated)."""
    i = max(hint[0], 1)
    while i < len(rows) - 1 and rows[i][0] < t:
        i += 1
    hint[0] = i - 1
    t0, t1 = rows[i - 1][0], rows[i][0]
    if t1 <= t0 or t <= t0:
        return rows[i - 1][column]
    w = (t - t0) / (t1 - t0)
    return rows[i - 1][column] + w * (rows[i][column] - rows[i - 1][column])


def ours(trajectories, name, tmp):
    """Our rows per engine: (iterations, converged, v(1)..v(n)) of every step."""
    folder = os.path.join(tmp, "ours")
    subprocess.run([trajectories, "text", folder, f"^{re.escape(name)}$"], check=True,
                   capture_output=True, text=True)
    result = {}
    for engine in ("continuous", "transient"):
        with open(os.path.join(folder, f"{name}.{engine}.txt"), encoding="ascii") as f:
            result[engine] = [[float(x) for x in line.split()[1:]] for line in f]
    return result


class Run:
    """One engine's run against ngspice: its figures, and per node the
    largest difference over the scale."""

    def __init__(self, rows, spice, step, nodes, scale, transistors, first):
        self.per_step = sum(r[0] for r in rows[1:]) / (len(rows) - 1)
        self.most = max(r[0] for r in rows[1:])
        self.unconverged = sum(1 for r in rows[1:] if r[1] == 0.0)
        self.node_worst = [0.0] * (nodes + 1)
        self.worst = (0.0, 0, 0)
        self.worst_below = (0.0, 0, 0)
        hint = [1]
        for i in range(first, len(rows)):
            t = (i - 1) * step
            if t > spice[-1][0] + 1e-12 * step:
                break
            theirs = [0.0] + [at(spice, t, c, hint) for c in range(1, nodes + 1)]
            below = all(p * (theirs[b] - theirs[e]) < CLAMP and p * (theirs[b] - theirs[c]) < CLAMP
                        for c, b, e, p in transistors)
            for node in range(1, nodes + 1):
                d = abs(rows[i][1 + node] - theirs[node]) / scale
                self.node_worst[node] = max(self.node_worst[node], d)
                if d > self.worst[0]:
                    self.worst = (d, i, node)
                if below and d > self.worst_below[0]:
                    self.worst_below = (d, i, node)


def main():
    args = sys.argv[1:]
    only = None
    folder = "build-release/bin"
    before = None
    first = 1
    for flag in ("--only", "--bin", "--before", "--from"):
        if flag in args:
            i = args.index(flag)
            value = args[i + 1]
            del args[i:i + 2]
            if flag == "--only":
                only = re.compile(value)
            elif flag == "--bin":
                folder = value
            elif flag == "--from":
                first = max(1, int(value))
            else:
                before = os.path.join(value, "zb_trajectories")
    bench = os.path.join(folder, "zb_simulation_bench")
    trajectories = os.path.join(folder, "zb_trajectories")
    for program in (bench, trajectories) + ((before,) if before else ()):
        if not os.access(program, os.X_OK):
            sys.exit(f"no program at {program}; build it first")
    print(f"{'circuit':44} {'engine':10} {'it/step':>7} {'sp.':>5} {'unconv':>6} {'off grid':>8}"
          f" {'most it':>7} {'scale':>6} {'worst/scl':>9} {'step':>5} {'node':>4}"
          f" {'<clamp/scl':>10} {'step':>5} {'node':>4}")
    with tempfile.TemporaryDirectory(prefix="zb_ngspice_trajectories_") as tmp:
        listing = subprocess.run([bench, f"--write-spice-decks={tmp}"], check=True,
                                 capture_output=True, text=True).stdout
        for line in listing.splitlines():
            name, nodes, step, steps = line.split()
            if only and not only.search(name):
                continue
            nodes, step, steps = int(nodes), float(step), int(steps)
            spice, iterations, points, deck = spice_run(os.path.join(tmp, name + ".cir"), nodes,
                                                        step, steps, tmp)
            polarity = {m.group(1).upper(): 1.0 if m.group(2).upper() == "NPN" else -1.0
                        for m in MODEL.finditer(deck)}
            transistors = [(int(m.group(1)), int(m.group(2)), int(m.group(3)),
                            polarity.get(m.group(4).upper(), 1.0))
                           for m in TRANSISTOR.finditer(deck)]
            off_grid = sum(1 for r in spice if abs(r[0] / step - round(r[0] / step)) > 1e-6)
            scale = max(abs(v) for r in spice for v in r[1:]) or 1.0
            earlier = ours(before, name, tmp) if before else {}
            for engine, rows in ours(trajectories, name, tmp).items():
                run = Run(rows, spice, step, nodes, scale, transistors, first)
                print(f"{name:44} {engine:10} {run.per_step:7.2f} {iterations / points:5.2f}"
                      f" {run.unconverged:6d} {off_grid:8d} {run.most:7.0f} {scale:6.2f}"
                      f" {run.worst[0]:9.2e} {run.worst[1]:5d} {run.worst[2]:4d}"
                      f" {run.worst_below[0]:10.2e} {run.worst_below[1]:5d}"
                      f" {run.worst_below[2]:4d}", flush=True)
                if engine not in earlier:
                    continue
                # Per node, the largest difference from ngspice before and
                # now: nearer, farther (each by more than 1e-6 of scale) or
                # the same.
                old = Run(earlier[engine], spice, step, nodes, scale, transistors, first)
                moves = [run.node_worst[n] - old.node_worst[n] for n in range(1, nodes + 1)]
                nearer = sum(1 for m in moves if m < -1e-6)
                farther = sum(1 for m in moves if m > 1e-6)
                print(f"{'':44} {'before':10} {old.per_step:7.2f} {'':5} {old.unconverged:6d}"
                      f" {'':8} {old.most:7.0f} {'':6} {old.worst[0]:9.2e} {old.worst[1]:5d}"
                      f" {old.worst[2]:4d} {old.worst_below[0]:10.2e} {old.worst_below[1]:5d}"
                      f" {old.worst_below[2]:4d}   nodes nearer {nearer}, same"
                      f" {nodes - nearer - farther}, farther {farther}"
                      f" (by up to {max(moves):.2e})", flush=True)


if __name__ == "__main__":
    main()
