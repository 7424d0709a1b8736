#pragma once
// A print job that keeps what is drawn on it instead of sending it: every
// text with the box its glyphs take on the page, the rectangle it was drawn
// in (the painter's clip: a text drawn in a rectangle is clipped to it) and
// the size its type prints at, and every line and rectangle's sides. Its paper, margins and resolution are a PDF
// job's, so a print path lays its pages out as for a printer; its pages
// are counted, never written.

#include "platform/print/SheetPages.h"
#include "platform/ui/FitText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace qv::test {

class RecordingPrinter : public QPrinter {
public:
    struct Text {
        int page;
        QString text;
        QRectF box;    // the glyphs' line box, device pixels
        QRectF room;   // the rectangle it was drawn in; the page when none
        bool given;    // drawn in a rectangle of its own
        double points; // its type's size on paper
    };
    struct Rule {
        int page;
        QLineF line;   // device pixels
    };

    explicit RecordingPrinter(PrinterMode mode = HighResolution) : QPrinter(mode), m_device(this) {
        setOutputFormat(PdfFormat);
        // Somewhere to go, so that the print paths see a job that can print;
        // nothing is ever written there.
        setOutputFileName(QStringLiteral("/nonexistent/recording.pdf"));
    }

    // As another job is laid out: its paper, turned and with its margins.
    void LikeJob(const QPrinter& job) {
        setFullPage(job.fullPage());
        setPageLayout(job.pageLayout());
    }

    bool newPage() override {
        ++m_page;
        return true;
    }
    int pages() const { return m_page; }

    const std::vector<Text>& texts() const { return m_device.texts; }
    const std::vector<Rule>& rules() const { return m_device.rules; }
    QStringList drawn() const {
        QStringList out;
        for (const Text& t : m_device.texts) out << t.text;
        return out;
    }
    void clear() {
        m_device.texts.clear();
        m_device.rules.clear();
        m_page = 1;
    }

    // What a reader finds wrong: a text cut by the rectangle it was given
    // (one that ends in "…" says so itself), or out of the page, type
    // below `leastPoints`, and fill characters (#) printed in place of a
    // value. Half a point of the glyphs' line box may stand out at its foot
    // and top (the box is taller than the glyphs); a text cut by more shows
    // a line without its lower half.
    QStringList faults(double leastPoints = 8) const {
        static const QRegularExpression fill(QStringLiteral("^#+$"));
        QStringList out;
        for (const Text& t : m_device.texts) {
            if (t.text.trimmed().isEmpty()) continue;
            const QString where = QStringLiteral("page %1 «%2»").arg(t.page).arg(t.text);
            if (fill.match(t.text.trimmed()).hasMatch()) out << QStringLiteral("%1 fill characters in place of a value").arg(where);
            if (t.points < leastPoints - 0.05) out << QStringLiteral("%1 at %2 pt").arg(where).arg(t.points, 0, 'f', 2);
            const double dpi = logicalDpiY();
            const double slackV = std::max(0.25 * t.box.height(), 0.5 * dpi / 72) + 0.5;
            const double slackH = 1.0 + 0.02 * t.box.height();
            const bool across = t.box.left() < t.room.left() - slackH || t.box.right() > t.room.right() + slackH;
            const bool down = t.box.top() < t.room.top() - slackV || t.box.bottom() > t.room.bottom() + slackV;
            if (across && !t.text.endsWith(QChar(0x2026)))
                out << QStringLiteral("%1 cut across (%2..%3 in %4..%5)%6")
                           .arg(where)
                           .arg(t.box.left(), 0, 'f', 0)
                           .arg(t.box.right(), 0, 'f', 0)
                           .arg(t.room.left(), 0, 'f', 0)
                           .arg(t.room.right(), 0, 'f', 0)
                           .arg(t.given ? QString() : QStringLiteral(" off the page"));
            if (down)
                out << QStringLiteral("%1 cut down (%2..%3 in %4..%5)%6")
                           .arg(where)
                           .arg(t.box.top(), 0, 'f', 0)
                           .arg(t.box.bottom(), 0, 'f', 0)
                           .arg(t.room.top(), 0, 'f', 0)
                           .arg(t.room.bottom(), 0, 'f', 0)
                           .arg(t.given ? QString() : QStringLiteral(" off the page"));
        }
        return out;
    }

    // What makes a page unreadable as a whole: two texts printed over one
    // another, a line drawn through a text, a page with nothing on it. A
    // text counts where it shows: its glyphs' line box inside the rectangle
    // it was drawn in, less the room above and below the glyphs that the
    // line box keeps (a fifth of its height) and a hair at its sides, so
    // that lines of one text, and a cell's rules, may touch it.
    QStringList pageFaults() const {
        QStringList out;
        std::vector<std::vector<std::pair<QRectF, const Text*>>> byPage(size_t(m_page) + 1);
        for (const Text& t : m_device.texts) {
            if (t.text.trimmed().isEmpty() || t.page < 1 || t.page > m_page) continue;
            QRectF shown = t.given ? t.box.intersected(t.room) : t.box;
            const double v = 0.2 * t.box.height(), h = 0.5 + 0.05 * t.box.height();
            shown.adjust(h, v, -h, -v);
            if (shown.width() > 0 && shown.height() > 0) byPage[size_t(t.page)].emplace_back(shown, &t);
        }
        for (int p = 1; p <= m_page; ++p) {
            auto& shown = byPage[size_t(p)];
            if (shown.empty()) out << QStringLiteral("page %1 blank").arg(p);
            std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t k = i + 1; k < shown.size() && shown[k].first.left() < shown[i].first.right(); ++k)
                    if (shown[i].first.intersects(shown[k].first))
                        out << QStringLiteral("page %1 «%2» over «%3»").arg(p).arg(shown[i].second->text, shown[k].second->text);
        }
        for (const Rule& r : m_device.rules) {
            if (r.page < 1 || r.page > m_page) continue;
            for (const auto& [box, t] : byPage[size_t(r.page)])
                if (Crosses(r.line, box))
                    out << QStringLiteral("page %1 a line (%2,%3)-(%4,%5) through «%6»")
                               .arg(r.page)
                               .arg(r.line.x1(), 0, 'f', 0)
                               .arg(r.line.y1(), 0, 'f', 0)
                               .arg(r.line.x2(), 0, 'f', 0)
                               .arg(r.line.y2(), 0, 'f', 0)
                               .arg(t->text);
        }
        return out;
    }

    // A page's boxes closed on it: every upright rule ends, at its top and
    // at its foot, on a rule across drawn on the same page. A box whose
    // foot went on to the next page stands open at the bottom of this one.
    QStringList openBoxes() const {
        QStringList out;
        const double near = 0.75 * logicalDpiY() / 72;   // three quarters of a point: a rule's width and rounding
        for (const Rule& v : m_device.rules) {
            if (std::abs(v.line.dx()) > near || std::abs(v.line.dy()) <= 2 * near) continue;
            const double x = v.line.x1();
            for (const double y : {std::min(v.line.y1(), v.line.y2()), std::max(v.line.y1(), v.line.y2())}) {
                const bool closed = std::any_of(m_device.rules.begin(), m_device.rules.end(), [&](const Rule& h) {
                    return h.page == v.page && std::abs(h.line.dy()) <= near && std::abs(h.line.y1() - y) <= near
                           && std::min(h.line.x1(), h.line.x2()) - near <= x && std::max(h.line.x1(), h.line.x2()) + near >= x;
                });
                if (!closed)
                    out << QStringLiteral("page %1 a rule down at %2 (%3..%4) open at %5")
                               .arg(v.page)
                               .arg(x, 0, 'f', 0)
                               .arg(std::min(v.line.y1(), v.line.y2()), 0, 'f', 0)
                               .arg(std::max(v.line.y1(), v.line.y2()), 0, 'f', 0)
                               .arg(y, 0, 'f', 0);
            }
        }
        return out;
    }

    // Pages that print nothing of their own: every text on them one of
    // `repeated` (a title, a number every page carries, the heads of
    // columns) or a page's number, date or time.
    std::vector<int> pagesOnly(const QStringList& repeated) const {
        static const QRegularExpression furniture(QStringLiteral("^[\\d\\s/:年月日第共页.-]*$"));
        std::vector<int> out;
        for (int p = 1; p <= m_page; ++p) {
            const bool own = std::any_of(m_device.texts.begin(), m_device.texts.end(), [&](const Text& t) {
                if (t.page != p || t.text.trimmed().isEmpty() || furniture.match(t.text).hasMatch()) return false;
                return !std::any_of(repeated.begin(), repeated.end(), [&](const QString& r) { return t.text.startsWith(r); });
            });
            if (!own) out.push_back(p);
        }
        return out;
    }

    // Pages that say another place in the job than their own: a "第 N 页"
    // on page p with N other than p, a "共 M 页" with M other than
    // `jobPages` (the pages the job prints, and the preview counts). Texts
    // drawn side by side on one line (a footer's runs) are read together.
    QStringList labelFaults(int jobPages) const {
        QStringList out;
        if (m_page != jobPages) out << QStringLiteral("%1 pages printed of a job of %2").arg(m_page).arg(jobPages);
        static const QRegularExpression place(QStringLiteral("第\\s*(\\d+)\\s*页")), count(QStringLiteral("共\\s*(\\d+)\\s*页"));
        for (int p = 1; p <= m_page; ++p)
            for (const QString& line : linesOf(p)) {
                for (auto m = place.globalMatch(line); m.hasNext();)
                    if (m.next().captured(1).toInt() != p) out << QStringLiteral("page %1 says «%2»").arg(p).arg(line);
                for (auto m = count.globalMatch(line); m.hasNext();)
                    if (m.next().captured(1).toInt() != jobPages)
                        out << QStringLiteral("page %1 of %2 says «%3»").arg(p).arg(jobPages).arg(line);
            }
        return out;
    }

    // The texts of a page read line by line: texts whose boxes share a
    // middle height, left to right, those that touch run together.
    QStringList linesOf(int page) const {
        std::vector<const Text*> on;
        for (const Text& t : m_device.texts)
            if (t.page == page && !t.text.isEmpty()) on.push_back(&t);
        std::sort(on.begin(), on.end(), [](const Text* a, const Text* b) {
            return a->box.center().y() < b->box.center().y();
        });
        QStringList out;
        for (std::size_t i = 0; i < on.size();) {
            std::size_t k = i + 1;
            while (k < on.size() && on[k]->box.center().y() - on[i]->box.center().y() < 0.3 * on[i]->box.height()) ++k;
            std::vector<const Text*> line(on.begin() + i, on.begin() + k);
            std::sort(line.begin(), line.end(), [](const Text* a, const Text* b) { return a->box.left() < b->box.left(); });
            QString text;
            for (std::size_t j = 0; j < line.size(); ++j) {
                if (j > 0 && line[j]->box.left() - line[j - 1]->box.right() > 0.5 * line[j]->box.height())
                    text += QStringLiteral(" | ");
                text += line[j]->text;
            }
            out << text;
            i = k;
        }
        return out;
    }

    // The pages (from 1) on which no text equal to or starting with `heading` is drawn.
    std::vector<int> pagesWithout(const QString& heading) const {
        std::vector<int> missing;
        for (int p = 1; p <= m_page; ++p) {
            const bool found = std::any_of(m_device.texts.begin(), m_device.texts.end(), [&](const Text& t) {
                return t.page == p && t.text.startsWith(heading);
            });
            if (!found) missing.push_back(p);
        }
        return missing;
    }

protected:
    QPaintDevice* redirected(QPoint*) const override { return &m_device; }

private:
    class Device;
    class Engine : public QPaintEngine {
    public:
        explicit Engine(Device* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF* lines, int count) override;
        void drawRects(const QRectF* rects, int count) override;
        void drawTextItem(const QPointF& p, const QTextItem& item) override;
        Type type() const override { return User; }

    private:
        Device* m_device;
    };
    class Device : public QPaintDevice {
    public:
        explicit Device(RecordingPrinter* printer) : printer(printer), engine(this) {}
        QPaintEngine* paintEngine() const override { return &engine; }
        RecordingPrinter* printer;
        mutable Engine engine;
        std::vector<Text> texts;
        std::vector<Rule> rules;

    protected:
        int metric(PaintDeviceMetric m) const override { return printer->metric(m); }
    };

    // Whether the segment passes through the inside of the box.
    static bool Crosses(const QLineF& line, const QRectF& box) {
        // Clipped to the box's band across and down, what is left of it lies inside.
        double t0 = 0, t1 = 1;
        const double dx = line.dx(), dy = line.dy();
        auto clip = [&](double p, double q) {
            if (p == 0) return q > 0;
            const double r = q / p;
            if (p < 0) {
                if (r > t1) return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        return clip(-dx, line.x1() - box.left()) && clip(dx, box.right() - line.x1()) && clip(-dy, line.y1() - box.top())
               && clip(dy, box.bottom() - line.y1()) && t1 > t0 && (t1 - t0) * std::hypot(dx, dy) > 0.5;
    }

    mutable Device m_device;
    int m_page = 1;
};

inline void RecordingPrinter::Engine::drawLines(const QLineF* lines, int count) {
    QPainter* painter = this->painter();
    if (painter->pen().style() == Qt::NoPen) return;
    const QTransform& t = painter->transform();
    for (int i = 0; i < count; ++i) m_device->rules.push_back({m_device->printer->m_page, t.map(lines[i])});
}

inline void RecordingPrinter::Engine::drawRects(const QRectF* rects, int count) {
    for (int i = 0; i < count; ++i) {
        const QRectF& r = rects[i];
        const QLineF sides[4] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                 {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        drawLines(sides, 4);
    }
}

inline void RecordingPrinter::Engine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    std::vector<QLineF> sides;
    for (int i = 0; i + 1 < count; ++i) sides.emplace_back(points[i], points[i + 1]);
    if (mode != PolylineMode && count > 2) sides.emplace_back(points[count - 1], points[0]);
    drawLines(sides.data(), int(sides.size()));
}

inline void RecordingPrinter::Engine::drawTextItem(const QPointF& p, const QTextItem& item) {
    QPainter* painter = this->painter();
    const QTransform& t = painter->transform();
    const QRectF line(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    const double dpi = m_device->logicalDpiY();
    const QRectF page(0, 0, m_device->width(), m_device->height());
    const bool given = painter->hasClipping();
    const QRectF room = given ? t.mapRect(painter->clipBoundingRect()) : page;
    const QFont font = item.font();
    const double logical = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
    const double points = logical * std::sqrt(std::abs(t.determinant())) * 72 / dpi;
    m_device->texts.push_back({m_device->printer->m_page, item.text(), t.mapRect(line), room, given, points});
}

// What a grid's pages keep beside their texts: every page prints rows of
// its own (not its column heads alone, nor empty cells), and no column of
// figures prints on two pages of the same rows: pages across repeat only
// the leading columns that tell a row (its number, code, name, date).
inline QStringList SheetFaults(const qv::print::SheetPages& pages, const qv::print::PrintSheet& sheet) {
    QStringList out;
    const int count = pages.pageCount();
    std::map<std::vector<int>, std::vector<int>> pagesOfRows;
    for (int p = 1; p <= count; ++p) pagesOfRows[pages.pageRows(p)].push_back(p);
    for (const auto& [rows, same] : pagesOfRows) {
        std::map<int, std::vector<int>> pagesOfCol;
        for (int p : same)
            for (int c : pages.pageCols(p))
                if (c > 0) pagesOfCol[c].push_back(p);
        const int first = pagesOfCol.empty() ? 0 : pagesOfCol.begin()->first;
        for (int p : same) {
            bool own = false;
            for (int c : pages.pageCols(p)) {
                if (c == 0 || (pagesOfCol[c].size() > 1 && same.size() > 1)) continue;
                for (int r : rows)
                    if (r > 0 && !sheet.cell(c, r).text.trimmed().isEmpty()) own = true;
            }
            if (!own) out << QStringLiteral("page %1 prints no row of its own").arg(p);
        }
        for (const auto& [c, on] : pagesOfCol) {
            if (on.size() < 2 || c == first) continue;
            for (int r : rows) {
                const qv::print::CellLook look = sheet.cell(c, r);
                if (r > 0 && (look.figure || qv::ui::IsNumberText(look.text))) {
                    out << QStringLiteral("column %1 «%2» of figures printed on pages %3 and %4")
                               .arg(c)
                               .arg(sheet.cell(c, 0).text)
                               .arg(on[0])
                               .arg(on[1]);
                    break;
                }
            }
        }
    }
    return out;
}

} // namespace qv::test
