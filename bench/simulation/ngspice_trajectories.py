#!/usr/bin/env python3
"""Compares the node voltages of the benchmark circuits, step by step, with
ngspice's on the same time grid.

    bench/simulation/ngspice_trajectories.py [--only REGEX] [--bin DIR] [--before DIR]
                                             [--from STEP] [--edges]

The engines' runs (the continuous analysis, the transient engine and the
oscilloscope's run) come from zb_trajectories (the operating point, then the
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

With `--edges`, for circuits that switch, each engine's line is followed
by its edges against ngspice's: every node that swings over more than half
the scale is cut at the middle of its swing, and each of our crossings is
set against ngspice's in turn (our step i is the first on the far side; an
ngspice crossing at time t falls at our step floor(t / h) + 2). Printed:
the edges of both, how many of ours fall at ngspice's step, at the next,
earlier or later than that, how many of the intervals from one edge to the
next are ngspice's to within a step, the mean period of the rising edges
and the duty of both, and the largest node difference over the scale at
the steps more than EDGE_MARGIN steps from any edge of ours or ngspice's.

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
EDGE_MARGIN = 5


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
    for engine in ("continuous", "transient", "oscilloscope"):
        path = os.path.join(folder, f"{name}.{engine}.txt")
        if not os.path.exists(path):
            continue  # an earlier build without that engine's run
        with open(path, encoding="ascii") as f:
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


def crossings(points, level):
    """(position, rising) of every crossing of `level` by a list of
    (position, value), the position of the first point past it
    (interpolated when `interpolate`)."""
    out = []
    for (p0, v0), (p1, v1) in zip(points, points[1:]):
        if (v0 < level) != (v1 < level):
            out.append((p0, p1, v0, v1, v1 > v0))
    return out


class Edges:
    """Our edges against ngspice's for the nodes that switch."""

    def __init__(self, rows, spice, step, nodes, scale):
        self.ours = 0
        self.theirs = 0
        self.offsets = []
        self.intervals = []
        self.periods = []  # (ours, theirs) mean rising period per node
        self.duties = []
        edge_steps = set()
        for node in range(1, nodes + 1):
            values = [r[node] for r in spice]
            low, high = min(values), max(values)
            if high - low < 0.5 * scale:
                continue
            level = 0.5 * (low + high)
            theirs = []
            for t0, t1, v0, v1, rising in crossings([(r[0], r[node]) for r in spice], level):
                t = t0 + (level - v0) / (v1 - v0) * (t1 - t0)
                theirs.append((int(t / step + 1e-9) + 2, rising, t))
            ours = [(i1, rising, (i1 - 1) * step)
                    for i0, i1, v0, v1, rising in
                    crossings([(i, rows[i][1 + node]) for i in range(1, len(rows))], level)]
            self.ours += len(ours)
            self.theirs += len(theirs)
            for i, _, _ in ours + theirs:
                edge_steps.update(range(i - EDGE_MARGIN, i + EDGE_MARGIN + 1))
            for a, b in zip(ours, theirs):
                if a[1] == b[1]:
                    self.offsets.append(a[0] - b[0])
            # Each edge against the one before it, in steps: where a
            # circuit's start is decided by a metastable point (an astable
            # tipped at its first step), the edges keep the first one's
            # offset, and this is what the circuit does after it.
            for (a0, b0), (a1, b1) in zip(zip(ours, theirs), zip(ours[1:], theirs[1:])):
                if a0[1] == b0[1] and a1[1] == b1[1]:
                    self.intervals.append((a1[0] - a0[0]) - (b1[0] - b0[0]))
            up_ours = [t for _, rising, t in ours if rising]
            up_theirs = [t for _, rising, t in theirs if rising]
            if len(up_ours) > 2 and len(up_theirs) > 2:
                count = min(len(up_ours), len(up_theirs)) - 1
                self.periods.append(((up_ours[count] - up_ours[1]) / (count - 1),
                                     (up_theirs[count] - up_theirs[1]) / (count - 1)))
                self.duties.append((duty(ours, up_ours[1], up_ours[count]),
                                    duty(theirs, up_theirs[1], up_theirs[count])))
        self.away = 0.0
        hint = [1]
        for i in range(1, len(rows)):
            t = (i - 1) * step
            if i in edge_steps or t > spice[-1][0] + 1e-12 * step:
                continue
            for node in range(1, nodes + 1):
                d = abs(rows[i][1 + node] - at(spice, t, node, hint)) / scale
                self.away = max(self.away, d)

    def line(self):
        at_step = sum(1 for d in self.offsets if d == 0)
        next_step = sum(1 for d in self.offsets if d == 1)
        early = sum(1 for d in self.offsets if d < 0)
        late = sum(1 for d in self.offsets if d > 1)
        text = (f"edges {self.ours}/{self.theirs}: at ngspice's step {at_step}, next {next_step},"
                f" earlier {early}, later {late}")
        if self.offsets:
            text += f" (offsets {min(self.offsets)}..{max(self.offsets)})"
        if self.intervals:
            within = sum(1 for d in self.intervals if abs(d) <= 1)
            text += (f"; from edge to edge within a step {within} of {len(self.intervals)}"
                     f" ({min(self.intervals)}..{max(self.intervals)})")
        for (ours, theirs), (d_ours, d_theirs) in zip(self.periods, self.duties):
            text += (f"; period {ours:.6g} s / {theirs:.6g} s ({(ours / theirs - 1) * 100:+.2f} %),"
                     f" duty {d_ours * 100:.1f} / {d_theirs * 100:.1f} %")
        return text + f"; away from edges {self.away:.2e}"


def duty(edges, start, end):
    """The share of [start, end) a node spends above its middle."""
    high = 0.0
    since = None
    for _, rising, t in edges:
        if t < start or t > end:
            continue
        if rising:
            since = t
        elif since is not None:
            high += t - since
            since = None
    if since is not None:
        high += end - since
    return high / (end - start) if end > start else 0.0


def main():
    args = sys.argv[1:]
    only = None
    folder = "build-release/bin"
    before = None
    first = 1
    show_edges = "--edges" in args
    if show_edges:
        args.remove("--edges")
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
                if show_edges:
                    print(f"{'':44} {'':10} " + Edges(rows, spice, step, nodes, scale).line(),
                          flush=True)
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
                if show_edges:
                    print(f"{'':44} {'':10} "
                          + Edges(earlier[engine], spice, step, nodes, scale).line(), flush=True)


if __name__ == "__main__":
    main()
