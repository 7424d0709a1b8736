#pragma once
// The rows of a pick list, read as they are needed: a query shows its first
// screenful at once, and the rest follows in idle time, or sooner when the
// user scrolls towards it or presses End. The grid ends up with exactly
// the rows of one read of the whole statement, in the same order; a row
// the user can reach is always read, so a pick reads the row it shows.
//
// A new query (every keystroke) drops the rest of the earlier one.
//
// The long lists and query windows read their rows the same way; what is
// worked out over all rows (a count, a totals row) waits for Finished.

#include "components/dataaccess/QoraDataCursorInterface.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTimer;
class clsSpread;
class vaSpread;
namespace grid {
class CellTextMeasure;
}

namespace qdb {
class Recordset;
class RowCursor;
}

namespace masterdata {

class PickListRows : public QObject {
    Q_OBJECT
public:
    // Rows read at once; more than a grid shows.
    static constexpr int FirstRows = 100;

    PickListRows(clsSpread& spread, vaSpread& grid, QObject* parent = nullptr);
    ~PickListRows() override;

    enum class OnFailure { Empty, Keep };
    // Empties the grid and starts the statement's rows; false after a
    // failed query (the database object has shown why), when the grid stays
    // empty, or with OnFailure::Keep as it was, the earlier read going on.
    bool Start(const QString& sql, const vkStore::Params& params, OnFailure onFailure = OnFailure::Empty);
    // Reads until the grid holds row (or the list ends).
    void ReadTo(int row);
    void ReadAll();
    // True once the grid holds every row of the query.
    bool Complete() const { return !m_cursor; }
    // Before the grid moves on a key: Ctrl+End goes to the last row, so all
    // of them come first; any other move gets a screenful beyond where it is.
    void BeforeKey(int keyCode, int shift);
    // A report's grid: each block read widens a column that is too narrow
    // for its longest text, on screen and so on paper, within the room the
    // other columns leave in the grid (grid::WidenWithinGrid); the print
    // narrows what the paper has no room for and wraps its texts.
    void SetWidenToText(bool on) { m_widen = on; }
    // Rows the window adds below the rows read (a totals row) widen their
    // columns as a block read does: a column holds its widest figure.
    void WidenToRowsFrom(int firstRow);

signals:
    // Each block as read, once it is in the grid (for what is worked out
    // from the values themselves rather than the cells shown).
    void BlockFetched(qdb::Recordset& block);
    // After each block that reached the grid.
    void BlockRead();
    // Once the grid holds every row of the query (not after a failed read).
    void Finished();

private:
    void ReadBlock(int rows);
    void ReadInIdleTime();
    void Stop();
    // For each column (from 1) the row of its widest text in a block of
    // rows from firstRow (textAt counts rows from 0), 0 where none is wider
    // than the list's widest so far.
    template <class TextAt>
    std::vector<int> WidestRows(int firstRow, int rows, int columns, TextAt&& textAt);
    // Widens each column to the text of its row in widest.
    void WidenColumns(const std::vector<int>& widest);

    clsSpread& m_spread;
    vaSpread& m_grid;
    qv::ComPtr<vkStore::_QoraDataCursor> m_source;   // the database object that reads them
    std::unique_ptr<qdb::RowCursor> m_cursor;   // the rows not read yet; none when all are in
    QTimer* m_idle = nullptr;
    bool m_widen = false;
    // Per column, the most characters of a text measured since the list
    // started: a block of no longer texts is not measured again.
    std::vector<int> m_measured;
    // Per column, the width (character units) its heading and the widest
    // text measured so far need.
    std::vector<double> m_needs;
    // Texts measured in the grid's font, kept from one query to the next:
    // the headings and the widest texts of a list read again are known.
    std::unique_ptr<grid::CellTextMeasure> m_measure;
    QFont m_measureFont;
};

} // namespace masterdata
