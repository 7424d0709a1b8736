#pragma once
// A grid's model as the page source reads it: shown texts, cell fonts,
// alignment, colours and borders (both neighbours considered, as the
// screen draws them), spans, sizes in twips, and the headers as the sheet
// shows them.

#include "grid/SpreadModel.h"
#include "platform/print/PrintSheet.h"

namespace grid {

class SpreadPrintSheet : public qv::print::PrintSheet {
public:
    explicit SpreadPrintSheet(const SpreadModel& model) : m_model(model) {}

    int maxRows() const override { return m_model.maxRows(); }
    int maxCols() const override { return m_model.maxCols(); }
    bool colHeadersShown() const override;
    bool rowHeadersShown() const override;
    bool rowHidden(int row) const override { return m_model.rowHidden(row); }
    bool colHidden(int col) const override { return m_model.colHidden(col); }
    double colWidthTwips(int col) const override;
    double rowHeightTwips(int row) const override;
    bool pageBreakBefore(int row) const override { return m_model.rowPageBreak(row); }
    qv::print::CellLook cell(int col, int row) const override;
    bool multiLine(int col, int row) const override { return m_model.style(row, col).multiLine; }
    bool anyMultiLine() const override { return m_model.anyMultiLine(); }
    bool textsShrink() const override { return m_model.settings().printShrinkText; }
    QRect span(int col, int row) const override;
    QColor gridColor() const override;

private:
    const SpreadModel& m_model;
};

} // namespace grid
