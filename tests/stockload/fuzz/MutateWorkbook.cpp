// The workbook targets' own mutator: a byte flipped inside a zip's
// compressed data or a compound file's sector table only ever meets the
// first check, so most mutations are made on the structures the readers
// walk. An .xlsx is unpacked, one part changed as XML (elements nested
// deep, a document type with entities, a shared string's index, a cell's
// type, a formula over an array or filled down, a full calculation asked
// for, or its bytes mutated) and packed again; an .xls has its BIFF records
// changed in place or inserted where the stream's padding leaves room (a
// record repeated, a FORMULA given a STRING after it or its result marked
// otherwise, a SHRFMLA's or ARRAY's range, a shared string's index, a
// reference in a formula's tokens). Now and then, and for any other input,
// the bytes as libFuzzer mutates them.

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <random>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Random = std::minstd_rand;

std::size_t pick(Random& random, std::size_t count) { return count == 0 ? 0 : random() % count; }

template <class T, std::size_t N> const T& oneOf(Random& random, const T (&choices)[N]) { return choices[pick(random, N)]; }

// Where `needle` stands in `body`, each place.
std::vector<qsizetype> places(const QByteArray& body, const QByteArray& needle)
{
    std::vector<qsizetype> found;
    for (qsizetype at = body.indexOf(needle); at >= 0 && found.size() < 4096; at = body.indexOf(needle, at + 1)) found.push_back(at);
    return found;
}

// A random place of `needle`, -1 for none.
qsizetype somewhere(Random& random, const QByteArray& body, const QByteArray& needle)
{
    const std::vector<qsizetype> found = places(body, needle);
    return found.empty() ? -1 : found[pick(random, found.size())];
}

// ---- .xlsx ---------------------------------------------------------------------

struct Part {
    QString name;
    QByteArray body;
};

bool unzip(const QByteArray& bytes, std::vector<Part>& parts)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) return false;
        // A part that unpacks beyond what an input may hold is no seed to grow.
        QByteArray body = file.read(1 << 20);
        parts.push_back({zip.getCurrentFileName(), std::move(body)});
    }
    return !parts.empty();
}

QByteArray zipUp(const std::vector<Part>& parts)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate)) return {};
        for (const Part& part : parts) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name), nullptr, 0, Z_DEFLATED, 1)) return {};
            file.write(part.body);
            file.close();
        }
        zip.close();
    }
    return buffer.data();
}

const char* const interestingIndices[] = {"-1", "0", "1", "2", "3", "7", "65535", "65536", "2147483647", "2147483648",
                                          "4294967296", "99999999999999999999", "1e3", "0x10", " 1", ""};
const char* const ranges[] = {"A1", "A1:A3", "A2:A40", "A1:XFD1", "A1:A1048576", "A1:XFD1048576", "B2:A1", "A0:B0", "ZZZZ1:A1"};
const char* const cellTypes[] = {"s", "str", "inlineStr", "n", "b", "e", "d", "x"};

// One XML part changed as its structure allows; false when nothing fits it.
bool mutateXml(Random& random, QByteArray& body)
{
    switch (pick(random, 7)) {
    case 0: {   // elements nested, balanced, before an element
        const qsizetype at = somewhere(random, body, "<");
        if (at < 0 || at + 1 >= body.size() || body[at + 1] == '?' || body[at + 1] == '/' || body[at + 1] == '!') return false;
        const int deep = oneOf(random, {1, 2, 40, 300, 3000, 30000});
        const QByteArray element = oneOf(random, {QByteArray("r"), QByteArray("t"), QByteArray("si"), QByteArray("is"), QByteArray("c")});
        body.insert(at, QByteArray("<" + element + ">").repeated(deep) + QByteArray("</" + element + ">").repeated(deep));
        return true;
    }
    case 1: {   // a document type whose entities expand, used in a text
        if (body.contains("<!DOCTYPE")) return false;
        const qsizetype declared = body.startsWith("<?xml") ? body.indexOf("?>") + 2 : 0;
        const int fan = oneOf(random, {1, 2, 10});
        QByteArray dtd = "<!DOCTYPE x [<!ENTITY e0 \"ha\">";
        for (int k = 1; k < 6; ++k) dtd += "<!ENTITY e" + QByteArray::number(k) + " \"" + ("&e" + QByteArray::number(k - 1) + ";").repeated(fan) + "\">";
        dtd += "]>";
        const qsizetype text = somewhere(random, body, oneOf(random, {QByteArray("<t>"), QByteArray("<v>"), QByteArray("<t ")}));
        if (text >= 0) body.insert(body.indexOf('>', text) + 1, "&e" + QByteArray::number(pick(random, 6)) + ";");
        body.insert(std::max<qsizetype>(declared, 0), dtd);
        return true;
    }
    case 2: {   // a value's number: a shared string's index, a cached result
        const qsizetype at = somewhere(random, body, "<v>");
        const qsizetype end = at < 0 ? -1 : body.indexOf("</v>", at);
        if (end < 0) return false;
        body.replace(at + 3, end - at - 3, oneOf(random, interestingIndices));
        return true;
    }
    case 3: {   // a cell's type
        const qsizetype at = somewhere(random, body, "<c ");
        if (at < 0) return false;
        const qsizetype type = body.indexOf(" t=\"", at);
        const qsizetype close = body.indexOf('>', at);
        const QByteArray kind = oneOf(random, cellTypes);
        if (type >= 0 && type < close) body.replace(type + 4, body.indexOf('"', type + 4) - type - 4, kind);
        else body.insert(at + 2, " t=\"" + kind + "\"");
        return true;
    }
    case 4: {   // a formula over an array or filled down, in a cell
        const qsizetype at = somewhere(random, body, "<c ");
        const qsizetype close = at < 0 ? -1 : body.indexOf('>', at);
        if (close < 0 || body[close - 1] == '/') return false;
        const QByteArray ref = oneOf(random, ranges);
        const QByteArray formula = pick(random, 2)
            ? "<f t=\"array\" ref=\"" + ref + "\">" + oneOf(random, {QByteArray("A1"), QByteArray("A1&amp;A1"), QByteArray("1/0")}) + "</f>"
            : "<f t=\"shared\" ref=\"" + ref + "\" si=\"" + oneOf(random, interestingIndices) + "\">B1</f>";
        body.insert(close + 1, formula);
        return true;
    }
    case 5: {   // a full calculation asked for on opening
        const qsizetype end = body.indexOf("</workbook>");
        if (end < 0) return false;
        body.insert(end, "<calcPr fullCalcOnLoad=\"1\"/>");
        return true;
    }
    default: {   // its bytes
        const std::size_t size = static_cast<std::size_t>(body.size());
        body.resize(static_cast<qsizetype>(size + 64));
        body.resize(static_cast<qsizetype>(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(body.data()), size, size + 64)));
        return true;
    }
    }
}

std::size_t mutateXlsx(Random& random, std::uint8_t* data, std::size_t size, std::size_t maxSize)
{
    std::vector<Part> parts;
    if (!unzip(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), parts)) return 0;
    // The parts the readers walk most: the sheets and the shared strings.
    std::vector<std::size_t> xml;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name.endsWith(QLatin1String(".xml")) || parts[i].name.endsWith(QLatin1String(".rels"))) xml.push_back(i);
    if (xml.empty()) return 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Part& part = parts[xml[pick(random, xml.size())]];
        if (!mutateXml(random, part.body)) continue;
        const QByteArray packed = zipUp(parts);
        if (packed.isEmpty() || static_cast<std::size_t>(packed.size()) > maxSize) return 0;
        std::memcpy(data, packed.constData(), static_cast<std::size_t>(packed.size()));
        return static_cast<std::size_t>(packed.size());
    }
    return 0;
}

// ---- .xls ----------------------------------------------------------------------

quint16 get16(const std::uint8_t* at) { return static_cast<quint16>(at[0] | at[1] << 8); }
void put16(std::uint8_t* at, unsigned value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

struct Record {
    std::size_t at;     // its header
    quint16 type;
    quint16 size;
};

// The records of the BIFF8 stream as they stand one after the other from
// its first BOF, and the zeros after them (the stream's padding): the room
// an inserted record takes from.
struct Stream {
    std::vector<Record> records;
    std::size_t end = 0;    // after the last record
    std::size_t room = 0;   // zeros after it
};

Stream records(const std::uint8_t* data, std::size_t size)
{
    Stream stream;
    static const std::uint8_t bof[] = {0x09, 0x08, 0x10, 0x00, 0x00, 0x06, 0x05, 0x00};
    const std::uint8_t* first = std::search(data, data + size, std::begin(bof), std::end(bof));
    std::size_t at = static_cast<std::size_t>(first - data);
    while (at + 4 <= size) {
        const quint16 type = get16(data + at);
        const quint16 length = get16(data + at + 2);
        if ((type == 0 && length == 0) || at + 4 + length > size) break;
        stream.records.push_back({at, type, length});
        at += 4 + length;
    }
    stream.end = at;
    while (at < size && data[at] == 0) ++at;
    stream.room = at - stream.end;
    return stream;
}

// Puts `bytes` in at `at`, taking their room from the padding.
bool insert(std::uint8_t* data, const Stream& stream, std::size_t at, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > stream.room || at > stream.end) return false;
    std::memmove(data + at + bytes.size(), data + at, stream.end - at);
    std::memcpy(data + at, bytes.data(), bytes.size());
    return true;
}

std::vector<std::uint8_t> record(quint16 type, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> bytes(4);
    put16(bytes.data(), type);
    put16(bytes.data() + 2, static_cast<unsigned>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

const Record* recordOf(Random& random, const Stream& stream, std::initializer_list<quint16> types)
{
    std::vector<const Record*> found;
    for (const Record& r : stream.records)
        if (std::find(types.begin(), types.end(), r.type) != types.end()) found.push_back(&r);
    return found.empty() ? nullptr : found[pick(random, found.size())];
}

unsigned interestingNumber(Random& random)
{
    return oneOf(random, {0u, 1u, 2u, 3u, 255u, 256u, 0x3FFFu, 0x7FFFu, 0xFFFEu, 0xFFFFu, 0u + static_cast<unsigned>(random() % 64)});
}

bool mutateXls(Random& random, std::uint8_t* data, std::size_t size)
{
    const Stream stream = records(data, size);
    if (stream.records.size() < 2) return false;
    switch (pick(random, 7)) {
    case 0: {   // a record repeated after itself
        const Record& r = stream.records[1 + pick(random, stream.records.size() - 1)];
        const std::vector<std::uint8_t> copy(data + r.at, data + r.at + 4 + r.size);
        return insert(data, stream, r.at + 4 + r.size, copy);
    }
    case 1: {   // a FORMULA's result as a text, its STRING after it
        const Record* r = recordOf(random, stream, {0x0006});
        if (!r || r->size < 20) return false;
        std::uint8_t* body = data + r->at + 4;
        body[6] = static_cast<std::uint8_t>(pick(random, 4));   // text, boolean, error, the empty text
        body[8] = static_cast<std::uint8_t>(interestingNumber(random));
        put16(body + 12, 0xFFFF);
        std::vector<std::uint8_t> text{static_cast<std::uint8_t>(pick(random, 40)), 0, 0};
        text.resize(3 + text[0], 'x');
        // Without room for the STRING the result stands unkept.
        insert(data, stream, r->at + 4 + r->size, record(0x0207, text));
        return true;
    }
    case 2: {   // a FORMULA's cached number, or its tokens pointing at a shared or array formula
        const Record* r = recordOf(random, stream, {0x0006});
        if (!r || r->size < 22) return false;
        std::uint8_t* body = data + r->at + 4;
        if (pick(random, 2) && r->size >= 27) {
            put16(body + 20, 5);
            body[22] = 0x01;
            put16(body + 23, pick(random, 2) ? get16(body) : interestingNumber(random));
            put16(body + 25, pick(random, 2) ? get16(body + 2) : interestingNumber(random));
        } else {
            put16(body + 12, pick(random, 2) ? 0 : interestingNumber(random));
            std::memset(body + 6, 0, 6);
        }
        return true;
    }
    case 3: {   // a SHRFMLA's or ARRAY's range, or one inserted after a FORMULA
        if (const Record* r = recordOf(random, stream, {0x04BC, 0x0221}); r && r->size >= 6 && pick(random, 2)) {
            std::uint8_t* body = data + r->at + 4;
            put16(body + 2 * pick(random, 2), interestingNumber(random));
            body[4 + pick(random, 2)] = static_cast<std::uint8_t>(interestingNumber(random));
            return true;
        }
        const Record* formula = recordOf(random, stream, {0x0006});
        if (!formula || formula->size < 6) return false;
        const std::uint8_t* cell = data + formula->at + 4;
        const quint16 row = get16(cell);
        const std::uint8_t col = cell[2];
        // Over the formula's cell and beyond, each cell joining the one below twice.
        std::vector<std::uint8_t> body(6);
        put16(body.data(), row);
        put16(body.data() + 2, row + pick(random, 3) * interestingNumber(random));
        body[4] = col;
        body[5] = static_cast<std::uint8_t>(col + pick(random, 3));
        const bool array = pick(random, 2);
        if (array) body.insert(body.end(), {0, 0, 0, 0, 0, 0});   // its options, a reserved word
        else body.insert(body.end(), {0, 1});                     // reserved, its use count
        const std::vector<std::uint8_t> tokens{0x4C, 0x01, 0x00, 0x00, 0xC0, 0x4C, 0x01, 0x00, 0x00, 0xC0, 0x08};
        body.insert(body.end(), {static_cast<std::uint8_t>(tokens.size()), 0});
        body.insert(body.end(), tokens.begin(), tokens.end());
        return insert(data, stream, formula->at + 4 + formula->size, record(array ? 0x0221 : 0x04BC, body));
    }
    case 4: {   // a shared string's index
        const Record* r = recordOf(random, stream, {0x00FD});
        if (!r || r->size < 10) return false;
        std::uint8_t* body = data + r->at + 4;
        put16(body + 6, interestingNumber(random));
        put16(body + 8, pick(random, 4) ? 0 : interestingNumber(random));
        return true;
    }
    case 5: {   // a reference in a formula's tokens
        const Record* r = recordOf(random, stream, {0x0006, 0x04BC, 0x0221});
        if (!r) return false;
        std::uint8_t* body = data + r->at + 4;
        for (std::size_t i = r->type == 0x0006 ? 22 : 8; i + 5 <= r->size; ++i) {
            const std::uint8_t token = body[i];
            if ((token & 0x1F) != 0x04 && (token & 0x1F) != 0x0C) continue;   // a cell, absolute or relative
            if (pick(random, 3)) continue;
            put16(body + i + 1, interestingNumber(random));
            put16(body + i + 3, 0xC000 | (interestingNumber(random) & 0xFF));
            return true;
        }
        return false;
    }
    default: {   // one record's body, its length kept
        const Record& r = stream.records[pick(random, stream.records.size())];
        if (r.size == 0) return false;
        std::uint8_t* body = data + r.at + 4;
        const std::size_t made = LLVMFuzzerMutate(body, r.size, r.size);
        std::memset(body + made, 0, r.size - made);
        return true;
    }
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed)
{
    Random random(seed);
    if (pick(random, 5) != 0) {
        const bool zip = size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
        if (zip) {
            if (const std::size_t made = mutateXlsx(random, data, size, maxSize)) return made;
        } else {
            for (int attempt = 0; attempt < 4; ++attempt)
                if (mutateXls(random, data, size)) return size;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
