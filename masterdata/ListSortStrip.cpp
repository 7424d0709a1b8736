/*
 * Builds the sort list, the two arrows, the search box, the left-match flag and the search button,
 * then sorts or searches the attached grid when asked. Attach must come before FillSortList and
 * before any click, since those use the attached grid and its listed-row count. Both actions run
 * beforeUse first, so the rows it reads are sorted or searched too.
 */
#include "masterdata/ListSortStrip.h"

#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QToolButton>

namespace masterdata {

using qv::ui::TwipsRect;

namespace {
// An arrow button 300 by 315 twips that never takes the focus, so a click leaves the focus where
// it was.
QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType type, int left, int top) {
    auto* image = new QToolButton(parent);
    image->setObjectName(QLatin1String(name));
    image->setArrowType(type);
    image->setAutoRaise(true);
    image->setFocusPolicy(Qt::NoFocus);
    image->setGeometry(TwipsRect(left, top, 300, 315));
    return image;
}
} // namespace

ListSortStrip::ListSortStrip(QWidget* parent, int left, int top) : QObject(parent) {
    Label1 = new QLabel(QStringLiteral("排序："), parent);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(left, top + 40, 600, 255));

    cboSort = new qv::ctl::uComboBoxProxy(parent, QStringLiteral("cboSort"), &qv::com::StoredDefaults());
    cboSort->setText(QString());
    cboSort->move(left + 600, top, 1500, 315);
    imgUp = arrow(parent, "imgUp", Qt::UpArrow, left + 2130, top);
    imgDown = arrow(parent, "imgDown", Qt::DownArrow, left + 2130, top);
    imgUp->setVisible(false);

    txtContent = new qv::ctl::vkEntryProxy(parent, QStringLiteral("txtContent"), &qv::com::StoredDefaults());
    txtContent->setText(QString());
    txtContent->setMaxLength(30);
    txtContent->move(left + 2500, top, 1500, 315);
    chkMatch = new qv::ctl::vkFlagProxy(parent, QStringLiteral("chkMatch"), &qv::com::StoredDefaults());
    chkMatch->setCaption(QStringLiteral("只左匹配"));
    chkMatch->setValue(0);
    chkMatch->move(left + 4080, top, 1300, 315);
    cmdSearch = new qv::ctl::vkPressProxy(parent, QStringLiteral("cmdSearch"), &qv::com::StoredDefaults());
    cmdSearch->setCaption(QStringLiteral("搜"));
    cmdSearch->move(left + 5430, top - 15, 500, 345);

    // Choosing a column sorts it ascending at once. The up arrow sorts ascending and the down
    // arrow descending.
    qv::ui::Connect(cboSort, &qv::ctl::uComboBoxProxy::Click, this, [this] { SortList(1); });
    qv::ui::Connect(imgUp, &QToolButton::clicked, this, [this] { SortList(1); });
    qv::ui::Connect(imgDown, &QToolButton::clicked, this, [this] { SortList(2); });
    qv::ui::Connect(cmdSearch, &qv::ctl::vkPressProxy::Click, this, &ListSortStrip::cmdSearch_Click);
}

void ListSortStrip::Attach(clsSpread* spread, std::function<int()> listedRows, std::function<void()> beforeUse) {
    m_spread = spread;
    m_listedRows = std::move(listedRows);
    m_beforeUse = std::move(beforeUse);
}

void ListSortStrip::FillSortList() {
    // Starts at column 2 and appends to whatever the list already holds. Each heading's column
    // number is stored as its item data, which SortList and cmdSearch_Click read back.
    for (int i = 2; i <= m_spread->MaxCols(); ++i) {
        cboSort->AddItem(m_spread->GetText(0, i));
        cboSort->SetItemData(cboSort->NewIndex(), i);
    }
}

void ListSortStrip::SortList(int direction) {
    if (cboSort->ListIndex() < 0) {
        modCommon::ShowMessage(QStringLiteral("请首先选择需要排序的列。"), 64);
        cboSort->SetFocus();
        return;
    }
    if (m_beforeUse) m_beforeUse();
    m_spread->SortCol(cboSort->ItemData(cboSort->ListIndex()), m_listedRows(), direction, 0);
    // After an ascending sort the down arrow shows, and after a descending one the up arrow, so
    // the visible arrow offers the other direction.
    imgUp->setVisible(direction == 2);
    imgDown->setVisible(direction != 2);
}

void ListSortStrip::cmdSearch_Click() {
    if (cboSort->ListIndex() < 0) {
        modCommon::ShowMessage(QStringLiteral("请首先按某列排序，提示：左边的排序下拉列表。"), 64);
        cboSort->SetFocus();
        return;
    }
    if (m_beforeUse) m_beforeUse();
    const int col = cboSort->ItemData(cboSort->ListIndex());
    // Key and cell are both upper-cased, so the match ignores case. An empty key matches the first
    // row searched.
    const QString key = txtContent->Text().trimmed().toUpper();
    const bool fromLeft = chkMatch->Value() == 1;
    // One row past the listed ones, as the list always searched: it is the
    // blank row of an empty list, or no row at all.
    const int last = std::min(m_listedRows() + 1, m_spread->MaxRows());
    // With 10 rows listed among 50, it searches rows 1 to 11; with 10 of 10, rows 1 to 10.
    for (int i = 1; i <= last; ++i) {
        const QString cell = m_spread->GetText(i, col).toUpper();
        // With chkMatch set, the cell must start with the key; otherwise it may contain it
        // anywhere. The first hit ends the search, and no hit leaves the grid as it was.
        if (fromLeft ? cell.left(key.size()) == key : cell.contains(key)) {
            m_spread->spdMain()->setFocus();
            m_spread->GotoRow(i);
            return;
        }
    }
}

} // namespace masterdata
