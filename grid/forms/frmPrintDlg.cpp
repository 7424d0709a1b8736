/*
 * Builds the preview's print dialog and turns its choices into one ToPrint call on the previewed
 * grid wrapper. The four page options work as one group, and only the last one, the page range,
 * enables the two page boxes. Those boxes are kept numeric while the user types and are read
 * through PageNumber when printing. cmdPrint_Click first makes sure the job has a printer, keeping
 * the one chosen in 打印机设置… when m_printerChosen is set. It then prints and, on success, closes
 * both this dialog and the preview; page set-up opens modally over this dialog and works on the
 * same preview.
 */
#include "grid/forms/frmPrintDlg.h"

#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmPageSetup.h"
#include "grid/forms/frmSpdPreview.h"
#include "platform/print/JobPaper.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

using qv::ui::TwipsRect;

namespace {

// Accepts an optional sign and a decimal number with digits before or after the point, with spaces
// around it. For example "12", " -3." and ".5" match; "", "1e3", "1,000" and "1.2.3" do not.
bool IsNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

// Every push button here is 390 high; left, top and width pass straight to the proxy's move, in
// the same units as the other controls' move calls.
qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                              int width) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, top, width, 390);
    return button;
}

} // namespace

// Parented on the preview, so the dialog opens over it; m_preview is the previewed grid wrapper's
// source in every handler below.
frmPrintDlg::frmPrintDlg(frmSpdPreview& preview) : TitleStripDialog(&preview), m_preview(preview) {
    setObjectName(QStringLiteral("frmPrintDlg"));
    setSizeTwips(5400, 3300);

    famArea = new QGroupBox(QStringLiteral("打印区域"), this);
    famArea->setObjectName(QStringLiteral("famArea"));
    famArea->setGeometry(TwipsRect(240, 480, 4920, 1980));
    // Option i goes at lefts[i], tops[i]: 全部 and 选中部分 share the first row, and 当前页 and the range
    // option follow below. The range option is narrower (1100) so its first page box can start
    // right after "从".
    const char* captions[] = {"全部", "选中部分", "当前页", "页:  从"};
    const int tops[] = {300, 300, 780, 1260};
    const int lefts[] = {240, 2400, 240, 240};
    for (int i = 0; i < 4; ++i) {
        optPages[i] = new qv::ctl::XPOptionProxy(famArea, QStringLiteral("optPages(%1)").arg(i),
                                                 &qv::com::StoredDefaults());
        optPages[i]->setCaption(QString::fromUtf8(captions[i]));
        optPages[i]->move(lefts[i], tops[i], i == 3 ? 1100 : 1800, 315);
        qv::ui::Connect(optPages[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optPages_Click(i); });
    }
    // Both page boxes start as "1" and disabled; only the range option enables them.
    for (int i = 0; i < 2; ++i) {
        txtPage[i] = new qv::ctl::vkEntryProxy(famArea, QStringLiteral("txtPage(%1)").arg(i), &qv::com::StoredDefaults());
        txtPage[i]->setDataType(vkInput::WwTypeChar);
        txtPage[i]->setAlignment(vkInput::WwRight);
        txtPage[i]->setText(QStringLiteral("1"));
        txtPage[i]->setEnabled(false);
        txtPage[i]->move(i == 0 ? 1380 : 2700, 1260, 900, 315);
        qv::ui::Connect(txtPage[i], &qv::ctl::vkEntryProxy::Change, this, [this, i] { txtPage_Change(i); });
    }
    // The range offers the pages there are: from the first to the last.
    if (const clsSpread* spread = m_preview.m_clsSpdToPreview)
        txtPage[1]->setText(QString::number(std::max(1, int(spread->PageCount()))));
    lblTo = new QLabel(QStringLiteral("到"), famArea);
    lblTo->setGeometry(TwipsRect(2340, 1290, 300, 255));
    lblTo->setAlignment(Qt::AlignCenter);
    cmdSetup = Button(famArea, QStringLiteral("cmdSetup"), QStringLiteral("打印"), 3780, 1220, 900);
    optPages[0]->setValue(true);

    cmdPrint = Button(this, QStringLiteral("cmdPrint"), QStringLiteral("打印(&P)"), 240, 2700, 1100);
    cmdSetupPrinter = Button(this, QStringLiteral("cmdSetupPrinter"), QStringLiteral("打印机设置..."), 1500, 2700, 1900);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("关闭(&C)"), 4060, 2700, 1100);
    qv::ui::Connect(cmdPrint, &qv::ctl::vkPressProxy::Click, this, &frmPrintDlg::cmdPrint_Click);
    qv::ui::Connect(cmdSetup, &qv::ctl::vkPressProxy::Click, this, &frmPrintDlg::cmdSetup_Click);
    qv::ui::Connect(cmdSetupPrinter, &qv::ctl::vkPressProxy::Click, this, &frmPrintDlg::cmdSetupPrinter_Click);
    // Closing with 关闭 only rejects: nothing prints and the preview stays open.
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);

    modCommon::SetFormCaption(this, QStringLiteral("打印设置"));
}

// Index 3 enables both range boxes and puts the focus in the first one; any other index disables
// them and leaves their text as it was.
void frmPrintDlg::optPages_Click(int index) {
    const bool range = index == 3;
    txtPage[0]->setEnabled(range);
    txtPage[1]->setEnabled(range);
    if (range) txtPage[0]->SetFocus();
}

void frmPrintDlg::txtPage_Change(int index) {
    // Empty while the user types; anything else that is no number becomes 1.
    const QString text = txtPage[index]->Text();
    // Example: "3a" is reset to "1", while "" and " 7 " are left as typed.
    if (!text.isEmpty() && !IsNumber(text)) txtPage[index]->setText(QStringLiteral("1"));
}

// Example: "2.6" rounds to 3, "0" and "-4" clamp to 1, "40000" clamps to 32767, and text that is
// not a number, empty included, gives 1.
int frmPrintDlg::PageNumber(int index) const {
    const QString text = txtPage[index]->Text();
    if (!IsNumber(text)) return 1;
    return int(std::clamp(std::nearbyint(qv::Val(text)), 1.0, 32767.0));
}

// Checks the options in order and makes one ToPrint call for the first one set. Only the range
// option passes the boxes' page numbers; the others pass 1 and 1. With no option set, nothing is
// printed.
void frmPrintDlg::PrintSpread() {
    clsSpread& spread = *m_preview.m_clsSpdToPreview;
    if (optPages[0]->Value()) spread.ToPrint(true, false, false, 1, 1, true);
    else if (optPages[1]->Value()) spread.ToPrint(false, false, true, 1, 1, true);
    else if (optPages[2]->Value()) spread.ToPrint(false, true, false, 1, 1, true);
    else if (optPages[3]->Value()) spread.ToPrint(false, false, false, PageNumber(0), PageNumber(1), true);
}

void frmPrintDlg::cmdPrint_Click() {
    // To the printer chosen in this dialog for this print, else to the one
    // that is the default now, whichever was when the preview opened or a
    // print before went to. Without a printer nothing is printed and
    // nothing closes.
    QPrinter& job = m_preview.m_clsSpdToPreview->PrintJob();
    if (!(m_printerChosen ? qv::print::CheckPrinter(job) : qv::print::PrinterForPrint(job))) return;
    // A ValueError raised while printing is shown through ShowMessage, and the dialog stays open
    // so the choice can be changed and tried again.
    try {
        PrintSpread();
    } catch (const qv::ValueError& e) {
        modCommon::ShowMessage(e.description(), 48);
        return;
    }
    // Accepting first ends this modal loop; the preview's print handler then finds the preview
    // hidden and skips refreshing it.
    accept();
    m_preview.close();
}

// Modal over this dialog; whatever it writes goes to the same preview this dialog prints.
void frmPrintDlg::cmdSetup_Click() {
    frmPageSetup setup(m_preview, this);
    setup.exec();
}

void frmPrintDlg::cmdSetupPrinter_Click() {
    // The printer chosen there is the one this print uses; the paper stays
    // the one the preview laid its pages out on, turned as they print, so
    // that the printer's properties show the sheet as it comes out.
    clsSpread& spread = *m_preview.m_clsSpdToPreview;
    // A PageOrientation of 2 becomes landscape and anything else portrait, so the printer dialog
    // opens on the sheet as it will print.
    spread.PrintJob().setPageOrientation(spread.PageOrientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&spread.PrintJob(), this);
    qv::print::KeepJobPaper(dialog);
    // Cancelling leaves the flag as it was, so a printer chosen earlier in this dialog still
    // applies.
    if (dialog.exec() == QDialog::Accepted) m_printerChosen = true;
}
