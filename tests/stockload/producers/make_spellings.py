# Writes Spellings.csv, and from it Spellings.xlsx and Spellings.xls as
# Gnumeric 1.12's ssconvert writes them (xlsx2, excel_biff8): codes that
# show alike in two spellings (a letter and its accent or the composed
# letter, the angstrom and Kelvin signs or the letters), a full-width twin,
# codes at the length limit in characters as shown, names holding a
# right-to-left mark or a tag character. Gnumeric's .xls cannot hold a
# character beyond the BMP: it has the rows before the first such one.
# Run from this folder: python3 make_spellings.py
import csv, os, subprocess, tempfile

rows = [
    ("配件号", "名称", "价格"),
    ("CAF\u00c9-01", "咖啡杯一", 1),
    ("CAFE\u0301-01", "咖啡杯二", 2),
    ("\u212b-02", "埃一", 3),
    ("\u00c5-02", "埃二", 4),
    ("\u212a-03", "开一", 5),
    ("K-03", "开二", 6),
    ("\uff2b-03", "全角开", 7),
    ("M" * 29 + "e\u0301", "重音尾码", 8),
    ("Q" * 29 + "q\u0301", "无合成码", 9),
    ("N" * 31, "超长码", 10),
    ("T-1", "刹车片\u200f", 11),
    ("L" * 29 + "\U00020bb7", "吉尾码", 12),
    ("T-2", "机\U000e0041滤", 13),
    ("T-3", "件" * 99 + "\U00020bb7", 14),
]
bmp = next(i for i, row in enumerate(rows) if any(ord(c) > 0xffff for c in row[0] + row[1]))
with open("Spellings.csv", "w", encoding="utf-8", newline="") as f:
    csv.writer(f).writerows(rows)
# The sheet is named after the file it is read from.
with tempfile.TemporaryDirectory() as work:
    for exporter, part, target in (("xlsx2", rows, "Spellings.xlsx"), ("excel_biff8", rows[:bmp], "Spellings.xls")):
        source = os.path.join(work, "拼写")
        with open(source, "w", encoding="utf-8", newline="") as f:
            csv.writer(f).writerows(part)
        subprocess.run(["ssconvert", "-I", "Gnumeric_stf:stf_csvtab", "-T", "Gnumeric_Excel:" + exporter, source, target],
                       check=True, stderr=subprocess.DEVNULL)
