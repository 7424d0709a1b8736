#pragma once
// Before an estimate is printed: under which title, the estimate's (1) or
// the settlement sheet's (2). 0 when the user does not print.

#include "platform/ui/TitleStripDialog.h"

#include <array>
#include <cstdint>

class QGroupBox;

namespace qv::ctl {
class XPOptionProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmPrtValuDlg : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmPrtValuDlg(QWidget* parent = nullptr);

    // Shows the dialog modally and returns the style chosen: 1 "估价单",
    // 2 "结算单", 0 when it was closed without "打印(&P)".
    static std::int32_t GetPrintStyle(QWidget* parent = nullptr);

    QGroupBox* famStyle = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 2> optStyle{};
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    std::int32_t m_style = 0;
};
