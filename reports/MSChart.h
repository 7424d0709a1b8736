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
//
// The legend is drawn by the chart itself, right of the plot: Qt's own
// legend keeps one column of fixed-height entries and drops those that do
// not fit, which loses categories in an analysis with many of them. Ours
// puts its entries in as many columns as the height needs and narrows
// the plot by the room they take, three fifths of the chart's width at most: a chart
// of more items than that holds shows its largest items and one series
// 其他 adding up the rest, so that its bars keep their room.

#include <QChartView>
#include <QColor>
#include <QList>
#include <QMargins>
#include <QRectF>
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

    // One legend entry as drawn, in the view's coordinates.
    struct LegendEntry {
        QString label;
        QColor colour;
        QRectF marker;
        QRectF text;
    };
    // The legend's entries, one per series, bar set or slice; none while
    // the legend is off.
    const QList<LegendEntry>& LegendEntries() const { return m_entries; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void Redraw();
    // Places the legend's entries for the chart's size and keeps the plot
    // clear of them.
    void LayOutLegend();
    // The columns drawn as series of their own, in order, -1 standing for
    // 其他: all of them, or those the legend's room holds.
    QList<int> ShownColumns() const;

    int m_type = Bar2d;
    bool m_legend = false;
    QStringList m_rowLabels;
    QStringList m_columnLabels;
    QList<QList<double>> m_values;
    QList<LegendEntry> m_entries;
    QList<int> m_shown;   // as drawn by Redraw
    QMargins m_margins;   // the chart's own, the legend's room comes on top
};
