/*
 * Helpers for the stock bill windows. ShowBillHead fills a bill detail window's header and footer
 * from a bill and its transaction type. FillPartRow writes a part's dictionary data into a grid
 * row. CountPrintRows sizes a printed grid from a per-page line count. Two queries find the
 * default depot and whether any depot exists. The only shared state is gintPrintRows.
 */
#include "stock/modCircJob.h"

#include "grid/cTran.h"
#include "grid/clsSpread.h"
#include "records/RecordSupport.h"
#include "records/clsMake.h"
#include "records/clsModel.h"
#include "records/clsPart.h"
#include "records/modGlobals.h"
#include "stock/clsBillTran.h"
#include "stock/frmBillDeta.h"

#include <QAction>
#include <QLabel>

#include "platform/value/ValueRules.h"

// Starts at 0, so the one-argument CountPrintRows returns 1 until the per-page count is loaded.
std::int16_t gintPrintRows = 0;

namespace modCircJob {

void ShowBillHead(const stock::clsBillTran& bill, const grid::cTran& tran, frmBillDeta& window) {
    const QString values[5] = {bill.strValue1(), bill.strValue2(), bill.strValue3(), bill.strValue4(),
                               bill.strValue5()};
    const QString captions[5] = {tran.label1(), tran.Label2(), tran.Label3(), tran.Label4(), tran.Label5()};
    const bool printed[5] = {tran.IsPrtLabel1(), tran.IsPrtLabel2(), tran.IsPrtLabel3(), tran.IsPrtLabel4(),
                             tran.IsPrtLabel5()};
    QString footer;
    for (int i = 0; i < 5; ++i) {
        if (!printed[i]) continue;
        // Each printed value is cut to 10 characters and padded to 15, so "AB" is followed by 13
        // blanks and the next caption lines up.
        const QString cut = values[i].left(10);
        footer += captions[i] + QStringLiteral(":") + cut + QString(15 - cut.size(), QLatin1Char(' '));
    }
    window.lblFooter->setText(footer);

    // Only state 2 shows the audited stamp and disables the four editing actions; other states
    // leave them as they were.
    if (bill.intState() == 2) {
        window.imgAudited->setVisible(true);
        for (QAction* button : {window.btnSave, window.btnAudit, window.btnInsert, window.btnDelete})
            button->setEnabled(false);
    }
    window.lblSeqWater->setText(bill.strSeqWater());
    // The title text changes only when the type has a header, but it is re-centred every time.
    if (!tran.Header().isEmpty()) window.lblTitle->setText(gstrShorName + tran.Header());
    window.lblTitle->adjustSize();
    window.lblTitle->move((window.width() - window.lblTitle->width()) / 2, window.lblTitle->y());
    window.lblSelfName->setText(bill.strSelfName());
    window.lblBuddName->setText(bill.strBuddName());
    const auto date = qv::ParseDate(bill.dtmBillDate());
    // A date that does not parse leaves the year, month and day labels unchanged.
    if (date) {
        window.lblYear->setText(QString::number(date->date().year()));
        window.lblMonth->setText(QString::number(date->date().month()));
        window.lblDay->setText(QString::number(date->date().day()));
    }
}

// Column map: 3 id, 4 code, 5 name, 6 producer, 7 make, 8 model, 12 unit; each related record is
// loaded by its own id.
void FillPartRow(clsSpread& spread, std::int32_t partId, std::int32_t row) {
    records::clsPart part;
    part.GetObjById(partId);
    spread.SetText(row, 3, QString::number(partId));
    spread.SetText(row, 4, part.strCode());
    spread.SetText(row, 5, part.strName());
    spread.SetText(row, 6, part.strProducer());
    records::clsMake make;
    make.GetObjById(part.sys_make_ID());
    spread.SetText(row, 7, make.strMake());
    spread.SetText(row, 12, part.strUnit());
    records::clsModel model;
    model.GetObjById(part.sys_model_ID());
    spread.SetText(row, 8, model.strModel());
}

std::int32_t CountPrintRows(std::int32_t n, std::int32_t& pageCount) {
    return CountPrintRows(n, gintPrintRows, pageCount);
}

std::int32_t CountPrintRows(std::int32_t n, std::int32_t perPage, std::int32_t& pageCount) {
    if (perPage == 0) return 1;
    const std::int32_t whole = n / perPage;
    const std::int32_t rest = n % perPage;
    pageCount = whole + (rest > 0 ? 1 : 0);
    // Example: 25 lines at 10 a page give whole 2 and rest 5, so 3 pages; rows are 2*12, plus 7,
    // plus 1 = 32. Exactly 10 lines give 1 page and 12 rows.
    std::int32_t rows = whole * (perPage + 2);
    if (rest > 0) rows += rest + 2;
    if (pageCount != 1) rows += 1;
    return rows;
}

std::int32_t GetDefaultDepot(QString& name) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select ID,strDepot From tb_sys_Depot Where strIsDefault='是' "),
                                     vkStore::WwForwardReadOnly);
    // No record set or no marked depot returns 0 and leaves name unchanged.
    if (!rs || rs->Eof()) return 0;
    name = rs->Value(QStringLiteral("strDepot")).toTextOrEmpty();
    return rs->Value(QStringLiteral("ID")).toLong();
}

bool HasDepot() {
    auto rs = records::OpenSet(records::PlainStatement(QStringLiteral("Select * From tb_sys_Depot  ")));
    return rs && !rs->Eof();
}

} // namespace modCircJob
