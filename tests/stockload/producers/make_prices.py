# Writes a price list of 20 parts whose prices are arithmetic on a base
# price in F (=F2*1.13, =F3+5, =F4^2, =C2+C3 ...), one of them a true 0,
# as a script writes it: XlsxWriter keeps a 0 for every result and asks for
# a full calculation on load (PricesXlsxWriter.xlsx), xlwt keeps none
# (PricesXlwt.xls), openpyxl none either (PricesOpenpyxl.xlsx). make.sh
# prices converts and works them out with LibreOffice and Gnumeric and
# writes LibreOffice's own rendering of the sheet worked out (Prices.csv).
# Run from this folder with Debian's python3-xlwt, python3-xlsxwriter and
# python3-openpyxl: /usr/bin/python3 make_prices.py
import openpyxl
import xlsxwriter
import xlwt

HEADING = ["配件号", "名称", "价格", "单位", "", "基价"]
PRICES = [
    "=F2*1.13", "=F3+5", "=F4^2", "=C2+C3", "=F6-0.5", "=F7/4", "=ROUND(F8*1.13,2)", "=SUM(F2:F4)",
    "=F10*110%", "=-F11+100", "=(F12+1)*2", "=MAX(F2:F5)", "=MIN(F2:F5)", "=AVERAGE(F2:F5)",
    "=INT(F16*1.13*100)/100", "=F17*1.13-F17", "=ABS(F18-100)", "=ROUNDUP(F19/3,1)",
    "=IF(F20>50,F20*0.9,F20)", "=F21-F21",
]
BASES = [88, 12.5, 3, 40, 7.25, 19, 26.6, 45, 60, 33, 8, 2.5, 14, 99, 4.35, 120, 18.8, 31, 75, 9]


def price_rows(prices, bases):
    """The sheet's rows below the heading: a part a price, its base in F."""
    return [("P-%d" % (i + 2), "配件%d" % (i + 2), price, "个", None, bases[i]) for i, price in enumerate(prices)]


ROWS = price_rows(PRICES, BASES)


def formula(value):
    return isinstance(value, str) and value.startswith("=")


def write_xlwt(path, rows):
    """The price list as xlwt writes it: no formula keeps a result."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("配件")
    for c, text in enumerate(HEADING):
        sheet.write(0, c, text)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, xlwt.Formula(value[1:]) if formula(value) else value)
    book.save(path)


def write_xlsxwriter(path, rows, result=lambda r: 0):
    """The price list as XlsxWriter writes it, the formula of row r keeping
    result(r) (XlsxWriter's own 0 unless given)."""
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("配件")
    sheet.write_row(0, 0, HEADING)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if value is None:
                continue
            if formula(value):
                sheet.write_formula(r, c, value, None, result(r))
            else:
                sheet.write(r, c, value)
    book.close()


def main():
    write_xlwt("PricesXlwt.xls", ROWS)
    write_xlsxwriter("PricesXlsxWriter.xlsx", ROWS)

    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "配件"
    ws.append(HEADING)
    for row in ROWS:
        ws.append(list(row))
    wb.save("PricesOpenpyxl.xlsx")


if __name__ == "__main__":
    main()
