#!/usr/bin/env python3
# Writes ReversedRangesXlwt.xls: ranges written last cell first (C2:B3), as
# xlwt writes them as typed; the spreadsheet reads each as the range between
# its corners (LibreOffice 7.4: 18, 3, 10, 15, #DIV/0!). No result kept.
# Run from this folder: /usr/bin/python3 make_reversed_ranges.py
import xlwt

book = xlwt.Workbook(encoding="utf-8")
parts = book.add_sheet("配件")
data = book.add_sheet("数据")
for col, heading in enumerate(["配件号", "名称", "价格"]):
    parts.write(0, col, heading)
parts.write(1, 1, 10)
parts.write(1, 2, 5)
parts.write(2, 1, 1)
parts.write(2, 2, 2)
data.write(1, 1, 1)
data.write(1, 2, 2)
data.write(2, 2, xlwt.Formula("1/0"))
for row, formula in enumerate(["SUM(C2:B3)", "SUM(数据!C2:B2)", "MAX(C3:B2)", "SUM(C2:B2)", "SUM(数据!C3:B1)"], 3):
    parts.write(row, 0, "R-%d" % row)
    parts.write(row, 2, xlwt.Formula(formula))
book.save("ReversedRangesXlwt.xls")
