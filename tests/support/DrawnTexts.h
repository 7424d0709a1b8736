#pragma once
// The texts a window draws, as drawn: each run of text with the widget that
// drew it, its box and the clip it was drawn in (window coordinates). What
// a glance at the screen sees, without reading pixels: a text cut by its
// box's edge, a line drawn outside it, a text under a widget stacked over it.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QTextItem>
#include <QWidget>

#include <optional>
#include <vector>

namespace qv::test {

struct DrawnRun {
    QString text;
    QRectF box;              // from the run's ascent to its descent
    std::optional<QRectF> clip;
    QPointer<QWidget> by;    // the widget whose painting drew it
};

namespace detail {

class RunRecorder final : public QPaintEngine {
public:
    RunRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<DrawnRun> runs;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        QPainter* p = painter();
        const QTransform toDevice = p->deviceTransform();
        DrawnRun run;
        run.text = item.text();
        run.box = toDevice.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        if (p->hasClipping()) run.clip = toDevice.mapRect(p->clipBoundingRect());
        run.by = dynamic_cast<QWidget*>(p->device());
        runs.push_back(run);
    }
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget* like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<DrawnRun>& runs() { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return m_like->width();
        case PdmHeight: return m_like->height();
        case PdmWidthMM: return m_like->widthMM();
        case PdmHeightMM: return m_like->heightMM();
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmPhysicalDpiX: return m_like->logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_like->logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* m_like;
    mutable RunRecorder m_engine;
};

} // namespace detail

// Every run of text the widget and its children draw, in drawing order.
inline std::vector<DrawnRun> DrawnTexts(QWidget* widget) {
    detail::RecordingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return std::move(device.runs());
}

} // namespace qv::test
