#include "platform/report/ReportRun.h"

#include "platform/com/Registry.h"
#include "platform/report/Report.h"
#include "platform/ui/CjkFont.h"
#include "platform/ui/FitText.h"

#include <QDir>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace qrep {

namespace {

// Rules, boxes and borders are one screen pixel wide (15 twips) on every
// device; never thinner than one device pixel.
constexpr double kLineTwips = 15;
// Text inside a bordered label or field keeps off the border.
constexpr double kBorderInsetTwips = 45;
// A figure keeps off the next text of its row by a space of 9 points.
constexpr double kFigureGapTwips = 90;

QFont ControlFont(const ReportFont& base, const ReportControl& c) {
    QFont font = qv::ui::MakeFont(c.FontFamily().isEmpty() ? base.family : c.FontFamily(),
                                  c.FontSize() > 0 ? c.FontSize() : base.size, c.FontBold().value_or(base.bold),
                                  false, false, c.IsUnderlined());
    // Unhinted glyphs keep their widths proportional to the resolution, so a
    // text that fits its rectangle on paper fits it in the preview too.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString PicturePath(const QString& file) {
    if (QDir::isAbsolutePath(file)) return file;
    return QDir(qv::com::LibraryDirectory()).filePath(QStringLiteral("resources/") + file);
}

int HeightOf(const ReportSection* section) { return section ? section->Height() : 0; }

// Detail texts wrap at a word's end, or anywhere in a word longer than the
// field (a part code, a VIN).
QTextOption Wrapping(const ReportControl& c) {
    QTextOption option(c.Alignment() == Align::Centre  ? Qt::AlignHCenter
                       : c.Alignment() == Align::Right ? Qt::AlignRight
                                                       : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// A control's width for its text: inside its border when it has one.
double TextWidth(const ReportControl& c) { return c.Width() - (c.HasBorder() ? 2 * kBorderInsetTwips : 0); }

// Smaller than this on paper a text cannot be read: a one-line label too
// wide for its box shrinks no further and wraps instead.
constexpr double kReadablePoints = 8;

// The font a one-line text is drawn in within `width`: its own, or smaller
// down to `least` points (never larger than its own), where it may still
// be wider.
QFont ReadableFont(const QFont& font, const QString& text, double width, const QPaintDevice* device, double least) {
    // Glyphs are drawn in whole device pixels: the least size rounds up to one.
    const double dpi = device->logicalDpiY();
    least = std::ceil(least * dpi / 72 - 1e-6) * 72 / dpi;
    return qv::ui::FontToFit(font, text, width, device, std::min(font.pointSizeF(), least));
}

// The font a label that wraps is drawn in: its own, or in a report drawn
// smaller, as large as `least` points (reading size on paper); its lines
// take the room its band grew for them.
QFont WrappingFont(QFont font, double least) {
    if (font.pointSizeF() < least) font.setPointSizeF(least);
    return font;
}

// Whether a figure prints on one line in `width`: in its own font, or
// smaller down to `least` points. One wider still wraps as a text does:
// every digit of it printed, never # nor a cut, which would read as no
// figure or another one.
bool FigureOnOneLine(const QFont& font, const QString& text, double width, const QPaintDevice* device, double least) {
    const QFont fit = ReadableFont(font, text, width, device, least);
    return QFontMetricsF(fit, const_cast<QPaintDevice*>(device)).horizontalAdvance(text) <= width;
}

// A figure wrapped over lines in `width` (in `font`) breaks before its
// decimal point when its whole part holds a line: its fraction's digits
// under it read as its own, never a digit or two alone as another figure.
QString FigureLines(const QString& text, const QFont& font, double width, const QPaintDevice* device) {
    const qsizetype point = text.indexOf(u'.');
    if (point <= 0) return text;
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    if (metrics.horizontalAdvance(text) <= width || metrics.horizontalAdvance(text.left(point)) > width
        || metrics.horizontalAdvance(text.mid(point)) > width)
        return text;
    return text.left(point) + u'\n' + text.mid(point);
}

// The frame of a box or a bordered text of a band parted over pages, on
// the page that shows `from` .. `to` of the band: only its rules within
// that part, so that none reaches into the page's other bands; its sides
// from one page to the other, and on each page closed, by its own top and
// foot where they stand on it, by a rule along the parting line where it
// goes on from the page before or on the next: no page shows a box open.
// Heights in twips of the band; a height of the band stands at
// (origin + height) * sy on the page.
// A side (an upright rule at `x`) of such a box, or an upright line: only
// the stretch of it within `from` .. `to`.
void DrawSideWithin(QPainter& painter, double x, double top, double height, int from, int to, double origin, double sy) {
    const double upper = std::max(top, double(from)), lower = std::min(top + height, double(to));
    if (lower > upper) painter.drawLine(QLineF(x, (origin + upper) * sy, x, (origin + lower) * sy));
}

void DrawFrameWithin(QPainter& painter, double left, double right, double top, double height, int from, int to,
                     double origin, double sy) {
    const double upper = std::max(top, double(from)), lower = std::min(top + height, double(to));
    if (lower < upper) return;
    painter.drawLine(QLineF(left, (origin + upper) * sy, right, (origin + upper) * sy));
    painter.drawLine(QLineF(left, (origin + lower) * sy, right, (origin + lower) * sy));
    DrawSideWithin(painter, left, top, height, from, to, origin, sy);
    DrawSideWithin(painter, right, top, height, from, to, origin, sy);
}

// A text wrapped over lines in `room`. An underlined one keeps one rule,
// under its last line, where a one-line text has it, as a form's filled-in
// line: the font's underline under every line would run along the top of
// the next line's glyphs, as the lines stand without leading.
void DrawWrapped(QPainter& painter, const QRectF& room, const QString& text, const QTextOption& option) {
    QFont font = painter.font();
    if (!font.underline()) {
        painter.drawText(room, text, option);
        return;
    }
    font.setUnderline(false);
    painter.setFont(font);
    painter.drawText(room, text, option);
    const QRectF drawn = painter.boundingRect(room, text, option);
    const QFontMetricsF metrics(font, painter.device());
    // As the font's own underline sits under a line: within its descent.
    const double below = std::min(std::ceil(metrics.underlinePos()) + 0.5, metrics.descent() - 0.5);
    const double y = drawn.bottom() - metrics.descent() + std::max(0.0, below);
    painter.save();
    QPen pen = painter.pen();
    pen.setWidthF(std::max(1.0, metrics.lineWidth()));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QLineF(drawn.left(), y, drawn.right(), y));
    painter.restore();
}

// A line of a band's growing texts: texts ending on one line grow it by
// what the tallest of them needs.
void AddStep(std::vector<std::pair<int, int>>& steps, int line, int grow) {
    if (grow <= 0) return;
    auto at = std::lower_bound(steps.begin(), steps.end(), std::pair<int, int>(line, 0),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
    if (at != steps.end() && at->first == line) at->second = std::max(at->second, grow);
    else steps.insert(at, {line, grow});
}

// A device of one dot per twip to measure on; unhinted glyphs keep their
// widths on every device, so a printer or a preview wraps them alike.
QImage TwipsImage() {
    QImage twips(1, 1, QImage::Format_RGB32);
    twips.setDotsPerMeterX(qRound(1440 / 0.0254));
    twips.setDotsPerMeterY(qRound(1440 / 0.0254));
    return twips;
}

} // namespace

ReportRun::ReportRun(const Report& report, const QSizeF& printable, const QDateTime& now)
    : m_width(report.Width()),
      m_leftMargin(report.LeftMargin()),
      m_rightMargin(report.RightMargin()),
      m_topMargin(report.TopMargin()),
      m_bottomMargin(report.BottomMargin()),
      m_date(now.toString(QStringLiteral("yyyy年M月d日"))),
      m_time(now.toString(QStringLiteral("HH:mm:ss"))) {
    Prepare(report);
    MeasureGrowth(kReadablePoints);
    MeasureLabels(kReadablePoints);
    if (report.FitToPaper()) {
        FitToPaper(printable);
        // Drawn smaller, a label or a figure keeps its reading size with a larger font.
        if (m_scale < 1) {
            MeasureGrowth(kReadablePoints / m_scale);
            MeasureLabels(kReadablePoints / m_scale);
        }
    }
    Plan(printable / m_scale);
    // Drawn smaller to stay on one page only while its smallest text keeps
    // reading size: past that it goes on to the next page.
    if (PageCount() > 1 && report.ShrinkToFit() < 1) ShrinkToOnePage(printable, std::max(0.1, report.ShrinkToFit()));
}

double ReportRun::ReadableScale() const {
    double smallest = 0;
    for (const std::vector<Prepared>& controls : m_controls)
        for (const Prepared& p : controls)
            if (p.control->IsText() && p.font.pointSizeF() > 0)
                smallest = smallest > 0 ? std::min(smallest, p.font.pointSizeF()) : p.font.pointSizeF();
    return smallest > 0 ? std::min(1.0, kReadablePoints / smallest) : 1.0;
}

const ReportSection* ReportRun::Band(SectionKind kind) const {
    for (const ReportSection* s : m_sections)
        if (s->Kind() == kind) return s;
    return nullptr;
}

int ReportRun::RowHeight(int row) const {
    return HeightOf(Band(SectionKind::Detail)) + std::max(m_rowGrow[static_cast<std::size_t>(row)], m_detailLabelGrow);
}

int ReportRun::Grow(int section) const {
    if (section < 0) return 0;
    int grow = 0;
    if (!m_growSteps.empty())
        for (const auto& step : m_growSteps[static_cast<std::size_t>(section)]) grow += step.second;
    return grow;
}

double ReportRun::Room(int section, const Prepared& p, int row) const {
    const ReportControl& c = *p.control;
    const int top = c.Top(), foot = c.Top() + c.Height();
    double right = c.Left() + c.Width();
    // What starts inside the field, or closer to its right edge than a
    // text keeps off a border, ends its room; a figure keeps a space's width
    // off it, so that its digits never run on into the next column's text.
    const bool figure = p.slot >= 0 && row >= 0 && qv::ui::IsNumberText(m_texts[static_cast<std::size_t>(row * m_slots + p.slot)]);
    const double gap = figure ? kFigureGapTwips : kBorderInsetTwips;
    auto stop = [&](double at) {
        if (at > c.Left() && at < right + gap) right = std::min(right, at - gap);
    };
    for (const Prepared& q : m_controls[static_cast<std::size_t>(section)]) {
        const ReportControl& n = *q.control;
        if (&q == &p || n.Top() >= foot || n.Top() + std::max(n.Height(), 1) <= top) continue;
        switch (n.Kind()) {
        case ControlKind::VLine: stop(n.Left()); break;
        case ControlKind::Box:
            stop(n.Left());
            stop(n.Left() + n.Width());
            break;
        case ControlKind::TextField:
            if (!m_texts[static_cast<std::size_t>(row * m_slots + q.slot)].isEmpty()) stop(n.Left());
            break;
        case ControlKind::Label:
            if (!q.caption.isEmpty()) stop(n.Left());
            break;
        default: break;
        }
    }
    const double inset = c.HasBorder() ? kBorderInsetTwips : 0;
    return std::max(1.0, std::min(right, c.Left() + c.Width() - inset) - c.Left() - inset);
}

int ReportRun::HeadingsHeight(const RowBlock& block) const {
    int height = 0;
    for (int row = block.first; row < block.first + block.headings; ++row) height += RowHeight(row);
    return height;
}

ReportRun::Extent ReportRun::Place(const Prepared& p, int section, int grow) const {
    // A grown band: what reaches down to its growing texts grows, what lies below them moves.
    const std::size_t at = static_cast<std::size_t>(section);
    const ReportControl& c = *p.control;
    double top = c.Top(), height = c.Height();
    if (grow <= 0) return {top, height};
    if (m_sections[at]->Kind() == SectionKind::Detail) {
        const int line = std::max(m_growLine[at], m_labelLine[at]);
        if (c.Top() >= line) top += grow;
        else if (c.Top() + c.Height() >= line) height += grow;
        return {top, height};
    }
    // Line by line from the top, as far as the band grows: a line of
    // wrapped labels moves what lies below it, so that no text runs into
    // the next line's.
    int left = grow;
    for (const auto& [line, need] : m_growSteps[at]) {
        const int take = std::min(need, left);
        left -= take;
        if (c.Top() >= line) top += take;
        else if (c.Top() + c.Height() >= line) height += take;
    }
    return {top, height};
}

std::vector<int> ReportRun::Partings(int section, int grow, bool withBoxes) const {
    const int total = m_sections[static_cast<std::size_t>(section)]->Height() + grow;
    std::vector<std::pair<double, double>> spans;   // top and foot of what may not be parted
    std::vector<int> candidates;
    for (const Prepared& p : m_controls[static_cast<std::size_t>(section)]) {
        if (!withBoxes && !p.control->IsText()) continue;
        const Extent e = Place(p, section, grow);
        // A wrapped label's lines may reach below its box.
        const double foot = e.top + std::max(e.height, static_cast<double>(p.need));
        spans.emplace_back(e.top, foot);
        candidates.push_back(static_cast<int>(std::floor(e.top)));
        candidates.push_back(static_cast<int>(std::ceil(foot)));
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<int> partings;
    for (int y : candidates) {
        if (y <= 0 || y >= total) continue;
        const bool across = std::any_of(spans.begin(), spans.end(), [y](const auto& s) { return s.first < y && s.second > y; });
        if (!across) partings.push_back(y);
    }
    return partings;
}

int ReportRun::PartAt(int section, int grow, int from, int most, bool withBoxes) const {
    const std::vector<int> partings = Partings(section, grow, withBoxes);
    const auto past = std::upper_bound(partings.begin(), partings.end(), most);
    return past != partings.begin() && *(past - 1) > from ? *(past - 1) : from;
}

int ReportRun::NextPart(int section, int grow, int from, bool withBoxes) const {
    const std::vector<int> partings = Partings(section, grow, withBoxes);
    const auto next = std::upper_bound(partings.begin(), partings.end(), from);
    return next != partings.end() ? *next : m_sections[static_cast<std::size_t>(section)]->Height() + grow;
}

int ReportRun::Moved(int section, int grow, int line) const {
    // As Place moves a control standing at the line.
    int left = std::max(0, grow), at = line;
    for (const auto& [step, need] : m_growSteps[static_cast<std::size_t>(section)]) {
        const int take = std::min(need, left);
        left -= take;
        if (line >= step) at += take;
    }
    return at;
}

bool ReportRun::Shows(int section, int grow, int from, int to) const {
    for (const Prepared& p : m_controls[static_cast<std::size_t>(section)]) {
        if (!p.control->IsText() && p.control->Kind() != ControlKind::Picture) continue;
        if (p.control->IsText() && p.caption.isEmpty() && p.slot < 0) continue;
        const Extent e = Place(p, section, grow);
        if (e.top < to && e.top + std::max(e.height, static_cast<double>(p.need)) > from) return true;
    }
    return false;
}

int ReportRun::InkedFoot(int section, int grow) const {
    double foot = 0;
    for (const Prepared& p : m_controls[static_cast<std::size_t>(section)]) {
        const Extent e = Place(p, section, grow);
        foot = std::max(foot, e.top + std::max(e.height, static_cast<double>(p.need)));
    }
    return std::min(m_sections[static_cast<std::size_t>(section)]->Height() + grow, static_cast<int>(std::ceil(foot)));
}

int ReportRun::TallestPart(int section, int grow, bool withBoxes) const {
    std::vector<int> partings = Partings(section, grow, withBoxes);
    partings.push_back(m_sections[static_cast<std::size_t>(section)]->Height() + grow);
    int tallest = 0, from = 0;
    for (int y : partings) {
        tallest = std::max(tallest, y - from);
        from = y;
    }
    return tallest;
}

void ReportRun::FitToPaper(const QSizeF& printable) {
    // The tallest page there is: one band with the page header and footer.
    auto tall = [this](SectionKind kind) {
        for (std::size_t i = 0; i < m_sections.size(); ++i)
            if (m_sections[i]->Kind() == kind) return m_sections[i]->Height() + Grow(static_cast<int>(i));
        return 0;
    };
    int band = std::max(tall(SectionKind::ReportHeader), tall(SectionKind::ReportFooter));
    int row = 0;   // the tallest detail row
    for (int r = 0; r < m_rows; ++r) row = std::max(row, RowHeight(r));
    band = std::max(band, row);
    const int pageBands = tall(SectionKind::PageHeader) + tall(SectionKind::PageFooter);
    const double height = pageBands + band;
    // The blank margins give way first; only what is drawn is made smaller,
    // and only as far as it must.
    double scale = 1;
    bool readable = false;   // drawn at reading size exactly
    if (m_width > 0) scale = std::min(scale, printable.width() / m_width);
    if (height > 0) {
        double down = printable.height() / height;
        // A report header or footer too tall for the page even at reading
        // size goes on over pages, on pages whose header leaves out the
        // rows' column headings. Then at the size the paper's width gives it
        // (a document on the 254 × 70 mm form at its own size, as on A4), or
        // smaller as far as each stretch of its boxes (a box of pictures)
        // needs to fit a page whole, never below reading size for that; only
        // a stretch that cannot be parted at all (a row, a stretch of a band
        // between its lines) is drawn smaller still.
        if (down < ReadableScale()) {
            int texts = row, boxes = row;
            for (std::size_t i = 0; i < m_sections.size(); ++i) {
                const SectionKind kind = m_sections[i]->Kind();
                if (kind != SectionKind::ReportHeader && kind != SectionKind::ReportFooter) continue;
                const int section = static_cast<int>(i), grow = Grow(section);
                texts = std::max(texts, TallestPart(section, grow));
                boxes = std::max(boxes, TallestPart(section, grow, true));
            }
            const ReportSection* pageHeader = Band(SectionKind::PageHeader);
            const int headings = pageHeader && pageHeader->RowHeadingsFrom() >= 0
                                     ? std::min(pageHeader->RowHeadingsFrom(), tall(SectionKind::PageHeader))
                                     : tall(SectionKind::PageHeader);
            const int parted = headings + tall(SectionKind::PageFooter);
            down = std::min({1.0, std::max(ReadableScale(), printable.height() / (parted + boxes)),
                             printable.height() / (parted + texts), printable.height() / (pageBands + row)});
            readable = down == ReadableScale() && down < scale;
        }
        scale = std::min(scale, down);
    }
    // Thousandths, rounded down, as for one page: the page at this size
    // holds it; at reading size rounded up, so that no type is a hair below it.
    if (scale < 1) m_scale = readable ? std::ceil(scale * 1000) / 1000 : std::max(0.001, std::floor(scale * 1000) / 1000);
    auto narrow = [](int& first, int& second, double room) {
        if (first + second <= std::max(0.0, room)) return;
        const double part = std::max(0.0, room) / (first + second);
        first = static_cast<int>(std::floor(first * part));
        second = static_cast<int>(std::floor(second * part));
    };
    narrow(m_leftMargin, m_rightMargin, printable.width() / m_scale - m_width);
    narrow(m_topMargin, m_bottomMargin, printable.height() / m_scale - height);
}

void ReportRun::ShrinkToOnePage(const QSizeF& printable, double least) {
    least = std::max(least, ReadableScale());
    bool tried = false;
    // Drawn smaller, a wrapped label keeps its reading size with a larger
    // font and may take more lines: its band is measured again at each size
    // tried, and the next try is smaller by what those lines add.
    for (int tries = 0; tries < 3; ++tries) {
        double height = m_topMargin + m_bottomMargin;
        for (std::size_t i = 0; i < m_sections.size(); ++i) {
            const ReportSection* s = m_sections[i];
            if (!s->LaterPagesOnly() && s->Kind() != SectionKind::Detail) height += s->Height() + Grow(static_cast<int>(i));
        }
        for (int row = 0; row < m_rows; ++row) height += RowHeight(row);
        if (height <= 0) break;
        // Thousandths, rounded down: the page planned at this size holds it all.
        const double scale = std::min(m_scale, std::floor(printable.height() / height * 1000) / 1000);
        if (scale < least) break;
        MeasureGrowth(kReadablePoints / scale);
        MeasureLabels(kReadablePoints / scale);
        m_pages.clear();
        Plan(printable / scale);
        tried = true;
        if (PageCount() == 1) {
            m_scale = scale;
            return;
        }
    }
    // Over pages at the size it had.
    if (!tried) return;
    MeasureGrowth(kReadablePoints / m_scale);
    MeasureLabels(kReadablePoints / m_scale);
    m_pages.clear();
    Plan(printable / m_scale);
}

int ReportRun::BandTop(int page, const QString& section) const {
    if (page < 0 || page >= PageCount()) return -1;
    for (const Placed& placed : m_pages[static_cast<std::size_t>(page)])
        if (m_sections[static_cast<std::size_t>(placed.section)]->Name().compare(section, Qt::CaseInsensitive) == 0)
            return placed.top;
    return -1;
}

void ReportRun::Prepare(const Report& report) {
    std::vector<QString> fields;
    std::vector<std::pair<const ReportSection*, const ReportControl*>> bound;
    for (const ReportSection& section : report.AllSections()) {
        m_sections.push_back(&section);
        std::vector<Prepared>& prepared = m_controls.emplace_back();
        for (const ReportControl& c : section.AllControls()) {
            Prepared p{&c, c.IsText() ? ControlFont(report.DefaultFont(), c) : QFont(), QString(), -1, QImage(), 0, QFont()};
            switch (c.Kind()) {
            case ControlKind::Label:
                p.caption = c.Caption();
                break;
            case ControlKind::TextField:
                if (section.Kind() != SectionKind::Detail)
                    throw ReportError(ErrInvalidLayout,
                                      QStringLiteral("文本框 %1 在节 %2 中：文本框只能放在明细节中。")
                                          .arg(c.Name(), section.Name()));
                p.slot = static_cast<int>(fields.size());
                fields.push_back(c.DataField());
                bound.emplace_back(&section, &c);
                break;
            case ControlKind::Picture: {
                const QString path = PicturePath(c.PictureFile());
                p.picture = QImage(path);
                if (p.picture.isNull())
                    throw ReportError(ErrFileNotFound,
                                      QStringLiteral("节 %1 的图片文件未找到或无法读取：%2").arg(section.Name(), path));
                break;
            }
            default:
                break;
            }
            prepared.push_back(std::move(p));
        }
    }

    const qv::ComPtr<qdb::Recordset>& source = report.DataSource();
    if (!source) {
        if (!bound.empty())
            throw ReportError(ErrNoDataSource,
                              QStringLiteral("报表 %1 没有数据源，文本框 %2 无字段可显示。")
                                  .arg(report.Name(), bound.front().second->Name()));
        return;
    }
    try {
        std::vector<int> index;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            index.push_back(source->FieldIndex(fields[i]));
            if (index.back() < 0)
                throw ReportError(ErrNoSuchField, QStringLiteral("数据源中没有字段“%1”（节 %2 的文本框 %3 绑定此字段）。")
                                                      .arg(fields[i], bound[i].first->Name(), bound[i].second->Name()));
        }
        m_slots = static_cast<int>(fields.size());
        if (source->RecordCount() == 0) return;
        source->MoveFirst();
        for (; !source->Eof(); source->MoveNext(), ++m_rows)
            for (int i : index) m_texts.push_back(source->Value(i).toTextOrEmpty());
        m_blockOf.assign(static_cast<std::size_t>(m_rows), -1);
        for (const RowBlock& block : report.Blocks()) {
            // A block with a body, within the rows, over no other.
            if (block.first < 0 || block.headings < 1 || block.last >= m_rows || block.first + block.headings > block.last)
                continue;
            bool free = true;
            for (int row = block.first; row <= block.last && free; ++row) free = m_blockOf[static_cast<std::size_t>(row)] < 0;
            if (!free) continue;
            for (int row = block.first; row <= block.last; ++row)
                m_blockOf[static_cast<std::size_t>(row)] = static_cast<int>(m_blocks.size());
            m_blocks.push_back(block);
        }
    } catch (const ReportError&) {
        throw;
    } catch (const qv::ValueError& e) {
        throw ReportError(e.number(), QStringLiteral("读取报表 %1 的数据源时出错：%2").arg(report.Name(), e.description()));
    }
}

void ReportRun::MeasureGrowth(double least) {
    // Measured on a device of one dot per twip; unhinted glyphs keep their
    // widths on every device, so a printer or a preview wraps them alike.
    QImage twips = TwipsImage();
    QPainter measure(&twips);
    m_rowGrow.assign(static_cast<std::size_t>(m_rows), 0);
    m_growLine.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const SectionKind kind = m_sections[i]->Kind();
        int line = -1;
        for (const Prepared& p : m_controls[i]) {
            const ReportControl& c = *p.control;
            const bool detailText = kind == SectionKind::Detail && c.Kind() == ControlKind::TextField;
            const bool footerText = kind == SectionKind::ReportFooter && c.Kind() == ControlKind::Label && c.IsMultiLine();
            if (!detailText && !footerText) continue;
            line = std::max(line, c.Top() + c.Height());
            measure.setFont(p.font);
            if (detailText) {
                for (int row = 0; row < m_rows; ++row) {
                    const QString& text = m_texts[static_cast<std::size_t>(row * m_slots + p.slot)];
                    if (text.isEmpty()) continue;
                    const double room = Room(static_cast<int>(i), p, row);
                    // A figure that keeps to one line grows no row.
                    if (qv::ui::IsNumberText(text) && FigureOnOneLine(p.font, text, room, &twips, least)) continue;
                    const QString lines = qv::ui::IsNumberText(text) ? FigureLines(text, p.font, room, &twips) : text;
                    const double need = measure.boundingRect(QRectF(0, 0, room, 1e6), lines, Wrapping(c)).height();
                    int& grow = m_rowGrow[static_cast<std::size_t>(row)];
                    grow = std::max(grow, static_cast<int>(std::ceil(need)) - c.Height());
                }
            } else if (!p.caption.isEmpty()) {
                const double need = measure.boundingRect(QRectF(0, 0, TextWidth(c), 1e6), Qt::AlignLeft | Qt::TextWordWrap,
                                                         p.caption).height();
                m_footerGrow = std::max(m_footerGrow, static_cast<int>(std::ceil(need)) - c.Height());
            }
        }
        m_growLine.push_back(line);
    }
}

void ReportRun::MeasureLabels(double least) {
    QImage twips = TwipsImage();
    QPainter measure(&twips);
    m_growSteps.assign(m_sections.size(), {});
    m_labelLine.assign(m_sections.size(), -1);
    m_detailLabelGrow = 0;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        // A label of the detail band (a receipt's payer) grows every row it prints in.
        const bool detail = m_sections[i]->Kind() == SectionKind::Detail;
        for (Prepared& p : m_controls[i]) {
            const ReportControl& c = *p.control;
            p.need = 0;
            p.measured = p.font;
            if (c.Kind() != ControlKind::Label || c.IsMultiLine() || p.caption.isEmpty()) continue;
            const QFont font = ReadableFont(p.font, p.caption, TextWidth(c), &twips, least);
            p.measured = font;
            if (QFontMetricsF(font, &twips).horizontalAdvance(p.caption) <= TextWidth(c)) continue;
            p.measured = WrappingFont(font, least);
            measure.setFont(p.measured);
            const QString lines =
                qv::ui::IsNumberText(p.caption) ? FigureLines(p.caption, p.measured, TextWidth(c), &twips) : p.caption;
            const double need = measure.boundingRect(QRectF(0, 0, TextWidth(c), 1e6), lines, Wrapping(c)).height();
            p.need = static_cast<int>(std::ceil(need));
            const int grow = static_cast<int>(std::ceil(need)) - c.Height();
            if (detail) {
                m_detailLabelGrow = std::max(m_detailLabelGrow, grow);
                m_labelLine[i] = std::max(m_labelLine[i], c.Top() + c.Height());
            } else {
                AddStep(m_growSteps[i], c.Top() + c.Height(), grow);
            }
        }
        if (m_sections[i]->Kind() == SectionKind::ReportFooter && m_footerGrow > 0)
            AddStep(m_growSteps[i], m_growLine[i], m_footerGrow);
    }
}

std::vector<ReportRun::Placed> ReportRun::TakenAlong(int row, int rowsOnPage, int header, int limit) {
    const int index = m_blockOf.empty() ? -1 : m_blockOf[static_cast<std::size_t>(row)];
    if (index < 0 || rowsOnPage < 1) return {};
    const RowBlock& block = m_blocks[static_cast<std::size_t>(index)];
    const int body = block.first + block.headings;
    std::vector<Placed>& page = m_pages.back();
    if (row != block.last || row <= body || page.empty() || page.back().row != row - 1) return {};
    // The row before the total, and the block's headings with it when they
    // stand right above it: a page never ends with them alone.
    std::size_t from = page.size() - 1;
    while (from > 0 && page[from - 1].row >= block.first && page[from - 1].row < body && page[from - 1].row == page[from].row - 1)
        --from;
    // Something of the page's own stays on it.
    const bool keeps = std::any_of(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(from), [&](const Placed& p) {
        return p.row >= 0 || m_sections[static_cast<std::size_t>(p.section)]->Kind() == SectionKind::ReportHeader;
    });
    if (!keeps) return {};
    int need = RowHeight(row);
    for (std::size_t k = from; k < page.size(); ++k) need += RowHeight(page[k].row);
    if (page[from].row > block.first) need += HeadingsHeight(block);
    if (header + need > limit) return {};
    std::vector<Placed> taken(page.begin() + static_cast<std::ptrdiff_t>(from), page.end());
    page.erase(page.begin() + static_cast<std::ptrdiff_t>(from), page.end());
    return taken;
}

void ReportRun::Plan(const QSizeF& printable) {
    // Half a twip of slack: page sizes in points do not convert to whole twips.
    if (m_leftMargin + m_width + m_rightMargin > printable.width() + 0.5)
        throw ReportError(ErrPaperTooSmall,
                          QStringLiteral("报表宽 %1 缇，加左右页边距 %2 缇、%3 缇，超出纸张的可打印宽度 %4 缇。")
                              .arg(m_width)
                              .arg(m_leftMargin)
                              .arg(m_rightMargin)
                              .arg(qRound(printable.width())));

    int of[5] = {-1, -1, -1, -1, -1};   // section index by kind
    for (std::size_t i = 0; i < m_sections.size(); ++i) of[static_cast<int>(m_sections[i]->Kind())] = static_cast<int>(i);
    auto section = [&](SectionKind kind) { return of[static_cast<int>(kind)] < 0 ? nullptr : m_sections[of[static_cast<int>(kind)]]; };
    const ReportSection* reportHeader = section(SectionKind::ReportHeader);
    const ReportSection* pageHeader = section(SectionKind::PageHeader);
    const ReportSection* detail = section(SectionKind::Detail);
    const ReportSection* pageFooter = section(SectionKind::PageFooter);
    const ReportSection* reportFooter = section(SectionKind::ReportFooter);

    const int usable = static_cast<int>(printable.height() + 0.5) - m_topMargin - m_bottomMargin;
    // Bands grown by their wrapped labels, each as far as the page leaves room.
    const int least = HeightOf(pageHeader) + HeightOf(detail);
    const int footerGrow = std::clamp(Grow(of[static_cast<int>(SectionKind::PageFooter)]), 0,
                                      std::max(0, usable - HeightOf(pageFooter) - least));
    const int limit = usable - HeightOf(pageFooter) - footerGrow;   // where the page footer starts
    const int headerGrow = std::clamp(Grow(of[static_cast<int>(SectionKind::PageHeader)]), 0,
                                      std::max(0, limit - least));
    const int header = HeightOf(pageHeader) + headerGrow;
    // The report header grows by all its wrapped labels need: what a page
    // does not hold goes on on the next.
    const int firstGrow = std::max(0, Grow(of[static_cast<int>(SectionKind::ReportHeader)]));
    // A band that cannot fit even on a page of its own would never be placed.
    auto mustFit = [&](const ReportSection* band, int above) {
        if (band && above + band->Height() > limit)
            throw ReportError(ErrPaperTooSmall,
                              QStringLiteral("节 %1 高 %2 缇，与页眉、页脚一起超出纸张页边距内的可打印高度 %3 缇。")
                                  .arg(band->Name())
                                  .arg(band->Height())
                                  .arg(usable));
    };
    mustFit(pageFooter, 0);
    for (int row = 0; row < m_rows && detail; ++row)
        if (header + RowHeight(row) > limit) {
            mustFit(detail, header);
            // A grown row taller than a page is cut at the page's foot.
            m_rowGrow[static_cast<std::size_t>(row)] = limit - header - detail->Height();
            m_detailLabelGrow = std::min(m_detailLabelGrow, m_rowGrow[static_cast<std::size_t>(row)]);
        }

    // A page header whose foot is the rows' column headings ends above them
    // on a page without rows.
    const int headingsAt = pageHeader && pageHeader->RowHeadingsFrom() >= 0
                               ? std::clamp(Moved(of[static_cast<int>(SectionKind::PageHeader)], headerGrow,
                                                  pageHeader->RowHeadingsFrom()),
                                            0, header)
                               : header;

    int y = 0;
    int pageTop = 0;           // where the page's own bands end and its body starts
    bool headingsDue = false;  // the page's header left its headings out, and rows may follow
    auto place = [&](const ReportSection* band, int row, int grow = 0) {
        if (!band) return;
        m_pages.back().push_back({of[static_cast<int>(band->Kind())], row, y, grow});
        y += band->Height() + grow;
    };
    // A stretch of a band: from .. to of the grown band.
    auto placePart = [&](const ReportSection* band, int grow, int from, int to) {
        if (to <= from) return;
        const int total = band->Height() + grow;
        m_pages.back().push_back({of[static_cast<int>(band->Kind())], -1, y, grow, from, from > 0 || to < total ? to : -1});
        y += to - from;
    };
    // A page of rows carries the page header whole; another one leaves its
    // column headings out.
    auto startPage = [&](bool rows) {
        m_pages.emplace_back();
        y = 0;
        if (rows || headingsAt >= header) place(pageHeader, -1, headerGrow);
        else placePart(pageHeader, headerGrow, 0, headingsAt);
        headingsDue = !rows && headingsAt < header;
        pageTop = y;
    };
    auto endPage = [&] {
        y = limit;
        place(pageFooter, -1, footerGrow);
    };
    // A report header or footer from where the page has got to, down to
    // `end`: what the page does not hold goes on on the next pages, parted
    // between its lines; a stretch of boxes that a page holds whole is never
    // parted through its boxes, and one that no parting brings within a
    // page's room is cut there.
    auto placeParted = [&](const ReportSection* band, int grow, int end) {
        const int section = of[static_cast<int>(band->Kind())];
        // The band's blank foot below its last control goes to no page of its own.
        const int inked = std::min(end, InkedFoot(section, grow));
        for (int from = 0;;) {
            const int room = limit - y;
            if (inked - from <= room) {
                placePart(band, grow, from, std::min(end, from + room));
                return;
            }
            int to = PartAt(section, grow, from, from + room, true);
            const bool wholeOnNext = std::min(end, NextPart(section, grow, from, true)) - from <= limit - headingsAt;
            if (to <= from && y > pageTop && wholeOnNext) {
                endPage();
                startPage(false);
                continue;
            }
            if (to <= from) to = PartAt(section, grow, from, from + room, false);
            if (to <= from && y > pageTop) {
                endPage();
                startPage(false);
                continue;
            }
            if (to <= from) {
                if (room <= 0) mustFit(band, limit);
                to = from + room;
            }
            // Below the cut, a box's blank foot (its room for writing, with
            // no text nor picture down to the next parting between boxes)
            // is cut at the page's foot: it goes to no page of its own.
            const int boxFoot = std::min(inked, NextPart(section, grow, to, true));
            if (boxFoot > to && boxFoot - from > room && !Shows(section, grow, to, boxFoot)) {
                placePart(band, grow, from, from + room);
                from = boxFoot;
            } else {
                placePart(band, grow, from, to);
                from = to;
            }
            if (from >= inked) return;
            endPage();
            startPage(false);
        }
    };

    // The block whose headings a page starting with `row` repeats: the
    // row's, when it is one of the block's body and fits under them.
    auto repeated = [&](int row) -> const RowBlock* {
        const int index = m_blockOf.empty() ? -1 : m_blockOf[static_cast<std::size_t>(row)];
        if (index < 0) return nullptr;
        const RowBlock& block = m_blocks[static_cast<std::size_t>(index)];
        if (row < block.first + block.headings || header + HeadingsHeight(block) + RowHeight(row) > limit) return nullptr;
        return &block;
    };
    auto placeHeadings = [&](const RowBlock* block) {
        if (!block) return;
        for (int row = block->first; row < block->first + block->headings; ++row)
            place(detail, row, RowHeight(row) - detail->Height());
    };
    // Room a row needs where it stands: a block's first row, its headings
    // with the block's first row of its body.
    auto needs = [&](int row) {
        const int index = m_blockOf.empty() ? -1 : m_blockOf[static_cast<std::size_t>(row)];
        if (index < 0 || m_blocks[static_cast<std::size_t>(index)].first != row) return RowHeight(row);
        const RowBlock& block = m_blocks[static_cast<std::size_t>(index)];
        return HeadingsHeight(block) + RowHeight(block.first + block.headings);
    };

    m_pages.emplace_back();
    if (reportHeader) {
        const int section = of[static_cast<int>(SectionKind::ReportHeader)];
        const int total = reportHeader->Height() + firstGrow;
        const int headings = reportHeader->RowHeadingsFrom() >= 0
                                 ? std::clamp(Moved(section, firstGrow, reportHeader->RowHeadingsFrom()), 0, total)
                                 : total;
        placeParted(reportHeader, firstGrow, headings);
        // Its column headings only over rows, and with the first of them.
        if (headings < total && detail && m_rows > 0) {
            if (y > pageTop && y + total - headings + needs(0) > limit) {
                endPage();
                startPage(false);
            }
            placePart(reportHeader, firstGrow, headings, total);
            headingsDue = false;
        }
    }
    // Under the report header on page 1; a page the header went on to has its own.
    if (m_pages.size() == 1 && (!pageHeader || !pageHeader->LaterPagesOnly())) place(pageHeader, -1, headerGrow);
    int rowsOnPage = 0;   // of the source's rows in their place, not the headings repeated
    if (detail) {
        for (int row = 0; row < m_rows; ++row) {
            const int need = needs(row);
            const int due = headingsDue ? header - headingsAt : 0;
            const bool headingsMove = need > RowHeight(row) && y + need > limit && header + need <= limit && rowsOnPage > 0;
            if (y + due + RowHeight(row) > limit || headingsMove) {
                // A block's last row (its total) takes the last of the block's
                // other rows along, so that no page carries the block's
                // headings over its total alone.
                const std::vector<Placed> taken = TakenAlong(row, rowsOnPage, header, limit);
                endPage();
                startPage(true);
                rowsOnPage = 0;
                placeHeadings(repeated(taken.empty() ? row : taken.front().row));
                for (const Placed& t : taken) {
                    place(detail, t.row, t.grow);
                    ++rowsOnPage;
                }
            } else if (headingsDue) {
                // Rows after the rest of a report header: the page header's headings over them.
                placePart(pageHeader, headerGrow, headingsAt, header);
            }
            headingsDue = false;
            place(detail, row, RowHeight(row) - detail->Height());
            ++rowsOnPage;
        }
    }
    // The report footer with all its texts need, never drawn smaller to
    // stay where the rows end: on the next page when the room left does not
    // hold it, over pages from where the rows end when no page does.
    const int tailGrow = reportFooter ? Grow(of[static_cast<int>(SectionKind::ReportFooter)]) : 0;
    // What of it must fit: down to its last control, its blank foot may
    // run into the page footer's place.
    const int tail = reportFooter ? InkedFoot(of[static_cast<int>(SectionKind::ReportFooter)], tailGrow) : 0;
    if (reportFooter && tail > limit - headingsAt) {
        placeParted(reportFooter, tailGrow, tail);
        endPage();
        return;
    }
    if (reportFooter && y + tail > limit) {
        // The footer (a sheet's totals) takes the last row with it, so that
        // no page carries it alone, when the row leaves others behind.
        std::vector<Placed>& page = m_pages.back();
        const RowBlock* block = rowsOnPage > 1 ? repeated(page.back().row) : nullptr;
        const int headings = block ? HeadingsHeight(*block) : 0;
        const bool take = rowsOnPage > 1 && header + headings + RowHeight(page.back().row) + tail <= limit;
        const Placed last = take ? page.back() : Placed{-1, -1, 0, 0};
        if (take) page.pop_back();
        // A block's total, so taken, takes its row before along as well.
        const std::vector<Placed> along = take ? TakenAlong(last.row, rowsOnPage - 1, header + tail, limit) : std::vector<Placed>();
        endPage();
        startPage(take);
        if (take) {
            placeHeadings(along.empty() ? block : repeated(along.front().row));
            for (const Placed& t : along) place(detail, t.row, t.grow);
            place(detail, last.row, last.grow);
        }
    }
    place(reportFooter, -1, tailGrow);
    endPage();
}

QString ReportRun::Expand(const QString& caption, int page) const {
    if (!caption.contains(QLatin1Char('%'))) return caption;
    QString out;
    out.reserve(caption.size() + 16);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        const QChar next = i + 1 < caption.size() ? caption[i + 1] : QChar();
        if (c == QLatin1Char('%') && next == QLatin1Char('p')) {
            out += QString::number(page + 1);
        } else if (c == QLatin1Char('%') && next == QLatin1Char('P')) {
            out += QString::number(PageCount());
        } else if (c == QLatin1Char('%') && next == QLatin1Char('D')) {
            out += m_date;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('T')) {
            out += m_time;
        } else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

void ReportRun::DrawPage(QPainter& painter, int index) const {
    const double sx = painter.device()->logicalDpiX() / 1440.0;
    const double sy = painter.device()->logicalDpiY() / 1440.0;
    painter.save();
    // A report shrunk to one page: texts, rules and margins alike.
    if (m_scale != 1) painter.scale(m_scale, m_scale);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, kLineTwips * sx));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFont* font = nullptr;   // the painter's, so equal fonts in a row are set once

    for (const Placed& placed : m_pages.at(static_cast<std::size_t>(index))) {
        const double left = m_leftMargin;
        // A part of a band: drawn from its `from`, and nothing of it below `to`.
        const double top = m_topMargin + placed.top - placed.from;
        const std::size_t at = static_cast<std::size_t>(placed.section);
        const bool part = placed.to >= 0;
        if (part) {
            painter.save();
            // A rule on the parting line keeps its whole width.
            const double edge = kLineTwips;
            painter.setClipRect(QRectF(-edge * sx, (top + placed.from - edge) * sy,
                                       (m_leftMargin + m_width + m_rightMargin + 2 * edge) * sx,
                                       (placed.to - placed.from + 2 * edge) * sy),
                                Qt::IntersectClip);
        }
        for (const Prepared& p : m_controls[static_cast<std::size_t>(placed.section)]) {
            const ReportControl& c = *p.control;
            const auto [y, height] = Place(p, placed.section, placed.grow);
            // A control starting on the parting line is the next part's.
            if (part && (y >= placed.to || (y < placed.from && y + height <= placed.from))) continue;
            const QRectF r((left + c.Left()) * sx, (top + y) * sy, c.Width() * sx, height * sy);
            // A frame or rule that runs out of this page's part of its band
            // is drawn only within the part: what stands above it is the
            // previous page's, what stands below it the next page's.
            const bool runsOut = part && (y < placed.from || y + height > placed.to);
            auto frame = [&] {
                if (runsOut) DrawFrameWithin(painter, r.left(), r.right(), y, height, placed.from, placed.to, top, sy);
                else painter.drawRect(r);
            };
            switch (c.Kind()) {
            case ControlKind::Box:
                frame();
                break;
            case ControlKind::HLine:
                if (!part || y >= placed.from) painter.drawLine(QLineF(r.topLeft(), r.topRight()));
                break;
            case ControlKind::VLine:
                if (runsOut) DrawSideWithin(painter, r.left(), y, height, placed.from, placed.to, top, sy);
                else painter.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
                break;
            case ControlKind::Picture:
                painter.drawImage(r, p.picture);
                break;
            case ControlKind::Label:
            case ControlKind::TextField: {
                const QString text = c.Kind() == ControlKind::Label
                                         ? Expand(p.caption, index)
                                         : m_texts[static_cast<std::size_t>(placed.row * m_slots + p.slot)];
                int flags = c.Alignment() == Align::Centre  ? Qt::AlignHCenter
                            : c.Alignment() == Align::Right ? Qt::AlignRight
                                                            : Qt::AlignLeft;
                QRectF inside = r;
                if (c.HasBorder()) {
                    frame();
                    inside.adjust(kBorderInsetTwips * sx, 0, -kBorderInsetTwips * sx, 0);
                    flags |= c.IsMultiLine() ? Qt::AlignTop : Qt::AlignVCenter;
                } else {
                    flags |= Qt::AlignTop;
                }
                // A detail text keeps to the room its neighbours leave it.
                if (placed.row >= 0 && c.Kind() == ControlKind::TextField)
                    inside.setWidth(Room(placed.section, p, placed.row) * sx);
                flags |= c.IsMultiLine() ? Qt::TextWordWrap : Qt::TextSingleLine;
                if (text.isEmpty()) break;
                if (c.IsMultiLine()) {
                    // A text of more lines than its box holds is drawn smaller, whole.
                    QFont fit = p.font;
                    auto tall = [&] {
                        return QFontMetricsF(fit, painter.device()).boundingRect(inside, flags, text).height()
                               > inside.height();
                    };
                    while (fit.pointSizeF() > 4 && tall()) fit.setPointSizeF(fit.pointSizeF() - 0.25);
                    painter.setFont(fit);
                    font = nullptr;
                    painter.drawText(inside, flags, text);
                    break;
                }
                if (placed.row >= 0 && c.Kind() == ControlKind::TextField && qv::ui::IsNumberText(text)
                    && QFontMetricsF(p.font, painter.device()).horizontalAdvance(text) > inside.width()
                    && FigureOnOneLine(p.font, text, inside.width(), painter.device(), kReadablePoints / m_scale)) {
                    // A figure a little too wide for its field prints smaller on its line.
                    painter.setFont(ReadableFont(p.font, text, inside.width(), painter.device(), kReadablePoints / m_scale));
                    font = nullptr;
                    painter.drawText(inside, flags, text);
                    break;
                }
                if (placed.row >= 0 && c.Kind() == ControlKind::TextField) {
                    // A detail text wider than its field wraps; the row was planned to hold it.
                    if (!font || !(*font == p.font)) painter.setFont(p.font);
                    font = &p.font;
                    QTextOption option = Wrapping(c);
                    option.setAlignment(option.alignment() | (c.HasBorder() ? Qt::AlignVCenter : Qt::AlignTop));
                    painter.drawText(inside,
                                     qv::ui::IsNumberText(text) ? FigureLines(text, p.font, inside.width(), painter.device()) : text,
                                     option);
                    break;
                }
                if (QFontMetricsF(p.font, painter.device()).horizontalAdvance(text) > inside.width()) {
                    // A one-line text of another band is drawn smaller, whole, down to its
                    // reading size on paper; below that it wraps, in the room its band grew
                    // for it down to the band's foot.
                    const QFont fit = ReadableFont(p.font, text, inside.width(), painter.device(), kReadablePoints / m_scale);
                    painter.setFont(fit);
                    font = nullptr;
                    if (QFontMetricsF(fit, painter.device()).horizontalAdvance(text) <= inside.width()) {
                        painter.drawText(inside, flags, text);
                        break;
                    }
                    // Measured, it held one line in type a hair smaller than the
                    // device's whole pixels give: it keeps to the line its band has.
                    if (p.need == 0 && text == p.caption
                        && QFontMetricsF(p.measured, painter.device()).horizontalAdvance(text) <= inside.width()) {
                        painter.setFont(p.measured);
                        painter.drawText(inside, flags, text);
                        break;
                    }
                    painter.setFont(WrappingFont(fit, kReadablePoints / m_scale));
                    QTextOption option = Wrapping(c);
                    const QRectF any(inside.topLeft(), QSizeF(inside.width(), 1e6));
                    const QString lines = qv::ui::IsNumberText(text)
                                              ? FigureLines(text, painter.font(), inside.width(), painter.device())
                                              : text;
                    QRectF need = painter.boundingRect(any, lines, option);
                    // Rounded up to the device's whole pixels the type may take a line
                    // more than its band grew for: it keeps the size its lines were
                    // measured in, so that they end above the next line's texts.
                    if (p.need > 0 && need.height() > p.need * sy + 1 && text == p.caption) {
                        painter.setFont(p.measured);
                        need = painter.boundingRect(any, lines, option);
                    }
                    QRectF room = inside;
                    if (need.height() <= inside.height()) {
                        option.setAlignment(option.alignment() | (c.HasBorder() ? Qt::AlignVCenter : Qt::AlignTop));
                    } else {
                        option.setAlignment(option.alignment() | Qt::AlignTop);
                        const double foot = (top + m_sections[at]->Height() + placed.grow) * sy;
                        room.setBottom(std::max({inside.bottom(), foot, inside.top() + need.height()}));
                    }
                    DrawWrapped(painter, room, lines, option);
                    break;
                }
                if (!font || !(*font == p.font)) painter.setFont(p.font);
                font = &p.font;
                // Without Qt::TextDontClip the text is clipped to its rectangle
                // whenever it would run out of it, so it never reaches its neighbour.
                painter.drawText(inside, flags, text);
                break;
            }
            }
        }
        if (part) {
            painter.restore();
            font = nullptr;
        }
    }
    painter.restore();
}

} // namespace qrep
