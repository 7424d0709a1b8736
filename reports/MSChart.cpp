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

namespace {

// Room between the legend's parts, in pixels.
constexpr qreal LegendPad = 8, LegendGap = 4, LegendColumnGap = 12;

qreal LegendLine(const QFontMetricsF& fm) { return std::ceil(fm.height()) + 2; }
qreal LegendBox(const QFontMetricsF& fm) { return std::min<qreal>(10, LegendLine(fm) - 2); }

// The legend's entries in as many columns as `height` needs: the entries a
// column takes and each column's text width.
struct LegendColumns {
    int rows = 0;
    QList<qreal> textWidths;
    qreal width = 0;
};

LegendColumns ColumnsFor(const QStringList& labels, const QFontMetricsF& fm, qreal height) {
    LegendColumns l;
    const int n = int(labels.size());
    if (n == 0) return l;
    const qreal line = LegendLine(fm);
    const int fit = std::max(1, int((height - 2 * LegendPad) / line));
    const int columns = (n + fit - 1) / fit;
    l.rows = (n + columns - 1) / columns;
    l.textWidths = QList<qreal>(columns, 0);
    for (int k = 0; k < n; ++k)
        l.textWidths[k / l.rows] = std::max(l.textWidths[k / l.rows], std::ceil(fm.horizontalAdvance(labels[k])));
    l.width = 2 * LegendPad - LegendColumnGap;
    for (qreal w : l.textWidths) l.width += LegendBox(fm) + LegendGap + w + LegendColumnGap;
    return l;
}

const QString OthersLabel = QStringLiteral("其他");

} // namespace

QList<int> MSChart::ShownColumns() const {
    const int n = ColumnCount();
    QList<int> all;
    for (int j = 0; j < n; ++j) all << j;
    if (!m_legend || n < 2 || width() <= 0) return all;
    // The legend takes three fifths of the chart's width at most, so that
    // the bars keep the rest: where all the entries do not fit there, the
    // largest items (by their total over the rows) keep their own series
    // and the rest are added up as 其他.
    const QFontMetricsF fm(chart()->legend()->font());
    const qreal room = width() * 0.6, height = std::max(1, this->height());
    if (ColumnsFor(m_columnLabels, fm, height).width <= room) return all;
    QList<int> bySize = all;
    std::stable_sort(bySize.begin(), bySize.end(), [this](int a, int b) {
        double ta = 0, tb = 0;
        for (int i = 0; i < RowCount(); ++i) {
            ta += Data(i, a);
            tb += Data(i, b);
        }
        return ta > tb;
    });
    QList<int> shown;
    for (int keep = n - 1; keep >= 0; --keep) {
        shown = bySize.mid(0, keep);
        std::sort(shown.begin(), shown.end());
        QStringList labels;
        for (int j : shown) labels << m_columnLabels[j];
        labels << OthersLabel;
        if (ColumnsFor(labels, fm, height).width <= room) break;
    }
    shown << -1;   // 其他
    return shown;
}

void MSChart::LayOutLegend() {
    const QList<int> shown = ShownColumns();
    if (shown != m_shown) {
        // The chart's size changed how many items the legend holds.
        Redraw();
        return;
    }
    QChart* c = chart();
    m_entries.clear();
    QMargins margins = m_margins;
    const QList<QLegendMarker*> markers = m_legend ? c->legend()->markers() : QList<QLegendMarker*>();
    if (!markers.isEmpty()) {
        const QFontMetricsF fm(c->legend()->font());
        const qreal line = LegendLine(fm);
        const qreal box = LegendBox(fm);
        const QRectF area = c->geometry();
        QStringList labels;
        for (const QLegendMarker* marker : markers) labels << marker->label();
        // As many entries a column as the height holds, the columns evened out.
        const LegendColumns l = ColumnsFor(labels, fm, area.height());
        const int n = int(markers.size());
        const int rows = l.rows;
        const qreal width = l.width;

        const qreal top = std::max(area.top() + LegendPad, area.center().y() - rows * line / 2);
        qreal x = area.right() - width + LegendPad;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && k % rows == 0) x += box + LegendGap + l.textWidths[k / rows - 1] + LegendColumnGap;
            const qreal y = top + (k % rows) * line;
            QColor colour = markers[k]->brush().color();
            if (markers[k]->brush().style() == Qt::NoBrush) colour = markers[k]->pen().color();
            m_entries.append({markers[k]->label(), colour, QRectF(x, y + (line - box) / 2, box, box),
                              QRectF(x + box + LegendGap, y, l.textWidths[k / rows], line)});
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
    m_shown = ShownColumns();
    const int cols = int(m_shown.size());
    // The label and value of the k-th series shown: a column's, or 其他 the
    // columns left out added up.
    const auto label = [this](int k) { return m_shown[k] < 0 ? OthersLabel : m_columnLabels[m_shown[k]]; };
    const auto value = [this](int row, int k) {
        if (m_shown[k] >= 0) return Data(row, m_shown[k]);
        double rest = 0;
        for (int j = 0; j < ColumnCount(); ++j)
            if (!m_shown.contains(j)) rest += Data(row, j);
        return rest;
    };
    // Bars are upright rectangles: smoothing them buys nothing and costs
    // a good part of drawing the chart.
    setRenderHint(QPainter::Antialiasing, m_type != Bar2d);

    if (m_type == Pie2d) {
        auto* pie = new QPieSeries;
        // A pie shows one row: the first.
        for (int j = 0; j < cols; ++j) {
            QPieSlice* slice = pie->append(label(j), rows > 0 ? std::max(0.0, value(0, j)) : 0);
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
            line->setName(label(j));
            line->setColor(SeriesColour(j));
            // A single period is a point, not a line: drawn as a dot that shows.
            if (rows == 1) {
                line->setPointsVisible(true);
                line->setMarkerSize(9);
            }
            for (int i = 0; i < rows; ++i) {
                line->append(i, value(i, j));
                top = std::max(top, value(i, j));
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
            auto* set = new QBarSet(label(j));
            set->setColor(SeriesColour(j));
            for (int i = 0; i < rows; ++i) {
                set->append(value(i, j));
                top = std::max(top, value(i, j));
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
