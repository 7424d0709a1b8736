#include "reports/MSChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

MSChart::MSChart(QWidget* parent) : QChartView(parent) {
    chart()->legend()->setAlignment(Qt::AlignRight);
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
    chart()->legend()->setVisible(on);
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
        for (int j = 0; j < cols; ++j) pie->append(m_columnLabels[j], rows > 0 ? std::max(0.0, Data(0, j)) : 0);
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
    c->legend()->setVisible(m_legend);
}
