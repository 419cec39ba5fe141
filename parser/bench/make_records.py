#!/usr/bin/env python3
"""Writes a delimited text file of about SIZE MiB for the parser benchmark.

Records of 4 to 12 fields, mixing plain words, numbers, empty fields and double-quoted fields
that hold commas, single-quoted fields, CR LF and LF line ends. Deterministic for a given seed.

usage: make_records.py OUTPUT [SIZE_MIB] [SEED]
"""
import random
import sys

WORDS = ["alpha", "beta", "gamma", "delta", "Smith", "Jones", "Oslo", "Lima", "north", "south",
         "red", "green", "blue", "x", "yy", "zzz", "item", "order", "paid", "open"]


def field(rng):
    kind = rng.random()
    if kind < 0.35:
        return rng.choice(WORDS)
    if kind < 0.60:
        return str(rng.randint(0, 10**rng.randint(1, 9)))
    if kind < 0.65:
        return ""
    if kind < 0.90:
        words = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))
        return '"%s, %s"' % (words, rng.choice(WORDS))
    return "'%s %s'" % (rng.choice(WORDS), rng.choice(WORDS))


def main():
    out = sys.argv[1]
    size = int(float(sys.argv[2]) * 1024 * 1024) if len(sys.argv) > 2 else 100 * 1024 * 1024
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1997)
    written = 0
    with open(out, "wb") as f:
        chunk = []
        while written < size:
            line = ",".join(field(rng) for _ in range(rng.randint(4, 12)))
            line += "\r\n" if rng.random() < 0.3 else "\n"
            data = line.encode("ascii")
            chunk.append(data)
            written += len(data)
            if len(chunk) >= 4096:
                f.write(b"".join(chunk))
                chunk = []
        f.write(b"".join(chunk))


if __name__ == "__main__":
    main()
