#pragma once
// The come-back reminder offered after a settlement: the settled vehicle's
// owner and plate, and the day it is due back, chosen or counted in days
// after the settlement date. Saves one reminder.
//
//   frmNotice notice(this);
//   notice.setAutoId(vehicleId);          // loads owner and plate
//   notice.setSettTime(settlementDate);   // "yyyy-MM-dd"
//   notice.ShowModal();

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;

namespace qv::ctl {
class DTPickerProxy;
class XPOptionProxy;
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmNotice : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmNotice(QWidget* parent = nullptr);
    ~frmNotice() override;

    void Form_Load();

    std::int32_t AutoId() const { return m_autoId; }
    void setAutoId(std::int32_t value);
    void setSettTime(const QString& value);

    // Shows the dialog modally, or hands it to the test seam when one is set.
    void ShowModal();
    using DialogShow = std::function<void(frmNotice& dialog)>;
    static void SetDialogShow(DialogShow show);

    // The reminder's day as chosen; none when it falls outside the calendar.
    // The time of day is kept only for a day count with a fraction.
    std::optional<QDateTime> NoticeDate(bool* withTime = nullptr) const;

    QLabel* lblMastName = nullptr;
    QLabel* lblLicense = nullptr;
    QLabel* lblSettleDate = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 2> optDate{};
    qv::ctl::DTPickerProxy* dtpNoticeDate = nullptr;
    qv::ctl::vkEntryProxy* txtNoticeDate = nullptr;
    qv::ctl::vkEntryProxy* txtContent = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    void optDate_Click(int index);
    void cmdSave_Click();
    void cmdClose_Click();
    // Every way of closing asks first about what is typed and not saved.
    void reject() override;

private:
    // The choices as the dialog opened: what is typed since asks on closing.
    modCommon::HeaderSnapshot m_boxes;
    std::int32_t m_autoId = 0;
};
