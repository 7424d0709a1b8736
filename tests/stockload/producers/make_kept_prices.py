# Writes the price list of make_prices.py with two prices more, each by a
# function this reader does not work out: =FLOOR(F22,5) of a base of 3, a
# true 0, and =CEILING(F23,0.5). "python3 make_kept_prices.py" writes xlwt's
# (KeptPricesXlwt.xls, keeping no result) for make.sh to have LibreOffice
# work it out and show it (KeptPrices.csv); "python3 make_kept_prices.py
# results" then writes XlsxWriter's with LibreOffice's results given
# (KeptPricesXlsxWriter.xlsx, as a script copying a worked-out sheet
# writes it, with the request to work every formula out on loading) and
# without (KeptPricesXlsxWriterNone.xlsx, a 0 for every result).
# Run from this folder with Debian's python3-xlwt and python3-xlsxwriter.
import csv
import sys

import xlsxwriter
import xlwt

from make_prices import BASES, HEADING, PRICES

PRICES = PRICES + ["=FLOOR(F22,5)", "=CEILING(F23,0.5)"]
BASES = BASES + [3, 7.3]
ROWS = [("P-%d" % (i + 2), "配件%d" % (i + 2), price, "个", None, BASES[i]) for i, price in enumerate(PRICES)]


def formula(value):
    return isinstance(value, str) and value.startswith("=")


if len(sys.argv) < 2:
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("配件")
    for c, text in enumerate(HEADING):
        sheet.write(0, c, text)
    for r, row in enumerate(ROWS, start=1):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, xlwt.Formula(value[1:]) if formula(value) else value)
    book.save("KeptPricesXlwt.xls")
    sys.exit(0)

with open("KeptPrices.csv", encoding="utf-8") as shown:
    results = {r: float(row[2]) for r, row in enumerate(csv.reader(shown)) if r > 0}
for path, given in (("KeptPricesXlsxWriter.xlsx", True), ("KeptPricesXlsxWriterNone.xlsx", False)):
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("配件")
    sheet.write_row(0, 0, HEADING)
    for r, row in enumerate(ROWS, start=1):
        for c, value in enumerate(row):
            if value is None:
                continue
            if formula(value):
                sheet.write_formula(r, c, value, None, results[r] if given else 0)
            else:
                sheet.write(r, c, value)
    book.close()
