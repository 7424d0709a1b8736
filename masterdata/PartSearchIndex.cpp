#include "masterdata/PartSearchIndex.h"

#include <QChar>

namespace masterdata {

namespace {

constexpr int kAscii = 128;

// As QString's case-blind comparison folds a character that is not half
// of a surrogate pair.
char16_t Folded(QChar c) { return c.toCaseFolded().unicode(); }

} // namespace

PartSearchIndex::PartSearchIndex() : m_asciiSingles(kAscii), m_asciiPairs(kAscii * kAscii) {}

void PartSearchIndex::Clear() {
    for (std::vector<int>& rows : m_asciiSingles) std::vector<int>().swap(rows);
    for (std::vector<int>& rows : m_asciiPairs) std::vector<int>().swap(rows);
    m_pairs.clear();
    m_singles.clear();
    m_rows = 0;
}

void PartSearchIndex::Note(std::vector<int>& rows, int row) {
    // A pair that comes twice in one field lists its row once.
    if (rows.empty() || rows.back() != row) rows.push_back(row);
}

std::vector<int>& PartSearchIndex::Single(char16_t c) {
    if (c < kAscii) return m_asciiSingles[c];
    return m_singles[c];
}

std::vector<int>& PartSearchIndex::Pair(char16_t a, char16_t b) {
    if (a < kAscii && b < kAscii) return m_asciiPairs[static_cast<std::size_t>(a * kAscii + b)];
    return m_pairs[(static_cast<std::uint32_t>(a) << 16) | b];
}

void PartSearchIndex::Add(const QString& field) {
    const int row = m_rows++;
    char16_t previous = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t c = Folded(field[i]);
        Note(Single(c), row);
        if (i > 0) Note(Pair(previous, c), row);
        previous = c;
    }
}

const std::vector<int>* PartSearchIndex::Candidates(const QString& text) {
    if (text.isEmpty()) return nullptr;
    // Surrogates fold as whole characters: such a text is tested on every row.
    for (QChar c : text)
        if (c.isSurrogate()) return nullptr;
    if (text.size() == 1) return &Single(Folded(text[0]));
    // A pair not read yet gets its list now, so that rows read later join it.
    std::vector<int>* rarest = nullptr;
    for (qsizetype i = 1; i < text.size(); ++i) {
        std::vector<int>& rows = Pair(Folded(text[i - 1]), Folded(text[i]));
        if (!rarest || rows.size() < rarest->size()) rarest = &rows;
    }
    return rarest;
}

} // namespace masterdata
