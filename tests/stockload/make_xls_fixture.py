#!/usr/bin/env python3
# Writes Fixture.xls and RowLimit.xls, the .xls workbooks the tests read (BIFF8, as
# written by python3-xlwt). Run from this folder: python3 make_xls_fixture.py
import xlwt

book = xlwt.Workbook(encoding="utf-8")

first = book.add_sheet("卡罗拉")
for col, heading in enumerate(["配件号", "名称", "价格", "单位", "产地"]):
    first.write(0, col, heading)
first.write(1, 0, "A-100")
first.write(1, 1, "机油滤清器")
first.write(1, 2, 35.5)
first.write(1, 3, "个")
first.write(1, 4, "天津")
first.write(2, 0, 90915)          # a whole number as part number
first.write(2, 1, "O'Ring")
first.write(2, 2, 48)
# row 4 left empty
first.row(4).set_cell_boolean(0, True)
first.write(4, 1, "刹车片")
first.write(4, 2, "12.50")
first.row(5).set_cell_error(2, 0x2A)  # #N/A
first.write(5, 1, "火花塞")

second = book.add_sheet("威驰")
second.write(0, 0, "配件号")
second.write(1, 0, "B-1")
second.write(2, 6, "备注")       # outside the part columns

book.save("Fixture.xls")

# RowLimit.xls: a part in the last row a .xls sheet has (row 65,536).
limit = xlwt.Workbook(encoding="utf-8")
last = limit.add_sheet("末行")
last.write(0, 0, "配件号")
last.write(65535, 0, "L-1")
last.write(65535, 1, "末行件")
limit.save("RowLimit.xls")
