#include "grid/ColumnFit.h"

#include "grid/SpreadPrintSheet.h"
#include "grid/vaSpread.h"
#include "platform/print/SheetPages.h"
#include "platform/ui/Twips.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

namespace grid {

namespace {

// Pixels a cell keeps beside its text on the screen: two each side and a
// glyph's edge; twips it keeps on paper beyond the print's own padding.
constexpr double ScreenRoom = 6;
constexpr double PaperSlack = 15;
// The rows measured: those of a first screenful and well beyond; a list
// still reading its rows is measured on what it shows.
constexpr int MeasuredRows = 200;
// A list's totals and footer rows stand at its end: its last rows are
// measured whatever its length, for the widest figure a column must hold.
constexpr int FooterRows = 3;

// Texts a measure knows at most: a block read measures a few per column.
constexpr qsizetype MostKnownTexts = 1024;

struct Column {
    int col;
    double width;   // character units
    double need;
};

} // namespace

double CellTextMeasure::twips(const qv::print::CellLook& look) {
    // The cells of a column mostly share one font.
    if (!m_screen || !(look.font == m_font)) {
        m_font = look.font;
        m_screen.emplace(m_font);
        m_paper.emplace(qv::print::TwipsFont(m_font));
        m_known.clear();
    }
    // Figures repeat down a column: a text is measured once.
    if (const auto known = m_known.constFind(look.text); known != m_known.cend()) return *known;
    double need = 0;
    const QFontMetricsF& screen = m_shownIn ? *m_shownIn : *m_screen;
    for (const QString& line : look.text.split(QLatin1Char('\n'))) {
        const double onScreen = qv::ui::PixelsToTwips(1) * (screen.horizontalAdvance(line) + ScreenRoom);
        const double onPaper = m_paper->horizontalAdvance(line) + 2 * qv::print::CellTextPadding + PaperSlack;
        need = std::max({need, onScreen, onPaper});
    }
    // A window keeps its measure for its life, query after query: what it
    // knows is forgotten at a bound rather than grown with every text.
    if (m_known.size() >= MostKnownTexts) m_known.clear();
    m_known.insert(look.text, need);
    return need;
}

namespace {

// The width (character units) the column's texts from firstRow to
// lastRow (the last measured without one) need.
double TextsWidth(const vaSpread& grid, int col, int firstRow, int lastRow = MeasuredRows) {
    const SpreadModel& model = grid.model();
    const SpreadPrintSheet sheet(model);
    const int last = std::min({grid.MaxRows(), MeasuredRows, lastRow});
    double twips = 0;
    CellTextMeasure measure;
    auto measureRows = [&](int from, int to) {
        for (int row = from; row <= to; ++row) {
            if (row > 0 && model.rowHidden(row)) continue;
            if (model.textRef(row, col).isEmpty() && row > 0) continue;
            if (const auto span = model.spanAt(row, col); span && span->cols > 1) continue;
            const qv::print::CellLook look = sheet.cell(col, row);
            if (look.text.isEmpty()) continue;
            twips = std::max(twips, measure.twips(look));
        }
    };
    measureRows(firstRow, last);
    // Past the first screenfuls, the list's last rows too.
    if (lastRow >= MeasuredRows) measureRows(std::max(last + 1, grid.MaxRows() - FooterRows + 1), grid.MaxRows());
    return vaSpread::TwipsToColWidth(twips);
}

// The width (character units) the heading's longest piece between two
// places a line may break at needs: a wrapped heading is no narrower.
double HeadingPieceWidth(const vaSpread& grid, int col) {
    qv::print::CellLook look = SpreadPrintSheet(grid.model()).cell(col, 0);
    const QString text = look.text;
    CellTextMeasure measure;
    double twips = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to > from; from = to, to = breaks.toNextBoundary()) {
        look.text = text.mid(from, to - from).trimmed();
        if (!look.text.isEmpty()) twips = std::max(twips, measure.twips(look));
    }
    return vaSpread::TwipsToColWidth(twips);
}

} // namespace

double ColumnTextWidth(const vaSpread& grid, int col) { return TextsWidth(grid, col, 0); }

namespace {

// The room (character units) the grid has for its shown columns, which
// together are `widths` wide: the grid less its row headers, frame and bar.
double ColumnRoom(const vaSpread& grid, double widths) {
    const int fixedPixels = grid.ColumnsWidth() - qv::ui::TwipsToPixels(int(vaSpread::ColWidthToTwips(widths) + 0.5));
    return vaSpread::TwipsToColWidth(qv::ui::PixelsToTwips(grid.width() - fixedPixels));
}

// The columns' widths once they share the room by their needs. Every
// column grows to its need when all fit; past the room, columns give back
// what they have beyond their need, each in proportion. Past that, a list
// grows no column; a report lets the columns that need more grow by one
// amount, as far as the room allows.
std::vector<double> ShareRoom(const std::vector<Column>& columns, double room, bool growWithinRoom) {
    double needs = 0;
    for (const Column& c : columns) needs += c.need;
    const bool allFit = needs <= room;
    std::vector<double> target;
    double total = 0, spare = 0;
    for (const Column& c : columns) {
        target.push_back(allFit || growWithinRoom ? std::max(c.width, c.need) : c.width);
        total += target.back();
        spare += std::max(0.0, target.back() - c.need);
    }
    double excess = total - room;
    if (excess > 0 && spare > 0) {
        const double share = std::min(1.0, excess / spare);
        for (std::size_t i = 0; i < columns.size(); ++i)
            target[i] -= std::max(0.0, target[i] - columns[i].need) * share;
        excess -= std::min(excess, spare);
    }
    if (excess <= 0 || !growWithinRoom) return target;
    // What each growing column adds at most: found by halving, the sum of
    // the widths falling as it does.
    auto width = [&](std::size_t i, double growth) {
        const double from = std::min(columns[i].width, columns[i].need);
        return target[i] > from ? from + std::min(target[i] - from, growth) : target[i];
    };
    auto sum = [&](double growth) {
        double s = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) s += width(i, growth);
        return s;
    };
    double low = 0, high = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) high = std::max(high, target[i]);
    for (int step = 0; step < 50; ++step) {
        const double mid = (low + high) / 2;
        (sum(mid) > room ? high : low) = mid;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) target[i] = width(i, low);
    return target;
}

// Sets the columns to their targets; whole pixels per column can still
// overrun the grid by a pixel or two: the column with the most room to
// spare gives it.
void SetWidths(vaSpread& grid, const std::vector<Column>& columns, const std::vector<double>& target) {
    bool changed = false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (std::abs(target[i] - columns[i].width) < 0.01) continue;
        grid.setColWidth(columns[i].col, target[i]);
        changed = true;
    }
    if (!changed) return;
    for (int step = 0; step < 100 && grid.ColumnsWidth() > grid.width(); ++step) {
        std::size_t most = columns.size();
        double mostSpare = 0.1;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const double left = grid.ColWidth(columns[i].col) - columns[i].need;
            if (left > mostSpare) {
                mostSpare = left;
                most = i;
            }
        }
        if (most == columns.size()) break;
        grid.setColWidth(columns[most].col, grid.ColWidth(columns[most].col) - 0.1);
    }
}

// The shown columns with their widths and needs (need(col) gives each).
template <class Need>
std::vector<Column> ShownColumns(const vaSpread& grid, Need&& need, double& widths) {
    std::vector<Column> columns;
    widths = 0;
    for (int col = 1; col <= grid.MaxCols(); ++col) {
        if (grid.model().colHidden(col) || grid.ColWidth(col) <= 0) continue;
        columns.push_back({col, grid.ColWidth(col), need(col)});
        widths += columns.back().width;
    }
    return columns;
}

// The headings wrap in their columns: the header row as high as its
// longest heading's lines, at most `lines` of them (a heading longer still
// shows its start), never lower than one line.
void WrapHeadings(vaSpread& grid, int lines) {
    SpreadModel& model = grid.model();
    for (int col = 1; col <= grid.MaxCols(); ++col)
        model.modify(CellRange::cell(0, col), [](CellStyle& s) { s.multiLine = true; });
    const SpreadPrintSheet sheet(model);
    std::vector<int> shown;
    for (int col = 1; col <= grid.MaxCols(); ++col)
        if (!model.colHidden(col) && grid.ColWidth(col) > 0) shown.push_back(col);
    // The header row `n` lines high, in points, with the two pixels of room
    // above and below a text keeps; never above what every heading needs whole.
    const double whole = grid.MaxTextRowHeight(0);
    auto height = [&](int n) {
        double most = 0;
        for (int col : shown) {
            const QFontMetricsF metrics(sheet.cell(col, 0).font);
            most = std::max(most, metrics.lineSpacing() * (n - 1) + metrics.height());
        }
        return std::max(DefaultRowHeight, std::min(qv::ui::PixelsToTwips(1) * (most + 4) / TwipsPerPoint, whole));
    };
    // Two headings never read alike: the row takes a line more while two
    // that differ show the same lines.
    auto alike = [&] {
        QHash<QString, QString> wholeOf;
        for (int col : shown) {
            QString heading;
            grid.GetText(col, 0, heading);
            const QString drawn = grid.WrappedHeading(col);
            const auto seen = wholeOf.constFind(drawn);
            if (seen != wholeOf.constEnd() && *seen != heading) return true;
            wholeOf.insert(drawn, heading);
        }
        return false;
    };
    for (int n = lines;; ++n) {
        const double rowHeight = height(n);
        grid.setRowHeight(0, rowHeight);
        if (rowHeight >= whole || !alike()) break;
    }
}

// The least (character units) a column of texts keeps when it gives room
// to a column of figures: a few characters of its start.
constexpr double LeastTextWidth = 6;

bool FigureColumn(const vaSpread& grid, int col) { return grid.model().style(1, col).isNumber(); }

// A figure shows whole or not at all: a column of figures short of its
// widest (a totals row's) takes the room it lacks from the widest columns
// of texts, which show their start (their whole in the tooltip), all down
// to one cap and none below LeastTextWidth.
void FiguresFirst(const vaSpread& grid, const std::vector<Column>& columns, std::vector<double>& target) {
    double lacking = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (FigureColumn(grid, columns[i].col)) lacking += std::max(0.0, columns[i].need - target[i]);
    if (lacking <= 0.01) return;
    std::vector<double> least(columns.size());
    double spare = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        least[i] = FigureColumn(grid, columns[i].col) ? target[i] : std::min(target[i], LeastTextWidth);
        spare += target[i] - least[i];
    }
    const double given = std::min(lacking, spare);
    if (given <= 0.01) return;
    auto taken = [&](double cap) {
        double sum = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) sum += target[i] - std::max(least[i], std::min(target[i], cap));
        return sum;
    };
    double low = 0, high = 0;
    for (double t : target) high = std::max(high, t);
    for (int step = 0; step < 50; ++step) {
        const double mid = (low + high) / 2;
        (taken(mid) >= given ? low : high) = mid;
    }
    double left = given;
    for (std::size_t i = 0; i < columns.size(); ++i) target[i] = std::max(least[i], std::min(target[i], low));
    for (std::size_t i = 0; i < columns.size() && left > 0; ++i) {
        if (!FigureColumn(grid, columns[i].col)) continue;
        const double grow = std::min(left, std::max(0.0, columns[i].need - target[i]));
        target[i] += grow;
        left -= grow;
    }
}

} // namespace

int ColumnsWidthToShowTexts(const vaSpread& grid) {
    double widths = 0;
    const std::vector<Column> columns =
        ShownColumns(grid, [&grid](int col) { return ColumnTextWidth(grid, col); }, widths);
    double wider = 0;
    for (const Column& c : columns) wider += std::max(0.0, c.need - c.width);
    return grid.ColumnsWidth() + qv::ui::TwipsToPixels(int(vaSpread::ColWidthToTwips(wider) + 0.5));
}

void FitColumnsToGrid(vaSpread& grid, int headingLines) {
    // With wrapping headings, per column the rows' texts and the heading's
    // longest piece too, each measured once.
    std::vector<double> rows, pieces;
    if (headingLines > 1) rows.assign(std::size_t(grid.MaxCols()) + 1, 0), pieces = rows;
    auto need = [&](int col) {
        if (headingLines <= 1) return ColumnTextWidth(grid, col);
        rows[std::size_t(col)] = TextsWidth(grid, col, 1);
        pieces[std::size_t(col)] = HeadingPieceWidth(grid, col);
        return std::max(rows[std::size_t(col)], TextsWidth(grid, col, 0, 0));
    };
    double widths = 0;
    const std::vector<Column> columns = ShownColumns(grid, need, widths);
    if (columns.empty()) return;
    const double room = ColumnRoom(grid, widths);
    if (room <= 0) return;
    if (headingLines <= 1) {
        // Past the room, the columns short of their texts share what the
        // others do not need: a list uses the room it has.
        std::vector<double> target = ShareRoom(columns, room, true);
        FiguresFirst(grid, columns, target);
        SetWidths(grid, columns, target);
        return;
    }
    double needs = 0;
    for (const Column& c : columns) needs += c.need;
    if (needs <= room) {
        SetWidths(grid, columns, ShareRoom(columns, room, false));
    } else {
        // Each column from the least it can show its texts in, the narrowed
        // ones growing by one amount within the room (as a report's do).
        std::vector<Column> least, kept;
        for (const Column& c : columns) {
            const double floor = std::max(rows[std::size_t(c.col)], pieces[std::size_t(c.col)]);
            least.push_back({c.col, std::min(floor, c.need), c.need});
            kept.push_back({c.col, c.width, std::min(floor, c.need)});
        }
        SetWidths(grid, kept, ShareRoom(least, room, true));
    }
    WrapHeadings(grid, headingLines);
}

void KeepColumnsInView(vaSpread& grid) {
    // A few pixels: at most this share of the columns' widths.
    constexpr double Overrun = 0.05;
    double widths = 0;
    const std::vector<Column> columns =
        ShownColumns(grid, [&grid](int col) { return ColumnTextWidth(grid, col); }, widths);
    if (columns.empty()) return;
    const double room = ColumnRoom(grid, widths);
    if (room <= 0 || widths <= room + 0.01 || widths - room > widths * Overrun) return;
    SetWidths(grid, columns, ShareRoom(columns, room, false));
}

void WidenWithinGrid(vaSpread& grid, const std::vector<double>& needs) {
    double widths = 0;
    const std::vector<Column> columns = ShownColumns(
        grid, [&](int col) { return col < int(needs.size()) ? needs[std::size_t(col)] : 0.0; }, widths);
    bool grows = false;
    for (const Column& c : columns) grows = grows || c.need > c.width + 0.01;
    if (!grows) return;
    const double room = ColumnRoom(grid, widths);
    if (room <= 0) return;
    std::vector<double> target = ShareRoom(columns, room, true);
    FiguresFirst(grid, columns, target);
    SetWidths(grid, columns, target);
}

} // namespace grid
