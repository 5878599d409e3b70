#!/usr/bin/env python3
"""Oracle run of ternix-cli on random mixed-integer problems with wide coefficient ranges.

Draws problems with continuous, binary and wide general-integer variables, all three row
senses, mixed objective senses and coefficients from 1e-3 to 1e4 (up to 60 variables and 50
rows), and checks, for each:

- `payoff --mip`: every row's weighted value (0.9999 on its objective, 0.0001 on the others)
  against CBC solving that program, written here from the problem (CPLEX LP format);
- `weights` (plain, and with a bound on one criterion): the weighted sum against CBC on the
  weighted program written here, and the point on the problem;
- `refpoint` (plain): the achievement value of the point against CBC on the program of
  `ternix-cli achievement` (the checks of bench/soak.py).

A disagreement is adjudicated by GLPK and by CBC at 1e-9 tolerances: when either of them
agrees with us and our point holds on the problem, it is a note naming the solvers, not a
failure. Every call of ternix-cli is timed; the ones over --slow seconds are listed.
Not part of the test suite: run it by hand (CBC and GLPK as scripts/bench installs them), e.g.
    bench/mixed_oracle.py --cli build/Release/ternix-cli --problems 150 --seed 1 --jobs 4
"""

import argparse
import json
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402  (the problem type, the achievement program's checks)

INF = soak.INF


# ---------------------------------------------------------------- problems

def wide(rng):
    """A coefficient of magnitude 1e-3..1e4, 4 significant digits, either sign."""
    v = float(f"{10.0 ** rng.uniform(-3, 4):.4g}")
    return v if rng.random() < 0.7 else -v


def draw_mixed(rng):
    p = soak.Problem()
    n = rng.randint(4, 60)
    m = rng.randint(2, 50)
    nf = rng.randint(1, 6)
    p.kind |= {f"p{nf}"}
    x0 = []
    for _ in range(n):
        t = rng.choices([0, 1, 2], [0.25, 0.35, 0.4])[0]
        if t == 0:
            lb, ub = 0.0, 1.0
        elif t == 1:
            box = rng.choice(["small", "wide", "wide", "inf"])
            if box == "small":
                lb = float(rng.randint(-5, 2))
                ub = lb + rng.randint(1, 10)
            elif box == "wide":
                lb = float(rng.choice([0, 0, -300, -90]))
                ub = lb + rng.randint(100, 5000)
            else:
                lb, ub = float(rng.choice([0, -300])), INF
        else:
            lb = float(f"{rng.uniform(-300, 50):.4g}") if rng.random() < 0.3 else 0.0
            ub = float(f"{lb + 10 ** rng.uniform(0, 3.5):.4g}") if rng.random() < 0.8 else INF
        p.vars.append((t, lb, ub))
        hi = ub if ub < INF else lb + 500
        if t == 2:
            x0.append(rng.uniform(lb, hi))
        else:
            x0.append(float(rng.randint(int(lb), int(min(hi, lb + 400)))))
    dens = rng.choice([0.2, 0.4, 0.7])
    for _ in range(nf):
        p.sense.append(rng.choice([1, -1]))
        p.obj.append([wide(rng) if rng.random() < max(dens, 0.4) else 0.0 for _ in range(n)])
    cont = [j for j, (t, _, _) in enumerate(p.vars) if t == 2]
    for _ in range(m):
        c = [wide(rng) if rng.random() < dens else 0.0 for _ in range(n)]
        t = rng.choices([0, 1, 2], [0.55, 0.15, 0.3])[0]
        if t == 1:
            # an equality needs a continuous column inside its box to hold at the hidden point
            inside = [j for j in cont if p.vars[j][1] < x0[j] < min(p.vars[j][2], INF)]
            if not inside:
                t = 0
            else:
                j = rng.choice(inside)
                c[j] = c[j] or wide(rng)
        lhs = sum(a * v for a, v in zip(c, x0))
        if t == 1:
            b = float(f"{lhs:.14E}")  # as the .mip file holds it
            p.kind.add("equality")
        else:
            slack = abs(lhs) * rng.choice([0, 0.01, 0.1, 0.5]) + rng.choice([0, 1, 10])
            b = float(f"{(lhs + slack if t == 0 else lhs - slack):.8g}")
            # the rounding of b must keep the hidden point inside
            b = max(b, lhs + 1e-6 * max(1, abs(lhs))) if t == 0 else b
            b = min(b, lhs - 1e-6 * max(1, abs(lhs))) if t == 2 else b
        p.rows.append((c, t, b))
    unb = [j for j, (_, _, ub) in enumerate(p.vars) if ub >= INF]
    if unb and rng.random() < 0.85:
        cb = [0.0] * n
        for j in unb:
            cb[j] = float(f"{10.0 ** rng.uniform(-1, 1):.3g}")
        p.rows.append((cb, 0, float(f"{sum(cb[j] * x0[j] for j in unb) * 1.2 + 10:.8g}")))
    elif unb:
        p.kind.add("unbounded?")
    return p


# ---------------------------------------------------------------- the weighted programs

def lp_term(a, j):
    return f"{'+' if a >= 0 else '-'} {abs(a)!r} x{j + 1}"


def write_weighted(p, weights, bounds, path):
    """max sum_k w_k s_k f_k subject to the rows, f_k s_k >= s_k v for each bound (k, v)."""
    n = len(p.vars)
    c = [sum(w * s * o[j] for w, s, o in zip(weights, p.sense, p.obj)) for j in range(n)]
    terms = " ".join(lp_term(a, j) for j, a in enumerate(c) if a != 0) or "0 x1"
    lines = ["Maximize", f" obj: {terms}", "Subject To"]
    rows = list(p.rows) + [([p.sense[k] * a for a in p.obj[k]], 2, p.sense[k] * v)
                           for k, v in bounds]
    for i, (a, t, b) in enumerate(rows):
        lhs = " ".join(lp_term(v, j) for j, v in enumerate(a) if v != 0) or "0 x1"
        lines.append(f" r{i + 1}: {lhs} {['<=', '=', '>='][t]} {b!r}")
    lines.append("Bounds")
    for j, (_, lb, ub) in enumerate(p.vars):
        lines.append(f" {lb!r} <= x{j + 1} <= {ub!r}" if ub < INF else f" x{j + 1} >= {lb!r}")
    ints = [f"x{j + 1}" for j, (t, _, _) in enumerate(p.vars) if t != 2]
    if ints:
        lines += ["General", " " + " ".join(ints)]
    lines.append("End")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def cbc_lp(cbc, path, wd, timeout, n, tight=False):
    """('optimal', value, x) | ('infeasible'|'unbounded'|'timeout'|'error', None, None)."""
    sol = os.path.join(wd, "w.sol")
    if os.path.exists(sol):
        os.remove(sol)
    extra = ["primalT", "1e-9", "integerT", "1e-9", "preprocess", "off"] if tight else []
    r, _, to = soak.run([cbc, path, "sec", str(timeout), "ratio", "0", "allow", "0", *extra,
                         "solve", "solu", sol], timeout + 30, wd)
    if to:
        return ("timeout", None, None)
    out = r.stdout
    first = open(sol).readline() if os.path.exists(sol) else ""
    if "Stopped on time" in out or first.startswith("Stopped on time"):
        return ("timeout", None, None)
    if "nfeasible" in first or "Problem proven infeasible" in out:
        return ("infeasible", None, None)
    if "nbounded" in first or "Problem proven unbounded" in out:
        return ("unbounded", None, None)
    m = re.match(r"Optimal - objective value (\S+)", first)
    if not m:
        return ("error", out[-300:], None)
    x = [0.0] * n
    with open(sol) as f:
        f.readline()
        for line in f:
            t = line.split()
            if len(t) >= 3 and t[1].startswith("x"):
                x[int(t[1][1:]) - 1] = float(t[2])
    return ("optimal", float(m.group(1)), x)


def glpk(fmt, path, wd, timeout, out_name):
    """glpsol on a program in format fmt (--lp, --freemps): (status, optimal value or None)."""
    out = os.path.join(wd, out_name)
    r, _, to = soak.run(["glpsol", fmt, path, "--tmlim", str(int(timeout)), "-o", out],
                        timeout + 30, wd)
    if to or not os.path.exists(out):
        return ("timeout", None)
    text = open(out).read()
    st = re.search(r"^Status:\s+(.*)$", text, re.M)
    st = st.group(1).strip() if st else ""
    if "OPTIMAL" in st:
        return ("optimal", float(re.search(r"^Objective:\s+\S+ = (\S+)", text, re.M).group(1)))
    if "EMPTY" in st or "INFEASIBLE" in st or "NO PRIMAL" in st:
        return ("infeasible", None)
    if "UNBOUNDED" in st:
        return ("unbounded", None)
    return ("error", None)


def glpk_lp(path, wd, timeout):
    return glpk("--lp", path, wd, timeout, "g.txt")


def ours(args, cmd, mip, wd, res, what):
    r, secs, to = soak.run([args.cli, *cmd, mip, "--json"], args.timeout, wd)
    res["calls"].append((what, secs))
    if to:
        res["timeouts"].append(f"{what}: no answer in {args.timeout:.0f} s")
        return None
    try:
        return json.loads(soak.json_part(r.stdout))
    except json.JSONDecodeError:
        res["fails"].append(f"{what}: no JSON ({r.stderr.strip()[:200]})")
        return None


def judge_weighted(args, p, weights, bounds, value, x, wd, res, what):
    """Our weighted value (None: we found no solution) against CBC, then GLPK and CBC at 1e-9
    when they disagree."""
    lp = os.path.join(wd, "w.lp")
    write_weighted(p, weights, bounds, lp)
    n = len(p.vars)
    cbc = cbc_lp(args.cbc, lp, wd, args.timeout, n)
    res["checked"] += 1
    if x is not None:
        why = p.violation(x)
        if why:
            res["fails"].append(f"{what}: our point is infeasible: {why}")
    if cbc[0] == "timeout":
        res["timeouts"].append(f"cbc {what}")
        return
    if value is None:
        if cbc[0] in ("infeasible", "unbounded"):
            return
        verdict = f"we found none, CBC {cbc[0]} {cbc[1]}"
    elif cbc[0] == "optimal" and soak.agree(value, cbc[1]):
        return
    else:
        verdict = f"ours {value}, CBC {cbc[0]} {cbc[1]}"
    others = [("GLPK",) + glpk_lp(lp, wd, args.timeout),
              ("CBC 1e-9",) + cbc_lp(args.cbc, lp, wd, args.timeout, n, tight=True)[:2]]
    for name, st, v in others:
        if (value is None and st in ("infeasible", "unbounded")) or \
                (value is not None and st == "optimal" and soak.agree(value, v)):
            lean = soak.strict_violation(p, x) if x is not None else 0.0
            res["notes"].append(f"{what}: {verdict}; {name} agrees with us"
                                + (f" (our point holds to {lean:.2g} of a row)" if x else ""))
            return
    detail = ", ".join(f"{name} {st} {v}" for name, st, v in others)
    # A point of ours better than every solver's optimum (or where they say infeasible) that
    # holds to 1e-10 of every row once its integers are rounded disproves their answers.
    if value is not None and x is not None and not p.violation(x):
        lean = soak.strict_violation(p, x)
        f = p.objectives(x)
        for k, v in bounds:  # the bound rows of the weighted program too
            lean = max(lean, p.sense[k] * (v - f[k]) / max(1.0, abs(v), abs(f[k])))
        vals = [v for st, v in [cbc[:2]] + [o[1:] for o in others] if st == "optimal"]
        if lean <= 1e-10 and all(value > v for v in vals):
            res["notes"].append(f"{what}: {verdict}; {detail}; ours is better than every "
                                f"solver's answer and our point holds to {lean:.2g} of a row")
            return
        detail += f" (our point holds to {lean:.2g} of a row)"
    res["fails"].append(f"{what}: {verdict}; {detail}")


def glpk_mps(path, wd, timeout):
    """GLPK on the achievement program ternix-cli wrote (free MPS); the achievement program is
    never unbounded, so that answer is an error here."""
    status, value = glpk("--freemps", path, wd, timeout, "ga.txt")
    return ("error", None) if status == "unbounded" else (status, value)


def judge_achievement(args, p, got, ref, cbc, fails, wd, what, res):
    """check_point's value disagreements with CBC referred to GLPK and to CBC at 1e-9 on the same
    program (the MPS ternix-cli wrote): when either agrees with our value, a note. So is a point
    of ours that is better than every solver's optimum and holds to 1e-10 of every row once its
    integers are rounded: a feasible point better than an optimum disproves that optimum."""
    if not fails or any("infeasible:" in f or "reported value" in f for f in fails):
        return fails
    mps = soak.MPS[0] if soak.MPS else None
    if mps is None:
        return fails
    own = soak.achievement(p, got["ideal"], ref, got["x"])
    others = [("GLPK",) + glpk_mps(mps, wd, args.timeout),
              ("CBC 1e-9",) + soak.cbc_solve(args.cli, args.cbc, os.path.join(wd, "p.mip"),
                                             soak.ref_text(ref), wd, args.timeout, len(p.vars),
                                             ["primalT", "1e-9", "integerT", "1e-9",
                                              "preprocess", "off"])[:2]]
    for name, st, v in others:
        if st == "optimal" and soak.agree(own, v):
            res["notes"].append(f"{what}: ours {own}, CBC {cbc[0]} {cbc[1]}; {name} agrees with us")
            return []
    lean = soak.strict_violation(p, got["x"])
    vals = [cbc[1] if cbc[0] == "optimal" else None] + [v for _, st, v in others
                                                        if st == "optimal"]
    if lean <= 1e-10 and all(v is not None and own < v for v in vals):
        res["notes"].append(f"{what}: ours {own} is better than every solver's optimum (CBC "
                            f"{cbc[1]}, " + ", ".join(f"{n} {st} {v}" for n, st, v in others)
                            + f") and our point holds to {lean:.2g} of a row")
        return []
    detail = ", ".join(f"{n} {st} {v}" for n, st, v in others)
    return [f + f"; {detail}" for f in fails]


def weighted_value(p, weights, f):
    return sum(w * s * v for w, s, v in zip(weights, p.sense, f))


def oracle_problem(args, index):
    rng = random.Random(args.seed * 1000003 + index)
    p = draw_mixed(rng)
    res = {"index": index, "n": len(p.vars), "m": len(p.rows), "p": len(p.sense),
           "kind": sorted(p.kind), "checked": 0, "fails": [], "notes": [], "timeouts": [],
           "calls": []}
    wd = tempfile.mkdtemp(prefix="oracle")
    mip = os.path.join(wd, "p.mip")
    p.write(mip)
    nf = len(p.sense)
    try:
        # pay-off table of the mixed-integer problem, row by row
        pay = ours(args, ["payoff", "--mip"], mip, wd, res, "payoff --mip")
        ideal = nadir = None
        if pay is not None and pay.get("status") == "ok":
            for k in range(nf):
                w = [0.0001] * nf
                w[k] = 0.9999
                s = sum(w)
                w = [v / s for v in w]
                judge_weighted(args, p, w, [], weighted_value(p, w, pay["mip"][k]), None, wd,
                               res, f"payoff --mip row {k + 1}")
            ideal, nadir = pay["ideal"], pay["nadir"]
        elif pay is not None and "unbounded" in pay.get("message", ""):
            res["kind"].append("unbounded-relaxation")
        elif pay is not None:
            w = [1.0 / nf] * nf
            judge_weighted(args, p, [0.9999 if k == 0 else 0.0001 for k in range(nf)], [], None,
                           None, wd, res, f"payoff --mip ({pay.get('message')})")
        # weighted sums, plain and with a bound on one criterion
        for bounded in (False, True):
            if bounded and ideal is None:
                continue
            wts = [0.0 if rng.random() < 0.25 else round(rng.uniform(0.01, 10), 4)
                   for _ in range(nf)]
            if max(wts) == 0:
                wts[rng.randrange(nf)] = 1.0
            cmd = ["weights", "--weights", ",".join(repr(v) for v in wts)]
            bounds = []
            if bounded:
                k = rng.randrange(nf)
                v = float(f"{ideal[k] + rng.uniform(0.2, 0.8) * (nadir[k] - ideal[k]):.7g}")
                bounds = [(k, v)]
                cmd += ["--bounds", f"{k + 1}={v!r}"]
            what = " ".join(cmd)
            got = ours(args, cmd, mip, wd, res, what)
            if got is None:
                continue
            s = sum(wts)
            w = [v / s for v in wts]
            if got.get("status") == "ok":
                judge_weighted(args, p, w, bounds, got["value"], got["x"], wd, res, what)
            else:
                judge_weighted(args, p, w, bounds, None, None, wd, res,
                               f"{what} ({got.get('message')})")
        # the reference point, between the ideal and the nadir point
        if ideal is not None:
            ref = [i + rng.uniform(0, 1) * (nd - i) for i, nd in zip(ideal, nadir)]
            ref = [float(f"{v:.7g}") for v in ref]
            what = f"refpoint --ref {soak.ref_text(ref)}"
            got = ours(args, ["refpoint", "--ref", soak.ref_text(ref)], mip, wd, res, what)
            if got is not None and got.get("status") == "ok":
                soak.NOTES.clear()
                cbc = soak.cbc_solve(args.cli, args.cbc, mip, soak.ref_text(ref), wd,
                                     args.timeout, len(p.vars))
                res["checked"] += 1
                if cbc[0] == "timeout":
                    res["timeouts"].append(f"cbc {what}")
                else:
                    fails = soak.check_point(p, got["ideal"], ref, got["x"], got.get("value"),
                                             cbc, what)
                    res["fails"] += judge_achievement(args, p, got, ref, cbc, fails, wd, what,
                                                      res)
                    res["notes"] += list(soak.NOTES)
            elif got is not None:
                res["fails"].append(f"{what}: {got.get('message')}")
    finally:
        if (res["fails"] or res["timeouts"]) and args.keep:
            os.makedirs(args.keep, exist_ok=True)
            shutil.copy(mip, os.path.join(args.keep, f"oracle_{args.seed}_{index}.mip"))
        shutil.rmtree(wd, ignore_errors=True)
    return res


def main():
    ap = argparse.ArgumentParser(
        description=__doc__.split("\n")[0],
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="CBC and GLPK: TERNIX_WITH_CBC=1 scripts/install-deps (glpsol comes with it).\n"
               "Build ternix-cli first (cmake --build build -j4 --target ternix-cli), then e.g.\n"
               "  bench/mixed_oracle.py --cli build/ternix-cli --problems 150 --seed 1 --jobs 4\n"
               "Exit code 1 when any answer is wrong or any call timed out; the files of failing\n"
               "or timed-out problems are kept under --keep.")
    ap.add_argument("--cli", default="build/ternix-cli", help="the ternix-cli to check")
    ap.add_argument("--cbc", default=shutil.which("cbc") or "cbc")
    ap.add_argument("--problems", type=int, default=150, help="how many problems to draw")
    ap.add_argument("--first", type=int, default=0, help="number of the first problem")
    ap.add_argument("--seed", type=int, default=1, help="problem i is drawn from seed and i")
    ap.add_argument("--jobs", type=int, default=4, help="problems checked at once")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds per call")
    ap.add_argument("--slow", type=float, default=10.0, help="a call over this is listed")
    ap.add_argument("--keep", default="/tmp/mixed-oracle-fail")
    ap.add_argument("--json", help="write every problem's result here")
    args = ap.parse_args()
    args.cli = os.path.abspath(args.cli)
    results = []
    with ProcessPoolExecutor(args.jobs) as pool:
        futs = [pool.submit(oracle_problem, args, i)
                for i in range(args.first, args.first + args.problems)]
        for fut in as_completed(futs):
            r = fut.result()
            results.append(r)
            slow = [f"{w} {s:.1f}s" for w, s in r["calls"] if s > args.slow]
            print(f"[{len(results)}/{args.problems}] #{r['index']} "
                  f"{'FAIL' if r['fails'] else 'ok'} n={r['n']} m={r['m']} p={r['p']} "
                  f"{','.join(r['kind'])} checked={r['checked']} "
                  f"max call {max((s for _, s in r['calls']), default=0):.2f}s", flush=True)
            for line in r["fails"] + [f"slow: {s}" for s in slow] + r["timeouts"]:
                print("    " + line, flush=True)
            for line in r["notes"]:
                print("    note: " + line, flush=True)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    calls = [s for r in results for _, s in r["calls"]]
    print(f"problems {len(results)}, answers checked {sum(r['checked'] for r in results)}, "
          f"wrong {sum(len(r['fails']) for r in results)} "
          f"(in {sum(1 for r in results if r['fails'])} problems), "
          f"notes {sum(len(r['notes']) for r in results)}, "
          f"timeouts {sum(len(r['timeouts']) for r in results)}")
    if calls:
        print(f"ternix-cli calls {len(calls)}: median {statistics.median(calls):.3f}s, "
              f"max {max(calls):.2f}s, over {args.slow:.0f}s: "
              f"{sum(1 for s in calls if s > args.slow)}")
    return 1 if any(r["fails"] or r["timeouts"] for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
