#pragma once
// One user's code, name, password and remark (用户信息-[新增] / -[编辑]).
// The password box is masked and opens empty: on an edit an empty box
// keeps the stored hash, typed text replaces it; no password or hash is
// ever shown. A new user gets a copy of user 1's right rows in the same
// transaction as the user row.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <cstdint>

namespace qv::ctl {
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace shell {

class frmEditUser : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmEditUser(QWidget* parent = nullptr);

    // 1 add, 2 edit; sets the title.
    std::int32_t SaveMode() const { return m_saveMode; }
    void setSaveMode(std::int32_t value);
    // The user edited; setting it loads the user.
    std::int32_t ID() const { return m_id; }
    void setID(std::int32_t value);

    void cmdSave_Click();
    // Every way of closing asks first about what is typed and not saved.
    void reject() override;

    qv::ctl::vkEntryProxy* txtUserCode = nullptr;
    qv::ctl::vkEntryProxy* txtUsername = nullptr;
    qv::ctl::vkEntryProxy* txtPassword = nullptr;
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

private:
    // The user row (and for an add its rights); false when nothing was kept.
    bool SaveUser();
    // A user changed elsewhere, said (first: before the checks); kept, the
    // boxes not typed in show the user as stored. True when there was one.
    bool AnswerClash(bool first);

    // The boxes as loaded: what is typed since asks on closing.
    modCommon::HeaderSnapshot m_boxes;
    std::int32_t m_saveMode = 0;
    std::int32_t m_id = 0;
    // The user as the boxes show it: an edit goes over it only while stored so.
    records::RowAsRead m_read;
};

} // namespace shell
