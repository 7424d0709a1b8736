#pragma once
// The print dialog of the preview: what to print of the previewed grid
// (all pages, the selected cells, the current page, a page range), the
// printer of its print job, page set-up, and the print itself, which
// closes this dialog and the preview.

#include "platform/ui/TitleStripDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class frmSpdPreview;

namespace qv::ctl {
class XPOptionProxy;
class vkEntryProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmPrintDlg : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmPrintDlg(frmSpdPreview& preview);

    QGroupBox* famArea = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 4> optPages{};
    std::array<qv::ctl::vkEntryProxy*, 2> txtPage{};
    QLabel* lblTo = nullptr;
    qv::ctl::vkPressProxy* cmdSetup = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdSetupPrinter = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    // Prints the previewed grid as the chosen option says.
    void PrintSpread();

    void optPages_Click(int index);
    void txtPage_Change(int index);
    void cmdPrint_Click();
    void cmdSetup_Click();
    void cmdSetupPrinter_Click();

private:
    // A page box as a page number: empty counts as 1; 1 to 32767.
    int PageNumber(int index) const;

    frmSpdPreview& m_preview;
    // The clerk chose the printer (or a file) for this print in 打印机设置….
    bool m_printerChosen = false;
};
