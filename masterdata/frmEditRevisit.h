#pragma once
// One follow-up visit of a repair order: who called, how, when, the phone,
// what was said and a remark. Opened by the follow-up window, whose visit
// grid gives an edited visit's starting values.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"

#include <cstdint>
#include <memory>

class QLabel;

namespace records {
class clsRevisit;
}

namespace qv::ctl {
class DTPickerProxy;
class vkEntryProxy;
class vkPressProxy;
class vkTypeListBoxProxy;
} // namespace qv::ctl

class frmEditRevisit : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmEditRevisit(QWidget* parent = nullptr);
    ~frmEditRevisit() override;

    void Form_Load();

    std::int32_t ClientID() const { return m_clientId; }
    void setClientID(std::int32_t value) { m_clientId = value; }
    std::int32_t RevisitID() const { return m_revisitId; }
    // Loads the dialog at once: an edit from the follow-up window's current
    // visit row, a new visit (0) empty.
    void setRevisitID(std::int32_t value);
    std::int32_t SaveModel() const { return m_saveModel; }

    // True when the dialog ended without saving.
    bool m_bCancel = false;

    qv::ctl::vkEntryProxy* txtVisitor = nullptr;
    qv::ctl::vkTypeListBoxProxy* cboReviType = nullptr;
    qv::ctl::DTPickerProxy* dtpVisitTime = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtContent = nullptr;
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    void LoadRevisit(std::int32_t visitId);
    bool CheckData();
    void cmdSave_Click();
    void cmdCancel_Click();

    // Cancel, Escape and the close button: ends without saving.
    void reject() override;

private:
    // The boxes as loaded: what is typed since asks on closing.
    modCommon::HeaderSnapshot m_boxes;
    std::int32_t m_clientId = 0;
    std::int32_t m_revisitId = 0;
    std::int32_t m_saveModel = 1;
    // The visit as read when the dialog opened on it: its save goes over
    // that row only while it is stored so.
    std::unique_ptr<records::clsRevisit> m_visit;
};
