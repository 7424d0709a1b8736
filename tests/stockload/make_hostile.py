#!/usr/bin/env python3
# Writes the hostile workbooks the reader test opens in a child process
# (hostile/), each shaped to break a reader that trusts the file: run from
# this folder: python3 make_hostile.py
import struct

def compound(streams, fat_hook=None):
    """A compound file of 512-byte sectors holding the streams (each at
    least 4,096 bytes, so none is kept in the mini stream)."""
    data = b""
    chains = []
    sector = 0
    for name, body in streams:
        body = body + b"\0" * ((512 - len(body) % 512) % 512)
        count = len(body) // 512
        chains.append((name, sector, count, len(body)))
        data += body
        sector += count
    data_sectors = sector
    # the directory follows the data, the sector table after it
    directory_at = data_sectors
    total = data_sectors + 1
    fat_count = 1
    while fat_count * 128 < total + fat_count:
        fat_count += 1
    fat_at = total
    fat = [0xFFFFFFFF] * (fat_count * 128)
    for name, start, count, size in chains:
        for k in range(count):
            fat[start + k] = start + k + 1 if k + 1 < count else 0xFFFFFFFE
    fat[directory_at] = 0xFFFFFFFE
    for k in range(fat_count):
        fat[fat_at + k] = 0xFFFFFFFD
    directory = b""
    def entry(name, kind, start, size, right, child):
        n = name.encode("utf-16-le")
        return (n + b"\0" * (64 - len(n)) + struct.pack("<HBB", len(n) + 2, kind, 1)
                + struct.pack("<III", 0xFFFFFFFF, right, child) + b"\0" * 16 + b"\0" * 4 + b"\0" * 16
                + struct.pack("<III", start, size, 0))
    directory += entry("Root Entry", 5, 0xFFFFFFFE, 0, 0xFFFFFFFF, 1 if chains else 0xFFFFFFFF)
    for i, (name, start, count, size) in enumerate(chains):
        directory += entry(name, 2, start, count * 512, i + 2 if i + 1 < len(chains) else 0xFFFFFFFF, 0xFFFFFFFF)
    directory += b"\0" * (512 - len(directory))
    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIII", header, 0x2C, fat_count, directory_at, 0, 4096)
    struct.pack_into("<III", header, 0x3C, 0xFFFFFFFE, 0, 0xFFFFFFFE)
    for i in range(109):
        struct.pack_into("<I", header, 0x4C + 4 * i, fat_at + i if i < fat_count else 0xFFFFFFFF)
    if fat_hook:
        fat_hook(header)
    fat_bytes = b"".join(struct.pack("<I", v) for v in fat)
    return bytes(header) + data + directory + fat_bytes

def record(kind, body=b""):
    return struct.pack("<HH", kind, len(body)) + body

def text(s):
    raw = s.encode("utf-16-le")
    return struct.pack("<HB", len(s), 1) + raw

def workbook(cells, keeps_texts=False, shared=b""):
    """A BIFF8 workbook stream of one sheet 卡罗拉 from its cell records (and
    the shared strings' records, when given)."""
    bof = lambda kind: record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))
    globals_ = bof(0x0005) + record(0x0042, struct.pack("<H", 0x04B0)) + record(0x0022, struct.pack("<H", 0))
    for xf in range(16):
        globals_ += record(0x00E0, struct.pack("<HHH", 0, 0, 0xFFF5 if xf < 15 else 0x0001) + b"\0" * 14)
    name = "卡罗拉".encode("utf-16-le")
    bound_at = len(globals_)
    globals_ += record(0x0085, struct.pack("<IBB", 0, 0, 0) + bytes([3, 1]) + name)
    globals_ += shared + record(0x000A)
    sheet = bof(0x0010) + record(0x0200, struct.pack("<IIHHH", 0, 65536, 0, 8, 0)) + cells + record(0x000A)
    stream = bytearray(globals_ + sheet)
    struct.pack_into("<I", stream, bound_at + 4, len(globals_))
    stream += b"\0" * max(0, 4096 - len(stream))
    return bytes(stream)

def label(row, col, s):
    return record(0x0204, struct.pack("<HHH", row - 1, col - 1, 15) + text(s))

def formula(row, col, tokens):
    # a result kept as the number 0, as LibreOffice keeps a text's
    return record(0x0006, struct.pack("<HHH", row - 1, col - 1, 15) + struct.pack("<d", 0)
                  + struct.pack("<HI", 0, 0) + struct.pack("<H", len(tokens)) + tokens)

def ref(row, col):
    return b"\x44" + struct.pack("<HH", row - 1, 0xC000 | (col - 1))

small = workbook(label(1, 1, "配件号") + label(2, 1, "A-1"))

# A sector table whose DIFAT chain names its own sector: followed, each
# round adds a sector table's worth of entries until memory runs out.
def difat_loop(header):
    struct.pack_into("<II", header, 0x44, 0, 1)   # the DIFAT starts at sector 0 ...
loop = bytearray(compound([("Workbook", small)], difat_loop))
struct.pack_into("<I", loop, 512 + 508, 0)       # ... and sector 0 names itself next
for name in ("LoopingChain.xls", "LoopingChain.xlsx"):
    open("hostile/" + name, "wb").write(loop)

# A stream whose chain comes back to its first sector.
chain = bytearray(compound([("Workbook", small)]))
fat_at = len(chain) - 512
struct.pack_into("<I", chain, fat_at + 4 * 7, 0)
open("hostile/LoopingStream.xls", "wb").write(chain)

# 5,000 formulas, each naming the cell below it (=C3 in C2, ...).
cells = label(1, 3, "名称")
for row in range(2, 5002):
    cells += formula(row, 3, ref(row + 1, 3))
cells += label(5002, 3, "末")
open("hostile/FormulaChain.xls", "wb").write(compound([("Workbook", workbook(cells))]))

# ---- .xlsx packages --------------------------------------------------------
import zipfile

def xlsx(name, sheet_rows, shared=None):
    """An .xlsx package of one sheet 卡罗拉: its <sheetData> rows as written,
    and the shared strings part's items when given."""
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "_rels/.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                       '<Relationship Id="r1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel,
        "xl/workbook.xml": '<?xml version="1.0"?><workbook %s xmlns:r="%s"><sheets>'
                           '<sheet name="卡罗拉" sheetId="1" r:id="r1"/></sheets></workbook>' % (ns, rel),
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="r1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>' % rel
            + ('<Relationship Id="r2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % rel if shared is not None else "")
            + "</Relationships>",
        "xl/worksheets/sheet1.xml": '<?xml version="1.0"?><worksheet %s><sheetData>%s</sheetData></worksheet>' % (ns, sheet_rows),
    }
    if isinstance(shared, str):
        parts["xl/sharedStrings.xml"] = shared if shared.startswith("<?xml") else \
            '<?xml version="1.0"?><sst %s>%s</sst>' % (ns, shared)
    with zipfile.ZipFile("hostile/" + name, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as package:
        for part, body in parts.items():
            package.writestr(part, body.encode("utf-8"))
        if callable(shared):   # a part too large to be built in memory, written in pieces
            with package.open("xl/sharedStrings.xml", "w", force_zip64=True) as part:
                shared(part)

heading = '<row r="1"><c r="A1" t="inlineStr"><is><t>配件号</t></is></c></row>'
deep = 100000

# A shared string whose runs nest 100,000 deep: a reader that recurses into
# each ends by its stack.
xlsx("DeepShared.xlsx", heading + '<row r="2"><c r="A2" t="s"><v>0</v></c></row>',
     "<si>" + "<r>" * deep + "<t>A-1</t>" + "</r>" * deep + "</si>")

# The same nesting in a cell's inline string.
xlsx("DeepInline.xlsx", heading + '<row r="2"><c r="A2" t="inlineStr"><is>' + "<r>" * deep + "<t>A-1</t>"
     + "</r>" * deep + "</is></c></row>")

# One shared string of 300 million characters: a reader that holds it
# takes gigabytes and minutes.
def huge_string(part):
    part.write(b'<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>')
    block = b"x" * (1 << 20)
    for _ in range(300):
        part.write(block)
    part.write(b"</t></si></sst>")
xlsx("HugeShared.xlsx", heading + '<row r="2"><c r="A2" t="s"><v>0</v></c></row>', huge_string)

# 8,300 shared strings of 32,767 characters each, every one within the
# length a text may have, together some 540 MB held: a reader that holds
# them all runs out of memory.
def many_long_strings(part):
    part.write(b'<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">')
    item = b"<si><t>" + b"x" * 32767 + b"</t></si>"
    for _ in range(8300):
        part.write(item)
    part.write(b"</sst>")
xlsx("ManyLongShared.xlsx", heading + '<row r="2"><c r="A2" t="s"><v>8299</v></c></row>', many_long_strings)

# Billion laughs: ten entities, each naming the one before ten times.
laughs = '<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY l0 "ha">'
for k in range(1, 10):
    laughs += '<!ENTITY l%d "%s">' % (k, ("&l%d;" % (k - 1)) * 10)
laughs += ']><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&l9;</t></si></sst>'
xlsx("BillionLaughs.xlsx", heading + '<row r="2"><c r="A2" t="s"><v>0</v></c></row>', laughs)

# 28 formulas each joining the next twice (=B3&B3 in B2, ...), the last a
# letter: the first would be a text of 2^28 letters.
cells = label(1, 2, "名称")
for row in range(2, 30):
    cells += formula(row, 2, ref(row + 1, 2) + ref(row + 1, 2) + b"\x08")
cells += label(30, 2, "x")
open("hostile/DoublingJoin.xls", "wb").write(compound([("Workbook", workbook(cells))]))

# A formula beyond the sheet's last column (IV), its result the empty text
# as xlwt keeps every formula's: no cell record of its own, the formula's
# record alone names the place.
def formula_empty_text(row, col, tokens):
    return record(0x0006, struct.pack("<HHH", row - 1, col - 1, 15) + struct.pack("<BBBBHH", 3, 0, 0, 0, 0, 0xFFFF)
                  + struct.pack("<HI", 0, 0) + struct.pack("<H", len(tokens)) + tokens)
cells = label(1, 1, "配件号") + label(2, 1, "A-1") + formula_empty_text(2, 301, b"\x1e" + struct.pack("<H", 42))
open("hostile/FormulaBeyondTheSheet.xls", "wb").write(compound([("Workbook", workbook(cells))]))

# A file cut short: the workbook stream's chain ends (the sector table
# saying so) half way through its sheet, before the sheet's EOF. Read as
# far as it goes, the rows after the cut would be lost without a word.
cells = label(1, 1, "配件号")
for row in range(2, 202):
    cells += label(row, 1, "A-%d" % row)
cut = bytearray(compound([("Workbook", workbook(cells))]))
struct.pack_into("<I", cut, len(cut) - 512 + 4 * 5, 0xFFFFFFFE)
open("hostile/CutShort.xls", "wb").write(cut)

# Texts at the spreadsheet programs' length, 32,767 characters, and one
# beyond: a shared string going on in CONTINUE records (8,224 bytes each,
# as Excel writes them) and a cell's own text (LABEL).
def long_shared(length):
    chars = b"S" * length
    body = struct.pack("<II", 1, 1) + struct.pack("<HB", length, 0)
    first = 8224 - len(body)
    records = record(0x00FC, body + chars[:first])
    for at in range(first, length, 8223):
        records += record(0x003C, b"\0" + chars[at:at + 8223])
    return records
def long_label(row, length):
    return record(0x0204, struct.pack("<HHH", row - 1, 0, 15) + struct.pack("<HB", length, 0) + b"L" * length)
def sst_cell(row, index):
    return record(0x00FD, struct.pack("<HHHI", row - 1, 0, 15, index))
heading_cell = label(1, 1, "配件号")
for name, shared_length, label_length in (("TextAtTheLimit.xls", 32767, 32767), ("SharedTextBeyondTheLimit.xls", 32768, 1),
                                          ("TextBeyondTheLimit.xls", 1, 32768)):
    cells = heading_cell + sst_cell(2, 0) + long_label(3, label_length)
    open("hostile/" + name, "wb").write(compound([("Workbook", workbook(cells, shared=long_shared(shared_length)))]))

# A region of the file wiped: 4,096 bytes of zeros half way through the
# sheet's rows, written as xlwt writes them (a row record, the texts from
# the shared strings, the price as an RK number). Read on as records, the
# zeros and the record cut in two after them lose rows without a word and
# may make one up.
def row_record(row, cols):
    return record(0x0208, struct.pack("<HHHHHHI", row - 1, 0, cols, 0x11, 0, 0, 0x000F0100))
def rk(row, col, value):
    return record(0x027E, struct.pack("<HHHI", row - 1, col - 1, 15, value << 2 | 2))
texts = ["配件号"]
cells = row_record(1, 1) + sst_cell(1, 0)
for row in range(2, 1002):
    texts += ["W-%d" % row, "擦除件%d" % row]
    cells += (row_record(row, 3) + record(0x00FD, struct.pack("<HHHI", row - 1, 0, 15, len(texts) - 2))
              + record(0x00FD, struct.pack("<HHHI", row - 1, 1, 15, len(texts) - 1)) + rk(row, 3, row))
strings = b"".join(text(t) for t in texts)
shared = b""
body = struct.pack("<II", len(texts), len(texts))
for t in texts:   # split between texts, at most 8,224 bytes a record
    piece = text(t)
    if len(body) + len(piece) > 8224:
        shared += record(0x003C if shared else 0x00FC, body)
        body = b""
    body += piece
shared += record(0x003C if shared else 0x00FC, body)
wiped = bytearray(compound([("Workbook", workbook(cells, shared=shared))]))
wiped[512 + 32768 + 100:512 + 32768 + 100 + 4096] = b"\0" * 4096
open("hostile/WipedRegion.xls", "wb").write(wiped)

# One sheet part listed by 500 sheets of the workbook, each through a
# relation of its own: a row of parts, then 50 MB of empty elements. Read
# once for each listing, it keeps the reader busy for half an hour. The
# same with each relation naming the part in a letter case of its own
# (Worksheets/SHEET1.xml): the package finds its parts in any case, and so
# each listing names the one part.
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def in_case(text, k):
    # The small letters of text, each made capital where its bit of k is set.
    out, bit = "", 0
    for ch in text:
        if ch.islower():
            ch = ch.upper() if k >> bit & 1 else ch
            bit += 1
        out += ch
    return out


def listed_many_times(path, target):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as package:
        package.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                         '<Relationship Id="r1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
        package.writestr("xl/workbook.xml", ('<?xml version="1.0"?><workbook %s xmlns:r="%s"><sheets>' % (ns, rel)
                         + "".join('<sheet name="车型%d" sheetId="%d" r:id="r%d"/>' % (k, k, k) for k in range(1, 501))
                         + "</sheets></workbook>").encode("utf-8"))
        package.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                         + "".join('<Relationship Id="r%d" Type="%s/worksheet" Target="%s"/>' % (k, rel, target(k)) for k in range(1, 501))
                         + "</Relationships>")
        with package.open("xl/worksheets/sheet1.xml", "w") as part:
            part.write(('<?xml version="1.0"?><worksheet %s><sheetData>' % ns + heading
                        + '<row r="2"><c r="A2" t="inlineStr"><is><t>M-1</t></is></c></row></sheetData>').encode("utf-8"))
            block = b"<x/>" * (1 << 18)
            for _ in range(50):
                part.write(block)
            part.write(b"</worksheet>")


listed_many_times("hostile/ListedManyTimes.xlsx", lambda k: "worksheets/sheet1.xml")
listed_many_times("hostile/ListedManyTimesInManyCases.xlsx", lambda k: in_case("worksheets/sheet1.xml", k))

# The shared strings (a thousand texts of a thousand characters: 2 MB once
# held) listed by the workbook's relations 500 times, each in a letter case
# of its own: read once they are held once; read for each listing, 1 GB.
with zipfile.ZipFile("hostile/SharedStringsInManyCases.xlsx", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as package:
    package.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="r1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    package.writestr("xl/workbook.xml", ('<?xml version="1.0"?><workbook %s xmlns:r="%s"><sheets>'
                                         '<sheet name="卡罗拉" sheetId="1" r:id="r1"/></sheets></workbook>' % (ns, rel)).encode("utf-8"))
    package.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="r1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>' % rel
                     + "".join('<Relationship Id="s%d" Type="%s/sharedStrings" Target="%s"/>' % (k, rel, in_case("sharedStrings.xml", k))
                               for k in range(500))
                     + "</Relationships>")
    package.writestr("xl/sharedStrings.xml", '<?xml version="1.0"?><sst %s>' % ns
                     + "".join("<si><t>S-%04d%s</t></si>" % (k, "x" * 1000) for k in range(1000)) + "</sst>")
    package.writestr("xl/worksheets/sheet1.xml", '<?xml version="1.0"?><worksheet %s><sheetData>' % ns + heading
                     + '<row r="2"><c r="A2" t="s"><v>999</v></c></row></sheetData></worksheet>')

# A sheet part of 600 MB of empty elements (600 KB packed): the elements
# parsed over the reading are bounded, refused within seconds.
with zipfile.ZipFile("hostile/EmptyElements.xlsx", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as package:
    package.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="r1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    package.writestr("xl/workbook.xml", ('<?xml version="1.0"?><workbook %s xmlns:r="%s"><sheets>'
                                         '<sheet name="卡罗拉" sheetId="1" r:id="r1"/></sheets></workbook>' % (ns, rel)).encode("utf-8"))
    package.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="r1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/></Relationships>' % rel)
    with package.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as part:
        part.write(('<?xml version="1.0"?><worksheet %s><sheetData>' % ns + heading).encode("utf-8"))
        block = b"<a/>" * (1 << 18)
        for _ in range(600):
            part.write(block)
        part.write(b"</sheetData></worksheet>")

# A sheet part of 600 MB of comments among its rows, each well within a
# token's bound: the bytes parsed over the reading are bounded all the same.
with zipfile.ZipFile("hostile/ParsedBeyondTheBudget.xlsx", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as package:
    package.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="r1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    package.writestr("xl/workbook.xml", ('<?xml version="1.0"?><workbook %s xmlns:r="%s"><sheets>'
                                         '<sheet name="卡罗拉" sheetId="1" r:id="r1"/></sheets></workbook>' % (ns, rel)).encode("utf-8"))
    package.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="r1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/></Relationships>' % rel)
    with package.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as part:
        part.write(('<?xml version="1.0"?><worksheet %s><sheetData>' % ns + heading).encode("utf-8"))
        block = b"<!--" + b"x" * (256 << 10) + b"-->"
        for _ in range(2400):
            part.write(block)
        part.write(b"</sheetData></worksheet>")
