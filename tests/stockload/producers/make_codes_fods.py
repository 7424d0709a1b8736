# Writes Codes.fods, the sheet make.sh has LibreOffice and Gnumeric write as
# workbooks: run from this folder, python3 make_codes_fods.py
from xml.sax.saxutils import escape
blanks = ["\u0020", "\u00a0", "\u3000", "\u2003"]
formats = ["\u200b", "\u200c", "\u200d", "\u200e", "\u200f", "\u2060", "\ufeff", "\u00ad"]
def para(t):
    out = []
    for ch in t:
        if ch == " ": out.append('<text:s/>')
        elif ch == "\n": out.append('</text:p><text:p>')
        else: out.append(escape(ch))
    return "<text:p>" + "".join(out) + "</text:p>"
def cell(t):
    return '<table:table-cell office:value-type="string">' + para(t) + '</table:table-cell>'
def num(v):
    return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (v, v)
na = '<table:table-cell table:formula="of:=NA()" office:value-type="float" office:value="0"><text:p>#N/A</text:p></table:table-cell>'
def row(*cells): return '    <table:table-row>' + "".join(cells) + '</table:table-row>\n'
rows = [row(cell("配件号"), cell("名称"), cell("价格"), cell("单位"), cell("产地"))]
n = 2
for chars in (blanks, formats):
    for c in chars:
        alone = c + c if chars is blanks else c
        for place in range(4):
            code = (alone, c + "K%d" % n, "K" + c + "%d" % n, "K%d" % n + c)[place]
            rows.append(row(cell(code), cell("码%d" % n), num(1)))
            n += 1
codes = "".join(rows)
rows = [row(cell("配件号"), cell("名称"), cell("价格"), cell("单位"), cell("产地"))]
names = [
    ("N-1", "机\u200b滤", None, "", ""),
    ("N-2", "刹车\u00ad片", None, "个\u2060", ""),
    ("N-3", "空滤", None, "\u200b", ""),
    ("N-4", "前杠\n总成", None, "", ""),
    ("N-5", "\ufeff火花塞", None, "", "广\u200d州"),
    ("N-6", "错误价", "NA", "", ""),
    ("N-7", "   ", None, "", ""),
    ("N-8", "件\u200b8", None, "", ""),
    ("N-9", "件\u200b9", None, "", ""),
    ("N-10", "件\u200b10", None, "", ""),
]
for code, name, price, unit, producer in names:
    cells = [cell(code), cell(name), na if price else num(2)]
    if unit or producer: cells.append(cell(unit) if unit else '<table:table-cell/>')
    if producer: cells.append(cell(producer))
    rows.append(row(*cells))
names_rows = "".join(rows)
doc = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body>
  <office:spreadsheet>
   <table:table table:name="代码">
%s   </table:table>
   <table:table table:name="名称">
%s   </table:table>
  </office:spreadsheet>
 </office:body>
</office:document>
''' % (codes, names_rows)
open("Codes.fods", "w", encoding="utf-8").write(doc)

