#pragma once
// The system parameters window: the one parameter row (tb_sys_Main, ID 1)
// on three pages "企业", "系统", "其它": the workshop's data printed on
// documents, the tax rate, four switches, the labour charge basis, the part
// query mode, the rows per printed page and the papers of documents and
// reports. Shown modally by the dispatcher.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <array>

class QFrame;

namespace qv::ctl {
class XPOptionProxy;
class uComboBoxProxy;
class vkEntryProxy;
class vkPressProxy;
class xpHarloTabProxy;
} // namespace qv::ctl

namespace shell {

class frmSystemConfig : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmSystemConfig(QWidget* parent = nullptr);

    // Page 1.
    qv::ctl::vkEntryProxy* txtClieName = nullptr;
    qv::ctl::vkEntryProxy* txtShorName = nullptr;
    qv::ctl::vkEntryProxy* txtAddress = nullptr;
    qv::ctl::vkEntryProxy* txtBoss = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtFax = nullptr;
    qv::ctl::vkEntryProxy* txtPost = nullptr;
    qv::ctl::vkEntryProxy* txtLinkMan = nullptr;
    qv::ctl::vkEntryProxy* txtEmail = nullptr;
    qv::ctl::vkEntryProxy* txtTaxNo = nullptr;
    qv::ctl::vkEntryProxy* txtBank = nullptr;
    qv::ctl::vkEntryProxy* txtCount = nullptr;
    qv::ctl::vkEntryProxy* txtTaxReta = nullptr;
    // Page 2: element 0 "是" of each switch carries the value.
    std::array<qv::ctl::XPOptionProxy*, 2> optRight{};
    std::array<qv::ctl::XPOptionProxy*, 2> optAverage{};
    std::array<qv::ctl::XPOptionProxy*, 2> optRemind{};
    std::array<qv::ctl::XPOptionProxy*, 2> optAutoLogin{};
    // Page 3.
    qv::ctl::uComboBoxProxy* cboItemPayType = nullptr;
    qv::ctl::uComboBoxProxy* cboQryMode = nullptr;
    qv::ctl::vkEntryProxy* txtPrintRows = nullptr;
    qv::ctl::uComboBoxProxy* cboBillPage = nullptr;
    qv::ctl::uComboBoxProxy* cboReportPage = nullptr;
    qv::ctl::vkPressProxy* cmdPrintPaper = nullptr;

    qv::ctl::xpHarloTabProxy* tabMain = nullptr;
    std::array<QFrame*, 3> famSetup{};
    qv::ctl::vkPressProxy* cmdOK = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdPrintPaper_Click();
    // Every way of closing asks first about settings typed and not saved.
    void reject() override;

private:
    void Form_Load();
    // The stored settings into the boxes; they are the row as read.
    void ShowStored();
    // A clash said: read again, every box shows the stored settings; kept,
    // only those not typed in since they were read.
    bool AnswerClash(bool first);
    void FillPaperLists();
    void ShowPage(int tab);
    // The first failing check's message, page and field; false when one failed.
    bool CheckData();

    records::RowAsRead m_read;
    // The settings as shown from the row: what is typed since asks on closing.
    modCommon::HeaderSnapshot m_inputs;
};

} // namespace shell
