# Writes the workbooks of the kept-results table (Kept*.xls, Kept*.xlsx):
# one parts sheet of formulas (a text join, arithmetic, functions this
# reader works out and one it does not, a true 0 and "", an array, errors)
# and a sheet they refer to, as each program keeps the formulas' results.
# xlwt (KeptXlwt.xls) and XlsxWriter keep none: XlsxWriter's 0 and a full
# calculation on load (KeptXlsxWriter.xlsx), the same with the results given
# (KeptXlsxWriterResults.xlsx), and both without the request to calculate
# (KeptXlsxWriterNoCalc.xlsx, KeptXlsxWriterResultsNoCalc.xlsx). The other
# programs' files are written by make.sh from these; LibreOffice's rendering
# of the sheet once worked out is Kept.csv.
# Run from this folder with Debian's python3-xlwt and python3-xlsxwriter:
# /usr/bin/python3 make_kept_results.py
import datetime, os, re, shutil, subprocess, tempfile, zipfile
import xlsxwriter
import xlwt

HEADING = ["配件号", "名称", "价格", "单位", "产地", "基数"]
# (code, name, price, unit, base in F); a text starting with "=" is a
# formula, given with the result LibreOffice shows for it.
ROWS = [
    ("J-2", ('="名称"&F2', "名称1"), 5, "个", 1),   # and a volatile text in E2 (below)
    ("AR-3", "算术", ("=F3*2+1", 7), "个", 3),
    ("RD-4", "舍入", ("=ROUND(2.675,2)", 2.68), "个", 4),
    ("RD-5", "舍入二", ("=ROUND(1.005,2)", 1.01), "个", 5),
    ("TX-6", "文本加", ('="12"+1', 13), "个", 6),
    ("VL-7", "取值", ('=VALUE("12.5")', 12.5), "个", 7),
    ("TR-8", "真加一", ("=TRUE+1", 2), "个", 8),
    ("LN-9", "长度", ("=LEN(F9)", 4), "个", 1234),
    ("SM-10", "他表合计", ("=SUM(来源!C2:C4)/7", 60 / 7), "个", 10),
    ("AV-11", "平均", ("=AVERAGE(F11,4)", 7.5), "个", 11),
    ("MD-12", "余数", ("=MOD(F12,7)", 5), "个", 12),
    ("PW-13", "乘方", ("=POWER(2,10)", 1024), "个", 13),
    ("AB-14", "绝对值", ("=ABS(-F14)", 14), "个", 14),
    ("MM-15", "差额", ("=MAX(F13:F15)-MIN(F13:F15)", 2), "个", 15),
    ("RU-16", "进位", ("=ROUNDUP(F16/3,1)", 5.4), "个", 16),
    ("DT-17", "日期价", ("=DATE(2026,12,15)", 46371), "个", 17),
    ("BT-18", ('=TRUE&"号"', "1号"), 18, "个", 18),
    ("UN-19", ('=UPPER("belt")', "BELT"), 19, "个", 19),
    ("SQ-20", "开方", ("=SQRT(F20)", 4), "个", 16),
    ("ZR-21", "真零", ("=F21-F21", 0), "个", 21),
    ("ZS-22", "函数零", ("=SIN(0)", 0), "个", 22),
    ("EM-23", "空单位", 23, ('=""', ""), 23),
    ("ER-24", "除零", ("=1/0", "#DIV/0!"), "个", 24),
    ("NJ-25", ('=NA()&"x"', "#N/A"), 25, "个", 25),
    ("SN-26", "近零一", ("=0.1+0.2-0.3", 0), "个", 26),
    ("SN-27", "近零二", ("=(1-0.9)-0.1", 0), "个", 27),
    ("SN-28", "近零三", ("=3-3.0000000000000004", 0), "个", 28),
    ("CR-29", "立方根", ("=(-8)^(1/3)", -2), "个", 29),
]
# An array formula over A30:A32 (XlsxWriter's files alone: xlwt writes none).
ARRAY = [("组件%d" % r, 5, "个", r) for r in range(30, 33)]
# Below it, errors met in the order the spreadsheet meets them: #N/A in G,
# #DIV/0! in H of each row, joined and added (row, column, formula, shown).
ERRORS = [
    (33, 2, "=G33&H33", "#DIV/0!"),       # & reads its right reference first
    (34, 3, "=G34+H34", "#N/A"),          # arithmetic its left
    (35, 2, "=G35&(1/0)", "#DIV/0!"),     # an error worked out is met at once
    (36, 2, '="a"&G36&H36', "#N/A"),
]


# The year as a text: worked out again whenever a program opens the sheet,
# so that even a converter that works nothing else out keeps its result.
YEAR = ('=TEXT(TODAY(),"yyyy")', str(datetime.date.today().year))


def cells(row):
    return row[:4] + (YEAR if row[0] == "J-2" else "",) + row[4:]


def formula(value):
    return isinstance(value, tuple)


book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("配件")
source = book.add_sheet("来源")
for c, text in enumerate(HEADING):
    sheet.write(0, c, text)
for i, row in enumerate(ROWS):
    for c, value in enumerate(cells(row)):
        if formula(value):
            sheet.write(i + 1, c, xlwt.Formula(value[0][1:]))
        else:
            sheet.write(i + 1, c, value)
for r, value in enumerate(["价格", 10, 20, 30]):
    source.write(r, 2, value)
for r, c, text, shown in ERRORS:
    sheet.write(r - 1, 0, "EO-%d" % r)
    sheet.write(r - 1, c - 1, xlwt.Formula(text[1:]))
    sheet.write(r - 1, 6, xlwt.Formula("NA()"))
    sheet.write(r - 1, 7, xlwt.Formula("1/0"))
book.save("KeptXlwt.xls")


def xlsxwriter_book(path, results):
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("配件")
    source = book.add_worksheet("来源")
    sheet.write_row(0, 0, HEADING)
    for i, row in enumerate(ROWS):
        for c, value in enumerate(cells(row)):
            if formula(value):
                if results:
                    sheet.write_formula(i + 1, c, value[0], None, value[1])
                else:
                    sheet.write_formula(i + 1, c, value[0])
            else:
                sheet.write(i + 1, c, value)
    for r, (name, price, unit, base) in enumerate(ARRAY, start=29):
        sheet.write_row(r, 1, [name, price, unit, "", base])
    sheet.write_array_formula("A30:A32", '{="AR-"&F30:F32}', None, "AR-30" if results else 0)
    for r, c, text, shown in ERRORS:
        sheet.write(r - 1, 0, "EO-%d" % r)
        for col, written, value in ((c - 1, text, shown), (6, "=NA()", "#N/A"), (7, "=1/0", "#DIV/0!")):
            if results:
                sheet.write_formula(r - 1, col, written, None, value)
            else:
                sheet.write_formula(r - 1, col, written)
    source.write_column(0, 2, ["价格", 10, 20, 30])
    book.close()


def without_full_calculation(path):
    # The same package with calcPr's request to calculate on load taken out.
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "copy.xlsx")
        with zipfile.ZipFile(path) as zin, zipfile.ZipFile(copy, "w", zipfile.ZIP_DEFLATED) as zout:
            for item in zin.infolist():
                data = zin.read(item.filename)
                if item.filename == "xl/workbook.xml":
                    data = re.sub(rb' fullCalcOnLoad="1"', b"", data)
                zout.writestr(item, data)
        shutil.move(copy, path)


xlsxwriter_book("KeptXlsxWriter.xlsx", False)
xlsxwriter_book("KeptXlsxWriterResults.xlsx", True)
xlsxwriter_book("KeptXlsxWriterNoCalc.xlsx", False)
without_full_calculation("KeptXlsxWriterNoCalc.xlsx")
xlsxwriter_book("KeptXlsxWriterResultsNoCalc.xlsx", True)
without_full_calculation("KeptXlsxWriterResultsNoCalc.xlsx")

# LibreOffice's own rendering of the parts sheet as text once worked out
# (the .xls it opens works every formula out): Kept.csv.
with tempfile.TemporaryDirectory() as work:
    subprocess.run(["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "--outdir", work, "KeptXlwt.xls"],
                   check=True, stdout=subprocess.DEVNULL)
    os.replace(os.path.join(work, "KeptXlwt.csv"), "Kept.csv")
