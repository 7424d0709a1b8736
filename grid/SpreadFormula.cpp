/*
 * Turns formula text into a tree of Node and works on that tree. The text may carry a leading "="
 * and may hold numbers, cell references such as "AB12", SUM over a range, unary minus, parentheses
 * and + - * /. The tree can be written back as text, evaluated through a callback that reads
 * cells, asked whether it reads a cell, and have its references moved when rows or columns are
 * inserted or deleted. Parsing is recursive descent: expression handles + and -, term handles *
 * and /, and factor handles everything else. So multiplication binds tighter, and both levels
 * associate to the left. text, evaluate, reads and shift all dereference m_root, which only parse
 * fills.
 */
#include "grid/SpreadFormula.h"

#include "grid/SpreadModel.h"

#include <QLocale>
#include <cmath>

namespace grid {

// Number uses number. Sum uses the rectangle row1..row2, col1..col2, with each first index no
// larger than its last. Neg and Paren use left only, and the four operators use left and right.
struct SpreadFormula::Node {
    enum Kind { Number, Ref, Sum, Neg, Add, Sub, Mul, Div, Paren } kind = Number;
    double number = 0;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;   // Ref uses row1/col1
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = SpreadFormula::Node;

class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    // A formula parses only if it uses the whole text, so trailing input such as "A1 B2" yields
    // null.
    std::unique_ptr<Node> parseAll() {
        auto node = expression();
        skipBlanks();
        if (!node || m_pos != m_text.size()) return nullptr;
        return node;
    }

private:
    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace()) ++m_pos;
    }
    // Blanks are skipped before every token, so spaces may stand between any two of them.
    bool take(QChar c) {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    std::unique_ptr<Node> expression() {
        auto node = term();
        while (node) {
            if (take(u'+')) node = binary(Node::Add, std::move(node), term());
            else if (take(u'-')) node = binary(Node::Sub, std::move(node), term());
            else break;
            // A missing right operand, as in "1+" or "2*", fails the whole parse instead of
            // leaving a half-built node.
            if (!node->right) return nullptr;
        }
        return node;
    }
    std::unique_ptr<Node> term() {
        auto node = factor();
        while (node) {
            if (take(u'*')) node = binary(Node::Mul, std::move(node), factor());
            else if (take(u'/')) node = binary(Node::Div, std::move(node), factor());
            else break;
            if (!node->right) return nullptr;
        }
        return node;
    }
    // Column letters and a row number: "AB12".
    bool reference(int& row, int& col) {
        skipBlanks();
        qsizetype p = m_pos;
        int c = 0;
        // Only ASCII letters count, read as base 26 with A as 1: "AB" gives 1*26+2 = 28. The cap
        // stops the int from overflowing on long runs of letters.
        while (p < m_text.size() && m_text[p].isLetter() && m_text[p].unicode() < 128) {
            c = c * 26 + (m_text[p].toUpper().unicode() - 'A' + 1);
            if (c > 100000) return false;
            ++p;
        }
        if (p == m_pos) return false;
        qsizetype digits = p;
        int r = 0;
        while (p < m_text.size() && m_text[p].isDigit() && m_text[p].unicode() < 128) {
            r = r * 10 + (m_text[p].unicode() - '0');
            if (r > 100000000) return false;
            ++p;
        }
        // A row number is required and must be at least 1, so "A" and "A0" are both rejected.
        if (p == digits || r < 1) return false;
        m_pos = p;
        row = r;
        col = c;
        return true;
    }
    std::unique_ptr<Node> factor() {
        skipBlanks();
        if (m_pos >= m_text.size()) return nullptr;
        // Minus recurses into factor, so "--1" and "-(A1+2)" parse.
        if (take(u'-')) {
            auto inner = factor();
            if (!inner) return nullptr;
            auto n = std::make_unique<Node>();
            n->kind = Node::Neg;
            n->left = std::move(inner);
            return n;
        }
        if (take(u'(')) {
            auto inner = expression();
            if (!inner || !take(u')')) return nullptr;
            auto n = std::make_unique<Node>();
            n->kind = Node::Paren;
            n->left = std::move(inner);
            return n;
        }
        const QChar c = m_text[m_pos];
        // Digits and dots are taken greedily and converted in the C locale, so the decimal point
        // is always "."; a run such as "1.2.3" fails the conversion.
        if (c.isDigit() || c == u'.') {
            qsizetype p = m_pos;
            while (p < m_text.size() && (m_text[p].isDigit() || m_text[p] == u'.')) ++p;
            bool ok = false;
            const double value = QLocale::c().toDouble(QStringView(m_text).mid(m_pos, p - m_pos), &ok);
            if (!ok) return nullptr;
            m_pos = p;
            auto n = std::make_unique<Node>();
            n->number = value;
            return n;
        }
        // SUM counts only when "(" follows it. Otherwise the position is restored and the letters
        // are read as a column, so "SUM5" is a reference to row 5.
        if (m_text.mid(m_pos, 3).compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0) {
            const qsizetype keep = m_pos;
            m_pos += 3;
            if (take(u'(')) {
                auto n = std::make_unique<Node>();
                n->kind = Node::Sum;
                if (!reference(n->row1, n->col1)) return nullptr;
                n->row2 = n->row1;
                n->col2 = n->col1;
                if (take(u':') && !reference(n->row2, n->col2)) return nullptr;
                if (!take(u')')) return nullptr;
                // The corners are put in order, so SUM(B5:A1) covers the same cells as SUM(A1:B5).
                if (n->row2 < n->row1) std::swap(n->row1, n->row2);
                if (n->col2 < n->col1) std::swap(n->col1, n->col2);
                return n;
            }
            m_pos = keep;
        }
        auto n = std::make_unique<Node>();
        n->kind = Node::Ref;
        if (!reference(n->row1, n->col1)) return nullptr;
        return n;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

QString RefText(int row, int col) { return SpreadModel::colLetter(col) + QString::number(row); }

// The output has no blanks and keeps explicit parentheses. A single-cell SUM is always written as
// a range: "SUM(A1)" becomes "SUM(A1:A1)". Numbers keep up to 15 significant digits.
QString NodeText(const Node& n) {
    switch (n.kind) {
    case Node::Number: return QLocale::c().toString(n.number, 'g', 15);
    case Node::Ref: return RefText(n.row1, n.col1);
    case Node::Sum:
        return QStringLiteral("SUM(") + RefText(n.row1, n.col1) + u':' + RefText(n.row2, n.col2) + u')';
    case Node::Neg: return u'-' + NodeText(*n.left);
    case Node::Paren: return u'(' + NodeText(*n.left) + u')';
    case Node::Add: return NodeText(*n.left) + u'+' + NodeText(*n.right);
    case Node::Sub: return NodeText(*n.left) + u'-' + NodeText(*n.right);
    case Node::Mul: return NodeText(*n.left) + u'*' + NodeText(*n.right);
    case Node::Div: return NodeText(*n.left) + u'/' + NodeText(*n.right);
    }
    return {};
}

// The only failure is division by zero, which becomes nullopt and propagates up through every
// enclosing node. Each cell's value comes only from the callback.
std::optional<double> Eval(const Node& n, const std::function<double(int, int)>& cell) {
    switch (n.kind) {
    case Node::Number: return n.number;
    case Node::Ref: return cell(n.row1, n.col1);
    case Node::Sum: {
        double sum = 0;
        for (int r = n.row1; r <= n.row2; ++r)
            for (int c = n.col1; c <= n.col2; ++c) sum += cell(r, c);
        return sum;
    }
    case Node::Neg: {
        auto v = Eval(*n.left, cell);
        if (!v) return v;
        return -*v;
    }
    case Node::Paren: return Eval(*n.left, cell);
    default: break;
    }
    auto a = Eval(*n.left, cell);
    auto b = Eval(*n.right, cell);
    if (!a || !b) return std::nullopt;
    switch (n.kind) {
    case Node::Add: return *a + *b;
    case Node::Sub: return *a - *b;
    case Node::Mul: return *a * *b;
    case Node::Div:
        if (*b == 0) return std::nullopt;
        return *a / *b;
    default: return std::nullopt;
    }
}

// A SUM reads every cell inside its rectangle; operator nodes read whatever either side reads.
bool Reads(const Node& n, int row, int col) {
    switch (n.kind) {
    case Node::Ref: return n.row1 == row && n.col1 == col;
    case Node::Sum: return row >= n.row1 && row <= n.row2 && col >= n.col1 && col <= n.col2;
    case Node::Number: return false;
    default: break;
    }
    return (n.left && Reads(*n.left, row, col)) || (n.right && Reads(*n.right, row, col));
}

// A range's first index: inside a deleted part it moves to the first row after it.
int ShiftedFirst(int index, int at, int by) {
    if (index < at) return index;
    if (by < 0 && index < at - by) return at;
    return index + by;
}
// A range's last index: inside a deleted part it moves to the last row before it.
int ShiftedLast(int index, int at, int by) {
    if (index < at) return index;
    if (by < 0 && index < at - by) return at - 1;
    return index + by;
}

// A Ref keeps last equal to first. Clamping keeps indices at 1 or more and last no less than
// first, so a range that is wholly deleted collapses to one row. For example, SUM(A3:A4) with rows
// 3 and 4 deleted gets first 3 and last 2, and the clamp lifts last to 3.
void ShiftPair(int& first, int& last, bool isRange, int at, int by) {
    const int f = ShiftedFirst(first, at, by);
    const int l = isRange ? ShiftedLast(last, at, by) : f;
    first = std::max(f, 1);
    last = std::max(l, first);
}

// With rows true only the row indices move; otherwise only the column indices move. Number nodes
// are left as they are.
void Shift(Node& n, bool rows, int at, int by) {
    if (n.kind == Node::Ref || n.kind == Node::Sum) {
        if (rows) ShiftPair(n.row1, n.row2, n.kind == Node::Sum, at, by);
        else ShiftPair(n.col1, n.col2, n.kind == Node::Sum, at, by);
        return;
    }
    if (n.left) Shift(*n.left, rows, at, by);
    if (n.right) Shift(*n.right, rows, at, by);
}

} // namespace

SpreadFormula::~SpreadFormula() = default;

// Returns null for blank text, for a bare "=", or for any text the parser does not consume
// entirely.
std::unique_ptr<SpreadFormula> SpreadFormula::parse(const QString& text) {
    QString body = text.trimmed();
    if (body.startsWith(u'=')) body = body.mid(1);
    if (body.isEmpty()) return nullptr;
    auto root = Parser(body).parseAll();
    if (!root) return nullptr;
    std::unique_ptr<SpreadFormula> formula(new SpreadFormula);
    formula->m_root = std::move(root);
    return formula;
}

QString SpreadFormula::text() const { return NodeText(*m_root); }

std::optional<double> SpreadFormula::evaluate(const std::function<double(int, int)>& cell) const {
    return Eval(*m_root, cell);
}

bool SpreadFormula::reads(int r, int c) const { return Reads(*m_root, r, c); }

void SpreadFormula::shift(bool rows, int at, int by) { Shift(*m_root, rows, at, by); }

} // namespace grid
