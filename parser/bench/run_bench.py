#!/usr/bin/env python3
"""Side-by-side timing of `tokla --count` against Python's csv.reader and `wc -l` on one file.

Makes the file first when it is missing (make_records.py, 100 MiB of mixed quoted and plain
fields), then runs the three commands in turn, RUNS rounds of A B C A B C ..., so that drift of
the machine's speed hits all three alike. Prints, per command, the median wall and CPU (user +
system) seconds of the child and MB/s, and the ratios the parser's goals are stated in.

usage: run_bench.py [--tokla PATH] [--file PATH] [--size MIB] [--runs N]
"""
import argparse
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent


def timed(cmd, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    out = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, out.stdout.decode().strip()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tokla", default=str(HERE.parents[1] / "build" / "bin" / "tokla"))
    ap.add_argument("--file", default="/tmp/tokla-bench-records.csv")
    ap.add_argument("--size", type=float, default=100)
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()

    data = pathlib.Path(args.file)
    if not data.exists():
        subprocess.run([sys.executable, str(HERE / "make_records.py"), str(data), str(args.size)],
                       check=True)
    mb = data.stat().st_size / 1e6
    env = dict(os.environ)
    env.setdefault("FORMWORK_ROOT", "/tmp/tokla-bench-root")

    commands = {
        "tokla --count": [args.tokla, "--count", str(data)],
        "python csv": [sys.executable, str(HERE / "csv_count.py"), str(data)],
        "wc -l": ["wc", "-l", str(data)],
    }
    results = {name: {"wall": [], "cpu": []} for name in commands}
    outputs = {}
    for name, cmd in commands.items():  # warm the page cache and check the commands run
        outputs[name] = timed(cmd, env)[2]
    for _ in range(args.runs):
        for name, cmd in commands.items():
            wall, cpu, _ = timed(cmd, env)
            results[name]["wall"].append(wall)
            results[name]["cpu"].append(cpu)

    print(f"file {data} ({mb:.1f} MB), {args.runs} rounds, medians")
    for name in commands:
        w = statistics.median(results[name]["wall"])
        c = statistics.median(results[name]["cpu"])
        print(f"{name:15s} wall {w:7.3f} s  cpu {c:7.3f} s  {mb / w:8.1f} MB/s   -> {outputs[name]}")
    med = {n: {k: statistics.median(v) for k, v in r.items()} for n, r in results.items()}
    for kind in ("wall", "cpu"):
        print(f"{kind}: python csv / tokla = {med['python csv'][kind] / med['tokla --count'][kind]:.2f}"
              f"   tokla / wc -l = {med['tokla --count'][kind] / med['wc -l'][kind]:.2f}")


if __name__ == "__main__":
    main()
