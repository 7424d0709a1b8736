#pragma once
// The chart of the analysis windows: a data grid of rows and columns with
// their labels, drawn as a two-dimensional bar, pie or line chart. The
// windows fill it like a chart control (type, labels, values, legend);
// every change redraws the Qt chart from that data.
//
// How the grid becomes series: every column is one series. Bars: one bar
// set per column, one bar per row; pie: one slice per column, from row 1;
// lines: one line per column, one point per row. The legend shows the
// column labels.

#include <QChartView>
#include <QList>
#include <QString>
#include <QStringList>

class MSChart : public QChartView {
    Q_OBJECT
public:
    // The chart kinds by the numbers the windows use.
    enum ChartKind { Bar2d = 1, Line2d = 3, Pie2d = 14 };

    explicit MSChart(QWidget* parent = nullptr);

    int chartType() const { return m_type; }
    void setChartType(int type);

    // The data: row labels, column labels and values[row][column].
    // Rows and columns missing a value count 0.
    void setData(const QStringList& rowLabels, const QStringList& columnLabels, const QList<QList<double>>& values);
    int RowCount() const { return int(m_rowLabels.size()); }
    int ColumnCount() const { return int(m_columnLabels.size()); }
    const QStringList& RowLabels() const { return m_rowLabels; }
    const QStringList& ColumnLabels() const { return m_columnLabels; }
    double Data(int row, int column) const;

    bool ShowLegend() const { return m_legend; }
    void setShowLegend(bool on);

private:
    void Redraw();

    int m_type = Bar2d;
    bool m_legend = false;
    QStringList m_rowLabels;
    QStringList m_columnLabels;
    QList<QList<double>> m_values;
};
