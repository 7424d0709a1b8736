/*
 * A paint device for tests that records each text item a QPainter draws on it, with its baseline
 * point and font, and drops every other drawing call. QPainter reaches RecordingEngine through
 * paintEngine(); the engine, a friend, appends to m_items, which Texts and TextsIn read back in
 * drawing order, while metric() reports the size and dpi given to the constructor.
 */
#include "tests/report/TextRecorder.h"

#include <QPaintEngine>

namespace qrep::test {

class RecordingEngine : public QPaintEngine {
public:
    // Declaring every feature keeps QPainter from emulating any of them, so text arrives here as
    // text items.
    explicit RecordingEngine(TextRecorder* page) : QPaintEngine(AllFeatures), m_page(page) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        m_page->m_items.push_back({item.text(), at, item.font()});
    }
    Type type() const override { return User; }

private:
    TextRecorder* m_page;
};

TextRecorder::TextRecorder(int widthPixels, int heightPixels, int dpi)
    : m_width(widthPixels), m_height(heightPixels), m_dpi(dpi), m_engine(std::make_unique<RecordingEngine>(this)) {}

TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const { return m_engine.get(); }

QStringList TextRecorder::Texts() const {
    QStringList out;
    for (const Item& i : m_items) out << i.text;
    return out;
}

QStringList TextRecorder::TextsIn(double left, double top, double right, double bottom) const {
    QStringList out;
    // The ranges are half-open: a text starting at x = 100 lies in [0, 200) and [100, 200) but not
    // in [0, 100).
    for (const Item& i : m_items)
        if (i.at.x() >= left && i.at.x() < right && i.at.y() >= top && i.at.y() < bottom) out << i.text;
    return out;
}

int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return m_width;
    case PdmHeight: return m_height;
    // Millimetres come from pixels and dpi, rounded: 1190 px at 144 dpi gives 1190 × 25.4 / 144 ≈
    // 209.9, so 210.
    case PdmWidthMM: return qRound(m_width * 25.4 / m_dpi);
    case PdmHeightMM: return qRound(m_height * 25.4 / m_dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    // Any metric not listed above gives 0.
    return 0;
}

} // namespace qrep::test
