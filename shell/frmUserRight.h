#pragma once
// Users and their module rights (用户权限设置): the users as a tree, the
// selected user's right rows in a grid with one check box per module.
// The tree's pop-up menu adds, edits and deletes users through
// frmEditUser; the grid's pop-up menu ticks or clears every row. User 1,
// the system default user, is shown read-only and cannot be deleted.
// The dispatcher shows the window modally.

#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <cstdint>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class vkPressProxy;
}

namespace shell {

class frmUserRight : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmUserRight(QWidget* parent = nullptr);
    ~frmUserRight() override;

    void tvwUser_NodeClick(QTreeWidgetItem* node);
    void mnuPopAdd_Click();
    void mnuPopEdit_Click();
    void mnuPopDelete_Click();
    void mnuGetAll_Click();
    void mnuCancelAll_Click();
    void cmdSave_Click();

    // The user id of a node: its key without "Key"; 0 for the root.
    static std::int32_t NodeUserId(const QTreeWidgetItem* node);
    // The node of a user; null when the tree has none.
    QTreeWidgetItem* UserNode(std::int32_t userId) const;

    QTreeWidget* tvwUser() const { return m_tvwUser; }
    clsSpread* spread() const { return m_cSpread.get(); }
    qv::ctl::vkPressProxy* cmdSave() const { return m_cmdSave; }
    QMenu* mnuPop() const { return m_mnuPop; }
    QMenu* mnuSpdPop() const { return m_mnuSpdPop; }
    QAction* mnuGetAll() const { return m_mnuGetAll; }
    QAction* mnuCancelAll() const { return m_mnuCancelAll; }

    // Leaving with rights changed and not saved asks first (是 saves, 否
    // leaves them, 取消 stays), by 关闭, Esc, the close box or Alt+F4.
    void reject() override;

protected:
    // Wider than drawn, the rights list takes the room and the buttons stay
    // at the right edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadTree();
    void LoadRights(std::int32_t userId);
    // A user of the tree deleted since it was read: said in one box, and
    // dropped (DropUser); false while he is stored.
    bool UserGone(std::int32_t userId, const QString& name);
    // The tree read again; a user shown in the grid no longer stored leaves
    // it empty.
    void DropUser();
    // A right found deleted by a save: its user's rights, or no user.
    void RightsGone();
    // The shown user's rights as stored, over every row, or with keepTyped
    // over the rows not changed here since they were read; the change flags
    // stay. Rows added or removed elsewhere: the rights are loaded again.
    void ShowStoredRights(bool keepTyped);
    void MarkAll(int value);
    bool HasUnsavedRights();
    // Whether the rights shown may give way (another user, the window
    // closed): with ticks unsaved, asks to save them, leave them or stay.
    bool MayDropUnsaved();
    // Before the save writes: the rights changed here compared with the
    // stored ones, and those moved on elsewhere said (AnswerClash). True
    // when there was one (or the compare failed): the save stops there.
    bool AnswerClashFirst();
    void ShowEditUser(std::int32_t saveMode, std::int32_t userId);

    std::unique_ptr<clsSpread> m_cSpread;
    QTreeWidget* m_tvwUser = nullptr;
    vaSpread* m_spdRight = nullptr;
    qv::ctl::vkPressProxy* m_cmdSave = nullptr;
    qv::ctl::vkPressProxy* m_cmdClose = nullptr;
    QMenu* m_mnuPop = nullptr;
    QAction* m_mnuPopAdd = nullptr;
    QAction* m_mnuPopEdit = nullptr;
    QAction* m_mnuPopDelete = nullptr;
    QMenu* m_mnuSpdPop = nullptr;
    QAction* m_mnuGetAll = nullptr;
    QAction* m_mnuCancelAll = nullptr;
    // The shown user's rights as read, by their ID: a save goes over each
    // changed one only while it is stored so.
    std::int32_t m_userId = 0;
    std::map<std::int32_t, records::RowAsRead> m_rightsRead;
};

} // namespace shell
