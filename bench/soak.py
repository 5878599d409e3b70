#!/usr/bin/env python3
"""Exactness soak of the reference-point search at full size, through ternix-cli.

Draws random problems up to the product's limits (1-6 objectives of mixed senses, up to 99
variables mixing binary, small- and large-box integer and continuous ones, up to ~100 rows of
the three senses, integral, fractional and widely scaled data, some infeasible or with an
unbounded relaxation) and, for several reference points of each (better than the ideal point,
between ideal and nadir, beyond the nadir):

- solves it with `ternix-cli refpoint`,
- checks the answer's point directly on the model (bounds, integrality, every row) and the
  achievement value it has there,
- solves the achievement program written by `ternix-cli achievement` with CBC and compares
  the optimal values (and infeasibility).

Some problems also get a directional scan (`ternix-cli scan`): every step's point is checked
the same way against CBC at that step's reference point, and the scan must end.

Every run is bounded by --timeout; cases that hit it are listed, not counted as failures.
Failing problems are kept in --keep (default /tmp/soak-fail) with a line saying why.
Not part of the test suite: run it by hand, e.g.
    bench/soak.py --cli build/ternix-cli --problems 300 --seed 1 --jobs 4
"""

import argparse
import json
import math
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor, as_completed

INF = 1e41
RHO = 1e-4


# ---------------------------------------------------------------- problems

def fmt_num(v):
    """The .mip file's 23-character scientific form."""
    if v == 0:
        return " 0.00000000000000E+0000"
    s = f"{v:.14E}"
    mant, exp = s.split("E")
    e = int(exp)
    sign = "-" if e < 0 else "+"
    out = f"{mant}E{sign}{abs(e):04d}"
    return out if v < 0 else " " + out


class Problem:
    def __init__(self):
        self.sense = []      # +1 max, -1 min per objective
        self.obj = []        # obj[k][j]
        self.rows = []       # (coefs, type 0 <= 1 = 2 >=, rhs)
        self.vars = []       # (type 0 bin 1 int 2 cont, lb, ub)
        self.kind = set()    # labels of what was drawn

    def write(self, path):
        n = len(self.vars)
        lines = [f"{len(self.sense)}\t(number of O.F.)", f"{len(self.rows)}\t(number of Constraints)",
                 f"{n}\t(number of variables}}",
                 "O.FUNCTIONS: type (1=MAX; -1=MIN) ; coefficients "]
        for s, c in zip(self.sense, self.obj):
            lines.append(f"{s}\t" + "".join(fmt_num(v) + "\t" for v in c))
        lines.append("CONSTRAINTS: coefficients; type (0 <=, 1 =, 2 >=); rhs")
        for c, t, b in self.rows:
            lines.append("".join(fmt_num(v) + "\t" for v in c) + f"{t}\t{fmt_num(b)}")
        lines.append("VARIABLES: type (0=binary, 1=integer  2=Continuous); LB; UB (infinite=1e41)")
        for j, (t, lb, ub) in enumerate(self.vars):
            lines.append(f"{t}\t{fmt_num(lb)}\t{fmt_num(ub)}\tx{j + 1}")
        with open(path, "w", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")

    def objectives(self, x):
        return [sum(c * v for c, v in zip(row, x)) for row in self.obj]

    def violation(self, x):
        """Why x is not a point of the problem ('' when it is), to 1e-6 relative."""
        for j, ((t, lb, ub), v) in enumerate(zip(self.vars, x)):
            tol = 1e-6 * max(1.0, abs(v))
            if v < lb - tol or (ub < INF and v > ub + tol):
                return f"x{j + 1}={v} outside [{lb},{ub}]"
            if t != 2 and abs(v - round(v)) > 1e-6:
                return f"x{j + 1}={v} not integral"
        for i, (c, t, b) in enumerate(self.rows):
            lhs = sum(a * v for a, v in zip(c, x))
            scale = max(1.0, abs(b), sum(abs(a * v) for a, v in zip(c, x)))
            tol = 1e-6 * scale
            if (t == 0 and lhs > b + tol) or (t == 2 and lhs < b - tol) or \
                    (t == 1 and abs(lhs - b) > tol):
                return f"row {i + 1}: {lhs} {'<=,=,>='.split(',')[t]} {b}"
        return ""


def coef(rng, data, scaled=False):
    if scaled:
        v = rng.choice([1, 2, 3, 5, 7, 1.5, 2.5]) * 10.0 ** rng.randint(-4, 4)
        return v if rng.random() < 0.7 else -v
    if data == "integral":
        return float(rng.randint(-9, 20))
    return round(rng.uniform(-9, 20), rng.choice([1, 2]))


def draw_problem(rng, tricky=False):
    """tricky: smaller problems with more widely scaled rows, fractional data and large boxes,
    where the numerics rather than the size are the test."""
    p = Problem()
    size = rng.choices(["small", "medium", "large"], [0.6, 0.4, 0.0] if tricky else
                       [0.4, 0.35, 0.25])[0]
    n = {"small": rng.randint(2, 12), "medium": rng.randint(13, 45),
         "large": rng.randint(46, 99)}[size]
    nf = rng.randint(1, 6)
    m = {"small": rng.randint(0, 10), "medium": rng.randint(1, 40),
         "large": rng.randint(5, 100)}[size]
    m = min(m, 113 - nf - 2)
    data = rng.choice(["integral", "fractional"] if tricky else
                      ["integral", "integral", "fractional"])
    mix = rng.choice(["binary", "integer", "mixed", "mixed", "continuous-heavy"])
    p.kind |= {size, data, mix, f"p{nf}"}
    x0 = []
    for _ in range(n):
        if mix == "binary":
            t = 0
        elif mix == "integer":
            t = rng.choice([0, 1, 1])
        elif mix == "mixed":
            t = rng.choice([0, 1, 2])
        else:
            t = rng.choice([0, 1, 2, 2, 2])
        if t == 0:
            lb, ub = 0.0, 1.0
        elif t == 1:
            box = rng.choice(["small", "large", "large", "inf"] if tricky else
                             ["small", "small", "large", "inf"])
            if box == "small":
                lb = float(rng.randint(-3, 1))
                ub = lb + rng.randint(0, 5)
            elif box == "large":
                lb = float(rng.choice([0, -500, -50]))
                ub = lb + rng.choice([1000, 5000, 100])
            else:
                lb, ub = 0.0, INF
        else:
            lb = rng.choice([0.0, 0.0, -5.0, 2.5])
            ub = rng.choice([lb + 10, lb + 1.5, INF, lb + 1000])
        p.vars.append((t, lb, ub))
        hi = ub if ub < INF else lb + 20
        if t == 2:
            x0.append(round(rng.uniform(lb, hi), 2))
        else:
            x0.append(float(rng.randint(int(lb), int(min(hi, lb + 30)))))
    dens = rng.choice([0.2, 0.5, 1.0])
    for k in range(nf):
        p.sense.append(rng.choice([1, -1]))
        p.obj.append([coef(rng, data) if rng.random() < max(dens, 0.3) else 0.0
                      for _ in range(n)])
    nscaled = rng.choice([1, 2, 3] if tricky else [0, 0, 0, 1, 2]) if m else 0
    for i in range(m):
        scaled = i < nscaled
        c = [coef(rng, data, scaled) if rng.random() < dens else 0.0 for _ in range(n)]
        if scaled:
            p.kind.add("scaled")
        t = rng.choices([0, 1, 2], [0.6, 0.12, 0.28])[0]
        lhs = sum(a * v for a, v in zip(c, x0))
        slack = 0.0 if t == 1 else abs(rng.choice([0, 1, 3, 10, 0.5])) * max(1, abs(lhs) / 10)
        b = lhs + slack if t == 0 else lhs - slack if t == 2 else lhs
        if t == 1 and (scaled or data == "fractional"):
            b = round(b, 9)
        if t == 1:
            # equality rows over integers only where the hidden point keeps them exact
            p.kind.add("equality")
        p.rows.append((c, t, round(b, 6) if t != 1 else b))
    # variables without an upper bound: one budget row keeps the relaxation bounded
    unb = [j for j, (t, lb, ub) in enumerate(p.vars) if ub >= INF]
    want_unbounded = unb and rng.random() < 0.1
    if unb and not want_unbounded and len(p.rows) < 113 - nf:
        c = [1.0 if j in unb else 0.0 for j in range(n)]
        p.rows.append((c, 0, sum(x0[j] for j in unb) + rng.randint(0, 20)))
    if want_unbounded:
        p.kind.add("unbounded?")
    if rng.random() < 0.08 and len(p.rows) < 113 - nf:
        # sum of the integers fixed at a half: LP-feasible, integer-infeasible (when no
        # continuous variable enters)
        ints = [j for j, (t, _, _) in enumerate(p.vars) if t != 2]
        if ints:
            c = [0.0] * n
            for j in ints:
                c[j] = 2.0
            p.rows.append((c, 1, 2 * sum(x0[j] for j in ints) + 1.0))
            p.kind.add("infeasible-int")
    elif rng.random() < 0.05 and len(p.rows) < 112 - nf:
        c = [1.0] * n
        p.rows.append((c, 0, 1.0))
        p.rows.append((c, 2, 2.0))
        p.kind.add("infeasible-lp")
    return p


# ---------------------------------------------------------------- running

def run(cmd, timeout, cwd):
    t0 = time.monotonic()
    try:
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, cwd=cwd)
        return r, time.monotonic() - t0, False
    except subprocess.TimeoutExpired:
        return None, time.monotonic() - t0, True


def payoff(cli, mip, wd, timeout):
    r, _, to = run([cli, "payoff", mip, "--json"], timeout, wd)
    if to:
        return None, "payoff timeout"
    try:
        return json.loads(r.stdout), None
    except json.JSONDecodeError:
        return None, f"payoff: {r.stderr.strip()}"


def parse_cbc_solution(path, n):
    # columns CBC does not list (the MPS leaves out columns without coefficients) are None
    x = [None] * n
    with open(path) as f:
        f.readline()
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[1].startswith("C"):
                j = int(parts[1][1:])
                if j <= n:
                    x[j - 1] = float(parts[2])
    return x


def drop_unlisted_bounds(mps):
    """Files of older builds (lp_solve's MPS writer) left out a column without coefficients but
    still wrote its bounds, which CBC refuses as an unknown column. Such a column changes
    nothing (its box is never empty: the bounds were rounded and checked), so its bound lines
    are dropped. Today's files declare every column and pass unchanged."""
    with open(mps) as f:
        lines = f.read().splitlines()
    cols, section, out = set(), "", []
    for line in lines:
        if line and not line[0].isspace() and not line.startswith("*"):
            section = line.split()[0]
        elif section == "COLUMNS" and "MARKER" not in line and line.split():
            cols.add(line.split()[0])
        elif section == "BOUNDS" and len(line.split()) >= 3 and line.split()[2] not in cols:
            continue
        out.append(line)
    with open(mps, "w") as f:
        f.write("\n".join(out) + "\n")


def rounded_in_mps(p, mps):
    """Numbers of the model's rows that the MPS file rounds (older builds wrote 12-character
    fields; today's files hold every digit, so this finds none)."""
    sec, rhs, coefs = "", {}, {}
    with open(mps) as f:
        for line in f.read().splitlines():
            if line and not line[0].isspace() and not line.startswith("*"):
                sec = line.split()[0]
                continue
            t = line.split()
            if sec == "RHS":
                for a in range(1, len(t) - 1, 2):
                    rhs[t[a]] = float(t[a + 1])
            elif sec == "COLUMNS" and "MARKER" not in line:
                for a in range(1, len(t) - 1, 2):
                    coefs[(t[0], t[a])] = float(t[a + 1])
    out = []
    for i, (c, _, b) in enumerate(p.rows):
        r = f"R{len(p.sense) + i + 1}"
        if abs(rhs.get(r, 0.0) - b) > 1e-12 * max(1.0, abs(b)):
            out.append(f"rhs {r} {b!r} written {rhs.get(r, 0.0)!r}")
        for j, a in enumerate(c):
            w = coefs.get((f"C{j + 1}", r), 0.0)
            if a != 0 and abs(w - a) > 1e-12 * abs(a):
                out.append(f"{r} C{j + 1} {a!r} written {w!r}")
    return out


def cbc_solve(cli, cbc, mip, ref, wd, timeout, n, extra=()):
    """('optimal', value, x) | ('infeasible', ..) | ('timeout', ..) | ('error', message)."""
    mps = os.path.join(wd, "ach.mps")
    if os.path.exists(mps):
        os.remove(mps)
    r, _, to = run([cli, "achievement", mip, "--ref", ref, "-o", mps], timeout, wd)
    if to or r.returncode != 0:
        return ("error", f"achievement: {'' if to else r.stderr.strip()}", None, 0)
    drop_unlisted_bounds(mps)
    MPS[:] = [mps]
    sol = os.path.join(wd, "cbc.sol")
    r, secs, to = run([cbc, mps, "sec", str(timeout), "ratio", "0", "allow", "0", *extra,
                       "solve", "solu", sol], timeout + 30, wd)
    if to:
        return ("timeout", None, None, secs)
    out = r.stdout
    if "Result - Optimal solution found" in out:
        v = float(re.search(r"^Objective value:\s+(\S+)", out, re.M).group(1))
        return ("optimal", v, parse_cbc_solution(sol, n), secs)
    lp = re.search(r"^Optimal - objective value (\S+)", out, re.M)  # no integer column
    if lp and "Result -" not in out:
        return ("optimal", float(lp.group(1)), parse_cbc_solution(sol, n), secs)
    if "Result - Problem proven infeasible" in out or "Pre-processing says infeasible" in out \
            or "Problem is infeasible" in out or "Result - Linear relaxation infeasible" in out \
            or re.search(r"^(Primal )?[Ii]nfeasible - objective value", out, re.M):
        return ("infeasible", None, None, secs)
    if "Stopped on time" in out:
        return ("timeout", None, None, secs)
    return ("error", out[-400:], None, secs)


def desvio(p, ideal, ref):
    d = 0.0
    for s, i, r in zip(p.sense, ideal, ref):
        d = max(d, s * (i - r))
    return d


def achievement(p, ideal, ref, x):
    f = p.objectives(x)
    y = max(0.0, max(s * (r - fi) for s, r, fi in zip(p.sense, ref, f)) + desvio(p, ideal, ref))
    return y - RHO * sum(s * fi for s, fi in zip(p.sense, f))


def agree(a, b, tol=1e-6):
    return abs(a - b) <= tol * max(1.0, abs(a), abs(b))


def json_part(out):
    """The JSON of the output: lp_solve prints some of its own reports to stdout."""
    at = out.find("\n{")
    return out if out.startswith("{") or at < 0 else out[at + 1:]


def ref_text(v):
    return ",".join(repr(float(x)) for x in v)


def draw_refs(rng, p, ideal, nadir, integral):
    refs = []
    spread = [max(1.0, abs(i - n)) for i, n in zip(ideal, nadir)]
    for kind in ["better", "between", "beyond", rng.choice(["between", "mixed"])]:
        r = []
        for s, i, nd, w in zip(p.sense, ideal, nadir, spread):
            if kind == "better":
                v = i + s * w * rng.uniform(0.05, 0.5)
            elif kind == "between":
                v = i + rng.uniform(0.0, 1.0) * (nd - i)
            elif kind == "beyond":
                v = nd - s * w * rng.uniform(0.05, 0.5)
            else:
                v = i + rng.uniform(-0.5, 1.5) * (nd - i)
            r.append(float(round(v)) if integral else round(v, 3))
        refs.append((kind, r))
    return refs


def strict_violation(p, x):
    """The largest row violation, relative to the row's size, of x with its integer values
    rounded and every value put within its bounds: how much a point leans on tolerances."""
    y = []
    for (t, lb, ub), v in zip(p.vars, x):
        v = v if t == 2 else float(round(v))
        y.append(min(max(v, lb), ub))
    worst = 0.0
    for c, t, b in p.rows:
        lhs = sum(a * v for a, v in zip(c, y))
        scale = max(1.0, abs(b), sum(abs(a * v) for a, v in zip(c, y)))
        over = lhs - b if t == 0 else b - lhs if t == 2 else abs(lhs - b)
        worst = max(worst, over / scale)
    return worst


def check_point(p, ideal, ref, x, value, cbc, where, retry=None):
    """Failure texts of one answer against the model and CBC's optimum; notes go to
    where_notes. A point better than CBC's that holds only to a tolerance (above 1e-10 of a
    row's size once its integers are rounded) is a note, not a failure; so is a disagreement
    that CBC without its preprocessing does not share (retry() solves so)."""
    fails = []
    why = p.violation(x)
    if why:
        fails.append(f"{where}: our point is infeasible: {why}")
    if value is not None:
        mine = achievement(p, ideal, ref, x)
        if not agree(mine, value):
            fails.append(f"{where}: reported value {value} but the point's value is {mine}")
    own = achievement(p, ideal, ref, x)
    if (cbc[0] == "optimal" and not agree(own, cbc[1])) or cbc[0] == "infeasible":
        again = retry() if retry else cbc
        if again[0] == "optimal" and agree(own, again[1]):
            NOTES.append(f"{where}: CBC's preprocessing wrong ({cbc[0]} {cbc[1]}), "
                         f"without it {again[1]}")
            return fails
        lean = strict_violation(p, x)
        if cbc[0] == "optimal" and own > cbc[1] and cbc[2] is not None:
            # CBC's value is its LP's; its point, on the model, may be no better than ours
            y = [min(max(0.0, lb), ub) if v is None else v for v, (_, lb, ub) in zip(cbc[2], p.vars)]
            theirs = achievement(p, ideal, ref, y)
            if theirs >= own or agree(theirs, own):
                NOTES.append(f"{where}: tolerance (CBC): CBC's value {cbc[1]} but its point's "
                             f"{theirs} (holds to {strict_violation(p, y):.2g}), ours {own}")
                return fails
        rounded = rounded_in_mps(p, MPS[0]) if MPS else []
        if rounded and lean <= 1e-10 and cbc[0] == "optimal" and agree(own, cbc[1], 1e-4):
            NOTES.append(f"{where}: written program differs: our value {own} vs CBC {cbc[1]}, the "
                         f"MPS rounds {len(rounded)} numbers ({rounded[0]})")
            return fails
        better = cbc[0] == "infeasible" or own < cbc[1]
        if better and lean > 1e-10:
            NOTES.append(f"{where}: tolerance: our value {own} vs CBC {cbc[0]} {cbc[1]}, our "
                         f"point holds only to {lean:.2g} of a row")
            return fails
        if cbc[0] == "optimal":
            fails.append(f"{where}: our value {own} vs CBC {cbc[1]} (lean {lean:.2g})")
        else:
            fails.append(f"{where}: we found a point, CBC says infeasible (lean {lean:.2g})")
    return fails


NOTES = []  # per problem, emptied by soak_problem
MPS = []  # the achievement program CBC solved last


def soak_problem(args, index):
    rng = random.Random(args.seed * 1000003 + index)
    p = draw_problem(rng, args.tricky)
    res = {"index": index, "kind": sorted(p.kind), "n": len(p.vars), "m": len(p.rows),
           "p": len(p.sense), "points": 0, "steps": 0, "fails": [], "timeouts": [],
           "ours_s": [], "cbc_s": [], "scan_s": [], "notes": []}
    NOTES.clear()
    res["notes"] = NOTES
    wd = tempfile.mkdtemp(prefix="soak")
    mip = os.path.join(wd, f"soak{index}.mip")
    p.write(mip)
    try:
        pay, err = payoff(args.cli, mip, wd, args.timeout)
        if pay is None or pay["status"] != "ok":
            # infeasible or unbounded relaxation: the search must refuse too
            r, secs, to = run([args.cli, "refpoint", mip, "--ref", ",".join(["0"] * len(p.sense)),
                               "--json"], args.timeout, wd)
            if to:
                res["timeouts"].append("refpoint on a refused relaxation")
            elif r.returncode != 1:
                res["fails"].append(f"refused relaxation ({err or pay['message']}) "
                                    f"but refpoint exit {r.returncode}")
            res["notes"].append(err or pay["message"])
            return res
        ideal, nadir = pay["ideal"], pay["nadir"]
        integral = all(t != 2 for t, _, _ in p.vars) and all(
            float(c).is_integer() for row in p.obj for c in row)
        refs = draw_refs(rng, p, ideal, nadir, integral)
        for at, (kind, ref) in enumerate(refs):
            rt = ref_text(ref)
            r, secs, to = run([args.cli, "refpoint", mip, "--ref", rt, "--json"], args.timeout, wd)
            if to:
                res["timeouts"].append(f"ours {kind} {rt}")
                continue
            if r.returncode == 2 and "integer" in r.stderr:
                ref = [float(round(v)) for v in ref]
                refs[at] = (kind, ref)
                rt = ref_text(ref)
                r, secs, to = run([args.cli, "refpoint", mip, "--ref", rt, "--json"],
                                  args.timeout, wd)
                if to:
                    res["timeouts"].append(f"ours {kind} {rt}")
                    continue
            res["ours_s"].append(secs)
            cbc = cbc_solve(args.cli, args.cbc, mip, rt, wd, args.timeout, len(p.vars))
            res["cbc_s"].append(cbc[3])
            if cbc[0] == "timeout":
                res["timeouts"].append(f"cbc {kind} {rt}")
            elif cbc[0] == "error":
                res["fails"].append(f"{kind} {rt}: CBC error {cbc[1][-300:]}")
            try:
                j = json.loads(json_part(r.stdout))
            except json.JSONDecodeError:
                res["fails"].append(f"{kind} {rt}: exit {r.returncode} {r.stderr.strip()[-200:]}")
                continue
            res["points"] += 1
            if j["status"] == "ok":
                res["solved"] = res.get("solved", 0) + 1
            if j["status"] != "ok":
                if cbc[0] == "optimal":
                    res["fails"].append(f"{kind} {rt}: we failed ({j['message']}), "
                                        f"CBC optimum {cbc[1]}")
                continue
            res["fails"] += check_point(
                p, ideal, ref, j["x"], j["value"], cbc, f"{kind} {rt}",
                lambda: cbc_solve(args.cli, args.cbc, mip, rt, wd, args.timeout, len(p.vars),
                                  ("preprocess", "off")))
            if cbc[0] == "optimal":
                cbc[2][:] = [min(max(0.0, lb), ub) if v is None else v
                             for v, (_, lb, ub) in zip(cbc[2], p.vars)]
            if cbc[0] == "optimal" and p.violation(cbc[2]):
                res["notes"].append(f"CBC's own point infeasible on the model: "
                                    f"{p.violation(cbc[2])}")
        if rng.random() < args.scan_share and res.get("solved"):
            scan(args, rng, p, mip, wd, ideal, refs, res)
    finally:
        # a copy: the pool sends the result after the next problem has emptied NOTES
        res["notes"] = list(NOTES)
        if res["fails"]:
            os.makedirs(args.keep, exist_ok=True)
            shutil.copy(mip, os.path.join(args.keep, os.path.basename(mip)))
            with open(os.path.join(args.keep, f"soak{index}.txt"), "w") as f:
                f.write("\n".join(res["fails"]) + "\n")
        shutil.rmtree(wd, ignore_errors=True)
    return res


def scan(args, rng, p, mip, wd, ideal, refs, res):
    kind, ref = rng.choice(refs[1:])
    k = rng.randint(1, len(p.sense))
    cmd = [args.cli, "scan", mip, "--ref", ref_text(ref), "--objective", str(k), "--json",
           "--track", str(rng.choice([2, 4, 6]))]
    if rng.random() < 0.5:
        cmd += ["--steps", str(args.max_steps)]
    r, secs, to = run(cmd, args.timeout * 3, wd)
    if to:
        res["timeouts"].append(f"scan objective {k} from {ref_text(ref)}")
        return
    res["scan_s"].append(secs)
    lines = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
    if len(lines) != len([ln for ln in r.stdout.splitlines() if ln.strip()]):
        res["notes"].append("scan: lines besides JSON on stdout")
    if r.returncode != 0 or not lines or "end" not in lines[-1]:
        res["fails"].append(f"scan objective {k}: exit {r.returncode} {r.stderr.strip()[-200:]}")
        return
    steps = [ln for ln in lines if "step" in ln]
    # check at most max_checked steps spread along the scan
    every = max(1, len(steps) // args.max_checked)
    for st in steps[::every]:
        sref = st["ref"]
        rt = ref_text(sref)
        cbc = cbc_solve(args.cli, args.cbc, mip, rt, wd, args.timeout, len(p.vars))
        if cbc[0] == "error" and "integer" in cbc[1]:
            res["notes"].append("scan step reference point refused by achievement (integral)")
            continue
        if cbc[0] == "timeout":
            res["timeouts"].append(f"cbc scan step {st['step']}")
            continue
        if cbc[0] == "error":
            res["fails"].append(f"scan step {st['step']} {rt}: CBC error {cbc[1]}")
            continue
        res["steps"] += 1
        res["fails"] += check_point(
            p, ideal, sref, st["x"], None, cbc, f"scan obj {k} step {st['step']} ref {rt}",
            lambda: cbc_solve(args.cli, args.cbc, mip, rt, wd, args.timeout, len(p.vars),
                              ("preprocess", "off")))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--cli", default="build/ternix-cli")
    ap.add_argument("--cbc", default=shutil.which("cbc") or "cbc")
    ap.add_argument("--problems", type=int, default=100)
    ap.add_argument("--first", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds per solve")
    ap.add_argument("--scan-share", type=float, default=0.25)
    ap.add_argument("--max-steps", type=int, default=12)
    ap.add_argument("--max-checked", type=int, default=6, help="scan steps checked per scan")
    ap.add_argument("--keep", default="/tmp/soak-fail")
    ap.add_argument("--json", help="write every problem's result here")
    ap.add_argument("--tricky", action="store_true",
                    help="smaller problems with more widely scaled rows and fractional data")
    args = ap.parse_args()
    args.cli = os.path.abspath(args.cli)
    results = []
    with ProcessPoolExecutor(args.jobs) as pool:
        futs = [pool.submit(soak_problem, args, i)
                for i in range(args.first, args.first + args.problems)]
        for fut in as_completed(futs):
            r = fut.result()
            results.append(r)
            tag = "FAIL" if r["fails"] else "ok"
            print(f"[{len(results)}/{args.problems}] #{r['index']} {tag} n={r['n']} m={r['m']} "
                  f"p={r['p']} {','.join(r['kind'])} points={r['points']} solved={r.get('solved', 0)} "
                  f"steps={r['steps']} "
                  f"timeouts={len(r['timeouts'])}", flush=True)
            for f in r["fails"]:
                print("    " + f, flush=True)
            for f in r["notes"]:
                if "tolerance" in f or "CBC" in f:
                    print("    note: " + f, flush=True)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    ours = [s for r in results for s in r["ours_s"]]
    cbcs = [s for r in results for s in r["cbc_s"]]
    scans = [s for r in results for s in r["scan_s"]]
    print(f"problems {len(results)}, points {sum(r['points'] for r in results)}, "
          f"scan steps {sum(r['steps'] for r in results)}, "
          f"failing problems {sum(1 for r in results if r['fails'])}, "
          f"timeouts {sum(len(r['timeouts']) for r in results)}")
    kinds = {}
    for r in results:
        for t in r["timeouts"]:
            key = t.split()[0] if not t.startswith("cbc scan") else "cbc-scan-step"
            kinds[key] = kinds.get(key, 0) + 1
    print("timeouts by solver: " + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())))
    notes = [n for r in results for n in r["notes"] if "tolerance" in n or "CBC's" in n]
    print(f"notes (tolerance, CBC faults): {len(notes)}")
    for name, v in (("ours", ours), ("cbc", cbcs), ("scan", scans)):
        if v:
            print(f"{name}: median {statistics.median(v):.3f}s max {max(v):.3f}s")
    return 1 if any(r["fails"] for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
