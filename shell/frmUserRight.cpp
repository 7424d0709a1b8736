/*
 * Lists the system users in a tree and edits one user's rights in a grid. Clicking a user node
 * loads that user's rights from tb_sys_userright into clsSpread, with a hidden changed flag per
 * row and a RowAsRead per right id in m_rightsRead. Saving first checks every flagged row against
 * what was read, then updates the flagged rows in one transaction, clears the flags and repaints
 * from the store. Switching user and closing both go through MayDropUnsaved. The tree's context
 * menu adds, edits, retires or deletes users, and each path rebuilds the tree through DropUser or
 * LoadTree.
 */
#include "shell/frmUserRight.h"

#include "common/CloseQuestion.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/TabOrder.h"
#include "controls/proxies/vkPressProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/InputFocus.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/clsUser.h"
#include "shell/frmEditUser.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <vector>

namespace shell {

using qv::ui::TwipsRect;

namespace {
// Grid column numbers, 1-based; ColId, ColSerial and ColChanged are hidden. ColChanged holds "1"
// for a row edited since it was loaded or last saved.
enum RightCol { ColId = 1, ColSerial, ColName, ColDesc, ColEnabled, ColChanged };
// Width the layout is designed for; resizeEvent shifts the buttons by how far the window differs
// from it.
constexpr int DesignWidth = 10200;
// Left edge of the grid; the grid keeps a 120-twip right margin, so at the design width it is
// 10200 - 2940 - 120 = 7140 wide.
constexpr int GridLeft = 2940;
constexpr int ButtonTop = 6330;

// Picture 1, and picture 2 while the node is selected.
QIcon NodeIcon() {
    QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    icon.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    return icon;
}
} // namespace

frmUserRight::frmUserRight(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmUserRight"));
    setSizeTwips(10200, 6900);

    m_tvwUser = new QTreeWidget(this);
    m_tvwUser->setObjectName(QStringLiteral("tvwUser"));
    m_tvwUser->setHeaderHidden(true);
    m_tvwUser->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tvwUser->setGeometry(TwipsRect(120, 480, 2700, 5700));

    m_spdRight = new vaSpread(this);
    m_spdRight->setObjectName(QStringLiteral("spdRight"));
    m_spdRight->setGeometry(TwipsRect(GridLeft, 480, DesignWidth - GridLeft - 120, 5700));

    m_cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    m_cmdSave->setCaption(QStringLiteral("保存(&S)"));
    m_cmdSave->move(7740, ButtonTop, 1100, 390);
    m_cmdClose = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdClose"), &qv::com::StoredDefaults());
    m_cmdClose->setCaption(QStringLiteral("关闭(&C)"));
    m_cmdClose->move(8980, ButtonTop, 1100, 390);
    qv::ctl::SetTabOrder({m_tvwUser, m_spdRight, m_cmdSave, m_cmdClose});

    m_mnuPop = new QMenu(this);
    m_mnuPop->setObjectName(QStringLiteral("mnuPop"));
    m_mnuPopAdd = m_mnuPop->addAction(QStringLiteral("新增用户"));
    m_mnuPopAdd->setObjectName(QStringLiteral("mnuPopAdd"));
    m_mnuPopEdit = m_mnuPop->addAction(QStringLiteral("编辑用户"));
    m_mnuPopEdit->setObjectName(QStringLiteral("mnuPopEdit"));
    m_mnuPop->addSeparator();
    m_mnuPopDelete = m_mnuPop->addAction(QStringLiteral("删除用户"));
    m_mnuPopDelete->setObjectName(QStringLiteral("mnuPopDelete"));
    m_mnuSpdPop = new QMenu(this);
    m_mnuSpdPop->setObjectName(QStringLiteral("mnuSpdPop"));
    m_mnuGetAll = m_mnuSpdPop->addAction(QStringLiteral("分配所有"));
    m_mnuGetAll->setObjectName(QStringLiteral("mnuGetAll"));
    m_mnuCancelAll = m_mnuSpdPop->addAction(QStringLiteral("取消所有"));
    m_mnuCancelAll->setObjectName(QStringLiteral("mnuCancelAll"));

    qv::ui::Connect(m_mnuPopAdd, &QAction::triggered, this, &frmUserRight::mnuPopAdd_Click);
    qv::ui::Connect(m_mnuPopEdit, &QAction::triggered, this, &frmUserRight::mnuPopEdit_Click);
    qv::ui::Connect(m_mnuPopDelete, &QAction::triggered, this, &frmUserRight::mnuPopDelete_Click);
    qv::ui::Connect(m_mnuGetAll, &QAction::triggered, this, &frmUserRight::mnuGetAll_Click);
    qv::ui::Connect(m_mnuCancelAll, &QAction::triggered, this, &frmUserRight::mnuCancelAll_Click);
    // Clicks go through tvwUser_NodeClick, which may refuse the switch and put the selection back.
    qv::ui::Connect(m_tvwUser, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwUser_NodeClick(node); });
    // A double-click edits the current item; mnuPopEdit_Click ignores the root.
    qv::ui::Connect(m_tvwUser, &QTreeWidget::itemDoubleClicked, this, [this] { mnuPopEdit_Click(); });
    qv::ui::Connect(m_tvwUser, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuPop->popup(qv::ui::ScreenPosition(m_tvwUser->viewport()) + at); });
    qv::ui::Connect(m_cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmUserRight::cmdSave_Click);
    qv::ui::Connect(m_cmdClose, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);

    modCommon::SetFormCaption(this, QStringLiteral("用户权限设置"));
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(m_spdRight);
    m_cSpread->LaySpd(10, 9, false);
    m_cSpread->setOperateMode(2);
    // Six columns and no rows until a user is picked.
    m_cSpread->setMaxCols(6);
    m_cSpread->setMaxRows(0);
    const char* const headers[] = {"ID", "Serial", "模块名称", "权限描述", "是否可用", "Chang_flag"};
    // Row 0 is the header; headers are indexed c - 1 because columns start at 1.
    for (int c = ColId; c <= ColChanged; ++c) m_cSpread->SetText(0, c, QString::fromUtf8(headers[c - 1]));
    m_cSpread->SetColWidth(ColName, 16);
    m_cSpread->SetColWidth(ColDesc, 30);
    m_cSpread->SetColWidth(ColEnabled, 8);
    m_cSpread->HideCol(ColId);
    m_cSpread->HideCol(ColSerial);
    m_cSpread->HideCol(ColChanged);
    // Any edit in the grid flags its row as changed and enables save; the column argument is not
    // used.
    qv::ui::Connect(m_cSpread.get(), &clsSpread::Change, this, [this](int, int row) {
        m_cSpread->SetText(row, ColChanged, QStringLiteral("1"));
        m_cmdSave->setEnabled(true);
    });
    // A MouseUp with button 2 opens the assign-all and cancel-all menu at the cursor.
    qv::ui::Connect(m_cSpread.get(), &clsSpread::MouseUp, this, [this](int button, int, float, float) {
        if (button == 2) m_mnuSpdPop->popup(QCursor::pos());
    });

    // The tree is filled here; the grid stays empty until a node is clicked.
    LoadTree();
}

frmUserRight::~frmUserRight() = default;

void frmUserRight::resizeEvent(QResizeEvent* event) {
    TitleStripDialog::resizeEvent(event);
    // resizeEvent can arrive while the constructor is still running. m_cmdClose is the last of the
    // grid and the two buttons to be created, so while it is null the layout is not finished.
    if (!m_cmdClose) return;
    const int width = qv::ui::PixelsToTwips(this->width());
    m_spdRight->resize(qv::ui::TwipsToPixels(width - GridLeft - 120), m_spdRight->height());
    // The buttons keep their distance from the right edge: at 12000 twips wide, 保存 sits at 12000 -
    // 10200 + 7740 = 9540.
    m_cmdSave->move(width - DesignWidth + 7740, ButtonTop, 1100, 390);
    m_cmdClose->move(width - DesignWidth + 8980, ButtonTop, 1100, 390);
}

// Child keys are "Key" plus the user id; mid(3) drops the three letters before the number, so
// "Key12" gives 12. A null node gives 0, which callers treat as no user.
std::int32_t frmUserRight::NodeUserId(const QTreeWidgetItem* node) {
    if (!node) return 0;
    return qv::CLng(qv::Val(node->data(0, Qt::UserRole).toString().mid(3)));
}

// Searches only the root's direct children, the one level LoadTree builds; returns null when the
// tree is empty or no child has that id.
QTreeWidgetItem* frmUserRight::UserNode(std::int32_t userId) const {
    if (m_tvwUser->topLevelItemCount() == 0) return nullptr;
    QTreeWidgetItem* root = m_tvwUser->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (NodeUserId(root->child(i)) == userId) return root->child(i);
    return nullptr;
}

// Rebuilds the whole tree: one root and one child per tb_sys_user row. The current selection is
// lost, and callers such as DropUser restore it.
void frmUserRight::LoadTree() {
    m_tvwUser->clear();
    const QIcon icon = NodeIcon();
    auto* root = new QTreeWidgetItem(m_tvwUser, QStringList(QStringLiteral("系统用户")));
    root->setData(0, Qt::UserRole, QStringLiteral("Root"));
    root->setIcon(0, icon);
    const auto rs = records::Db().CreaRS(QStringLiteral("Select * from tb_sys_user"), vkStore::WwForwardReadOnly);
    // When the query fails, only the root is listed.
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            auto* node = new QTreeWidgetItem(root, QStringList(rs->Value(QStringLiteral("strName")).toTextOrEmpty()));
            node->setData(0, Qt::UserRole, QStringLiteral("Key") + rs->Value(QStringLiteral("ID")).toTextOrEmpty());
            node->setIcon(0, icon);
            // A retired user is listed greyed.
            const qv::Variant inUse = rs->Value(QStringLiteral("blnIsUse"));
            // A null blnIsUse counts as in use, so only an explicit 0 greys the node.
            if (!inUse.isNull() && inUse.toLong() == 0) node->setForeground(0, qv::ui::TranslateColor(qv::ui::GrayText));
        }
    }
    root->setExpanded(true);
}

void frmUserRight::tvwUser_NodeClick(QTreeWidgetItem* node) {
    // Ticks not yet saved are not dropped by a click in the tree: they are
    // saved, left, or the user shown stays shown.
    if (!MayDropUnsaved()) {
        if (QTreeWidgetItem* shown = UserNode(m_userId)) m_tvwUser->setCurrentItem(shown);
        return;
    }
    // The selection moves only after the unsaved check has allowed the switch.
    m_tvwUser->setCurrentItem(node);
    const std::int32_t userId = NodeUserId(node);
    if (userId == 0) {
        // No update may run without a user.
        m_cSpread->setMaxRows(0);
        m_mnuGetAll->setEnabled(false);
        m_mnuCancelAll->setEnabled(false);
        return;
    }
    // User 1 is the default user: the grid gets operate mode 1 instead of 2, and both mark-all
    // menu items are disabled for it.
    const bool defaultUser = userId == 1;
    m_cSpread->setOperateMode(defaultUser ? 1 : 2);
    m_mnuGetAll->setEnabled(!defaultUser);
    m_mnuCancelAll->setEnabled(!defaultUser);
    LoadRights(userId);
}

// When the query fails nothing changes, m_userId included. Otherwise the rows are sized to
// RecordCount and filled in intSerial order, and each right id gets a fresh RowAsRead over strDesc
// and blnEnabled for the clash check on save.
void frmUserRight::LoadRights(std::int32_t userId) {
    const auto rs = records::Db().CreaRS(
        QStringLiteral("Select ID,intSerial,strModuName,strDesc,blnEnabled from tb_sys_userright Where lngUserId=? "
                       "Order by intSerial "),
        vkStore::WwForwardReadOnly, {qv::Variant(userId)});
    if (!rs) return;
    m_userId = userId;
    m_rightsRead.clear();
    m_cSpread->setMaxRows(rs->RecordCount());
    // The ColEnabled column becomes checkboxes for every row (row -1), and only when there are
    // rows.
    if (rs->RecordCount() > 0) m_cSpread->SetCheckBox(-1, ColEnabled, QString());
    // Rows start at 1 because row 0 is the header.
    for (int row = 1; !rs->Eof(); rs->MoveNext(), ++row) {
        m_cSpread->SetText(row, ColId, rs->Value(0).toTextOrEmpty());
        m_cSpread->SetText(row, ColSerial, rs->Value(1).toTextOrEmpty());
        m_cSpread->SetText(row, ColName, rs->Value(2).toTextOrEmpty());
        m_cSpread->SetText(row, ColDesc, rs->Value(3).toTextOrEmpty().trimmed());
        const qv::Variant enabled = rs->Value(4);
        // A null blnEnabled shows unticked.
        m_cSpread->SetValue(row, ColEnabled, qv::Variant(!enabled.isNull() && enabled.toBool()));
        // Every row starts as not changed.
        m_cSpread->SetText(row, ColChanged, QStringLiteral("0"));
        const std::int32_t id = rs->Value(0).toLong();
        m_rightsRead[id].Take(QStringLiteral("tb_sys_userright"), id, *rs.get(),
                              {QStringLiteral("strDesc"), QStringLiteral("blnEnabled")});
    }
    // Only the tick column stays editable; the id, serial, name and description columns are
    // locked.
    for (int c = ColId; c <= ColDesc; ++c) m_cSpread->LockCol(c);
}

// Sets every row's tick to value == 1 and flags every row as changed, even rows already at that
// value, so the next save writes them all.
void frmUserRight::MarkAll(int value) {
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row) {
        m_cSpread->SetValue(row, ColEnabled, qv::Variant(value == 1));
        m_cSpread->SetText(row, ColChanged, QStringLiteral("1"));
    }
    m_cmdSave->setEnabled(true);
}

void frmUserRight::mnuGetAll_Click() {
    MarkAll(1);
}

void frmUserRight::mnuCancelAll_Click() {
    MarkAll(0);
}

// Returns true when the save must stop, either because a comparison failed or because a clash was
// found. Only rows that are flagged changed and have a held read state are compared.
bool frmUserRight::AnswerClashFirst() {
    // Every right changed here, compared with its stored row: the rights
    // moved on elsewhere are said in one question, and kept together.
    std::vector<std::int32_t> moved;
    records::RowAsRead* told = nullptr;
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row) {
        if (qv::Val(m_cSpread->GetText(row, ColChanged)) != 1) continue;
        const std::int32_t id = qv::CLng(m_cSpread->GetDouble(row, ColId));
        records::RowAsRead& read = m_rightsRead[id];
        if (!read.Holds(id)) continue;
        const records::RowClash clash = read.Compare();
        // A failed comparison stops the save without any question.
        if (read.Failed()) return true;
        if (clash == records::RowClash::None) continue;
        moved.push_back(id);
        // A right deleted elsewhere is the one said: the rights are read again.
        if (!told || clash == records::RowClash::Deleted) told = &read;
    }
    // No clash found: the save goes on.
    if (!told) return false;
    const auto reload = [this] { LoadRights(m_userId); };
    // Kept: what was typed stays, every other right shows as stored.
    records::AnswerClash(*told, true, reload, [this] { RightsGone(); }, {}, [this, &moved, told] {
        for (const std::int32_t id : moved)
            if (&m_rightsRead[id] != told) m_rightsRead[id].KeepTyped();
        ShowStoredRights(true);
    });
    // Whatever the answer, this save stops here, and the user saves again.
    return true;
}

void frmUserRight::cmdSave_Click() {
    if (AnswerClashFirst()) return;
    auto& db = records::Db();
    // Every changed row or none.
    db.StartTrans();
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row) {
        if (qv::Val(m_cSpread->GetText(row, ColChanged)) != 1) continue;
        const std::int32_t id = qv::CLng(m_cSpread->GetDouble(row, ColId));
        const auto update = [&] {
            // The tick is written as whether the cell's number equals 1; the description goes back
            // from the locked column as it was loaded.
            return db.ExecCommand(QStringLiteral("Update tb_Sys_UserRight Set strDesc=?,blnEnabled = ? Where ID = ?"),
                                  vkStore::WwCmdText,
                                  {qv::Variant(m_cSpread->GetText(row, ColDesc)),
                                   qv::Variant(m_cSpread->GetDouble(row, ColEnabled) == 1), qv::Variant(id)});
        };
        records::RowAsRead& read = m_rightsRead[id];
        // Rows with a held read state are written through WriteOver, which gets the update as a
        // callback; other rows run the update directly.
        const std::int32_t done = read.Holds(id) ? read.WriteOver(update) : update();
        // A result of -1 cancels the whole transaction and answers a clash on that row's read
        // state; any other result, 0 included, goes on.
        if (done == -1) {
            db.CancelTrans();
            // Kept: what was typed stays, every other right shows as stored.
            records::AnswerClash(read, true, [this] { LoadRights(m_userId); }, [this] { RightsGone(); }, {},
                                 [this] { ShowStoredRights(true); });
            return;
        }
    }
    db.ExecuteTrans();
    m_cmdSave->setEnabled(false);
    // Stored, no right counts as changed here any more: the next save
    // writes only what is changed after this one.
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row) m_cSpread->SetText(row, ColChanged, QStringLiteral("0"));
    // What is stored now, a right enabled meanwhile by another program too.
    ShowStoredRights(false);
    modCommon::ShowMessage(QStringLiteral("保存成功。"), 64);
}

// True when any row's hidden flag reads as 1.
bool frmUserRight::HasUnsavedRights() {
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row)
        if (qv::Val(m_cSpread->GetText(row, ColChanged)) == 1) return true;
    return false;
}

bool frmUserRight::MayDropUnsaved() {
    // A save that stopped (a clash said, a write refused) keeps what is shown.
    return modCommon::MayCloseUnsaved([this] { return HasUnsavedRights(); }, [this] { cmdSave_Click(); });
}

void frmUserRight::reject() {
    // A hidden window closes without asking.
    if (isVisible() && !MayDropUnsaved()) return;
    TitleStripDialog::reject();
}

// Repaints descriptions and ticks from the store without reloading rows. If the stored ids differ
// from the grid's rows in count or membership, it reloads every row, but when keepTyped is set it
// leaves the grid as it is. With keepTyped, flagged rows keep their typed values and their read
// state.
void frmUserRight::ShowStoredRights(bool keepTyped) {
    if (m_userId == 0) return;
    const auto rs = records::Db().CreaRS(
        QStringLiteral("Select ID,strDesc,blnEnabled from tb_sys_userright Where lngUserId=? Order by intSerial "),
        vkStore::WwForwardReadOnly, {qv::Variant(m_userId)});
    if (!rs) return;
    // Maps each right id to its grid row. Duplicate ids in the grid collapse to one entry, which
    // makes the size check below fail.
    std::map<std::int32_t, std::int32_t> rowOf;
    for (std::int32_t row = 1; row <= m_cSpread->MaxRows(); ++row)
        rowOf[qv::CLng(m_cSpread->GetDouble(row, ColId))] = row;
    struct Right {
        std::int32_t id;
        QString desc;
        qv::Variant enabled;
    };
    std::vector<Right> stored;
    for (; !rs->Eof(); rs->MoveNext()) stored.push_back({rs->Value(0).toLong(), rs->Value(1).toTextOrEmpty(), rs->Value(2)});
    // Counts as the same only when the store, the map and the grid hold the same number of rights
    // and every stored id is in the grid.
    bool same = stored.size() == rowOf.size() && static_cast<std::int32_t>(rowOf.size()) == m_cSpread->MaxRows();
    for (const Right& r : stored) same = same && rowOf.count(r.id);
    if (!same) {
        if (!keepTyped) LoadRights(m_userId);
        return;
    }
    for (const Right& r : stored) {
        const std::int32_t row = rowOf[r.id];
        if (keepTyped && qv::Val(m_cSpread->GetText(row, ColChanged)) == 1) continue;
        m_cSpread->SetText(row, ColDesc, r.desc.trimmed());
        m_cSpread->SetValue(row, ColEnabled, qv::Variant(!r.enabled.isNull() && r.enabled.toBool()));
        // Each repainted row's read state is taken from the stored values, so a later save
        // compares against these.
        m_rightsRead[r.id].Take(QStringLiteral("tb_sys_userright"), r.id,
                                {{QStringLiteral("strDesc"), qv::Variant(r.desc)}, {QStringLiteral("blnEnabled"), r.enabled}});
    }
}

// Builds a read state holding only the listed name and compares it. Only Deleted counts as gone;
// the clash is then said and the tree rebuilt. A user whose name has changed is not treated as
// gone.
bool frmUserRight::UserGone(std::int32_t userId, const QString& name) {
    records::RowAsRead listed;
    listed.Take(QStringLiteral("tb_sys_user"), userId, {{QStringLiteral("strName"), qv::Variant(name)}});
    if (listed.Compare() != records::RowClash::Deleted) return false;
    records::SayClash(listed);
    DropUser();
    return true;
}

// Reloads the tree and reselects the shown user. Only when that user is no longer listed are the
// grid, the read states and the menus cleared and the root selected; with no user shown, it just
// reloads.
void frmUserRight::DropUser() {
    LoadTree();
    if (QTreeWidgetItem* shown = UserNode(m_userId)) {
        m_tvwUser->setCurrentItem(shown);
        return;
    }
    if (m_userId == 0) return;
    // The rights of a user no longer stored are no one's: the grid empties.
    m_userId = 0;
    m_rightsRead.clear();
    m_cSpread->setMaxRows(0);
    m_cmdSave->setEnabled(false);
    m_mnuGetAll->setEnabled(false);
    m_mnuCancelAll->setEnabled(false);
    m_tvwUser->setCurrentItem(m_tvwUser->topLevelItem(0));
}

void frmUserRight::RightsGone() {
    // A right is deleted only with its user: the tree follows, and the
    // rights of a user still stored are read again.
    DropUser();
    // After DropUser, m_userId is nonzero only when the user is still listed.
    if (m_userId != 0) LoadRights(m_userId);
}

void frmUserRight::ShowEditUser(std::int32_t saveMode, std::int32_t userId) {
    frmEditUser dialog(this);
    // Only saveMode 2 passes the id; mnuPopAdd_Click uses 1 and has no user.
    if (saveMode == 2) dialog.setID(userId);
    dialog.setSaveMode(saveMode);
    modMiniTools::CenterForm(&dialog);
    dialog.exec();
}

void frmUserRight::mnuPopAdd_Click() {
    ShowEditUser(1, 0);
    // The tree is rebuilt whatever the dialog's result, and the shown user stays selected.
    DropUser();
}

void frmUserRight::mnuPopEdit_Click() {
    QTreeWidgetItem* node = m_tvwUser->currentItem();
    // The root is recognised by its caption, not by its key.
    if (!node || node->text(0) == QStringLiteral("系统用户")) return;
    // The tree was read earlier: a user deleted since is said, not edited.
    if (UserGone(NodeUserId(node), node->text(0))) return;
    // A retired user is brought back here, or edited as he is.
    if (records::OfferReturn(QStringLiteral("tb_sys_user"), NodeUserId(node))) node->setForeground(0, QBrush());
    ShowEditUser(2, NodeUserId(node));
    DropUser();
}

void frmUserRight::mnuPopDelete_Click() {
    QTreeWidgetItem* node = m_tvwUser->currentItem();
    const std::int32_t userId = NodeUserId(node);
    if (userId == 0) return;
    const QString name = node->text(0).trimmed();
    // User 1 is never deleted.
    if (userId == 1) {
        modCommon::ShowMessage(QStringLiteral("此用户为系统缺省用户，不可删除。"), 64);
        return;
    }
    if (UserGone(userId, node->text(0))) return;
    // A user the records name stays; the box offers to retire him.
    const QString refusal = records::EntryInUse(QStringLiteral("tb_sys_user"), userId);
    if (!refusal.isEmpty()) {
        if (records::OfferRetirement(QStringLiteral("tb_sys_user"), userId, refusal))
            node->setForeground(0, qv::ui::TranslateColor(qv::ui::GrayText));
        return;
    }
    // A ShowMessage result of 7 stops the delete.
    if (modCommon::ShowMessage(QStringLiteral("是否确定要删除用户[") + name + QStringLiteral("]。"), 36) == 7) return;

    auto& db = records::Db();
    // The user and his rights go together.
    db.StartTrans();
    records::clsUser user;
    user.GetObjById(userId);
    // The rights delete counts as done when ExecCommand returns 0 or more; a failure at either
    // step rolls both back.
    bool deleted = user.Save(3) > 0;
    if (deleted)
        deleted = db.ExecCommand(QStringLiteral("Delete from tb_sys_userRight Where lngUserId = ?"), vkStore::WwCmdText,
                                 {qv::Variant(userId)})
               >= 0;
    if (deleted) db.ExecuteTrans();
    else db.CancelTrans();
    // The tree is rebuilt whether or not the delete committed; the grid and m_userId are not
    // cleared here.
    LoadTree();
}

QORVANE_REGISTER_WINDOW(frmUserRight);
// The named view user1 opens the window on the rights of the default user, through the same click
// path.
QORVANE_REGISTER_WINDOW_VIEW(frmUserRight, user1, window.tvwUser_NodeClick(window.UserNode(1)));

} // namespace shell
