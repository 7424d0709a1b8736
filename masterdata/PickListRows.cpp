#include "masterdata/PickListRows.h"

#include "grid/ColumnFit.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/db/RowCursor.h"
#include "platform/ui/EventBoundary.h"
#include "records/modGlobals.h"


#include <QElapsedTimer>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace masterdata {

namespace {

constexpr int kEnd = 35;
constexpr int kCtrl = 2;   // in the shift state the grid reports
// Idle reading goes in short slices so that a keystroke waits for no more
// than one of them.
constexpr int kIdleBlock = 500;
constexpr qint64 kIdleSliceMs = 15;

} // namespace

PickListRows::PickListRows(clsSpread& spread, vaSpread& grid, QObject* parent)
    : QObject(parent), m_spread(spread), m_grid(grid), m_idle(new QTimer(this)) {
    m_idle->setInterval(0);
    qv::ui::Connect(m_idle, &QTimer::timeout, this, &PickListRows::ReadInIdleTime);
    // Scrolling keeps a screenful read beyond the top row.
    qv::ui::Connect(&m_grid, &vaSpread::TopLeftChange, this,
            [this](int, int, int, int newTop) { ReadTo(newTop + FirstRows); });
}

PickListRows::~PickListRows() = default;

void PickListRows::Stop() {
    m_idle->stop();
    m_cursor.reset();
}

bool PickListRows::Start(const QString& sql, const vkStore::Params& params, OnFailure onFailure) {
    if (onFailure == OnFailure::Empty) {
        Stop();
        m_spread.setMaxRows(0);
    }
    const auto source = gobjDataAccess.as<vkStore::_QoraDataCursor>(vkStore::IID__QoraDataCursor);
    std::unique_ptr<qdb::RowCursor> cursor = source ? source->CreaCursor(sql, params) : nullptr;
    // Kept, the earlier rows go on being read to their end: half of them
    // would look whole.
    if (!cursor) return false;
    Stop();
    m_source = source;
    m_cursor = std::move(cursor);
    m_spread.setMaxRows(0);
    m_measured.clear();
    m_needs.clear();
    ReadBlock(FirstRows);
    if (m_cursor) m_idle->start();
    return true;
}

namespace {

// Characters a text takes, a wide (Chinese) one counting two.
qsizetype TextUnits(QStringView text) {
    const qsizetype size = text.size();
    const char16_t* p = text.utf16();
    qsizetype wide = 0, i = 0;
#ifdef __SSE2__
    // Eight at a time: a character from U+2E80 on is wide. Each lane counts
    // its wide characters (a comparison gives -1), added up at the end.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i below = _mm_set1_epi16(short(0x2E80 - 1 - 0x8000));
    while (i + 8 <= size) {
        // A lane counts at most 0x7FFF before it is added up.
        const qsizetype end = std::min(size, i + qsizetype(8) * 0x7FFF);
        __m128i lanes = _mm_setzero_si128();
        for (; i + 8 <= end; i += 8) {
            const __m128i chars = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), flip);
            lanes = _mm_sub_epi16(lanes, _mm_cmpgt_epi16(chars, below));
        }
        alignas(16) std::int32_t sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(lanes, _mm_set1_epi16(1)));
        wide += sums[0] + sums[1] + sums[2] + sums[3];
    }
#endif
    for (; i < size; ++i) wide += p[i] >= 0x2E80 ? 1 : 0;
    return size + wide;
}

} // namespace

template <class TextAt>
std::vector<int> PickListRows::WidestRows(int firstRow, int rows, int columns, TextAt&& textAt) {
    // Only the text of most characters of each column is measured; a block
    // of no longer texts measures nothing again.
    const int cols = std::min(columns, m_spread.MaxCols());
    if (int(m_measured.size()) <= cols) m_measured.resize(std::size_t(cols) + 1, 0);
    std::vector<int> widest(std::size_t(cols) + 1, 0);
    std::vector<char> shown(std::size_t(cols) + 1, 0);
    for (int col = 1; col <= cols; ++col) shown[std::size_t(col)] = !m_spread.ColHidden(col) && m_spread.GetColWidth(col) > 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            if (!shown[std::size_t(col)]) continue;
            const QStringView text = textAt(row, col);
            int& most = m_measured[std::size_t(col)];
            if (text.size() * 2 <= most) continue;
            const qsizetype units = TextUnits(text);
            if (units > most) {
                most = int(units);
                widest[std::size_t(col)] = firstRow + row;
            }
        }
    }
    return widest;
}

void PickListRows::WidenColumns(const std::vector<int>& widest) {
    const grid::SpreadPrintSheet sheet(m_grid.model());
    if (!m_measure || m_grid.font() != m_measureFont) {
        m_measureFont = m_grid.font();
        m_measure = std::make_unique<grid::CellTextMeasure>(m_measureFont);
    }
    grid::CellTextMeasure& measure = *m_measure;
    auto need = [&](int col, int row) { return vaSpread::TwipsToColWidth(measure.twips(sheet.cell(col, row))); };
    // The headings count from the first block on.
    if (m_needs.empty()) {
        m_needs.assign(std::size_t(m_spread.MaxCols()) + 1, 0);
        for (int col = 1; col <= m_spread.MaxCols(); ++col) m_needs[std::size_t(col)] = need(col, 0);
    }
    bool wider = false;
    for (int col = 1; col < int(widest.size()) && col < int(m_needs.size()); ++col) {
        if (widest[std::size_t(col)] == 0) continue;
        double& most = m_needs[std::size_t(col)];
        const double text = need(col, widest[std::size_t(col)]);
        if (text <= most) continue;
        most = text;
        wider = true;
    }
    if (wider) grid::WidenWithinGrid(m_grid, m_needs);
}

void PickListRows::WidenToRowsFrom(int firstRow) {
    if (!m_widen) return;
    for (int row = std::max(1, firstRow); row <= m_spread.MaxRows(); ++row) {
        std::vector<int> widest(std::size_t(m_spread.MaxCols()) + 1, row);
        widest[0] = 0;
        WidenColumns(widest);
    }
}

void PickListRows::ReadBlock(int rows) {
    if (!m_cursor) return;
    // Typed values are read only for whoever works them out; the grid
    // takes the texts.
    static const QMetaMethod fetched = QMetaMethod::fromSignal(&PickListRows::BlockFetched);
    const int first = m_spread.MaxRows() + 1;
    bool read = true;
    if (isSignalConnected(fetched)) {
        const auto block = m_source->Fetch(*m_cursor, rows);
        read = bool(block);
        if (block && block->RecordCount() > 0) {
            m_spread.ClipRecordSet(block.get(), first, 1);
            if (m_widen) {
                const grid::SpreadModel& model = m_grid.model();
                WidenColumns(WidestRows(first, m_spread.MaxRows() - first + 1, m_spread.MaxCols(),
                                        [&model, first](int row, int col) {
                                            return model.textRef(first + row, col);
                                        }));
            }
            emit BlockFetched(*block.get());
        }
    } else {
        auto block = m_source->FetchTexts(*m_cursor, rows);
        read = block.has_value();
        if (block && block->rows > 0) {
            // The widest texts are found while the block's texts lie together.
            std::vector<int> widest;
            if (m_widen)
                widest = WidestRows(first, block->rows, block->columns, [&block](int row, int col) {
                    return block->text(std::size_t(row) * std::size_t(block->columns) + std::size_t(col - 1));
                });
            m_spread.ClipTexts(std::move(*block), first, 1);
            if (m_widen) WidenColumns(widest);
        }
    }
    if (!read) {
        // The database object has shown why. Half a list would look whole:
        // nothing read stays to be picked.
        Stop();
        m_spread.setMaxRows(0);
        return;
    }
    const bool last = m_cursor->AtEnd();
    if (last) Stop();
    emit BlockRead();
    if (last) emit Finished();
}

void PickListRows::ReadTo(int row) {
    while (m_cursor && m_spread.MaxRows() < row) ReadBlock(std::max(row - m_spread.MaxRows(), kIdleBlock));
}

void PickListRows::ReadAll() {
    while (m_cursor) ReadBlock(kIdleBlock * 4);
}

void PickListRows::BeforeKey(int keyCode, int shift) {
    if (!m_cursor) return;
    if (keyCode == kEnd && (shift & kCtrl)) ReadAll();
    else ReadTo(std::max(m_spread.NowRow(), m_grid.TopRow()) + FirstRows);
}

void PickListRows::ReadInIdleTime() {
    QElapsedTimer slice;
    slice.start();
    while (m_cursor && slice.elapsed() < kIdleSliceMs) ReadBlock(kIdleBlock);
}

} // namespace masterdata
