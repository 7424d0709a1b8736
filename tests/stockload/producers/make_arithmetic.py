# Writes the arithmetic table's workbooks (Arithmetic*.xls, Arithmetic*.xlsx):
# one parts sheet whose prices, names and codes are formulas the spreadsheet
# works out at its own precision (INT and MOD of decimals a double holds a
# hair low or high, negatives, ROUND at the last bit below a half), errors
# inside CONCATENATE, VALUE of texts a clerk types, large numbers joined as
# text, the text functions a price list's codes and names are made with,
# lookups of a code's producer.
# xlwt keeps no result (ArithmeticXlwt.xls), XlsxWriter a 0 for each
# (ArithmeticXlsxWriter.xlsx); make.sh saves xlwt's as LibreOffice works it
# out (ArithmeticCalc.xls, .xlsx) and its rendering of the sheet once worked
# out, as a Chinese workshop's LibreOffice shows it, as Arithmetic.csv.
# Run from this folder with Debian's python3-xlwt and python3-xlsxwriter:
# /usr/bin/python3 make_arithmetic.py
import xlsxwriter
import xlwt

HEADING = ["配件号", "名称", "价格", "单位"]
# (code, name, price, unit); a text starting with "=" is a formula.
ROWS = [
    ("IN-2", "分取整一", "=INT(4.35*100)/100", "个"),
    ("IN-3", "分取整二", "=INT(19.99*100)/100", "个"),
    ("IN-4", "分取整三", "=INT(0.57*100)/100", "个"),
    ("MO-5", "整五分", "=26.75-MOD(26.75,0.05)", "个"),
    ("MO-6", "余数一", "=MOD(6,0.2)", "个"),
    ("MO-7", "余数二", "=MOD(0.3,0.1)", "个"),
    ("RD-8", "舍入半", "=ROUND(0.49999999999999994,0)", "个"),
    ("MO-9", "负余数", "=MOD(-3,7)", "个"),
    ("MO-10", "负除数", "=MOD(3,-7)", "个"),
    ("MO-11", "负小数余", "=MOD(-3.5,2)", "个"),
    ("IN-12", "负取整", "=INT(-2.5)", "个"),
    ("IN-13", "负分取整", "=INT(-0.57*100)/100", "个"),
    ("IN-14", "正取整", "=INT(2.5)", "个"),
    ("CC-15", '=CONCATENATE("A",NA())', 15, "个"),
    ("CC-16", '=CONCATENATE("A",1/0)', 16, "个"),
    ("VA-17", "百分数", '=VALUE("12%")', "个"),
    ("VA-18", "带币符", '=VALUE("$12")', "个"),
    ("VA-19", "括号负", '=VALUE("(12)")', "个"),
    ('=12345678901234567890&""', "大数连接", 19, "个"),
    ('=9007199254740993&""', "大数连接二", 20, "个"),
    ("VA-22", "千分位", '=VALUE("1,234.5")', "个"),
    ("VA-23", "负百分数", '=VALUE("-12.5%")', "个"),
    ("VA-24", "人民币", '=VALUE("¥12")', "个"),
    ('=LEFT("ABC-25",3)&"-25"', "左取", 25, "个"),
    ("TF-26", '=TRIM("  前  刹车片 ")', 26, "个"),
    ('=RIGHT("XY-27",2)', "右取", 27, "个"),
    ('=MID("AB-28-CD",4,2)', "中取", 28, "个"),
    ("TF-29", '=LOWER("ABC")', 29, "个"),
    ('=UPPER("tf-")&30', "大写", 30, "个"),
    ("VL-31", '=VLOOKUP("b-2",$F$2:$G$4,2,FALSE)', 31, "个"),
    ("VL-32", '=VLOOKUP("Z-9",$F$2:$G$4,2,FALSE)', 32, "个"),
    ("VL-33", "近似查找", "=VLOOKUP(2.5,$H$2:$I$4,2)", "个"),
]
# The tables the lookups read, in F to I of rows 2 to 4: codes and
# producers, numbers and prices.
TABLES = {2: ("A-1", "北京", 1, 10), 3: ("B-2", "天津", 2, 20), 4: ("C-3", "上海", 3, 30)}


def put(write, write_formula, r, c, value):
    if isinstance(value, str) and value.startswith("="):
        write_formula(r, c, value)
    else:
        write(r, c, value)


book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("配件")
for c, text in enumerate(HEADING):
    sheet.write(0, c, text)
for i, row in enumerate(ROWS):
    for c, value in enumerate(row):
        put(sheet.write, lambda r, c, f: sheet.write(r, c, xlwt.Formula(f[1:])), i + 1, c, value)
for r, values in TABLES.items():
    for c, value in enumerate(values):
        sheet.write(r - 1, 5 + c, value)
book.save("ArithmeticXlwt.xls")

book = xlsxwriter.Workbook("ArithmeticXlsxWriter.xlsx")
sheet = book.add_worksheet("配件")
sheet.write_row(0, 0, HEADING)
for i, row in enumerate(ROWS):
    for c, value in enumerate(row):
        put(sheet.write, sheet.write_formula, i + 1, c, value)
for r, values in TABLES.items():
    sheet.write_row(r - 1, 5, values)
book.close()
