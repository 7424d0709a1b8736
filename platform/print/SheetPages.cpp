#include "platform/print/SheetPages.h"

#include "platform/ui/CjkFont.h"
#include "platform/ui/FitText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace qv::print {

namespace {

// Cell text keeps off the cell's lines by two screen pixels.
constexpr double TextPadding = CellTextPadding;
constexpr double GridLineWidth = 10;
constexpr double BorderLineWidth = 15;

const QFont& CodeBaseFont() {
    static const QFont font = qv::ui::MakeFont(QStringLiteral("宋体"), 9);
    return font;
}

// Fonts named in print codes are the stored names: mapped as the screen maps them.
QFont PrintFont(QFont font) {
    font.setFamily(qv::ui::MapFontFamily(font.family()));
    return TwipsFont(font);
}

// The lines a header or footer part wraps over at most; past that its
// last line ends in "…".
constexpr int MostPartLines = 3;

// One printed line of a header or footer part: its runs of text in their fonts.
struct PartLine {
    std::vector<std::pair<QString, QFont>> runs;
    double width = 0;
};

// A part of a header or footer line as drawn: the stretch of the page it
// may take (its own third where its neighbours would otherwise meet it)
// and its text in the lines it takes there.
struct PlacedPart {
    PartAlign align = PartAlign::Left;
    double left = 0;
    double room = 0;
    double step = 0;   // from one of its lines to the next
    std::vector<PartLine> lines;
};

struct PlacedLine {
    std::vector<PlacedPart> parts;
    double ascent = 0;
    double height = 0;
};

double RunsWidth(const CodePart& part, int page) {
    double width = 0;
    for (const CodeRun& run : part.runs)
        width += QFontMetricsF(run.font).horizontalAdvance(run.pageNumber ? QString::number(page) : run.text);
    return width;
}

// The part's text in lines `room` wide: a text of one font wraps, over
// MostPartLines at most, its last ending in "…" past that; one of several
// fonts stays on one line, cut with "…".
std::vector<PartLine> PartLines(const CodePart& part, double room, int page, int most = MostPartLines) {
    std::vector<PartLine> lines(1);
    std::vector<std::pair<QString, QFont>> runs;
    for (const CodeRun& run : part.runs) {
        const QString text = run.pageNumber ? QString::number(page) : run.text;
        if (!text.isEmpty()) runs.emplace_back(text, run.font);
    }
    if (runs.size() == 1 && QFontMetricsF(runs[0].second).horizontalAdvance(runs[0].first) > room + 0.01) {
        const QString& text = runs[0].first;
        const QFont& font = runs[0].second;
        const QFontMetricsF metrics(font);
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<std::pair<int, int>> spans;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room + 0.01);
            spans.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();
        lines.clear();
        for (std::size_t k = 0; k < spans.size() && int(k) < most; ++k) {
            QString piece = text.mid(spans[k].first, spans[k].second);
            if (int(k) == most - 1 && spans.size() > k + 1)
                piece = metrics.elidedText(text.mid(spans[k].first).simplified(), Qt::ElideRight, room);
            piece = piece.trimmed();
            lines.push_back({{{piece, font}}, metrics.horizontalAdvance(piece)});
        }
        return lines;
    }
    double used = 0;
    for (const auto& [text, font] : runs) {
        const QFontMetricsF metrics(font);
        const double wide = metrics.horizontalAdvance(text);
        if (used + wide <= room + 0.01) {
            lines[0].runs.emplace_back(text, font);
            used += wide;
            continue;
        }
        const QString cut = metrics.elidedText(text, Qt::ElideRight, std::max(0.0, room - used));
        if (!cut.isEmpty()) {
            lines[0].runs.emplace_back(cut, font);
            used += metrics.horizontalAdvance(cut);
        }
        break;
    }
    lines[0].width = used;
    return lines;
}

// A header or footer line laid out `width` wide. Its left, centred and
// right parts keep where they stand while their ink keeps apart; where
// one would run into another (a long supplier beside the date) but the
// three fit the line side by side, the centred part moves aside toward the
// shorter side; where they do not, the centred part takes no more than the
// middle third and each side the room left beside it, a text too long for
// its room wrapping there over `most` lines at most.
PlacedLine PlaceLine(const CodeLine& line, double width, int page, int most = MostPartLines) {
    PlacedLine placed;
    double gap = 0;
    for (const CodePart& part : line.parts)
        for (const CodeRun& run : part.runs) {
            const QFontMetricsF metrics(run.font);
            placed.ascent = std::max(placed.ascent, metrics.ascent());
            placed.height = std::max(placed.height, metrics.height());
            gap = std::max(gap, metrics.height() / 2);
        }
    if (placed.height == 0) placed.height = QFontMetricsF(line.endFont).height();
    // The natural width of each alignment's text; an empty part takes none.
    double wide[3] = {0, 0, 0};
    for (const CodePart& part : line.parts) wide[int(part.align)] = std::max(wide[int(part.align)], RunsWidth(part, page));
    const double wL = wide[int(PartAlign::Left)], wC = wide[int(PartAlign::Centre)], wR = wide[int(PartAlign::Right)];
    const bool hasL = wL > 0, hasC = wC > 0, hasR = wR > 0;
    const double cLeft = (width - wC) / 2;
    const bool meet = (hasL && hasC && wL + gap > cLeft) || (hasC && hasR && cLeft + wC + gap > width - wR)
                      || (hasL && hasR && wL + gap > width - wR);
    double room[3] = {wL, wC, wR};
    // Where the centred part starts: the middle, or aside where its
    // neighbours need the room and the line holds all three.
    double centreLeft = cLeft;
    const bool sideBySide = meet && hasC && wL + wC + wR + (hasL ? gap : 0) + (hasR ? gap : 0) <= width;
    if (sideBySide) {
        centreLeft = std::clamp(cLeft, hasL ? wL + gap : 0.0, width - wC - (hasR ? wR + gap : 0.0));
    } else if (meet) {
        if (hasC) {
            room[int(PartAlign::Centre)] = hasL || hasR ? std::min(wC, width / 3) : std::min(wC, width);
            const double side = std::max(0.0, (width - room[int(PartAlign::Centre)]) / 2 - gap);
            room[int(PartAlign::Left)] = std::min(wL, side);
            room[int(PartAlign::Right)] = std::min(wR, side);
        } else {
            const double half = std::max(0.0, (width - gap) / 2);
            const double shorter = std::min(std::min(wL, wR), half);
            room[int(PartAlign::Left)] = wL <= wR ? shorter : std::max(0.0, width - gap - shorter);
            room[int(PartAlign::Right)] = wL <= wR ? std::max(0.0, width - gap - shorter) : shorter;
        }
    }
    for (const CodePart& part : line.parts) {
        PlacedPart p;
        p.align = part.align;
        p.room = room[int(part.align)];
        p.left = part.align == PartAlign::Left     ? 0
                 : part.align == PartAlign::Centre ? (sideBySide ? centreLeft : (width - p.room) / 2)
                                                   : width - p.room;
        p.lines = meet && !sideBySide ? PartLines(part, p.room, page, most)
                                      : PartLines(part, std::max(p.room, wide[int(part.align)]), page, most);
        for (const auto& run : p.lines.front().runs) p.step = std::max(p.step, QFontMetricsF(run.second).height());
        placed.height = std::max(placed.height, p.step * double(p.lines.size()));
        placed.parts.push_back(std::move(p));
    }
    return placed;
}

double LinesHeight(const std::vector<CodeLine>& lines, double width, int most) {
    double height = 0;
    for (const CodeLine& line : lines) height += PlaceLine(line, width, 1, most).height;
    return height;
}


std::vector<CodeLine> ParseInTwips(const QString& text) {
    std::vector<CodeLine> lines = ParseCodes(text, CodeBaseFont());
    for (CodeLine& line : lines) {
        line.endFont = PrintFont(line.endFont);
        for (CodePart& part : line.parts)
            for (CodeRun& run : part.runs) run.font = PrintFont(run.font);
    }
    return lines;
}

// Cuts items into stretches that fit in the room; breakBefore may start a
// new stretch early; an item that keeps with the one before it moves to
// the next stretch with it, as long as the stretch keeps an item of its
// own. Every stretch holds at least one item.
template <typename Size, typename Break, typename Keep>
std::vector<std::pair<int, int>> Cut(const std::vector<int>& items, double room, Size size, Break breakBefore,
                                     Keep keepWithPrevious) {
    std::vector<std::pair<int, int>> stretches;
    int first = 0;
    double used = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        const double s = size(items[i]);
        if (i > first && (breakBefore(items[i]) || used + s > room)) {
            int at = i;
            if (!breakBefore(items[i]))
                while (at > first + 1 && keepWithPrevious(items[at])) --at;
            if (keepWithPrevious(items[at])) at = i;
            stretches.emplace_back(first, at - first);
            first = at;
            used = 0;
            for (int k = at; k < i; ++k) used += size(items[k]);
        }
        used += s;
    }
    stretches.emplace_back(first, int(items.size()) - first);
    return stretches;
}

Qt::PenStyle PenStyleOf(int style) {
    switch (style) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

bool Drawn(const BorderSide& side) { return side.style != BorderNone && side.style != BorderBlank; }

// A line thinner than a device pixel and a half is drawn one pixel wide,
// so that a small preview shows crisp lines in their own colour.
QPen LinePen(const QPainter& painter, const QColor& color, double width, Qt::PenStyle style) {
    const double device = width * std::sqrt(std::abs(painter.transform().determinant()));
    return QPen(color, device < 1.5 ? 0 : width, style, Qt::FlatCap);
}

// The widest piece of the text that a wrap cannot break: a run of letters,
// digits and signs between blanks, or one Chinese character.
double UnbreakableWidth(const QString& text, const QFontMetricsF& metrics) {
    double widest = 0;
    qsizetype start = -1;
    auto piece = [&](qsizetype from, qsizetype to) {
        if (from >= 0 && to > from) widest = std::max(widest, metrics.horizontalAdvance(text.mid(from, to - from)));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c.unicode() >= 0x2E80) {
            piece(start, i);
            start = -1;
            if (!c.isSpace()) piece(i, i + 1);
        } else if (start < 0) {
            start = i;
        }
    }
    piece(start, text.size());
    return widest;
}

// The font (in twips) in which the text is at most `room` wide: its own,
// or smaller down to reading size on paper in a grid drawn at `scale`,
// where it may still be wider.
QFont ShrunkToRoom(QFont font, const QString& text, double room, double scale) {
    const int least = std::min(font.pixelSize(), int(std::ceil(ReadableTextTwips / std::max(scale, 0.01))));
    double wide = QFontMetricsF(font).horizontalAdvance(text);
    while (wide > room && font.pixelSize() > least) {
        font.setPixelSize(std::max(least, std::min(font.pixelSize() - 1, int(font.pixelSize() * room / wide))));
        wide = QFontMetricsF(font).horizontalAdvance(text);
    }
    return font;
}

// A wrapped text laid out in lines `width` wide, broken at a word's end or,
// in a word longer than the line (a part code, a date), anywhere: the
// height its lines take. The rows are grown by this same layout that draws
// them, so that a row is as tall as the lines it prints.
double LayOutLines(QTextLayout& layout, double width, Qt::Alignment alignment) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A hundredth of a twip over: the same width summed another way
        // must not break a line that just fits.
        line.setLineWidth(width + 0.01);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QString InLines(QString text) { return text.replace(QLatin1Char('\n'), QChar::LineSeparator); }

// The text a cell shows in at most `most` lines `width` wide (any number
// when `most` is 0): itself, or its start and its end with "…" between
// them where the middle is left out. Texts of a column often differ only
// at the end (a part's name, then the models it fits): a cut that kept the
// start alone would print two hundred lines alike.
QString Within(const QString& text, const QFont& font, double width, Qt::Alignment alignment, int most) {
    if (most <= 0) return text;
    const auto lines = [&](const QString& shown) {
        QTextLayout layout(InLines(shown), font);
        LayOutLines(layout, width, alignment);
        return layout.lineCount();
    };
    if (lines(text) <= most) return text;
    const QString flat = text.simplified();
    // `keep` characters of it: the first half and more from the start,
    // the rest from the end, a pair of surrogates never split.
    const auto cut = [&flat](qsizetype keep) {
        qsizetype head = keep - keep / 2, tail = keep / 2;
        if (head > 0 && flat[head - 1].isHighSurrogate()) ++head;
        if (tail > 0 && flat[flat.size() - tail].isLowSurrogate()) ++tail;
        return flat.left(head).trimmed() + QChar(0x2026) + flat.right(tail).trimmed();
    };
    qsizetype low = 0, high = flat.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (lines(cut(mid)) <= most) low = mid;
        else high = mid - 1;
    }
    return cut(low);
}

// CellWraps for a cell already known to hold a figure or not.
bool Wraps(const CellLook& look, bool figure, const QFont& font, double width, bool wrapWide) {
    if (look.multiLine) return true;
    // A figure broken over lines reads as two; one too wide prints smaller, or as #.
    if (figure) return false;
    // Half a twip spare: a column's width summed from the page's edges may
    // come out a hair narrower than the width it was given.
    return (look.shrinkToFit || wrapWide) && QFontMetricsF(font).horizontalAdvance(look.text) > width - 2 * TextPadding + 0.5;
}

} // namespace

QFont TwipsFont(QFont font) {
    if (font.pointSizeF() > 0) font.setPixelSize(std::max(1, qRound(font.pointSizeF() * 20)));
    return font;
}

QFont CellFont(const CellLook& look, double width, double scale) {
    const QFont font = TwipsFont(look.font);
    if (!look.shrinkToFit || look.multiLine) return font;
    return ShrunkToRoom(font, look.text, width - 2 * TextPadding, scale);
}

bool CellWraps(const CellLook& look, const QFont& font, double width, bool wrapWide) {
    return Wraps(look, look.figure || qv::ui::IsNumberText(look.text), font, width, wrapWide);
}

SheetPages::SheetPages(const PrintSheet& sheet, const PageSetup& setup, const QPrinter& job)
    : m_sheet(sheet), m_setup(setup), m_job(job) {
    refresh();
}

void SheetPages::refresh() {
    // A heading whose long part (a party of forty characters on the low
    // form) wraps onto lines that would leave a page's rows too little room
    // even at reading size keeps fewer lines, the last ending in "…", so
    // that the page stays on its sheet; it keeps them all where they cost
    // no sheet.
    m_partLines = MostPartLines;
    while (!(m_breaksHeld = LayOut()) && m_partLines > 1) {
        const double width = m_content.width();
        if (LinesHeight(m_headerLines, width, m_partLines - 1) + LinesHeight(m_footerLines, width, m_partLines - 1)
            >= LinesHeight(m_headerLines, width, m_partLines) + m_footerHeight - 0.5)
            break;
        --m_partLines;
    }
}

bool SheetPages::LayOut() {
    const QPageLayout jobLayout = m_job.pageLayout();
    m_orientation = m_setup.orientation == 1   ? QPageLayout::Portrait
                    : m_setup.orientation == 2 ? QPageLayout::Landscape
                                               : jobLayout.orientation();
    const QPageLayout turned(jobLayout.pageSize(), m_orientation, QMarginsF());
    m_paper = turned.fullRect(QPageLayout::Point).size() * 20.0;

    // The sheet's margins, never less than the job's own: nothing is drawn
    // where the printer cannot print.
    const QMarginsF job = jobLayout.margins(QPageLayout::Point) * 20.0;
    const double left = std::max(m_setup.leftMargin, job.left());
    const double top = std::max(m_setup.topMargin, job.top());
    const double right = std::max(m_setup.rightMargin, job.right());
    const double bottom = std::max(m_setup.bottomMargin, job.bottom());
    m_content = QRectF(left, top, std::max(0.0, m_paper.width() - left - right),
                       std::max(0.0, m_paper.height() - top - bottom));
    m_headerLines = ParseInTwips(m_setup.header);
    m_footerLines = ParseInTwips(m_setup.footer);
    const double headerHeight = LinesHeight(m_headerLines, m_content.width(), m_partLines);
    m_footerHeight = LinesHeight(m_footerLines, m_content.width(), m_partLines);
    m_gridArea = QRectF(m_content.left(), m_content.top() + headerHeight, m_content.width(),
                        std::max(0.0, m_content.height() - headerHeight - m_footerHeight));

    m_mostLines = 0;
    m_colHeaders = m_sheet.colHeadersShown();
    m_rowHeaders = m_sheet.rowHeadersShown();
    int row1 = 1, row2 = m_sheet.maxRows(), col1 = 1, col2 = m_sheet.maxCols();
    if (!m_block.isNull()) {
        row1 = std::max(row1, m_block.top());
        row2 = std::min(row2, m_block.bottom());
        col1 = std::max(col1, m_block.left());
        col2 = std::min(col2, m_block.right());
    }
    m_rows.clear();
    for (int r = row1; r <= row2; ++r)
        if (!m_sheet.rowHidden(r)) m_rows.push_back(r);
    m_cols.clear();
    m_widths.assign(size_t(std::max(0, m_sheet.maxCols())) + 1, 0);
    // A row printed whole across wraps a text its column does not hold,
    // rather than cut it.
    m_wrapWide = m_setup.rowsWhole;
    for (int c = col1; c <= col2; ++c)
        if (!m_sheet.colHidden(c) && m_sheet.colWidthTwips(c) > 0) {
            m_cols.push_back(c);
            m_widths[size_t(c)] = m_sheet.colWidthTwips(c);
        }

    const double headerCol = m_rowHeaders ? m_sheet.colWidthTwips(0) : 0;
    m_scale = 1;
    if (m_setup.fitWidth) {
        double width = headerCol;
        for (int c : m_cols) width += m_sheet.colWidthTwips(c);
        // No smaller than reading size: past that the columns go on pages across.
        if (width > m_gridArea.width() && width > 0) m_scale = std::max(LeastScale(), m_gridArea.width() / width);
    } else if (m_setup.rowsWhole) {
        FitAcross(headerCol);
    }
    if (m_setup.rowsWhole) KeepHeadingsApart();
    double colRoom = m_gridArea.width() / m_scale - headerCol;
    m_leadCols = 0;
    if (m_setup.rowsWhole) {
        double all = 0;
        for (int c : m_cols) all += colWidth(c);
        if (all > colRoom + 0.5) {
            // The leading columns that tell a row by itself (its number,
            // code, name, date), as many as take no more than two fifths of
            // the page, at most four. A column of figures past the first is
            // the row's data: it prints once, on its own page across.
            double lead = 0;
            while (m_leadCols < 4 && m_leadCols + 1 < int(m_cols.size())
                   && lead + colWidth(m_cols[m_leadCols]) <= colRoom * 0.4
                   && (m_leadCols == 0 || !FigureColumn(m_cols[m_leadCols])))
                lead += colWidth(m_cols[m_leadCols++]);
            colRoom -= lead;
        }
    }
    const std::vector<int> across(m_cols.begin() + m_leadCols, m_cols.end());
    const auto bands = Cut(
        across, colRoom + 0.5, [this](int c) { return colWidth(c); }, [](int) { return false; }, [](int) { return false; });
    m_colBands.clear();
    for (const auto& [first, count] : bands) m_colBands.push_back({first + m_leadCols, count});
    // A page across has room to spare where its columns came out narrower
    // than the page: its columns take it, up to their texts' width on one
    // line, so that a heading wraps or ends in "…" only where the page is full.
    if (m_colBands.size() > 1) {
        const std::vector<double> want = ColumnFloors(1, true);
        for (const Stretch& band : m_colBands) {
            const std::vector<int> cols(m_cols.begin() + band.first, m_cols.begin() + band.first + band.count);
            WidenTo(cols, colRoom, want);
        }
    }
    // Pages across say which they are on a line of their own above the grid.
    m_labelFont = CodeBaseFont();
    m_labelFont.setFamily(qv::ui::MapFontFamily(m_labelFont.family()));
    m_labelFont = TwipsFont(m_labelFont);
    m_labelHeight = m_colBands.size() > 1 ? QFontMetricsF(m_labelFont).height() : 0;
    m_gridArea.setTop(m_gridArea.top() + std::min(m_labelHeight, m_gridArea.height()));

    MeasureRows(0);
    if (m_setup.breaksWhole && !m_rows.empty()) {
        const auto fitBreaks = [&] {
            // The rows between two page breaks, with the heading row, at their tallest.
            auto tallestRun = [this] {
                double tallest = 0, run = 0;
                for (std::size_t i = 0; i < m_rows.size(); ++i) {
                    if (i > 0 && m_sheet.pageBreakBefore(m_rows[i])) {
                        tallest = std::max(tallest, run);
                        run = 0;
                    }
                    run += rowHeight(m_rows[i]);
                }
                return std::max(tallest, run) + (m_colHeaders ? rowHeight(0) : 0);
            };
            const double least = std::min(m_scale, LeastScale());
            if (tallestRun() * least > m_gridArea.height() + 0.5) {
                // A page of lines too tall at reading size even so: its long
                // texts keep the lines the page leaves them, the last of them
                // ending in "…", so that the lines and their subtotal stay on
                // one sheet; one line each where that is all it holds.
                int low = 1, high = 64;
                while (low < high) {
                    const int mid = (low + high + 1) / 2;
                    MeasureRows(mid);
                    if (tallestRun() * least <= m_gridArea.height() + 0.5) low = mid;
                    else high = mid - 1;
                }
                MeasureRows(low);
            }
            if (tallestRun() * least > m_gridArea.height() + 0.5) TightenRows(tallestRun, least);
            const double tallest = tallestRun();
            if (tallest * m_scale > m_gridArea.height() + 0.5)
                m_scale = std::min(m_scale, std::max(LeastScale(), m_gridArea.height() / tallest));
        };
        const double before = m_scale;
        fitBreaks();
        // Drawn smaller to keep a page's lines on one sheet, the grid would
        // leave the sheet's right side unused while its long texts wrap, or
        // end in "…", in columns narrower than the paper allows: its
        // columns take that room toward their texts' width on one line, and
        // the lines are fitted again (never larger: the width stays filled).
        if (m_scale < before - 1e-9 && m_colBands.size() == 1 && m_leadCols == 0) {
            WidenTo(m_cols, m_gridArea.width() / m_scale - headerCol, ColumnFloors(1, true));
            MeasureRows(0);
            fitBreaks();
        }
    }
    // Room in the grid's own twips: a grid drawn smaller takes more of it.
    const double rowRoom = m_gridArea.height() / m_scale - (m_colHeaders ? rowHeight(0) : 0);
    // A block of joined cells stays on one page with its rows, unless it is
    // taller than a page: cut, its text would show in part on each.
    const auto rowPages = Cut(
        m_rows, rowRoom, [this](int r) { return rowHeight(r); },
        [this](int r) { return m_sheet.pageBreakBefore(r); },
        [this](int r) { return r < int(m_joined.size()) && m_joined[size_t(r)]; });
    m_rowPages.clear();
    for (const auto& [first, count] : rowPages) m_rowPages.push_back({first, count});
    // Whether the rows between page breaks each stayed on one page.
    if (!m_setup.breaksWhole) return true;
    std::size_t runs = m_rows.empty() ? 0 : 1;
    for (std::size_t i = 1; i < m_rows.size(); ++i) runs += m_sheet.pageBreakBefore(m_rows[i]) ? 1 : 0;
    return m_rowPages.size() <= std::max<std::size_t>(runs, 1);
}

void SheetPages::MeasureRows(int mostLines) {
    m_mostLines = mostLines;
    // A text that would shrink below reading size, that its column does not
    // hold in a row printed whole, or of several lines, wraps: its row grows
    // to hold its lines (the heading row too, whose headings take three
    // lines at most). A sheet whose texts shrink or whose rows print whole
    // is measured cell by cell; a plain sheet only in its cells of several
    // lines, and only those wider than their cells are laid out, so that a
    // large grid prints as fast as ever.
    m_rowHeights.assign(size_t(std::max(0, m_sheet.maxRows())) + 1, 0);
    // Rows that go on with a block of cells joined down from a row above.
    m_joined.assign(m_rowHeights.size(), false);
    const bool plain = !m_sheet.textsShrink() && !m_wrapWide;
    if (!plain || m_sheet.anyMultiLine()) {
        std::vector<int> rows = m_rows;
        if (m_colHeaders) rows.insert(rows.begin(), 0);
        // A block over several rows needs its lines in all of them together.
        std::vector<std::pair<QRect, double>> blocks;
        for (int r : rows) {
            double height = m_sheet.rowHeightTwips(r);
            for (int c : m_cols) {
                if (plain && !m_sheet.multiLine(c, r)) continue;
                const QRect span = r > 0 ? m_sheet.span(c, r) : QRect(c, r, 1, 1);
                if (span.topLeft() != QPoint(c, r)) continue;
                if (span.height() > 1)
                    for (int k = span.top() + 1; k <= span.bottom() && k < int(m_joined.size()); ++k) m_joined[size_t(k)] = true;
                const CellLook look = m_sheet.cell(c, r);
                if (look.text.isEmpty()) continue;
                double width = 0;
                for (int k = span.left(); k <= span.right(); ++k)
                    if (!m_sheet.colHidden(k)) width += colWidth(k);
                const QFont font = CellFont(look, width, m_scale);
                if (!CellWraps(look, font, width, m_wrapWide)) continue;
                const double room = width - 2 * TextPadding;
                // One line that its cell holds needs no layout: the row's own height holds it.
                if (plain && !look.text.contains(QLatin1Char('\n'))
                    && QFontMetricsF(font).horizontalAdvance(look.text) <= room)
                    continue;
                const QString text = Within(look.text, font, room, look.alignment, MostLines(r));
                QTextLayout layout(InLines(text), font);
                const double lines = LayOutLines(layout, room, look.alignment);
                // A text cut to one line stands in its row as a text of one
                // line does, the padding above and below given up.
                if (layout.lineCount() == 1 && lines <= height) continue;
                const double need = lines + 2 * TextPadding;
                if (span.height() > 1) blocks.emplace_back(span, need);
                else height = std::max(height, need);
            }
            m_rowHeights[size_t(r)] = height;
        }
        // What the rows of a block lack, its last printed row takes.
        for (const auto& [span, need] : blocks) {
            double have = 0;
            int last = -1;
            for (int r : m_rows)
                if (r >= span.top() && r <= span.bottom()) {
                    have += m_rowHeights[size_t(r)];
                    last = r;
                }
            if (last > 0 && need > have) m_rowHeights[size_t(last)] += need - have;
        }
    }
}

template <typename Run>
void SheetPages::TightenRows(const Run& tallestRun, double scale) {
    // Rows give up the room their texts do not use, all by one share of
    // their height, none below its tallest text on one line with a little
    // padding (nor a row grown for a wrapped text below its lines): a
    // heading of two lines, a page's closing total and its footer then stay
    // on the sheet with its lines at reading size.
    std::vector<int> rows = m_rows;
    if (m_colHeaders) rows.insert(rows.begin(), 0);
    std::vector<double> base(m_rowHeights.size(), 0), least(m_rowHeights.size(), 0);
    for (int r : rows) {
        base[size_t(r)] = rowHeight(r);
        double text = 0;
        for (int c : m_cols) {
            const CellLook look = m_sheet.cell(c, r);
            if (!look.text.isEmpty()) text = std::max(text, QFontMetricsF(TwipsFont(look.font)).height());
        }
        least[size_t(r)] = base[size_t(r)] > m_sheet.rowHeightTwips(r) + 0.5 ? base[size_t(r)]
                                                                            : std::min(base[size_t(r)], text + TextPadding);
    }
    const auto apply = [&](double share) {
        for (int r : rows) m_rowHeights[size_t(r)] = std::max(least[size_t(r)], base[size_t(r)] * share);
    };
    double low = 0, high = 1;
    for (int step = 0; step < 30; ++step) {
        const double mid = (low + high) / 2;
        apply(mid);
        (tallestRun() * scale <= m_gridArea.height() + 0.5 ? low : high) = mid;
    }
    apply(low);
}

int SheetPages::MostLines(int row) const {
    if (row == 0) return m_mostLines > 0 ? std::min(m_mostLines, int(MostWrappedLines)) : int(MostWrappedLines);
    return m_mostLines;
}

bool SheetPages::FigureColumn(int col) const {
    bool any = false;
    for (std::size_t i = 0; i < m_rows.size() && i < 200; ++i) {
        const CellLook look = m_sheet.cell(col, m_rows[i]);
        if (look.text.trimmed().isEmpty()) continue;
        if (!look.figure && !qv::ui::IsNumberText(look.text)) return false;
        any = true;
    }
    return any;
}

QString SheetPages::AcrossLabel(int page) const {
    if (m_colBands.size() < 2) return {};
    const int p = std::clamp(page, 1, pageCount()) - 1;
    const Stretch& s = m_colBands[size_t(p) % m_colBands.size()];
    const Stretch& down = m_rowPages[size_t(p) / m_colBands.size()];
    const int first = m_cols[size_t(s.first)];
    const int last = m_cols[size_t(s.first + s.count - 1)];
    // The columns by their headings where the sheet prints them, else by number.
    auto name = [this](int col) {
        const QString heading = m_colHeaders ? m_sheet.cell(col, 0).text.simplified() : QString();
        return heading.isEmpty() ? QStringLiteral("第%1列").arg(col) : heading;
    };
    // Its place among all pages of the job, as the footer's page number
    // and the preview count them, and the rows and columns it holds.
    QString label = QStringLiteral("第%1页/共%2页").arg(p + 1).arg(pageCount());
    if (down.count > 0) label += QStringLiteral("  第%1～%2行").arg(down.first + 1).arg(down.first + down.count);
    label += QStringLiteral("  ") + name(first);
    if (last != first) label += QStringLiteral("～") + name(last);
    return label;
}

double SheetPages::LeastScale() const {
    // The smallest type of the printed cells (the heading row and a first
    // page of rows) is drawn no smaller than reading size.
    double smallest = 0;
    std::vector<int> rows;
    if (m_colHeaders) rows.push_back(0);
    for (std::size_t i = 0; i < m_rows.size() && i < 60; ++i) rows.push_back(m_rows[i]);
    for (int r : rows)
        for (int c : m_cols) {
            const CellLook look = m_sheet.cell(c, r);
            if (look.text.isEmpty() || look.font.pointSizeF() <= 0) continue;
            if (smallest == 0 || look.font.pointSizeF() < smallest) smallest = look.font.pointSizeF();
        }
    return smallest > ReadablePoints ? ReadablePoints / smallest : 1;
}

std::vector<double> SheetPages::ColumnFloors(double lines, bool beyondOwn) const {
    // The least each column can be: a figure's whole width; a text's widest
    // piece that a wrap cannot break, and its length over the lines (with
    // one such piece to spare for where the lines break), so that it wraps
    // over that many lines at most. Never more than the column is.
    std::vector<double> least(m_widths.size(), 0);
    std::optional<QFontMetricsF> metrics;
    QFont measured;
    std::vector<int> rows = m_rows;
    if (m_colHeaders) rows.insert(rows.begin(), 0);
    for (int c : m_cols) {
        double& l = least[size_t(c)];
        for (int r : rows) {
            // A text joined down over rows wraps over their lines: its
            // length on one line is shared among them.
            int down = 1;
            if (r > 0) {
                const QRect span = m_sheet.span(c, r);
                if (span.topLeft() != QPoint(c, r) || span.width() > 1) continue;
                down = span.height();
            }
            const CellLook look = m_sheet.cell(c, r);
            if (look.text.isEmpty()) continue;
            const QFont font = TwipsFont(look.font);
            if (!metrics || !(font == measured)) {
                measured = font;
                metrics.emplace(font);
            }
            const double whole = metrics->horizontalAdvance(look.text);
            double need = whole;
            if ((lines > 1 || down > 1) && (r == 0 || !(look.figure || qv::ui::IsNumberText(look.text)))) {
                // A heading takes three lines at most.
                const double over = r == 0 ? std::min(lines, MostWrappedLines) : lines * down;
                const double piece = UnbreakableWidth(look.text, *metrics);
                need = std::min(whole, std::max(piece, whole / over + piece));
            }
            l = std::max(l, need + 2 * TextPadding);
        }
        if (!beyondOwn) l = std::min(l, m_widths[size_t(c)]);
    }
    return least;
}

void SheetPages::NarrowTo(double room, const std::vector<double>& least) {
    if (m_setup.breaksWhole) {
        // A sheet whose pages of lines must each stay on one sheet: its
        // columns of texts give up room in proportion to their widths, none
        // below its least, so that their long texts wrap over about as many
        // lines and a row is no taller than they need (a long name keeps
        // its share of the page beside a shorter model); the figures keep
        // theirs, as long as the texts alone can make room.
        std::vector<bool> texts(m_widths.size(), false);
        for (int c : m_cols) texts[size_t(c)] = !FigureColumn(c);
        auto total = [&](double part) {
            double sum = 0;
            for (int c : m_cols)
                sum += texts[size_t(c)] ? std::max(least[size_t(c)], m_widths[size_t(c)] * part) : m_widths[size_t(c)];
            return sum;
        };
        if (total(0) <= room) {
            double low = 0, high = 1;
            for (int step = 0; step < 60; ++step) {
                const double mid = (low + high) / 2;
                (total(mid) > room ? high : low) = mid;
            }
            for (int c : m_cols)
                if (texts[size_t(c)]) m_widths[size_t(c)] = std::max(least[size_t(c)], m_widths[size_t(c)] * low);
            return;
        }
    }
    // The widest columns give up room, all down to one cap, until the
    // columns together fit: the narrower ones keep their widths whole.
    auto total = [&](double cap) {
        double sum = 0;
        for (int c : m_cols) sum += std::max(least[size_t(c)], std::min(m_widths[size_t(c)], cap));
        return sum;
    };
    double low = 0, high = 0;
    for (int c : m_cols) high = std::max(high, m_widths[size_t(c)]);
    for (int step = 0; step < 60; ++step) {
        const double mid = (low + high) / 2;
        (total(mid) > room ? high : low) = mid;
    }
    for (int c : m_cols) m_widths[size_t(c)] = std::max(least[size_t(c)], std::min(m_widths[size_t(c)], low));
}

void SheetPages::KeepHeadingsApart() {
    if (!m_colHeaders) return;
    // Headings of different texts that their columns would cut to the same
    // print (two types beginning alike) grow their columns until each
    // prints whole over its lines: a reader must tell the columns apart.
    std::map<QString, std::vector<int>> printed;
    for (int c : m_cols) {
        const CellLook look = m_sheet.cell(c, 0);
        if (look.text.isEmpty()) continue;
        const double width = colWidth(c);
        printed[Within(look.text, CellFont(look, width, m_scale), width - 2 * TextPadding, look.alignment, int(MostWrappedLines))]
            .push_back(c);
    }
    for (const auto& [shown, cols] : printed) {
        bool differ = false;
        for (int c : cols) differ = differ || m_sheet.cell(c, 0).text != m_sheet.cell(cols.front(), 0).text;
        if (!differ) continue;
        for (int c : cols) {
            const CellLook look = m_sheet.cell(c, 0);
            const QFont font = CellFont(look, colWidth(c), m_scale);
            const QFontMetricsF metrics(font);
            const double whole = metrics.horizontalAdvance(look.text);
            double width = std::max(colWidth(c),
                                    std::min(whole, std::max(UnbreakableWidth(look.text, metrics),
                                                             whole / MostWrappedLines + metrics.maxWidth()))
                                        + 2 * TextPadding);
            // Where the lines break may still leave it cut: a little wider each time.
            while (Within(look.text, font, width - 2 * TextPadding, look.alignment, int(MostWrappedLines)) != look.text
                   && width < whole + 2 * TextPadding)
                width += metrics.maxWidth() / 2;
            m_widths[size_t(c)] = width;
        }
    }
}

void SheetPages::WidenTo(const std::vector<int>& cols, double room, const std::vector<double>& want) {
    // All columns short of what they want grow to one level, the narrower
    // ones first, as far as the room goes.
    auto total = [&](double level) {
        double sum = 0;
        for (int c : cols) sum += std::max(m_widths[size_t(c)], std::min(want[size_t(c)], level));
        return sum;
    };
    double low = 0, high = 0;
    for (int c : cols) high = std::max(high, want[size_t(c)]);
    if (total(0) >= room) return;
    for (int step = 0; step < 60; ++step) {
        const double mid = (low + high) / 2;
        (total(mid) > room ? high : low) = mid;
    }
    for (int c : cols) m_widths[size_t(c)] = std::max(m_widths[size_t(c)], std::min(want[size_t(c)], low));
}

bool SheetPages::WrapLongTextsInTheirRoom(double headerCol, const std::vector<double>& oneLine,
                                          const std::vector<double>& shortWhole, const std::vector<double>& shortWrapped) {
    // A column of long texts (a part's name) keeps room for as much of its
    // longest text on one line as a quarter of the page holds, so that it
    // wraps over a line or two rather than run down the page a few
    // characters wide; the other columns share the rest by what their texts
    // need: the short texts on one line where they fit, else the grid a
    // little smaller, down to reading size, else the short texts wrapped
    // over three lines at most. Figures stay whole throughout.
    const double paper = m_gridArea.width();
    const double cap = paper / 4;
    std::vector<int> longCols;
    for (int c : m_cols)
        if (oneLine[size_t(c)] > paper / 8 && !FigureColumn(c)) longCols.push_back(c);
    if (longCols.empty()) return false;
    const double smallest = LeastScale();
    for (const std::vector<double>* others : {&shortWhole, &shortWrapped}) {
        std::vector<double> least = *others;
        for (int c : longCols) least[size_t(c)] = std::max(least[size_t(c)], std::min(oneLine[size_t(c)], cap));
        double floor = headerCol;
        for (int c : m_cols) floor += least[size_t(c)];
        if (floor * smallest > paper + 0.5) continue;
        m_scale = std::max(smallest, std::min(1.0, paper / floor));
        NarrowTo(paper / m_scale - headerCol, least);
        return true;
    }
    return false;
}

void SheetPages::FitAcross(double headerCol) {
    // By need, a column is at least as wide as its texts on one line, which
    // is then the least it gives up before its texts wrap.
    std::vector<double> need;
    if (m_setup.widthsByNeed && !m_cols.empty()) {
        need = ColumnFloors(1, true);
        for (int c : m_cols) m_widths[size_t(c)] = std::max(m_widths[size_t(c)], need[size_t(c)]);
    }
    double all = 0;
    for (int c : m_cols) all += m_widths[size_t(c)];
    const double paper = m_gridArea.width();
    if (m_cols.empty() || all + headerCol <= paper + 0.5) return;
    // First the columns give up what their texts do not need on one line;
    // then the longest texts wrap in narrower columns, at the grid's own size.
    const std::vector<double> oneLine = need.empty() ? ColumnFloors(1) : need;
    double whole = 0;
    for (int c : m_cols) whole += oneLine[size_t(c)];
    if (whole + headerCol <= paper + 0.5) {
        NarrowTo(paper - headerCol, oneLine);
        return;
    }
    for (int c : m_cols) m_widths[size_t(c)] = oneLine[size_t(c)];
    // By need, short texts stay on one line: only a column whose texts need
    // more than an eighth of the page on one line gives up room by wrapping.
    auto keepShort = [&](std::vector<double> least) {
        if (m_setup.widthsByNeed)
            for (int c : m_cols)
                if (oneLine[size_t(c)] <= paper / 8) least[size_t(c)] = oneLine[size_t(c)];
        return least;
    };
    auto sum = [this](const std::vector<double>& widths) {
        double all = 0;
        for (int c : m_cols) all += widths[size_t(c)];
        return all;
    };
    std::vector<double> least = keepShort(ColumnFloors(MostWrappedLines));
    double floor = sum(least);
    if (floor + headerCol <= paper + 0.5) {
        NarrowTo(paper - headerCol, least);
        return;
    }
    if (m_setup.widthsByNeed) {
        // Before its type goes smaller, a long text wraps over as many lines
        // as the page's width leaves it; only where the grid is still too
        // wide at reading size do the short texts wrap too, if that keeps it
        // one page wide. One that goes across all the same keeps its texts
        // over three lines at most, the short ones whole.
        constexpr double AnyLines = 1e6;
        const std::vector<double> threeLines = least;
        if (!m_setup.breaksWhole && WrapLongTextsInTheirRoom(headerCol, oneLine, keepShort(ColumnFloors(AnyLines)),
                                                                 ColumnFloors(MostWrappedLines)))
            return;
        least = keepShort(ColumnFloors(AnyLines));
        // A long text keeps its room on a smaller paper too, up to a quarter
        // of the sheet as printed at reading size: were it narrowed to a
        // character or two, each row would run down the page and a sheet
        // hold a line or two. The columns go on pages across instead, their
        // short texts whole.
        bool keepsLong = false;
        const double quarter = paper / 4 / LeastScale();
        if (!m_setup.breaksWhole)
            for (int c : m_cols)
                if (oneLine[size_t(c)] > paper / 8 && !FigureColumn(c)) {
                    least[size_t(c)] = std::max(least[size_t(c)], std::min(oneLine[size_t(c)], quarter));
                    keepsLong = true;
                }
        if (keepsLong) {
            floor = sum(least);
            m_scale = std::max(LeastScale(), std::min(1.0, paper / (floor + headerCol)));
            NarrowTo(paper / m_scale - headerCol, least);
            return;
        }
        floor = sum(least);
        if (floor + headerCol <= paper + 0.5) {
            NarrowTo(paper - headerCol, least);
            return;
        }
        const double smallest = LeastScale();
        if ((floor + headerCol) * smallest > paper + 0.5) {
            least = ColumnFloors(AnyLines);
            floor = sum(least);
            if ((floor + headerCol) * smallest > paper + 0.5) {
                least = threeLines;
                floor = sum(least);
            }
        }
    }
    // Then the grid is drawn smaller, down to reading size; past that its
    // columns go on further pages across.
    m_scale = std::max(LeastScale(), paper / (floor + headerCol));
    NarrowTo(paper / m_scale - headerCol, least);
}

double SheetPages::colWidth(int col) const {
    if (col > 0 && size_t(col) < m_widths.size() && m_widths[size_t(col)] > 0) return m_widths[size_t(col)];
    return m_sheet.colWidthTwips(col);
}

double SheetPages::rowHeight(int row) const {
    if (row >= 0 && size_t(row) < m_rowHeights.size() && m_rowHeights[size_t(row)] > 0) return m_rowHeights[size_t(row)];
    return m_sheet.rowHeightTwips(row);
}

int SheetPages::pageCount() const { return int(m_rowPages.size() * m_colBands.size()); }

int SheetPages::pageOfCell(int col, int row) const {
    auto index = [](const std::vector<int>& items, const std::vector<Stretch>& stretches, int item) {
        const auto at = std::lower_bound(items.begin(), items.end(), item);
        if (at == items.end() || *at != item) return -1;
        const int i = int(at - items.begin());
        for (int s = 0; s < int(stretches.size()); ++s)
            if (i < stretches[s].first + stretches[s].count) return s;
        return -1;
    };
    const int rowPage = index(m_rows, m_rowPages, row);
    // A leading column repeats on every page across; its first is the one.
    const auto lead = std::find(m_cols.begin(), m_cols.begin() + m_leadCols, col);
    const int band = lead != m_cols.begin() + m_leadCols ? 0 : index(m_cols, m_colBands, col);
    if (rowPage < 0 || band < 0) return 1;
    return rowPage * int(m_colBands.size()) + band + 1;
}

std::vector<int> SheetPages::stretchItems(const std::vector<int>& items, const Stretch& s, bool header,
                                          int headerItem) const {
    std::vector<int> out;
    out.reserve(s.count + 1);
    if (header) out.push_back(headerItem);
    out.insert(out.end(), items.begin() + s.first, items.begin() + s.first + s.count);
    return out;
}

std::vector<int> SheetPages::pageRows(int page) const {
    const int p = std::clamp(page, 1, pageCount()) - 1;
    return stretchItems(m_rows, m_rowPages[p / m_colBands.size()], m_colHeaders, 0);
}

std::vector<int> SheetPages::pageCols(int page) const {
    const int p = std::clamp(page, 1, pageCount()) - 1;
    std::vector<int> cols = stretchItems(m_cols, m_colBands[p % m_colBands.size()], m_rowHeaders, 0);
    cols.insert(cols.begin() + (m_rowHeaders ? 1 : 0), m_cols.begin(), m_cols.begin() + m_leadCols);
    return cols;
}

void SheetPages::drawCodes(QPainter& painter, const std::vector<CodeLine>& lines, double top, int page) const {
    for (const CodeLine& line : lines) {
        const PlacedLine placed = PlaceLine(line, m_content.width(), page, m_partLines);
        for (const PlacedPart& part : placed.parts) {
            for (std::size_t k = 0; k < part.lines.size(); ++k) {
                const PartLine& shown = part.lines[k];
                double x = m_content.left() + part.left;
                if (part.align == PartAlign::Centre) x += (part.room - shown.width) / 2;
                if (part.align == PartAlign::Right) x += part.room - shown.width;
                const double baseline = top + placed.ascent + double(k) * part.step;
                for (const auto& [text, font] : shown.runs) {
                    painter.setFont(font);
                    painter.drawText(QPointF(x, baseline), text);
                    x += QFontMetricsF(font).horizontalAdvance(text);
                }
            }
        }
        top += placed.height;
    }
}

void SheetPages::drawPage(QPainter& painter, int page) const {
    page = std::clamp(page, 1, pageCount());
    const std::vector<int> rows = pageRows(page);
    const std::vector<int> cols = pageCols(page);
    const int nR = int(rows.size());
    const int nC = int(cols.size());

    painter.save();
    painter.setPen(Qt::black);
    drawCodes(painter, m_headerLines, m_content.top(), page);
    drawCodes(painter, m_footerLines, m_content.bottom() - m_footerHeight, page);
    if (m_labelHeight > 0) {
        // Cut at the page's width with "…" where its headings are too long.
        const QFontMetricsF metrics(m_labelFont);
        const double room = m_gridArea.width();
        const QString label = metrics.elidedText(AcrossLabel(page), Qt::ElideRight, room);
        painter.setFont(m_labelFont);
        painter.drawText(QRectF(m_gridArea.left(), m_gridArea.top() - m_labelHeight, room, m_labelHeight),
                         int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), label);
    }
    if (m_scale != 1) {
        // The grid drawn smaller from its top left corner; header and footer keep their size.
        painter.translate(m_gridArea.topLeft());
        painter.scale(m_scale, m_scale);
        painter.translate(-m_gridArea.topLeft());
    }

    std::vector<double> xs(nC + 1), ys(nR + 1);
    xs[0] = m_gridArea.left();
    for (int j = 0; j < nC; ++j) xs[j + 1] = xs[j] + colWidth(cols[j]);
    ys[0] = m_gridArea.top();
    for (int i = 0; i < nR; ++i) ys[i + 1] = ys[i] + rowHeight(rows[i]);

    // Every cell's look, a spanned cell taking its block's; the block of
    // each cell tells which lines lie inside a span.
    std::vector<CellLook> looks(size_t(nR) * nC);
    std::vector<QRect> spans(size_t(nR) * nC);
    auto at = [nC](int i, int j) { return size_t(i) * nC + j; };
    for (int i = 0; i < nR; ++i) {
        for (int j = 0; j < nC; ++j) {
            const bool header = rows[i] == 0 && m_colHeaders && i == 0;
            const bool rowHeader = cols[j] == 0 && m_rowHeaders && j == 0;
            QRect span(cols[j], rows[i], 1, 1);
            if (!header && !rowHeader) span = m_sheet.span(cols[j], rows[i]);
            spans[at(i, j)] = span;
            looks[at(i, j)] = m_sheet.cell(span.x(), span.y());
        }
    }
    auto spanned = [&](size_t a, size_t b) { return spans[a] == spans[b] && spans[a].size() != QSize(1, 1); };

    // Backgrounds and texts: a span is drawn once, from its first cell on
    // this page, over the cells of it that this page prints.
    for (int i = 0; i < nR; ++i) {
        for (int j = 0; j < nC; ++j) {
            const size_t a = at(i, j);
            if (i > 0 && spanned(a, at(i - 1, j))) continue;
            if (j > 0 && spanned(a, at(i, j - 1))) continue;
            int iEnd = i, jEnd = j;
            while (jEnd + 1 < nC && spanned(a, at(i, jEnd + 1))) ++jEnd;
            while (iEnd + 1 < nR && spanned(a, at(iEnd + 1, j))) ++iEnd;
            const QRectF rect(QPointF(xs[j], ys[i]), QPointF(xs[jEnd + 1], ys[iEnd + 1]));
            // The cell's width as its row was measured: its columns' widths added.
            double width = 0;
            for (int k = j; k <= jEnd; ++k) width += colWidth(cols[k]);
            const CellLook& look = looks[a];
            if (look.back.isValid()) painter.fillRect(rect, look.back);
            if (look.text.isEmpty()) continue;
            const QFont font = CellFont(look, width, m_scale);
            painter.setFont(font);
            painter.setPen(look.fore);
            const bool wrapWide = m_wrapWide && cols[j] > 0;
            const QRectF inner = rect.adjusted(TextPadding, 0, -TextPadding, 0);
            int flags = int(look.alignment);
            QString text = look.text;
            const bool figure = look.figure || qv::ui::IsNumberText(text);
            if (Wraps(look, figure, font, width, wrapWide)) {
                // In the lines its row was grown for, inside its cell.
                text = Within(text, font, width - 2 * TextPadding, look.alignment, MostLines(rows[i]));
                // Its lines keep the cell's padding off the rules above and
                // below, as the row's height was grown to allow.
                QTextLayout layout(InLines(text), font);
                const double height = LayOutLines(layout, width - 2 * TextPadding, look.alignment);
                const QRectF lines = inner.adjusted(0, TextPadding, 0, -TextPadding);
                double top = lines.top();
                if (height < lines.height() && (look.alignment & Qt::AlignVCenter)) top += (lines.height() - height) / 2;
                if (height < lines.height() && (look.alignment & Qt::AlignBottom)) top += lines.height() - height;
                // A line cut to its row's own height, without the padding.
                if (height > lines.height() + 0.5 && height <= rect.height()) top = rect.top() + (rect.height() - height) / 2;
                painter.save();
                painter.setClipRect(rect, Qt::IntersectClip);
                layout.draw(&painter, QPointF(inner.left(), top));
                painter.restore();
                continue;
            }
            flags |= Qt::TextSingleLine;
            // A figure wider than its cell prints smaller, down to reading
            // size, then as #: never with digits cut off. Half a twip spare,
            // as for a text that wraps: the cell's width summed from the
            // page's edges may come out a hair narrower than its column's.
            if (figure && QFontMetricsF(font).horizontalAdvance(text) > inner.width() + 0.5) {
                const QFont smaller = ShrunkToRoom(font, text, inner.width(), m_scale);
                painter.setFont(smaller);
                text = qv::ui::FigureWithin(text, QFontMetricsF(smaller), inner.width());
            }
            painter.drawText(inner, flags, text);
        }
    }

    // Lines: a side with a line of its own wins over its neighbour's; a
    // blank side on either hand takes the grid line away.
    std::vector<QLineF> gridLines;
    auto edge = [&](const BorderSide* own, const BorderSide* other, const QLineF& line) {
        const BorderSide* drawn = own && Drawn(*own) ? own : other && Drawn(*other) ? other : nullptr;
        if (drawn) {
            painter.setPen(LinePen(painter, drawn->color, BorderLineWidth, PenStyleOf(drawn->style)));
            painter.drawLine(line);
            return;
        }
        if ((own && own->style == BorderBlank) || (other && other->style == BorderBlank)) return;
        if (m_setup.printGrid) gridLines.push_back(line);
    };
    for (int i = 0; i < nR; ++i) {
        for (int k = 0; k <= nC; ++k) {
            const BorderSide* left = k > 0 ? &looks[at(i, k - 1)].right : nullptr;
            const BorderSide* right = k < nC ? &looks[at(i, k)].left : nullptr;
            if (left && right && spanned(at(i, k - 1), at(i, k))) continue;
            edge(left, right, QLineF(xs[k], ys[i], xs[k], ys[i + 1]));
        }
    }
    for (int k = 0; k <= nR; ++k) {
        for (int j = 0; j < nC; ++j) {
            const BorderSide* above = k > 0 ? &looks[at(k - 1, j)].bottom : nullptr;
            const BorderSide* below = k < nR ? &looks[at(k, j)].top : nullptr;
            if (above && below && spanned(at(k - 1, j), at(k, j))) continue;
            edge(above, below, QLineF(xs[j], ys[k], xs[j + 1], ys[k]));
        }
    }
    if (!gridLines.empty()) {
        painter.setPen(LinePen(painter, m_sheet.gridColor(), GridLineWidth, Qt::SolidLine));
        painter.drawLines(gridLines.data(), int(gridLines.size()));
    }
    if (m_setup.printBorder && nR > 0 && nC > 0) {
        painter.setPen(LinePen(painter, Qt::black, BorderLineWidth, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(xs[0], ys[0]), QPointF(xs[nC], ys[nR])));
    }
    painter.restore();
}

} // namespace qv::print
