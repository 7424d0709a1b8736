# Writes the conformance table's workbooks: several thousand formulas over a
# data area on two other sheets (edge numbers: whole numbers beyond 2^48,
# decimals a double holds a hair off, tiny and huge numbers; texts that read
# as numbers and that do not, letter cases, blanks; truth values; empty
# cells), built at random from the operators and the functions this reader
# knows, some with argument counts the spreadsheet does not allow, after a
# fixed list of cases a shop met. Sheet 公式: the formula's text in A, the
# formula in B.
#   ConformanceXlsxWriter.xlsx: every formula, with XlsxWriter's 0 kept for each.
#   ConformanceXlwt.xls: those xlwt can write (it refuses a unary plus and a
#   count of arguments a function does not take), no result kept.
# make.sh conformance has LibreOffice work each out and write the sheet as
# it shows it (<file>.csv).
# Run from this folder with Debian's python3-xlwt and python3-xlsxwriter:
# /usr/bin/python3 make_conformance.py
import random

import xlsxwriter
import xlwt

rng = random.Random(20261217)

# The data area: 数据!A1:F12 and 附表!A1:C6.
DATA = [
    [0, 1, -1, 0.1, "00123", "p-101"],
    [0.2, 0.3, 4.35, 19.99, "P-101", "12"],
    [1000000000000003, 1000000000000001, 300000000000001, 300000000000002, " 12 ", "\t1"],
    [9007199254740992, 2.675, 0.5, -2.5, "12%", "(12)"],
    [1e15, 1e-300, 1e300, 123456789.123, "abc", "ABC"],
    [1 / 3, -0.57, 35.5, 1.13, "前刹车片", "1,234.5"],
    [True, False, None, 26.5, "", " "],
    [3, 7, -7, 0.05, "a", "b"],
    [4503599627370497, 281474976710657, 281474976710656, 2 ** 50 + 3, "1E3", "-0"],
    [None, 100, 1e-20, 1e-307, "TRUE", "0x10"],
    [12345678901234.5, 0.1 + 0.2, 2 ** 53, -(2 ** 53) + 1, " ", "X"],
    [15, 2, 10.5, 20, "Y", None],
]
OTHER = [
    [300000000000001, 10.5, "机滤"],
    [300000000000002, 20, "空滤"],
    [300000000000003, 30, "汽滤"],
    ["p-101", 40, "P-101"],
    [1e15, 50, None],
    [None, 60, "末"],
]

COLS = "ABCDEF"

# Cases a shop met, written out.
FIXED = [
    "1000000000000003-1000000000000001",
    "1000000000000003=1000000000000001",
    "1000000000000003>1000000000000001",
    "数据!A3-数据!B3",
    "数据!A3=数据!B3",
    "数据!A3<数据!B3",
    "MOD(1E+15,3)",
    "MOD(数据!A3,10)",
    "INT(数据!A9/2)",
    "数据!A9-数据!B9*16",
    "VLOOKUP(300000000000002,附表!$A$1:$B$3,2,FALSE)",
    "VLOOKUP(数据!D3,附表!$A$1:$B$3,2,FALSE)",
    "VLOOKUP(300000000000003,附表!$A$1:$B$6,2,FALSE)",
    "+数据!E1",
    "+数据!E1&\"\"",
    "-数据!E1",
    "+\"00123\"",
    "+数据!C7",
    "+数据!A7",
    "ABS(-15,2)",
    "INT(26.5,1)",
    "LEN(\"a\",\"b\")",
    "VALUE(\"1\",\"2\")",
    "TRUE(1)",
    "FALSE(0)",
    "MIN()",
    "MAX()",
    "SUM()",
    "ROUND(1.5)",
    "ROUND(1.5,0,1)",
    "MOD(5)",
    "IF()",
    "IF(1)",
    "IF(1,2,3,4)",
    "UPPER()",
    "LEFT(\"abc\",1,2)",
    "MID(\"abc\",1)",
    "0.1^1E+300",
    "2^-1075",
    "1E-300*1E-300",
    "1E-300/1E+300",
    "数据!B5*数据!B5",
    "POWER(0.1,400)",
    "\"\t1\"+0",
    "\" 12 \"+0",
    "数据!F3+0",
    "数据!E3+0",
    "(TRUE()>1)*5",
    "TRUE()>1",
    "TRUE()=1",
    "数据!A7=1",
    "数据!A7>0",
    "\"p-101\"=\"P-101\"",
    "IF(\"p-101\"=\"P-101\",\"同\",\"异\")",
    "IF(数据!F1=数据!E2,1,2)",
    "IF(-3,\"是\",\"否\")",
    "IF(数据!C1-数据!B1,\"是\",\"否\")",
    "IF(数据!C8,1,2)",
    "1/3&\"\"",
    "数据!A6&\"\"",
    "数据!D5&\"\"",
    "2/3*3&\"\"",
    "0.1+0.2&\"\"",
    "数据!B11&\"\"",
    "123456789012345&\"\"",
    "1E-5&\"\"",
    "0.0001&\"\"",
    "1E+14+0.5&\"\"",
    "\"   \"",
    "\" \"&\" \"",
    "TRIM(\"  \")",
    "数据!F11",
    "数据!E7",
    "数据!C7",
    "数据!C7&\"\"",
    "LEN(数据!C7)",
    "数据!E7=数据!C7",
    "数据!C7=0",
    "0.1+0.2-0.3",
    "0.1+0.2=0.3",
    "ROUND(35.5*1.13,2)",
    "ROUND(2.675,2)",
    "ROUND(-2.5,0)",
    "INT(4.35*100)/100",
    "MOD(-3,7)",
    "MOD(3,-7)",
    "数据!A12+1",
]

NUMBERS = ["0", "1", "2", "-1", "0.1", "0.5", "2.5", "-2.5", "3", "7", "4.35", "19.99", "100", "1E+15",
           "1000000000000003", "300000000000001", "9007199254740992", "1E-300", "1E+300", "0.3", "26.75",
           "1.13", "35.5", "123456789.123", "281474976710657", "0.05", "1E+20", "-0.57"]
TEXTS = ["\"abc\"", "\"ABC\"", "\"12\"", "\"\"", "\" \"", "\"p-101\"", "\"P-101\"", "\"前刹车片\"", "\"1.5\"", "\"x y\"",
         "\"00123\"", "\"12%\"", "\"a\"", "\"B\""]
# name: (least arguments, most, kind of argument)
FUNCTIONS = {
    "SUM": (1, 4, "list"), "AVERAGE": (1, 3, "list"), "MIN": (1, 3, "list"), "MAX": (1, 3, "list"),
    "ABS": (1, 1, "num"), "INT": (1, 1, "num"), "ROUND": (2, 2, "num"), "ROUNDUP": (2, 2, "num"),
    "ROUNDDOWN": (2, 2, "num"), "MOD": (2, 2, "num"), "POWER": (2, 2, "num"), "LEN": (1, 1, "text"),
    "LOWER": (1, 1, "text"), "UPPER": (1, 1, "text"), "TRIM": (1, 1, "text"), "LEFT": (1, 2, "textnum"),
    "RIGHT": (1, 2, "textnum"), "MID": (3, 3, "textnum"), "VALUE": (1, 1, "text"),
    "CONCATENATE": (1, 4, "any"), "IF": (2, 3, "if"), "VLOOKUP": (4, 4, "lookup"), "DATE": (3, 3, "date"),
}
BINARY = ["+", "-", "*", "/", "^", "&", "=", "<>", "<", ">", "<=", ">="]


def cell(sheet=None):
    if sheet is None:
        sheet = rng.choice(["数据", "数据", "附表"])
    if sheet == "数据":
        return "数据!%s%d" % (rng.choice(COLS), rng.randint(1, len(DATA)))
    return "附表!%s%d" % (rng.choice("ABC"), rng.randint(1, len(OTHER)))


def area():
    if rng.random() < 0.7:
        c = rng.randint(0, 5)
        r1 = rng.randint(1, len(DATA))
        r2 = rng.randint(r1, len(DATA))
        c2 = min(5, c + rng.choice([0, 0, 1, 2]))
        return "数据!%s%d:%s%d" % (COLS[c], r1, COLS[c2], r2)
    r1 = rng.randint(1, 6)
    return "附表!A%d:%s%d" % (r1, rng.choice("ABC"), rng.randint(r1, 6))


def leaf(kind):
    roll = rng.random()
    if kind == "text" and roll < 0.5:
        return rng.choice(TEXTS)
    if kind == "num" and roll < 0.5:
        return rng.choice(NUMBERS)
    if roll < 0.55:
        return cell()
    if roll < 0.8:
        return rng.choice(NUMBERS)
    if roll < 0.95:
        return rng.choice(TEXTS)
    return rng.choice(["TRUE()", "FALSE()"])


def call(depth, wrong):
    name = rng.choice(list(FUNCTIONS))
    least, most, kind = FUNCTIONS[name]
    count = rng.randint(least, most)
    if wrong and rng.random() < 0.3:
        count = rng.choice([least - 1, most + 1]) if least > 0 else most + 1
    if kind == "list":
        args = [area() if rng.random() < 0.6 else expr(depth + 1, "num", wrong) for _ in range(count)]
    elif kind == "lookup":
        key = rng.choice([cell("附表").replace("附表!B", "附表!A").replace("附表!C", "附表!A"), "300000000000002",
                          "\"P-101\"", expr(depth + 1, "any", wrong)])
        args = [key, "附表!$A$1:$C$6", str(rng.choice([1, 2, 3, 4, 0])), rng.choice(["FALSE", "0", "FALSE()"])][:count]
        args += ["FALSE"] * (count - len(args))
    elif kind == "if":
        args = [expr(depth + 1, "any", wrong) for _ in range(count)]
    elif kind == "date":
        args = [rng.choice(["2026", "2024", "1999"]), rng.choice(["1", "2", "13", "0", "-1"]),
                rng.choice(["1", "29", "31", "0", "40"])][:count]
        args += ["1"] * (count - len(args))
    elif kind == "textnum":
        args = [expr(depth + 1, "text", wrong)] + [rng.choice(["0", "1", "2", "3", "10", "-1", "1.5"]) for _ in range(count - 1)]
        args = args[:count]
    else:
        args = [expr(depth + 1, "text" if kind == "text" else "num" if kind == "num" else "any", wrong)
                for _ in range(count)]
    return "%s(%s)" % (name, ",".join(args))


def expr(depth, kind, wrong):
    if depth >= 3 or rng.random() < 0.35:
        return leaf(kind)
    roll = rng.random()
    if roll < 0.45:
        return call(depth, wrong)
    if roll < 0.85:
        op = rng.choice(BINARY)
        return "%s%s%s" % (expr(depth + 1, kind, wrong), op, expr(depth + 1, kind, wrong))
    if roll < 0.92:
        return "(%s)" % expr(depth + 1, kind, wrong)
    if roll < 0.96:
        return "-" + expr(depth + 1, kind, wrong)
    if roll < 0.98:
        return "+" + expr(depth + 1, kind, wrong)
    return expr(depth + 1, "num", wrong) + "%"


def formulas(count):
    seen = set(FIXED)
    out = list(FIXED)
    while len(out) < count:
        f = expr(0, "any", rng.random() < 0.15)
        if f not in seen and len(f) < 250:
            seen.add(f)
            out.append(f)
    return out


ALL = formulas(4000)


def fill_data(write):
    for sheet, rows in (("数据", DATA), ("附表", OTHER)):
        for r, values in enumerate(rows):
            for c, value in enumerate(values):
                if value is not None:
                    write(sheet, r, c, value)


book = xlsxwriter.Workbook("ConformanceXlsxWriter.xlsx")
formula_sheet = book.add_worksheet("公式")
sheets = {"数据": book.add_worksheet("数据"), "附表": book.add_worksheet("附表")}
formula_sheet.write_row(0, 0, ["公式", "结果"])
for i, f in enumerate(ALL):
    formula_sheet.write_string(i + 1, 0, f)
    formula_sheet.write_formula(i + 1, 1, "=" + f)


def xlsx_write(sheet, r, c, value):
    if isinstance(value, str):
        sheets[sheet].write_string(r, c, value)
    elif isinstance(value, bool):
        sheets[sheet].write_boolean(r, c, value)
    else:
        sheets[sheet].write_number(r, c, value)


fill_data(xlsx_write)
book.close()

book = xlwt.Workbook(encoding="utf-8")
formula_sheet = book.add_sheet("公式")
xls_sheets = {"数据": book.add_sheet("数据"), "附表": book.add_sheet("附表")}
formula_sheet.write(0, 0, "公式")
formula_sheet.write(0, 1, "结果")
row = 1
for f in ALL:
    try:
        compiled = xlwt.Formula(f)
    except Exception:
        continue
    formula_sheet.write(row, 0, f)
    formula_sheet.write(row, 1, compiled)
    row += 1
fill_data(lambda sheet, r, c, value: xls_sheets[sheet].write(r, c, value))
book.save("ConformanceXlwt.xls")
