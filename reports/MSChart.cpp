#include "reports/MSChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// The colour of series k: Qt's theme has five and then starts again, which
// gave 合计 the colour of the first category. The theme's five first, then
// further ones of their own, so that no two series, bar sets or slices of
// a chart share a colour.
QColor SeriesColour(int k) {
    static const QRgb first[] = {0x209FDF, 0x99CA53, 0xF6A625, 0x6D5FD5, 0xBF593E, 0x2EB8A6, 0xE0609E,
                                 0x8C6D46, 0x3F5FA7, 0xC9B62B, 0x7A7A7A, 0x9B2D6E, 0x5E8C31, 0xE8833A};
    constexpr int named = int(sizeof first / sizeof first[0]);
    if (k < named) return QColor(first[k]);
    // Beyond them every hue once (137 and 360 have no common divisor), in
    // two shades, which none of the named colours is.
    const int n = k - named;
    return QColor::fromHsv(n * 137 % 360, 150 + n / 360 % 2 * 80, 190 - n / 720 % 2 * 60);
}

} // namespace

MSChart::MSChart(QWidget* parent) : QChartView(parent) {
    // Qt's legend only lends its markers (labels and colours) to ours.
    chart()->legend()->setVisible(false);
    m_margins = chart()->margins();
    Redraw();
}

void MSChart::setChartType(int type) {
    if (type == m_type) return;
    m_type = type;
    Redraw();
}

void MSChart::setData(const QStringList& rowLabels, const QStringList& columnLabels,
                      const QList<QList<double>>& values) {
    m_rowLabels = rowLabels;
    m_columnLabels = columnLabels;
    m_values = values;
    Redraw();
}

double MSChart::Data(int row, int column) const {
    if (row < 0 || row >= m_values.size()) return 0;
    const QList<double>& line = m_values[row];
    return column >= 0 && column < line.size() ? line[column] : 0;
}

void MSChart::setShowLegend(bool on) {
    m_legend = on;
    LayOutLegend();
}

void MSChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    LayOutLegend();
}

void MSChart::LayOutLegend() {
    QChart* c = chart();
    m_entries.clear();
    QMargins margins = m_margins;
    const QList<QLegendMarker*> markers = m_legend ? c->legend()->markers() : QList<QLegendMarker*>();
    if (!markers.isEmpty()) {
        const QFontMetricsF fm(c->legend()->font());
        const qreal line = std::ceil(fm.height()) + 2;
        const qreal box = std::min<qreal>(10, line - 2);
        const qreal pad = 8, gap = 4, columnGap = 12;
        const QRectF area = c->geometry();
        // As many entries a column as the height holds, the columns evened out.
        const int n = int(markers.size());
        const int fit = std::max(1, int((area.height() - 2 * pad) / line));
        const int columns = (n + fit - 1) / fit;
        const int rows = (n + columns - 1) / columns;
        QList<qreal> textWidths(columns, 0);
        for (int k = 0; k < n; ++k)
            textWidths[k / rows] = std::max(textWidths[k / rows], std::ceil(fm.horizontalAdvance(markers[k]->label())));
        qreal width = 2 * pad - columnGap;
        for (qreal w : textWidths) width += box + gap + w + columnGap;

        const qreal top = std::max(area.top() + pad, area.center().y() - rows * line / 2);
        qreal x = area.right() - width + pad;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && k % rows == 0) x += box + gap + textWidths[k / rows - 1] + columnGap;
            const qreal y = top + (k % rows) * line;
            QColor colour = markers[k]->brush().color();
            if (markers[k]->brush().style() == Qt::NoBrush) colour = markers[k]->pen().color();
            m_entries.append({markers[k]->label(), colour, QRectF(x, y + (line - box) / 2, box, box),
                              QRectF(x + box + gap, y, textWidths[k / rows], line)});
        }
        margins.setRight(margins.right() + int(std::ceil(width)));
    }
    c->setMargins(margins);
    viewport()->update();
}

void MSChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (m_entries.isEmpty()) return;
    painter->save();
    painter->setFont(chart()->legend()->font());
    for (const LegendEntry& entry : m_entries) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(entry.colour);
        painter->drawRect(entry.marker);
        painter->setPen(chart()->legend()->labelColor());
        painter->drawText(entry.text, Qt::AlignLeft | Qt::AlignVCenter, entry.label);
    }
    painter->restore();
}

void MSChart::Redraw() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    const int rows = RowCount();
    const int cols = ColumnCount();
    // Bars are upright rectangles: smoothing them buys nothing and costs
    // a good part of drawing the chart.
    setRenderHint(QPainter::Antialiasing, m_type != Bar2d);

    if (m_type == Pie2d) {
        auto* pie = new QPieSeries;
        // A pie shows one row: the first.
        for (int j = 0; j < cols; ++j) {
            QPieSlice* slice = pie->append(m_columnLabels[j], rows > 0 ? std::max(0.0, Data(0, j)) : 0);
            slice->setColor(SeriesColour(j));
        }
        c->addSeries(pie);
    } else if (m_type == Line2d) {
        auto* periods = new QBarCategoryAxis;
        periods->append(m_rowLabels);
        periods->setLabelsAngle(-60);
        auto* axisY = new QValueAxis;
        c->addAxis(periods, Qt::AlignBottom);
        c->addAxis(axisY, Qt::AlignLeft);
        double top = 0;
        for (int j = 0; j < cols; ++j) {
            auto* line = new QLineSeries;
            line->setName(m_columnLabels[j]);
            line->setColor(SeriesColour(j));
            // A single period is a point, not a line: drawn as a dot that shows.
            if (rows == 1) {
                line->setPointsVisible(true);
                line->setMarkerSize(9);
            }
            for (int i = 0; i < rows; ++i) {
                line->append(i, Data(i, j));
                top = std::max(top, Data(i, j));
            }
            c->addSeries(line);
            line->attachAxis(periods);
            line->attachAxis(axisY);
        }
        axisY->setRange(0, top > 0 ? top : 1);
        axisY->applyNiceNumbers();
    } else {
        auto* bars = new QBarSeries;
        double top = 0;
        for (int j = 0; j < cols; ++j) {
            auto* set = new QBarSet(m_columnLabels[j]);
            set->setColor(SeriesColour(j));
            for (int i = 0; i < rows; ++i) {
                set->append(Data(i, j));
                top = std::max(top, Data(i, j));
            }
            bars->append(set);
        }
        c->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        categories->append(m_rowLabels);
        auto* axisY = new QValueAxis;
        axisY->setRange(0, top > 0 ? top : 1);
        axisY->applyNiceNumbers();
        c->addAxis(categories, Qt::AlignBottom);
        c->addAxis(axisY, Qt::AlignLeft);
        bars->attachAxis(categories);
        bars->attachAxis(axisY);
    }
    LayOutLegend();
}
