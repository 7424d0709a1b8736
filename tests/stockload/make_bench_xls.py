#!/usr/bin/env python3
# Writes the parts import benchmark's .xls workbook (BIFF8, python3-xlwt)
# from the cells the benchmark chose, so that it holds what its .xlsx twin
# holds: make_bench_xls.py <cells.json> <workbook.xls>
# The JSON is {"sheets": [{"name": ..., "rows": [[A, B, C, D, E], ...]}]};
# the first row is the heading, numbers are number cells, texts text cells.
import json
import sys

import xlwt

with open(sys.argv[1], encoding="utf-8") as source:
    cells = json.load(source)
book = xlwt.Workbook(encoding="utf-8")
for sheet in cells["sheets"]:
    page = book.add_sheet(sheet["name"])
    for r, row in enumerate(sheet["rows"]):
        for c, value in enumerate(row):
            if value is not None:
                page.write(r, c, value)
book.save(sys.argv[2])
