/*
 * Builds the stock report's condition pane for one depot and turns its filters into the
 * statement's where and order clauses. The constructor lays out the type and order lists, the part
 * code and name boxes, the count label and the red separator lines. LoadDepot fills the two lists
 * and shows the depot name once the depot is set. Conditions reads those controls into parameters,
 * and AfterRead shows how many parts are listed once every row is read.
 */
#include "reports/frmRptStock.h"

#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>

namespace reports {

using qv::ui::TwipsRect;

namespace {

QLabel* paneLabel(QWidget* pane, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, pane);
    l->setObjectName(QLatin1String(name));
    l->setFont(QFont(QStringLiteral("宋体"), 9));
    l->adjustSize();
    l->move(qv::ui::TwipsToPixels(left), qv::ui::TwipsToPixels(top));
    return l;
}

// The order list's entries, in their order: the column each sorts by.
const char* const OrderColumns[] = {"strShelf", "strCode", "strName", "dblQuanLeft"};

} // namespace

frmRptStock::frmRptStock(QWidget* parent) : DepotReport(QStringLiteral("frmRptStock"), parent) {
    const qv::com::PropertyBag* stored = &qv::com::StoredDefaults();

    lblDepotName = paneLabel(picSearch, "lblDepotName", QStringLiteral("当前库房："), 195, 465);

    paneLabel(picSearch, "lblQuery(1)", QStringLiteral("类型:"), 135, 1155);
    cboPartType = new qv::ctl::uComboBoxProxy(picSearch, QStringLiteral("cboPartType"), stored);
    cboPartType->move(795, 1095, 1440, 300);

    paneLabel(picSearch, "lblQuery(0)", QStringLiteral("配件号:"), 135, 1650);
    txtPartCode = new qv::ctl::vkEntryProxy(picSearch, QStringLiteral("txtPartCode"), stored);
    txtPartCode->move(810, 1575, 1440, 300);
    txtPartCode->setText(QString());

    paneLabel(picSearch, "lblQuery(4)", QStringLiteral("配件名:"), 120, 2190);
    txtPartname = new qv::ctl::vkEntryProxy(picSearch, QStringLiteral("txtPartname"), stored);
    txtPartname->move(795, 2115, 1440, 300);
    txtPartname->setText(QString());

    paneLabel(picSearch, "lblQuery(2)", QStringLiteral("排序:"), 135, 2700);
    cboOrder = new qv::ctl::uComboBoxProxy(picSearch, QStringLiteral("cboOrder"), stored);
    cboOrder->move(795, 2625, 1440, 300);

    // The count stands between 合计: and 项 in a box of its own that holds five digits;
    // blanks in one caption left it room for two, and a third overprinted 项.
    paneLabel(picSearch, "lblQuery(3)", QStringLiteral("合计:"), 135, 3195);
    paneLabel(picSearch, "lblCountUnit", QStringLiteral("项"), 1695, 3195);
    lblCount = new QLabel(QStringLiteral("0"), picSearch);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    QFont countFont(QStringLiteral("宋体"), 12);
    countFont.setBold(true);
    lblCount->setFont(countFont);
    lblCount->setStyleSheet(QStringLiteral("color: #C00000; background: transparent;"));
    lblCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The box spans 765 to 1665 twips, so it ends just before 项 at 1695.
    lblCount->setGeometry(TwipsRect(765, 3150, 900, 285));

    // These are one-pixel red rules, 2415 twips wide. They sit above the type row, between each
    // pair of rows and below the count.
    for (const int top : {915, 1455, 1950, 2490, 3000, 3480}) {
        auto* line = new QFrame(picSearch);
        line->setStyleSheet(QStringLiteral("background: #FF0000;"));
        line->setGeometry(0, qv::ui::TwipsToPixels(top), qv::ui::TwipsToPixels(2415), 1);
    }
    cmdReset->move(1140, 5265, 1110, 330);
}

void frmRptStock::LoadDepot() {
    // The entries follow the order of OrderColumns, so the chosen index picks the sort column in
    // Conditions.
    for (const char* entry : {"仓位", "配件号", "配件名称", "库存数量"}) cboOrder->AddItem(QString::fromUtf8(entry));
    cboOrder->setListIndex(0);
    // The all-types entry comes first. Index 0 therefore means no type filter, and each index
    // above it is a type from tb_sys_PartType.
    cboPartType->AddItem(QStringLiteral("..所有类型.."));
    modMiniTools::FillList(cboPartType, QStringLiteral("tb_sys_PartType"), QStringLiteral("strPartType"),
                           QStringLiteral("ID"));
    cboPartType->setListIndex(0);
    lblDepotName->setText(lblDepotName->text() + m_depotName);
    lblDepotName->adjustSize();
}

void frmRptStock::Conditions(const frmReport& window, ReportStatement& st) {
    const auto& w = static_cast<const frmRptStock&>(window);
    st.sql += QStringLiteral(" where lngDepoID = ?");
    // The depot is the first parameter. Each clause below appends its parameter right after its
    // placeholder, which keeps them in the order the statement needs.
    st.params.emplace_back(w.m_depotId);
    // No type chosen (after 复位) lists every type, as "..所有类型.." does.
    if (w.cboPartType->ListIndex() > 0) {
        st.sql += QStringLiteral(" And strPartType=?");
        // The filter value is the chosen entry's text.
        st.params.emplace_back(w.cboPartType->List(w.cboPartType->ListIndex()));
    }
    if (const QString code = w.txtPartCode->Text(); !code.isEmpty()) {
        st.sql += QStringLiteral(" And strCode like ?");
        // Wrapping the text in % matches it anywhere in the column. For example, the code 12
        // matches any code that contains 12.
        st.params.emplace_back(QLatin1Char('%') + code + QLatin1Char('%'));
    }
    if (const QString name = w.txtPartname->Text(); !name.isEmpty()) {
        st.sql += QStringLiteral(" And strname like ?");
        st.params.emplace_back(QLatin1Char('%') + name + QLatin1Char('%'));
    }
    const int order = w.cboOrder->ListIndex();
    st.sql += QStringLiteral(" Order By  ");
    // Index 1 would sort by strCode, which is always the last key, so it is not added twice. An
    // index out of range leaves strCode as the only key. Example: index 2 gives Order By  strName,
    // strCode.
    if (order >= 0 && order < 4 && order != 1) st.sql += QLatin1String(OrderColumns[order]) + QStringLiteral(", ");
    st.sql += QStringLiteral("strCode");
}

// The count is MaxRows minus one, so 11 rows shows 10 parts. An empty grid leaves the count as it
// was.
void frmRptStock::AfterRead() {
    // The totals row follows the parts listed.
    if (m_spdResult->MaxRows() > 0) lblCount->setText(QString::number(m_spdResult->MaxRows() - 1));
}

} // namespace reports
