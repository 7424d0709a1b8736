#pragma once
// A print job that keeps what is drawn on it instead of sending it: every
// text with the box its glyphs take on the page, the rectangle it was drawn
// in (the painter's clip: a text drawn in a rectangle is clipped to it) and
// the size its type prints at. Its paper, margins and resolution are a PDF
// job's, so a print path lays its pages out as for a printer; its pages
// are counted, never written.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTextItem>
#include <algorithm>
#include <cmath>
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
    QStringList drawn() const {
        QStringList out;
        for (const Text& t : m_device.texts) out << t.text;
        return out;
    }
    void clear() {
        m_device.texts.clear();
        m_page = 1;
    }

    // What a reader finds wrong: a text cut by the rectangle it was given
    // (one that ends in "…" says so itself), or out of the page, and type
    // below `leastPoints`. Half a point of the glyphs' line box may stand
    // out at its foot and top (the box is taller than the glyphs); a text
    // cut by more shows a line without its lower half.
    QStringList faults(double leastPoints = 8) const {
        QStringList out;
        for (const Text& t : m_device.texts) {
            if (t.text.trimmed().isEmpty()) continue;
            const QString where = QStringLiteral("page %1 «%2»").arg(t.page).arg(t.text);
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
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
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

    protected:
        int metric(PaintDeviceMetric m) const override { return printer->metric(m); }
    };

    mutable Device m_device;
    int m_page = 1;
};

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

} // namespace qv::test
