# Writes Xlwt.xls and XlsxWriter.xlsx as the two libraries write workbooks
# for scripts (and older pandas): neither computes a formula. xlwt keeps an
# empty text as every formula's result, XlsxWriter a 0 (and nothing in the
# cells an array formula fills) and asks for a full calculation on load.
# Run from this folder with Debian's python3-xlwt and python3-xlsxwriter:
# /usr/bin/python3 make_unsaved_results.py
import xlsxwriter
import xlwt

HEADING = ["配件号", "名称", "价格", "单位", "产地", "基数"]

# Row 2 on: (code, name, price, unit, base in F); a text starting with "="
# is a formula.
rows = [
    ('="GS-"&F2', "机油滤清器", 12, "个", 1),
    ("TX-3", '="公式"&"名称"', 8, "个", 3),
    ("NU-4", "火花塞", "=F4*1.1", "个", 10),
    ("ER-5", "轮胎", "=1/0", "个", 5),
    ("NA-6", "=NA()", 6, "个", 6),
    ("UP-7", "=UPPER(\"belt\")", 7, "个", 7),
    ("EM-8", "垫片", 3, '=""', 8),
]
# Filled down: a code and a price from the base.
for n in range(20):
    r = 9 + n
    rows.append(('="SH-"&F%d' % r, "件%d" % (100 + n), "=F%d*1.1" % r, "个", 100 + n))
# A price less a discount, and one of a pack of eight: 120 - 10, 100 / 8.
rows.append(("SB-29", "减价件", "=F29-10", "个", 120))
rows.append(("DV-30", "分装件", "=F30/8", "个", 100))


def put(write, write_formula, r, c, value):
    if isinstance(value, str) and value.startswith("="):
        write_formula(r, c, value[1:])
    else:
        write(r, c, value)


book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("脚本")
for c, text in enumerate(HEADING):
    sheet.write(0, c, text)
for i, row in enumerate(rows):
    for c, value in enumerate(row[:4] + ("",) + row[4:]):
        put(sheet.write, lambda r, c, f: sheet.write(r, c, xlwt.Formula(f)), i + 1, c, value)
book.save("Xlwt.xls")

book = xlsxwriter.Workbook("XlsxWriter.xlsx")
sheet = book.add_worksheet("脚本")
sheet.write_row(0, 0, HEADING)
for i, row in enumerate(rows):
    for c, value in enumerate(row[:4] + ("",) + row[4:]):
        put(sheet.write, lambda r, c, f: sheet.write_formula(r, c, "=" + f), i + 1, c, value)
# An array formula over A31:A35: its value is kept in A31 alone.
for r in range(31, 36):
    sheet.write_row(r - 1, 1, ["组件%d" % r, 5, "个", "", r])
sheet.write_array_formula("A31:A35", '{="AR-"&F31:F35}')
book.close()

# LibreOffice's own rendering of the .xls as text, every cell as it shows
# it after working the formulas out (Xlwt.xls.csv).
import os, subprocess, tempfile
with tempfile.TemporaryDirectory() as work:
    subprocess.run(["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "--outdir", work, "Xlwt.xls"],
                   check=True, stdout=subprocess.DEVNULL)
    os.replace(os.path.join(work, "Xlwt.csv"), "Xlwt.xls.csv")
