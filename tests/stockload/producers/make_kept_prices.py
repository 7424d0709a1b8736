# Writes the price list of make_prices.py with two prices more, each by a
# function this reader does not work out: =FLOOR(F22,5) of a base of 3, a
# true 0, and =CEILING(F23,0.5). "python3 make_kept_prices.py" writes xlwt's
# (KeptPricesXlwt.xls, keeping no result) for make.sh to have LibreOffice
# work it out and show it (KeptPrices.csv); "python3 make_kept_prices.py
# results" then writes XlsxWriter's with LibreOffice's results given
# (KeptPricesXlsxWriter.xlsx, as a script copying a worked-out sheet
# writes it, with the request to work every formula out on loading) and
# without (KeptPricesXlsxWriterNone.xlsx, a 0 for every result).
# Run from this folder with what make_prices.py needs.
import csv
import sys

from make_prices import BASES, PRICES, price_rows, write_xlsxwriter, write_xlwt

ROWS = price_rows(PRICES + ["=FLOOR(F22,5)", "=CEILING(F23,0.5)"], BASES + [3, 7.3])

if len(sys.argv) < 2:
    write_xlwt("KeptPricesXlwt.xls", ROWS)
    sys.exit(0)

with open("KeptPrices.csv", encoding="utf-8") as shown:
    results = {r: float(row[2]) for r, row in enumerate(csv.reader(shown)) if r > 0}
write_xlsxwriter("KeptPricesXlsxWriter.xlsx", ROWS, lambda r: results[r])
write_xlsxwriter("KeptPricesXlsxWriterNone.xlsx", ROWS)
