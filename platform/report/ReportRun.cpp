#include "platform/report/ReportRun.h"

#include "platform/com/Registry.h"
#include "platform/report/Report.h"
#include "platform/ui/CjkFont.h"

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qrep {

namespace {

// Rules, boxes and borders are one screen pixel wide (15 twips) on every
// device; never thinner than one device pixel.
constexpr double kLineTwips = 15;
// Text inside a bordered label or field keeps off the border.
constexpr double kBorderInsetTwips = 45;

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
    if (report.FitToPaper()) m_scale = FitScale(printable);
    Plan(printable / m_scale);
    if (PageCount() > 1 && report.ShrinkToFit() < 1) ShrinkToOnePage(printable, std::max(0.1, report.ShrinkToFit()));
}

const ReportSection* ReportRun::Band(SectionKind kind) const {
    for (const ReportSection* s : m_sections)
        if (s->Kind() == kind) return s;
    return nullptr;
}

double ReportRun::FitScale(const QSizeF& printable) const {
    const double width = m_leftMargin + m_width + m_rightMargin;
    // The tallest page there is: one band with the page header and footer.
    const int band = std::max({HeightOf(Band(SectionKind::ReportHeader)), HeightOf(Band(SectionKind::ReportFooter)),
                               m_rows > 0 ? HeightOf(Band(SectionKind::Detail)) : 0});
    const double height = m_topMargin + m_bottomMargin + HeightOf(Band(SectionKind::PageHeader)) + band
                          + HeightOf(Band(SectionKind::PageFooter));
    double scale = 1;
    if (width > 0) scale = std::min(scale, printable.width() / width);
    if (height > 0) scale = std::min(scale, printable.height() / height);
    // Thousandths, rounded down, as for one page: the page at this size holds it.
    return scale < 1 ? std::max(0.001, std::floor(scale * 1000) / 1000) : 1;
}

void ReportRun::ShrinkToOnePage(const QSizeF& printable, double least) {
    double height = m_topMargin + m_bottomMargin;
    for (const ReportSection* s : m_sections)
        if (!s->LaterPagesOnly())
            height += s->Kind() == SectionKind::Detail ? double(s->Height()) * m_rows : s->Height();
    if (height <= 0) return;
    // Thousandths, rounded down: the page planned at this size holds it all.
    const double scale = std::min(m_scale, std::floor(printable.height() / height * 1000) / 1000);
    if (scale < least) return;
    const std::vector<std::vector<Placed>> full = std::move(m_pages);
    m_pages.clear();
    Plan(printable / scale);
    if (PageCount() == 1) {
        m_scale = scale;
        return;
    }
    m_pages = full;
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
            Prepared p{&c, c.IsText() ? ControlFont(report.DefaultFont(), c) : QFont(), QString(), -1, QImage()};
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
    } catch (const ReportError&) {
        throw;
    } catch (const qv::ValueError& e) {
        throw ReportError(e.number(), QStringLiteral("读取报表 %1 的数据源时出错：%2").arg(report.Name(), e.description()));
    }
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
    const int limit = usable - HeightOf(pageFooter);   // where the page footer starts
    const int header = HeightOf(pageHeader);
    // A band that cannot fit even on a page of its own would never be placed.
    auto mustFit = [&](const ReportSection* band, int above) {
        if (band && above + band->Height() > limit)
            throw ReportError(ErrPaperTooSmall,
                              QStringLiteral("节 %1 高 %2 缇，与页眉、页脚一起超出纸张页边距内的可打印高度 %3 缇。")
                                  .arg(band->Name())
                                  .arg(band->Height())
                                  .arg(usable));
    };
    mustFit(reportHeader, pageHeader && pageHeader->LaterPagesOnly() ? 0 : header);
    mustFit(pageFooter, 0);
    if (m_rows > 0) mustFit(detail, header);
    mustFit(reportFooter, header);

    int y = 0;
    auto place = [&](const ReportSection* band, int row) {
        if (!band) return;
        m_pages.back().push_back({of[static_cast<int>(band->Kind())], row, y});
        y += band->Height();
    };
    auto startPage = [&] {
        m_pages.emplace_back();
        y = 0;
        place(pageHeader, -1);
    };
    auto endPage = [&] {
        y = limit;
        place(pageFooter, -1);
    };

    m_pages.emplace_back();
    place(reportHeader, -1);
    if (!pageHeader || !pageHeader->LaterPagesOnly()) place(pageHeader, -1);
    if (detail) {
        for (int row = 0; row < m_rows; ++row) {
            if (y + detail->Height() > limit) {
                endPage();
                startPage();
            }
            place(detail, row);
        }
    }
    if (reportFooter && y + reportFooter->Height() > limit) {
        endPage();
        startPage();
    }
    place(reportFooter, -1);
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
        const double top = m_topMargin + placed.top;
        for (const Prepared& p : m_controls[static_cast<std::size_t>(placed.section)]) {
            const ReportControl& c = *p.control;
            const QRectF r((left + c.Left()) * sx, (top + c.Top()) * sy, c.Width() * sx, c.Height() * sy);
            switch (c.Kind()) {
            case ControlKind::Box:
                painter.drawRect(r);
                break;
            case ControlKind::HLine:
                painter.drawLine(QLineF(r.topLeft(), r.topRight()));
                break;
            case ControlKind::VLine:
                painter.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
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
                    painter.drawRect(r);
                    inside.adjust(kBorderInsetTwips * sx, 0, -kBorderInsetTwips * sx, 0);
                    flags |= c.IsMultiLine() ? Qt::AlignTop : Qt::AlignVCenter;
                } else {
                    flags |= Qt::AlignTop;
                }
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
                if (!font || !(*font == p.font)) painter.setFont(p.font);
                font = &p.font;
                // Without Qt::TextDontClip the text is clipped to its rectangle
                // whenever it would run out of it, so it never reaches its neighbour.
                painter.drawText(inside, flags, text);
                break;
            }
            }
        }
    }
    painter.restore();
}

} // namespace qrep
