#!/usr/bin/env python3
"""Counts records and fields of a delimited file with Python's csv module: the yardstick for
`tokla --count`. Prints "RECORDS FIELDS"."""
import csv
import sys

records = fields = 0
with open(sys.argv[1], newline="", encoding="latin-1") as f:
    for row in csv.reader(f):
        records += 1
        fields += len(row)
print(records, fields)
