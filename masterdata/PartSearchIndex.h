#pragma once
// Where the part finder's search text can be, for one field of the parts
// read so far: for every character and every pair of adjacent characters
// (case folded, as a case-blind search compares them), the rows that hold
// it, in row order. A search tests only the rows of its rarest pair, so a
// keystroke costs what the matches cost, not what the catalogue holds.

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace masterdata {

class PartSearchIndex {
public:
    PartSearchIndex();

    // Adds the next row's field (rows are numbered 0, 1, 2… as added).
    void Add(const QString& field);
    void Clear();

    // The rows that can hold text anywhere, whatever its case (every row
    // that does is among them, others may be), in row order; the list
    // grows as rows are added. Null: every row can (empty text, or text
    // this index does not narrow).
    const std::vector<int>* Candidates(const QString& text);

private:
    std::vector<int>& Single(char16_t c);
    std::vector<int>& Pair(char16_t a, char16_t b);
    static void Note(std::vector<int>& rows, int row);

    // ASCII characters and pairs of them by their codes, others by key.
    std::vector<std::vector<int>> m_asciiSingles;
    std::vector<std::vector<int>> m_asciiPairs;
    std::unordered_map<std::uint32_t, std::vector<int>> m_pairs;
    std::unordered_map<char16_t, std::vector<int>> m_singles;
    int m_rows = 0;
};

} // namespace masterdata
