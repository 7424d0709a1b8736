#pragma once
// A page that keeps the texts drawn on it and where they were drawn, so a
// test can read what a report printed without reading pixels.

#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPaintEngine;

namespace qrep::test {

class TextRecorder : public QPaintDevice {
public:
    struct Item {
        QString text;
        QPointF at;   // baseline start, device pixels
        QFont font;
    };

    TextRecorder(int widthPixels, int heightPixels, int dpi);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;

    const std::vector<Item>& Items() const { return m_items; }
    // Every text, in the order drawn.
    QStringList Texts() const;
    // The texts whose start lies inside [left, right) × [top, bottom) pixels.
    QStringList TextsIn(double left, double top, double right, double bottom) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    int m_width, m_height, m_dpi;
    std::vector<Item> m_items;
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace qrep::test
