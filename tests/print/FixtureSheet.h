#pragma once
// A sheet in memory for the page-source tests, and a paint device that
// records every text drawn on it with where it landed.

#include "platform/print/PrintSheet.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace qv::test {

// Rows and columns of fixed size; cell texts "r,c" unless set, headers
// "H<c>" and "<r>". Sizes in twips.
class FixtureSheet : public qv::print::PrintSheet {
public:
    FixtureSheet(int rows, int cols, double colWidth = 1440, double rowHeight = 300)
        : rows(rows), cols(cols), colWidth(colWidth), rowHeight(rowHeight) {}

    int rows, cols;
    double colWidth, rowHeight;
    bool colHeaders = true;
    bool rowHeaders = false;
    std::set<int> hiddenRows, hiddenCols, breaks;
    std::map<int, double> widths;
    std::map<std::pair<int, int>, QString> texts;   // (col, row)
    std::map<std::pair<int, int>, qv::print::CellLook> looks;
    std::vector<QRect> spans;
    bool shrink = false;   // some looks ask for shrinkToFit
    bool textsShrink() const override { return shrink; }

    int maxRows() const override { return rows; }
    int maxCols() const override { return cols; }
    bool colHeadersShown() const override { return colHeaders; }
    bool rowHeadersShown() const override { return rowHeaders; }
    bool rowHidden(int r) const override { return hiddenRows.count(r) > 0; }
    bool colHidden(int c) const override { return hiddenCols.count(c) > 0; }
    double colWidthTwips(int c) const override {
        const auto w = widths.find(c);
        return w == widths.end() ? colWidth : w->second;
    }
    double rowHeightTwips(int) const override { return rowHeight; }
    bool pageBreakBefore(int r) const override { return breaks.count(r) > 0; }
    qv::print::CellLook cell(int c, int r) const override {
        qv::print::CellLook look;
        const auto styled = looks.find({c, r});
        if (styled != looks.end()) look = styled->second;
        const auto t = texts.find({c, r});
        look.text = t != texts.end() ? t->second
                    : r == 0     ? QStringLiteral("H%1").arg(c)
                    : c == 0     ? QString::number(r)
                                 : QStringLiteral("%1,%2").arg(r).arg(c);
        look.font = QFont(QStringLiteral("宋体"), 9);
        return look;
    }
    QRect span(int c, int r) const override {
        for (const QRect& s : spans)
            if (s.contains(c, r)) return s;
        return QRect(c, r, 1, 1);
    }
};

// A4 portrait on a PDF job: a job without a printer.
inline void PdfJob(QPrinter& job, const QString& file = QString()) {
    job.setOutputFormat(QPrinter::PdfFormat);
    job.setOutputFileName(file);
    job.setPageSize(QPageSize(QPageSize::A4));
    job.setPageOrientation(QPageLayout::Portrait);
}

struct DrawnText {
    QString text;
    QPointF at;   // baseline start in the painter's device
    double size = 0;   // the font's size in the painter's device
    QFont font;        // as drawn
};

// Records texts; draws nothing.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    std::vector<DrawnText> texts() const { return m_engine.texts; }
    QString joined() const {
        QString all;
        for (const DrawnText& t : m_engine.texts) all += t.text;
        return all;
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        case PdmNumColors: return INT_MAX;
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QTransform& t = painter()->transform();
            const double size = item.font().pixelSize() > 0 ? item.font().pixelSize() : item.font().pointSizeF();
            texts.push_back({item.text(), t.map(p), size * std::sqrt(std::abs(t.determinant())), item.font()});
        }
        Type type() const override { return User; }
        std::vector<DrawnText> texts;
    };
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace qv::test
