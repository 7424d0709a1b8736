/*
 * Builds the monthly ledger's own condition pane and adds its filter to the statement. The
 * constructor lays out a period frame with year and month steppers, a note and the depot's
 * open-month labels. Each stepper is an UpDown whose buddy label shows the number. LoadDepot runs
 * once the depot is set and bounds the steppers by the depot's open month. updYear_Change keeps
 * the month's bound in step with the year, and Conditions reads the labels' captions into the
 * statement.
 */
#include "reports/frmRptIOS.h"

#include "controls/proxies/Controls.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "reports/UpDown.h"
#include "stock/modCircSQL.h"

#include <QFrame>
#include <QLabel>

namespace reports {

using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

namespace {

// Creates a 宋体 label that is sized to its text before the move, then places it at a position given
// in twips.
QLabel* paneLabel(QWidget* pane, const char* name, const QString& text, int left, int top, int points = 9) {
    auto* l = new QLabel(text, pane);
    l->setObjectName(QLatin1String(name));
    l->setFont(QFont(QStringLiteral("宋体"), points));
    l->adjustSize();
    l->move(TwipsToPixels(left), TwipsToPixels(top));
    return l;
}

} // namespace

frmRptIOS::frmRptIOS(QWidget* parent) : DepotReport(QStringLiteral("frmRptIOS"), parent) {
    const qv::com::PropertyBag* stored = &qv::com::StoredDefaults();

    auto* period = new QFrame(picSearch);
    period->setObjectName(QStringLiteral("famPeriod"));
    period->setGeometry(TwipsRect(75, 45, 2490, 1590));
    paneLabel(period, "Label2", QStringLiteral("会计月份："), 30, 360);

    // Each stepper pairs a bordered caption label with an UpDown set beside it at 1425 twips. The
    // label is the UpDown's buddy, and its caption is the number that Conditions reads.
    auto stepper = [&](const char* labelName, int labelTop, const char* name, int top, int height) {
        auto* label = new qv::ctl::uLabelProxy(period, QLatin1String(labelName), stored);
        label->move(405, labelTop, 1020, 300);
        label->setForeColor(0x0000C0);
        label->setBackColor(0xFFFFFF);
        label->setBorderStyle(1);
        label->setBorderColor(0x80000001);
        auto* upDown = new UpDown(period);
        upDown->setObjectName(QLatin1String(name));
        upDown->setGeometry(TwipsRect(1425, top, 240, height));
        upDown->setBuddy(label);
        return std::pair{label, upDown};
    };
    std::tie(lblYear, updYear) = stepper("lblYear", 645, "updYear", 630, 315);
    paneLabel(period, "Label9", QStringLiteral("年"), 1695, 675, 12);
    std::tie(lblMonth, updMonth) = stepper("lblMonth", 1050, "updMonth", 1050, 300);
    paneLabel(period, "Label12", QStringLiteral("月"), 1695, 1095, 12);

    Label3 = new QLabel(QStringLiteral("注：只可查询已结转的历史      月份信息。"), picSearch);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(QFont(QStringLiteral("宋体"), 9));
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: #C00000; background: transparent;"));
    Label3->setGeometry(TwipsRect(90, 1860, 2310, 630));

    lblDepotName = paneLabel(picSearch, "lblDepotName", QStringLiteral("当前会计月份："), 75, 2820);
    lblFiscMonth = paneLabel(picSearch, "lblFiscMonth", QString(), 330, 3315, 12);
    QFont bold = lblFiscMonth->font();
    bold.setBold(true);
    lblFiscMonth->setFont(bold);
    lblFiscMonth->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));

    cmdReset->move(1215, 5235, 1035, 315);
    // Only the year stepper is connected, because a year change is what resets the month's upper
    // bound.
    qv::ui::Connect(updYear, &UpDown::Change, this, &frmRptIOS::updYear_Change);
}

// The depot's open month (recorded first when it has none) bounds the steppers.
void frmRptIOS::LoadDepot() {
    // The depot name goes in front of the label's own text 当前会计月份：.
    lblDepotName->setText(m_depotName + lblDepotName->text());
    lblDepotName->adjustSize();
    // The call is passed m_openYear and m_openMonth, and the steps below read them as the open
    // month.
    lblFiscMonth->setText(modCircSQL::GetDepotCurrMonth(m_depotId, m_openYear, m_openMonth));
    lblFiscMonth->adjustSize();
    lblYear->setCaption(QString::number(m_openYear));
    lblMonth->setCaption(QString::number(m_openMonth));
    // The year runs from 1999 up to the open year and the month from 1 up to the open month, so no
    // month after the open one can be chosen at the start.
    updYear->setMax(m_openYear);
    updYear->setMin(1999);
    updMonth->setMax(m_openMonth);
    updMonth->setMin(1);
    // The first step moves from the numbers shown.
    updYear->setValue(m_openYear);
    updMonth->setValue(m_openMonth);
}

// Example: with the open month at month 3 of year Y, stepping back to Y-1 lets the month run to
// 12, and returning to Y caps it at 3 again.
void frmRptIOS::updYear_Change() { updMonth->setMax(updYear->Value() == m_openYear ? m_openMonth : 12); }

void frmRptIOS::Conditions(const frmReport& window, ReportStatement& st) {
    // The window must be an frmRptIOS, as the cast assumes.
    const auto& w = static_cast<const frmRptIOS&>(window);
    // The three parameters are appended below in the order of these placeholders: year, month,
    // then depot.
    st.sql += QStringLiteral(" where intCurrYear = ? and intCurrMonth = ? and lngDepoId= ?");
    st.params.emplace_back(static_cast<std::int32_t>(qv::Val(w.lblYear->Caption())));
    st.params.emplace_back(static_cast<std::int32_t>(qv::Val(w.lblMonth->Caption())));
    st.params.emplace_back(w.m_depotId);
}

} // namespace reports
