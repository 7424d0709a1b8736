#pragma once
// A cell formula: numbers, cell references ("B3"), Sum over a rectangle
// ("Sum(A1:C4)"), + - * / and parentheses. Anything else does not parse.
// References follow rows and columns inserted or deleted before them.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace grid {

class SpreadFormula {
public:
    // Parsed formula, or nothing when the text is not a formula of the grid.
    static std::unique_ptr<SpreadFormula> parse(const QString& text);
    ~SpreadFormula();

    // The formula as text ("SUM(A1:A10)+B2").
    QString text() const;
    // The result; the reader gives the number of a cell (row, col). Empty
    // when the formula divides by zero.
    std::optional<double> evaluate(const std::function<double(int row, int col)>& cell) const;
    // Whether the formula reads the cell.
    bool reads(int row, int col) const;
    // References at or after `at` move by `by` (rows or columns); a
    // reference into deleted rows/columns keeps its place at `at`.
    void shift(bool rows, int at, int by);

    // Where the formula's own cell is (kept by the model).
    int row = 0;
    int col = 0;

    struct Node;

private:
    SpreadFormula() = default;
    std::unique_ptr<Node> m_root;
};

} // namespace grid
