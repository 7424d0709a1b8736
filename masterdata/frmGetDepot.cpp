/*
 * Chooses the depot a window works on. GetDepotID answers at once when the depot table holds
 * exactly one row, or could not be read. Otherwise a pick hook that answers takes the window's
 * place, and failing that this window is shown modally. Form_Load fills the in-use depots and
 * preselects the default one. cboDepot_Click records the clicked depot and shows its current
 * month. done turns every ending but 确定 into -1.
 */
#include "masterdata/frmGetDepot.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "masterdata/PickListHook.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/CloseButton.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/modGlobals.h"
#include "stock/modCircJob.h"
#include "stock/modCircSQL.h"

#include <QKeyEvent>
#include <QLabel>

using qv::ui::TwipsRect;

frmGetDepot::frmGetDepot(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmGetDepot"));
    setSizeTwips(4185, 2550);

    auto* label1 = new QLabel(QStringLiteral("当前库房："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(TwipsRect(300, 760, 1000, 255));
    m_cboDepot = new qv::ctl::uComboBoxProxy(this, QStringLiteral("cboDepot"), &qv::com::StoredDefaults());
    m_cboDepot->move(1300, 700, 2500, 315);

    auto* label2 = new QLabel(QStringLiteral("会计月份："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(TwipsRect(300, 1260, 1000, 255));
    // Nothing until a depot is chosen.
    m_lblFiscMonth = new QLabel(this);
    m_lblFiscMonth->setObjectName(QStringLiteral("lblFiscMonth"));
    m_lblFiscMonth->setGeometry(TwipsRect(1300, 1260, 2500, 255));

    m_cmdOK = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdOK"), &qv::com::StoredDefaults());
    m_cmdOK->setCaption(QStringLiteral("确定(&O)"));
    m_cmdOK->move(1300, 1900, 1100, 390);
    m_cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    m_cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    m_cmdCancel->move(2700, 1900, 1100, 390);

    qv::ui::Connect(m_cboDepot, &qv::ctl::uComboBoxProxy::Click, this, &frmGetDepot::cboDepot_Click);
    qv::ui::Connect(m_cmdOK, &qv::ctl::vkPressProxy::Click, this, &frmGetDepot::cmdOK_Click);
    qv::ui::Connect(m_cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmGetDepot::cmdCancel_Click);
}

void frmGetDepot::Form_Load() {
    QString defaultName;
    // When the default depot is not among the in-use ones, the index stays -1 and 确定 is disabled
    // until a depot is clicked.
    const std::int32_t defaultId = modCircJob::GetDefaultDepot(defaultName);
    modMiniTools::FillInUseList(m_cboDepot, QStringLiteral("tb_sys_depot"), QStringLiteral("strDepot"), QStringLiteral("ID"));
    m_cboDepot->setListIndex(modMiniTools::IndexOfItemData(m_cboDepot, defaultId));
    if (m_cboDepot->ListIndex() == -1) m_cmdOK->setEnabled(false);
    modCommon::SetFormCaption(this, QStringLiteral("配件库房选择"));
}

void frmGetDepot::cboDepot_Click() {
    const int index = m_cboDepot->ListIndex();
    if (index == -1) return;
    m_nDepotId = m_cboDepot->ItemData(index);
    m_sDepot = m_cboDepot->List(index);
    std::int16_t year = 0, month = 0;
    // year and month are filled by the call and not used here; only the returned text is shown.
    m_lblFiscMonth->setText(modCircSQL::GetDepotCurrMonth(m_nDepotId, year, month));
    m_cmdOK->setEnabled(true);
}

void frmGetDepot::cmdOK_Click() {
    // Set before accept, so done keeps the chosen id.
    m_accepted = true;
    accept();
}

void frmGetDepot::cmdCancel_Click() { reject(); }

// Every way out but 确定 (关闭, the close button, Esc, closing the window)
// answers -1: the preselected depot is no choice the user confirmed.
void frmGetDepot::done(int result) {
    if (!m_accepted) m_nDepotId = -1;
    TitleStripDialog::done(result);
}

// Neither button is the default or the cancel button.
void frmGetDepot::keyPressEvent(QKeyEvent* event) {
    // Swallowing Return and Enter keeps the dialog's default handling from pressing a button; Esc
    // still reaches the base and ends in reject.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    TitleStripDialog::keyPressEvent(event);
}

// Reads every depot, not only those in use. failed is set only when no record set came back; zero
// rows or two and more return false with failed left false.
bool frmGetDepot::GetSingleDepot(std::int32_t& id, QString& name, bool& failed) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select *  from tb_sys_depot "), vkStore::WwForwardReadOnly);
    failed = !rs;
    if (!rs || rs->RecordCount() != 1) return false;
    id = rs->Value(QStringLiteral("ID")).toLong();
    name = rs->Value(QStringLiteral("strDepot")).toTextOrEmpty();
    return true;
}

std::int32_t frmGetDepot::GetDepotID(QString& sDepot) {
    std::int32_t id = 0;
    QString name;
    bool failed = false;
    if (GetSingleDepot(id, name, failed)) {
        sDepot = name;
        return id;
    }
    // The database object has shown why the depots could not be read.
    if (failed) return -1;
    // A false result from the hook counts as leaving without 确定.
    if (auto scripted = masterdata::AskPickHook({.member = QStringLiteral("frmGetDepot")})) {
        if (!scripted->result) return -1;
        sDepot = scripted->text;
        return scripted->id;
    }
    // The window lives for this call only. Its fields are read after exec returns, when done has
    // already set the id to -1 unless 确定 was pressed.
    frmGetDepot window;
    window.Form_Load();
    window.exec();
    sDepot = window.m_sDepot;
    return window.m_nDepotId;
}

QORVANE_REGISTER_WINDOW(frmGetDepot);
