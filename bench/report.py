#!/usr/bin/env python3
"""Turns the suite's Google Benchmark JSON into bench/RESULTS.md, after solving every
achievement program of the suite with CBC too.

The run's tables replace the section headed by --label and keep every other section, so that
runs before and after a change stay side by side. Exits 1 when a case failed (a wrong answer,
an achievement value on which the solvers disagree, CBC not solving)."""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
from datetime import datetime, timezone


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(v, digits=2):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return f"{v:.0f}"
    return f"{v:.{digits}f}"


def agree(a, b):
    return abs(a - b) <= 1e-6 * max(1.0, abs(b))


def read_runs(path):
    with open(path) as f:
        data = json.load(f)
    runs, errors = {}, []
    for b in data["benchmarks"]:
        parts = b["name"].split("/")
        kind, problem = parts[0], parts[1]
        case = parts[2] if kind != "Directional" else ""
        if b.get("error_occurred"):
            errors.append(f"{kind} {problem} {case}: {b.get('error_message', 'error')}")
            continue
        runs[(kind, problem, case)] = b
    return data["context"], runs, errors


def problem_paths(repo):
    paths = {}
    for d in (os.path.join(repo, "examples"), os.path.join(repo, "data", "benchmarks")):
        if os.path.isdir(d):
            for name in os.listdir(d):
                if name.endswith(".mip"):
                    paths[name[:-4]] = os.path.join(d, name)
    return paths


CBC_VALUE = re.compile(r"^Objective value:\s+(\S+)", re.M)
CBC_TIME = re.compile(r"^Time \(CPU seconds\):\s+(\S+)", re.M)


def solve_cbc(cli, cbc, mip, ref, workdir):
    """CBC's optimum and its own reported solve time (ms) of the achievement program."""
    mps = os.path.join(workdir, "achievement.mps")
    w = subprocess.run([cli, "achievement", mip, "--ref", ref, "-o", mps],
                       capture_output=True, text=True, cwd=workdir)
    if w.returncode != 0:
        return None, None, f"ternix-cli achievement failed: {w.stdout.strip()} {w.stderr.strip()}"
    r = subprocess.run([cbc, mps, "solve"], capture_output=True, text=True, cwd=workdir)
    value, time = CBC_VALUE.search(r.stdout), CBC_TIME.search(r.stdout)
    if "Optimal solution found" not in r.stdout or not value or not time:
        return None, None, "CBC did not report an optimum"
    return float(value.group(1)), 1000.0 * float(time.group(1)), None


def collect(runs, cli, cbc, repo, errors):
    paths = problem_paths(repo)
    cases = []
    with tempfile.TemporaryDirectory() as work:
        for (kind, problem, case), b in sorted(runs.items()):
            if kind != "Search":
                continue
            lp = runs.get(("LpSolveBB", problem, case))
            c = {"problem": problem, "case": case, "ref": b.get("label", ""),
                 "ms": b["real_time"], "lps": b["lps"], "in_solve": b["in_solve"],
                 "value": b["value"], "peak_leaves": b["peak_leaves"],
                 "peak_bytes": b["peak_tree_bytes"], "bytes_per_leaf": b["bytes_per_leaf"],
                 "lpsolve_ms": lp["real_time"] if lp else None, "cbc_ms": None}
            if lp is None:
                errors.append(f"Search {problem} {case}: no lp_solve figure")
            elif not agree(lp["value"], c["value"]):
                errors.append(f"Search {problem} {case}: lp_solve's value {lp['value']} "
                              f"differs from ours {c['value']}")
            if cbc:
                v, ms, err = solve_cbc(cli, cbc, paths[problem], c["ref"], work)
                if err:
                    errors.append(f"CBC {problem} {case}: {err}")
                elif not agree(v, c["value"]):
                    errors.append(f"CBC {problem} {case}: CBC's value {v} differs from ours "
                                  f"{c['value']}")
                else:
                    c["cbc_ms"] = ms
            cases.append(c)
    return cases


def by_problem(cases):
    groups = {}
    for c in cases:
        groups.setdefault(c["problem"], []).append(c)
    return groups


def ratio(a, b):
    return a / b if a is not None and b else None


def search_table(cases):
    out = ["### Reference-point search",
           "",
           "Per problem, medians over its reference points. Times in ms; `ours/lp_solve` and "
           "`ours/CBC` are medians of the per-point ratios. CBC's time is its own report "
           "(CPU seconds, 10 ms resolution: 0 where it reports 0.00).",
           "",
           "| problem | points | ours ms | LPs | lp_solve B&B ms | CBC ms | ours/lp_solve | "
           "ours/CBC |",
           "|---|---:|---:|---:|---:|---:|---:|---:|"]
    for problem, cs in by_problem(cases).items():
        out.append("| {} | {} | {} | {} | {} | {} | {} | {} |".format(
            problem, len(cs), fmt(median([c["ms"] for c in cs])),
            fmt(median([c["lps"] for c in cs]), 0),
            fmt(median([c["lpsolve_ms"] for c in cs])), fmt(median([c["cbc_ms"] for c in cs])),
            fmt(median([ratio(c["ms"], c["lpsolve_ms"]) for c in cs])),
            fmt(median([ratio(c["ms"], c["cbc_ms"]) for c in cs]))))
    out.append("| **all ({} searches)** | {} | {} | {} | {} | {} | **{}** | **{}** |".format(
        len(cases), len(cases), fmt(median([c["ms"] for c in cases])),
        fmt(median([c["lps"] for c in cases]), 0),
        fmt(median([c["lpsolve_ms"] for c in cases])),
        fmt(median([c["cbc_ms"] for c in cases])),
        fmt(median([ratio(c["ms"], c["lpsolve_ms"]) for c in cases])),
        fmt(median([ratio(c["ms"], c["cbc_ms"]) for c in cases]))))
    return out


def time_table(cases):
    out = ["### Where the search's time goes",
           "",
           "Share of the search's time spent inside lp_solve's `solve` (timed around each call); "
           "the rest is our own work: building and refreshing the model, setting the basis, the "
           "tableau, the tree and the bookkeeping.",
           "",
           "| problem | ours ms | inside solve | own work |",
           "|---|---:|---:|---:|"]
    for problem, cs in by_problem(cases).items():
        share = median([c["in_solve"] for c in cs])
        out.append(f"| {problem} | {fmt(median([c['ms'] for c in cs]))} | {share:.0%} | "
                   f"{1 - share:.0%} |")
    share = median([c["in_solve"] for c in cases])
    out.append(f"| **all** | | **{share:.0%}** | **{1 - share:.0%}** |")
    return out


def memory_table(cases):
    big = sorted(cases, key=lambda c: -c["peak_leaves"])[:8]
    out = ["### Memory of the tree",
           "",
           "The largest searches: peak of the node and leaf stores (leaf records with their "
           "basis, bounds flags and sensitivity figures, and tree nodes).",
           "",
           "| problem | point | peak leaves | peak bytes | bytes per leaf |",
           "|---|---|---:|---:|---:|"]
    for c in big:
        out.append(f"| {c['problem']} | {c['ref']} | {c['peak_leaves']:.0f} | "
                   f"{c['peak_bytes']:.0f} | {c['bytes_per_leaf']:.0f} |")
    return out


def directional_table(runs):
    rows = [(p, b) for (k, p, _), b in sorted(runs.items()) if k == "Directional"]
    out = ["### Directional steps",
           "",
           "From the half-way reference point, up to 4 steps along each objective; each step "
           "against a search from scratch at the step's reference point. Per problem, medians "
           "over its steps; `speedup` is scratch time / step time.",
           "",
           "| problem | steps | step ms | step LPs | scratch ms | scratch LPs | speedup |",
           "|---|---:|---:|---:|---:|---:|---:|"]
    for p, b in rows:
        out.append(f"| {p} | {b['steps']:.0f} | {fmt(b['ms_step_tree'])} | "
                   f"{fmt(b['lps_step_tree'], 0)} | {fmt(b['ms_step_scratch'])} | "
                   f"{fmt(b['lps_step_scratch'], 0)} | {fmt(b['speedup'])} |")
    sp = median([b["speedup"] for _, b in rows])
    out.append(f"| **median of problems** | | | | | | **{fmt(sp)}** |")
    return out, sp


def targets(cases, speedup):
    r_lp = median([ratio(c["ms"], c["lpsolve_ms"]) for c in cases])
    r_cbc = median([ratio(c["ms"], c["cbc_ms"]) for c in cases])
    share = median([c["in_solve"] for c in cases])

    def mark(ok):
        return "reached" if ok else "**not reached**"
    return ["### Targets (medians over the suite)",
            "",
            "| target | figure | |",
            "|---|---:|---|",
            f"| search time / lp_solve B&B <= 1 | {fmt(r_lp)} | {mark(r_lp is not None and r_lp <= 1)} |",
            f"| search time / CBC <= 3 | {fmt(r_cbc)} | {mark(r_cbc is not None and r_cbc <= 3)} |",
            f"| share inside lp_solve's solve >= 75% | {share:.0%} | {mark(share >= 0.75)} |",
            f"| directional step speedup >= 5 | {fmt(speedup)} | {mark(speedup is not None and speedup >= 5)} |"]


def section(label, context, cases, runs, errors):
    date = datetime.now(timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = [f"## {label}", "",
             f"Run of {date} on {context.get('num_cpus', os.cpu_count())} cores "
             f"({context.get('mhz_per_cpu', '?')} MHz), Release build"
             f", {len(cases)} reference-point searches.", ""]
    if errors:
        lines += ["**The run failed:**", ""] + [f"- {e}" for e in errors] + [""]
    dtab, speedup = directional_table(runs)
    for table in (targets(cases, speedup), search_table(cases), dtab, time_table(cases),
                  memory_table(cases)):
        lines += table + [""]
    return lines


HEADER = ["# Benchmark results", "",
          "Written by `scripts/bench` (the suite is `bench/suite_bench.cpp`). Every problem of "
          "`examples/` and `data/benchmarks/` at 7 reference points: the ideal point, the "
          "points a quarter, a half and three quarters of the way to the nadir, and points "
          "tilted towards each of the first three objectives (ideal and nadir of the published "
          "nondominated set where there is one, else of the relaxed pay-off table). Every "
          "answer is checked to be a published nondominated point and to have the achievement "
          "value of lp_solve's and CBC's optimum.", ""]


def write_results(path, label, lines):
    sections, order = {}, []
    if os.path.exists(path):
        current = None
        with open(path) as f:
            for line in f.read().splitlines():
                if line.startswith("## "):
                    current = line[3:].strip()
                    order.append(current)
                    sections[current] = []
                if current is not None:
                    sections[current].append(line)
    if label not in sections:
        order.append(label)
    sections[label] = lines
    out = list(HEADER)
    for name in order:
        body = sections[name]
        while body and body[-1] == "":
            body = body[:-1]
        out += body + [""]
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write("\n".join(out))
    os.replace(tmp, path)

# Published figures of the issue that asked for the enumeration (other machine: one 2.6 GHz
# Xeon thread, CPLEX 22.1), beside ours; None where nothing was published.
FRONTIER_PUBLISHED = {
    "kirlik_kp_p3_n10": "0.1 to 0.15 s",
    "kirlik_kp_p3_n30": "about 4 s",
    "kirlik_kp_p3_n50": "about 26 s, 880 to 1,330 IPs for 444 points on average",
    "kirlik_kp_p3_n50_1": "35 s and 1,508 IPs (quadrant shrinking)",
    "vopt_2kp50": "well under a second",
}


def frontier_published(problem):
    if problem in FRONTIER_PUBLISHED:
        return FRONTIER_PUBLISHED[problem]
    return FRONTIER_PUBLISHED.get(problem.rsplit("_", 1)[0], "-")


def frontier_section(path, label="Nondominated set"):
    """The whole nondominated set (bench/frontier_bench.cpp): one line per problem, each run
    checked against the published set, then what the reuse between subproblems saves."""
    with open(path) as f:
        data = json.load(f)
    rows, reuse, errors = [], {}, []
    for b in data["benchmarks"]:
        kind, problem = b["name"].split("/")[:2]
        if b.get("error_occurred"):
            errors.append(f"{kind} {problem}: {b.get('error_message', 'error')}")
            continue
        cpu = b["cpu_time"] / 1000.0 if b.get("time_unit") == "ms" else b["cpu_time"]
        fig = (b["objectives"], b["points"], b["subproblems"], b["per_point"], b["lps"],
               b["seconds"], cpu)
        if kind == "Frontier":
            rows.append((problem, fig))
        else:
            reuse.setdefault(problem, {})[kind] = fig
    date = datetime.now(timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    ctx = data.get("context", {})
    lines = [f"## {label}", "",
             f"Run of {date} on {ctx.get('num_cpus', os.cpu_count())} cores (one used), "
             f"load average {ctx.get('load_avg', ['?'])[0] if ctx.get('load_avg') else '?'} at "
             "the start. Every set found equals the published one (same points, none twice). "
             "Wall time is the run's own clock; CPU time is the process's, the better figure "
             "on a shared machine.", ""]
    if errors:
        lines += ["**The run failed:**", ""] + [f"- {e}" for e in errors] + [""]
    lines += ["| Problem | p | Points | Subproblems | Per point | LPs | Wall s | CPU s "
              "| Published (other machine) |",
              "|---|---:|---:|---:|---:|---:|---:|---:|---|"]
    for problem, (p, n, k, per, lps, wall, cpu) in rows:
        lines.append(f"| {problem} | {p:.0f} | {n:.0f} | {k:.0f} | {per:.2f} | {lps:.0f} | "
                     f"{wall:.2f} | {cpu:.2f} | {frontier_published(problem)} |")
    figs = dict(rows)
    kp3 = {p: f for p, f in rows if p.startswith("kirlik_kp_p3_")}
    if "kirlik_kp_p3_n50_1" in figs:
        f = figs["kirlik_kp_p3_n50_1"]
        ok = "met" if f[6] < 26 else "NOT met"
        lines += ["", f"Target kirlik_kp_p3_n50_1 under 26 s on one core: {ok} "
                  f"(CPU {f[6]:.1f} s, wall {f[5]:.1f} s)."]
    if kp3:
        over = [p for p, f in kp3.items() if f[3] >= 2]
        lines += [f"Target fewer than 2 subproblems per point on the three-objective knapsacks: "
                  + ("met on all." if not over else
                     f"NOT met on {', '.join(over)} (the other {len(kp3) - len(over)} below 2).")]
    if reuse:
        base = {problem: fig for problem, fig in rows}
        # The incumbent taken from the points found is not in the table: on these binary
        # problems it saves no LP (a best-first search solves the same leaves without it).
        lines += ["", "What the warm root saves (same problems with every root solved cold):", "",
                  "| Problem | LPs | CPU s | LPs, root solved cold | CPU s, root solved cold |",
                  "|---|---:|---:|---:|---:|"]
        for problem, kinds in reuse.items():
            b = base.get(problem)
            cold = kinds.get("FrontierCold")
            if not b or not cold:
                continue
            lines.append(f"| {problem} | {b[4]:.0f} | {b[6]:.2f} | {cold[4]:.0f} | {cold[6]:.2f} |")
        nu = [(problem, base.get(problem), kinds["FrontierNoUnion"])
              for problem, kinds in reuse.items() if "FrontierNoUnion" in kinds]
        if nu:
            lines += ["", "What the union subproblems change (same problems with relaxed regions "
                      "only):", "",
                      "| Problem | Per point | LPs | CPU s | Per point, no unions | LPs | CPU s |",
                      "|---|---:|---:|---:|---:|---:|---:|"]
            for problem, b, n in nu:
                if not b:
                    continue
                lines.append(f"| {problem} | {b[3]:.2f} | {b[4]:.0f} | {b[6]:.2f} | {n[3]:.2f} "
                             f"| {n[4]:.0f} | {n[6]:.2f} |")
    return lines, errors



def whole_process_section(path, label="Whole process"):
    """The sections of bench/whole_process.py's figures: the hard problems against CBC, the
    suite against glpsol, start-up and peak memory."""
    with open(path) as f:
        d = json.load(f)
    hard = [r for r in d["hard"] if not r["stretch"]]
    stretch = [r for r in d["hard"] if r["stretch"]]
    # A search ended by its limit counts with its limit: its true ratio is at least that.
    ratios = [ratio(r["ternix_s"], r["cbc_s"]) for r in hard]
    ratios = [x for x in ratios if x is not None]
    within = all(r["status"] == "ok" and r["ternix_s"] <= r["limit"] for r in hard)
    med, worst = median(ratios), max(ratios) if ratios else None
    suite = d["suite"]
    g = median([ratio(r["ternix_s"], r["glpsol_s"]) for r in suite])

    def mark(ok):
        return "reached" if ok else "**not reached**"
    lines = [f"## {label}", "",
             "Written by `bench/whole_process.py` in the same run: every figure is a whole "
             "process (start-up, reading the file, the pay-off table of the relaxation for the "
             "ideal point, the search, the output), wall seconds, one after the other on the "
             "same machine. CBC and glpsol solve the achievement program that "
             "`ternix-cli achievement` writes; every ternix answer is checked against CBC's "
             "(hard problems) or glpsol's (suite) optimal value.", ""]
    if d["errors"]:
        lines += ["**The run failed:**", ""] + [f"- {e}" for e in d["errors"]] + [""]
    lines += ["### Targets", "", "| target | figure | |", "|---|---:|---|",
              f"| every hard search ends within {hard[0]['limit'] if hard else 10:.0f} s | "
              f"{sum(r['status'] == 'ok' for r in hard)} of {len(hard)} | {mark(within)} |",
              f"| hard set: median ternix / CBC <= 1 | {fmt(med)} | "
              f"{mark(med is not None and med <= 1)} |",
              f"| hard set: worst ternix / CBC <= 5 | {'>= ' if not within else ''}{fmt(worst)} | "
              f"{mark(worst is not None and worst <= 5)} |",
              f"| suite: median ternix / glpsol <= 1 | {fmt(g)} | {mark(g is not None and g <= 1)} |",
              ""]
    lines += ["### Hard problems", "",
              "At the reference point of `data/benchmarks/hard/README.md`, with "
              "`--time-limit`; a stopped search's ratio is its limit over CBC's time (the true "
              "ratio is larger).", "",
              "| problem | status | ours s | LPs | leaves | CBC s | ours/CBC | value | CBC value |",
              "|---|---|---:|---:|---:|---:|---:|---:|---:|"]
    for r in hard + stretch:
        lines.append("| {} | {} | {} | {} | {} | {} | {} | {} | {} |".format(
            r["problem"], r["status"], fmt(r["ternix_s"]), fmt(r["lps"], 0),
            fmt(r["leaves"], 0), fmt(r["cbc_s"]), fmt(ratio(r["ternix_s"], r["cbc_s"])),
            "-" if r["value"] is None else f"{r['value']:.6g}",
            "-" if r["cbc_value"] is None else f"{r['cbc_value']:.6g}"))
    lines.append("")
    for r in stretch:
        how = (f"best achievement value {r['value']:.6g}, bound {r['bound']:.6g}, gap "
               f"{r['gap']:.6g}" if r.get("value") is not None
               else "no integer solution found yet")
        lines += [f"Stretch case `{r['problem']}` in {r['limit']:.0f} s: {r['status']}, "
                  f"{fmt(r['lps'], 0)} LPs, {how}; CBC "
                  f"{'did not finish' if r['cbc_value'] is None else 'took ' + fmt(r['cbc_s']) + ' s'}.",
                  ""]
    big = [r for r in hard if r.get("rss_kb")]
    if big:
        r = big[0]
        lines += [f"Peak resident size of the largest hard search (`{r['problem']}`, "
                  f"{fmt(r['lps'], 0)} LPs): {r['rss_kb'] / 1024:.1f} MB (whole process).", ""]
    lines += ["### Benchmark suite, whole process", "",
              "At the half-way point between the relaxed ideal and nadir; each figure the "
              "median of three runs.", "",
              "| problem | ours ms | glpsol ms | ours/glpsol |", "|---|---:|---:|---:|"]
    for r in suite:
        lines.append(f"| {r['problem']} | {fmt(1000 * r['ternix_s'])} | "
                     f"{fmt(None if r['glpsol_s'] is None else 1000 * r['glpsol_s'])} | "
                     f"{fmt(ratio(r['ternix_s'], r['glpsol_s']))} |")
    lines.append(f"| **median** | | | **{fmt(g)}** |")
    st = d["startup"]
    lines += ["", "### Start-up", "",
              f"`ternix-cli --help`: {fmt(st['ternix_help_ms'])} ms"
              + (f"; `lp_solve -h` (lp_solve's own command-line program): "
                 f"{fmt(st['lp_solve_help_ms'])} ms" if "lp_solve_help_ms" in st else "")
              + " (medians of 20 runs).", ""]
    return lines, bool(d["errors"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("json")
    ap.add_argument("--cli", required=True)
    ap.add_argument("--cbc", default="")
    ap.add_argument("--repo", required=True)
    ap.add_argument("--label", default="Latest run")
    ap.add_argument("--out", required=True)
    ap.add_argument("--frontier", default="", help="frontier_bench JSON: its section too")
    ap.add_argument("--whole-process", default="",
                    help="bench/whole_process.py JSON: the hard problems, glpsol, start-up")
    a = ap.parse_args()
    werrors = []
    if a.whole_process:
        lines, failed = whole_process_section(a.whole_process)
        write_results(a.out, "Whole process", lines)
        with open(a.whole_process) as f:
            werrors = json.load(f)["errors"]
        for e in werrors:
            print("bench: " + e, file=sys.stderr)
        if a.json == "-" and not a.frontier:
            return 1 if werrors else 0
    if a.frontier:
        lines, ferrors = frontier_section(a.frontier)
        write_results(a.out, "Nondominated set", lines)
        for e in ferrors:
            print("bench: " + e, file=sys.stderr)
        if a.json == "-":
            return 1 if ferrors else 0
    context, runs, errors = read_runs(a.json)
    if not a.cbc:
        errors.append("CBC is not installed")
    cases = collect(runs, a.cli, a.cbc, a.repo, errors)
    write_results(a.out, a.label, section(a.label, context, cases, runs, errors))
    for e in errors:
        print("bench: " + e, file=sys.stderr)
    return 1 if errors or werrors else 0


if __name__ == "__main__":
    sys.exit(main())
