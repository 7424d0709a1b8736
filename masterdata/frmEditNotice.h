#pragma once
// One come-back reminder: plate (or a vehicle picked from the list),
// owner, contact, phone, the day and the text. Each save calls the reminder
// list back so that it shows the row as saved.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"

#include <cstdint>
#include <memory>

namespace qv::ctl {
class DTPickerProxy;
class vkEntryProxy;
class vkPressProxy;
class vkFlagProxy;
} // namespace qv::ctl
namespace records {
class clsNotice;
}

class frmEditNotice : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmEditNotice(QWidget* parent = nullptr);
    ~frmEditNotice() override;

    // 1 add, 2 edit; set (with ID for an edit) before Form_Load.
    std::int32_t SaveMode() const { return m_saveMode; }
    void setSaveMode(std::int32_t value) { m_saveMode = value; }
    std::int32_t ID() const { return m_id; }
    void setID(std::int32_t value) { m_id = value; }

    void Form_Load();

    qv::ctl::vkEntryProxy* txtLicense = nullptr;
    qv::ctl::vkPressProxy* cmdQryOwner = nullptr;
    qv::ctl::vkEntryProxy* txtOwner = nullptr;
    qv::ctl::vkEntryProxy* txtPerson = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::DTPickerProxy* dtpNotiDate = nullptr;
    qv::ctl::vkEntryProxy* txtContent = nullptr;
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    qv::ctl::vkFlagProxy* chkClose = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    bool CheckData();
    void cmdQryOwner_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // 关闭 and every way of closing ask first about values typed and not saved.
    void reject() override;

private:
    std::unique_ptr<records::clsNotice> m_clsNotice;
    // The boxes as loaded or last saved.
    modCommon::HeaderSnapshot m_boxes;
    std::int32_t m_saveMode = 1;
    std::int32_t m_id = 0;
};
