# Writes Openpyxl.xlsx and Openpyxl.xlsm as openpyxl writes workbooks (as
# pandas and most scripts do): formulas with no result kept (<f> and an
# empty <v>). Run from this folder with Debian's python3-openpyxl:
# /usr/bin/python3 make_openpyxl.py
import openpyxl

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "卡罗拉"
ws.append(["配件号", "名称", "价格", "单位", "产地", "", "基数"])
for n in range(2, 22):
    ws.append(["P-%d" % n, "件%d" % n, n, "个", "天津"])
# Formulas in the part columns: a code, a name, a price, a unit.
ws.append(['="GS-"&G22', "机油滤清器", 12, "个", "", "", "22"])
ws.append(["GS-23", '="公式名称"&G23', 8, "", "", "", "23"])
ws.append(["GS-24", "火花塞", "=ROUND(G24*1.1,2)", "", "", "", 10])
ws.append(["GS-25", "轮胎", 5, '="个"', ""])
# A formula beside the part columns is no part of the row.
ws.append(["P-26", "雨刮", 6, "", "", "", 3, "=G26*2"])
for name in ("Openpyxl.xlsx", "Openpyxl.xlsm"):
    wb.save(name)
