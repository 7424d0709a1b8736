/*
 * Builds a benchmark database by simulating a repair workshop month by month: Generate makes an
 * empty file under a working name, runs a Simulation over it, marks it through BenchCheck, then
 * syncs the file and renames it. The Simulation first writes the code lists, staff, dictionaries,
 * customers, vehicles and parts. For each month it queues timed events (restocks, transfers,
 * receptions, returns, settlements, payments, sales, reversals) in a min-heap and handles every
 * event that falls before the month's end; each handler writes bills, orders or settlements
 * through the BenchWriter. Stock, the monthly ledger rows and the per-depot wanted sets live in
 * memory and change only for audited bills, so they agree with what the file's own audit would
 * post. closeMonth writes the ledger and carries each row into the next month; after the last
 * month a supplier catalogue and the final stock rows are written.
 */
#include "tools/benchdb/BenchGenerator.h"

#include "common/modMiniTools.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/value/Currency.h"
#include "platform/value/MoneyTimes.h"
#include "platform/value/OneLine.h"
#include "tools/benchdb/BenchCheck.h"
#include "tools/benchdb/BenchNames.h"
#include "tools/benchdb/BenchRandom.h"
#include "tools/benchdb/BenchWriter.h"
#include "tools/makedb/CreateDatabase.h"

#include <QDate>
#include <QElapsedTimer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <QSet>

#include <algorithm>
#include <limits>
#include <tuple>
#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace qbenchdb {

namespace {

using qv::Currency;
using qv::Variant;
using qdb::Params;

// Ten years, January 2015 to December 2024; December 2024 stays open.
constexpr int FirstYear = 2015;
// Count of generated months. Month indexes 0..Months-1 drive the calendar, the event loop and the
// ledger periods, and Months itself is the index of the calendar's closing sentinel in
// monthFirstWork.
constexpr int Months = 120;
// Bills of the open month's last working days are not audited yet.
constexpr int UnauditedDays = 3;
// Stock and ledger rows are flat vectors indexed part * Depots + depot, so this count is their
// stride; depot index d is row id d + 1 in tb_sys_Depot and in every bill and stock row.
constexpr int Depots = 3;
// Value of finishKey and settleKey for a time that never comes; it is above m_endKey, so push
// drops an event at it and accept counts such an order as unsettled.
constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();

Currency Money(double value) { return Currency::fromDouble(value); }
Currency Round2(Currency value) { return value.rounded(2, Currency::Rounding::HalfAwayFromZero); }
// The V overloads pick the Variant type a value is bound as: an int binds as a 32-bit integer, so
// quantities that the tables hold as real numbers are cast to double before they are passed.
Variant V(const QString& s) { return Variant(s); }
Variant V(int i) { return Variant(static_cast<std::int32_t>(i)); }
Variant V(Currency c) { return Variant(c); }
Variant V(double d) { return Variant(d); }

// ---- statements: fixed texts, every value bound ----

const QString SqlMainUpdate = QStringLiteral(
    "UPDATE tb_sys_Main SET strClieName = ?, strShorName = ?, strAddress = ?, strBoss = ?, strLinkMan = ?, "
    "strPhone = ?, strFax = ?, strPost = ?, strTaxNum = ?, strBank = ?, strCountNum = ?, dblTaxRati = ? WHERE ID = 1");
const QString SqlUser = QStringLiteral("INSERT INTO tb_sys_user (strCode, strName, strPassword, strRemark) VALUES (?, ?, ?, ?)");
// Gives a new user a copy of every rights row of user 1, the administrator, in the same serial
// order; codeLists runs it right after each user insert with the new id.
const QString SqlUserRights = QStringLiteral(
    "INSERT INTO tb_sys_userright (intSerial, lngUserId, strModuKey, strModuName, strDesc, blnEnabled) "
    "SELECT intSerial, ?, strModuKey, strModuName, strDesc, blnEnabled FROM tb_sys_userright WHERE lngUserId = 1 ORDER BY intSerial");
const QString SqlMake = QStringLiteral("INSERT INTO tb_sys_make (strCode, strMake, strRemark) VALUES (?, ?, '')");
const QString SqlModel = QStringLiteral(
    "INSERT INTO tb_sys_model (strCode, strModel, strRemark, sys_make_ID, dtmCrtDate, dtmModDate, lngCrtID, lngModID) "
    "VALUES (?, ?, '', ?, ?, ?, 1, 1)");
const QString SqlRepaType = QStringLiteral("INSERT INTO tb_sys_RepaType (strCode, strType, strRemark) VALUES (?, ?, '')");
const QString SqlAutoType = QStringLiteral("INSERT INTO tb_sys_autoType (strCode, strAutoType, strRemark) VALUES (?, ?, '')");
const QString SqlColor = QStringLiteral("INSERT INTO tb_sys_Color (strCode, strColor, strRemark) VALUES (?, ?, '')");
const QString SqlItemType = QStringLiteral("INSERT INTO tb_sys_ItemType (strCode, strItemType, strRemark) VALUES (?, ?, '')");
const QString SqlWorkType = QStringLiteral("INSERT INTO tb_sys_workType (strCode, strWorkType, strRemark) VALUES (?, ?, '')");
const QString SqlPartType = QStringLiteral("INSERT INTO tb_sys_PartType (strCode, strPartType, strRemark) VALUES (?, ?, '')");
// New depots start with the default flag off, open period 0/0 and stock limits 100 and 1; finish()
// later sets the open period of every depot.
const QString SqlDepot = QStringLiteral(
    "INSERT INTO tb_sys_Depot (strCode, strDepot, strMaster, strPlace, strIsDefault, intCurrYear, intCurrMont, "
    "dblRepaRate, dblSaleRate, lngDefaMax, lngDefaMin, strRemark) VALUES (?, ?, ?, ?, '否', 0, 0, ?, ?, 100, 1, '')");
// The shipped main store keeps row id 1: it is updated in place rather than inserted, so depot
// index 0 maps to id 1 like the others map to 2 and 3.
const QString SqlDepotOne = QStringLiteral(
    "UPDATE tb_sys_Depot SET strMaster = ?, strPlace = ?, dblRepaRate = ?, dblSaleRate = ? WHERE ID = 1");
const QString SqlDepotPeriod = QStringLiteral("UPDATE tb_sys_Depot SET intCurrYear = ?, intCurrMont = ? WHERE ID = ?");
const QString SqlCustType = QStringLiteral(
    "INSERT INTO tb_sys_custType (strCustType, dblRepaDisc, dblSaleDisc, dblTimeDisc, strRemark) VALUES (?, ?, ?, ?, '')");
const QString SqlSettWay = QStringLiteral("INSERT INTO tb_Sys_SettWay (strCode, strSettType, strIsDefault, strRemark) VALUES (?, ?, '否', '')");
// The shipped default settlement types, lowest ID first; codeLists takes the first row only and
// throws when there is none.
const QString SqlDefaultSettType = QStringLiteral(
    "SELECT ID, strSettName FROM tb_sys_settType WHERE strIsDefault = '是' ORDER BY ID");
const QString SqlSettTypePrice = QStringLiteral("UPDATE tb_sys_settType SET dblTimePric = ? WHERE ID = ?");
const QString SqlReviType = QStringLiteral("INSERT INTO tb_Sys_reviType (strCode, strReviType, strRemark) VALUES (?, ?, '')");
const QString SqlProvide = QStringLiteral(
    "INSERT INTO tb_dict_provide (strCode, strProvide, strLinkMan, strPhone, strAddress, strRemark, dtmCrtDate, dtmModDate, "
    "lngCrtID, lngModID) VALUES (?, ?, ?, ?, ?, '', ?, ?, 1, 1)");
const QString SqlAbort = QStringLiteral(
    "INSERT INTO tb_dict_abort (strCode, strAbort, intUsedTime, strRemark, dtmCrtDate, dtmModDate, lngCrtID, lngModID) "
    "VALUES (?, ?, 0, '', ?, ?, 1, 1)");
const QString SqlOtheCost = QStringLiteral(
    "INSERT INTO tb_dict_otheCost (strCode, strOtheCost, curPrice, strRemark, dtmCrtDate, dtmModDate, lngCrtID, lngModID) "
    "VALUES (?, ?, ?, '', ?, ?, 1, 1)");
const QString SqlItem = QStringLiteral(
    "INSERT INTO tb_dict_item (strCode, strItem, sys_itemType_ID, dblBaseTime, dblAddTime, dblAssignTime, curPrice, strRemark, "
    "dtmCrtDate, dtmModDate, lngCrtID, lngModID) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, 1, 1)");
const QString SqlWorker = QStringLiteral(
    "INSERT INTO tb_dict_worker (strCode, strName, intAge, sys_sex_ID, sys_workType_ID, strRemark, dtmCrtDate, dtmModDate, "
    "lngCrtID, lngModID) VALUES (?, ?, ?, ?, ?, '', ?, ?, 1, 1)");
const QString SqlOwner = QStringLiteral(
    "INSERT INTO tb_client_owner (strCode, strCustom, sys_custType_ID, strPerson, strPhone, strMobile, strFax, strAddress, "
    "strRemark, dtmCrtDate, dtmModDate, lngCrtID, lngModID) VALUES (?, ?, ?, ?, ?, ?, '', ?, '', ?, ?, ?, ?)");
const QString SqlAuto = QStringLiteral(
    "INSERT INTO tb_client_auto (client_owner_ID, strLisence, lngMakeID, strMake, lngModelID, strModel, strModeYear, "
    "lngAutoTypeID, strAutoType, lngColorID, strColor, strVin, strEngine, strBussNo, strPerson, strPhone, lngMileage, strRemark, "
    "dtmCrtDate, dtmModDate, lngCrtID, lngModID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, '', ?, ?, ?, ?)");
const QString SqlPart = QStringLiteral(
    "INSERT INTO tb_dict_part (strCode, strName, strAbbr, sys_partType_ID, sys_Make_ID, strMake, sys_model_ID, strModel, strUnit, "
    "strProducer, curPrice, curValuPric, curRefeInPric, curRefeRepaPric, curRefeSalePric, dblRefeDisc, blnUnitNi, strRemark, "
    "dtmCrtDate, dtmModDate, lngCrtID, lngModID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '', ?, ?, 1, 1)");
// Each stock row is inserted empty at zero prices when its part is made; SqlStockFinal overwrites
// quantity, shelf and all four prices by row id once the simulation ends.
const QString SqlStock = QStringLiteral(
    "INSERT INTO tb_Part_StorStru (lngPartID, lngDepoID, dblQuanLeft, strShelf, strUnit, curPricIn, curPricCost, curPricOut, "
    "curPricSale, lngMaxStor, lngMinStor) VALUES (?, ?, 0, ?, ?, 0, 0, 0, 0, ?, ?)");
const QString SqlStockFinal = QStringLiteral(
    "UPDATE tb_Part_StorStru SET dblQuanLeft = ?, strShelf = ?, curPricIn = ?, curPricCost = ?, curPricOut = ?, curPricSale = ? "
    "WHERE ID = ?");
// One ledger row per part, depot and month, with its thirteen values bound by closeMonth in this
// column order.
const QString SqlLedger = QStringLiteral(
    "INSERT INTO tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, dblQuanInit, dblQuanIn, curAmouIn, dblQuanOut, "
    "curAmouOut, curAmouCostOut, intAmouCostLeft, dblQuanLeft, dblQuanFact) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// An estimate header; the manage, supplement and tax fee columns are fixed at 0 in the text, and
// the labour, parts and other totals come from writeEstimate.
const QString SqlValueMain = QStringLiteral(
    "INSERT INTO tb_value_main (strValuNumb, dtmValueDate, lngRepaId, strRepaType, lngSettTypeID, strSettType, lngUserID, strUser, "
    "lngOwnerID, strCustom, lngCustTypeID, strCustType, strLinkMan, strPhone, strAddress, lngAutoID, strLicense, lngMakeID, strMake, "
    "lngModelID, strModel, strModeYear, lngColorID, strColor, strVin, strEngine, strBussNo, lngMileage, strRemark, curTimeFee, "
    "curTimeManaFee, curPartFee, curPartManaFee, curSuppFee, curOtheFee, curTaxFee, curSumFee) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', ?, 0, ?, 0, 0, ?, 0, ?)");
const QString SqlValueItem = QStringLiteral(
    "INSERT INTO tb_value_item (lngValuId, lngSerial, lngItemId, strAbort, strItemCode, strItem, lngItemTypeID, strItemType, "
    "dblBaseTime, dblAddTime, curTimePrice, curSumFee) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString SqlValuePart = QStringLiteral(
    "INSERT INTO tb_value_part (lngValuId, lngSerial, lngPartID, strPartCode, strPartName, lngMakeID, strMake, lngModelID, strModel, "
    "strProducer, strUnit, dblAmount, curValuPric, curSum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString SqlValueOther = QStringLiteral(
    "INSERT INTO tb_value_OtheCost (lngValuId, lngSerial, lngOtherID, strOtheCostCode, strOtheCost, curOtheCostSum) "
    "VALUES (?, ?, ?, ?, ?, ?)");
// The order header; accept binds its status at most 30, and SqlWorkStatus sets the final status
// when the order is settled.
const QString SqlWorkMain = QStringLiteral(
    "INSERT INTO tb_Work_Main (strWorkNumb, intStatus, client_auto_ID, client_owner_ID, dtmAccept, dtmFinish, lngMileage, "
    "curValue, sys_RepaType_ID, strRepaType, sys_user_ID, strAccepter, lngClieTypeId, strClieType, strCustom, strLinkMan, "
    "strPhone, strAddress, strLicense, lngMakeID, strMake, lngModelID, strModel, strModeYear, lngColorID, strColor, strVin, "
    "strEngine, strBussNo, strRemark) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')");
const QString SqlWorkAbort = QStringLiteral(
    "INSERT INTO tb_Work_Abort (work_main_ID, intSerial, lngAbortID, strCode, strAbort, strMaster, strReason, strRemark) "
    "VALUES (?, ?, ?, ?, ?, ?, '', '')");
const QString SqlWorkItem = QStringLiteral(
    "INSERT INTO tb_Work_Item (work_main_ID, intSerial, lngItemId, strCode, strItem, lngItemTypeID, strItemType, lngAbortID, "
    "strAbort, lngMasterID, strMaster, dblBaseTime, dblAddTime, dblAssiTime, curPrice, dtmFinsTime) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString SqlWorkOther = QStringLiteral(
    "INSERT INTO tb_Work_OtheCost (lngWorkMainID, intSerial, lngOtherID, strOtheCostCode, strOtheCost, curSum) "
    "VALUES (?, ?, ?, ?, ?, ?)");
// A worker's share of one labour line; blnIsUse is always 1, and the finish time and finished flag
// are bound only for orders finished by the end.
const QString SqlWorkWorker = QStringLiteral(
    "INSERT INTO tb_work_worker (lngWorkMainId, work_item_ID, lngSerial, dict_worker_ID, strWkrCode, strWkrName, dtmAssign, "
    "dtmFinish, dblGetTime, blnIsFini, blnIsUse) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
const QString SqlWorkPart = QStringLiteral(
    "INSERT INTO tb_work_part (lngWorkMainID, dict_part_ID, strCode, strPartName, strUnit, dblAmount, curSum) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString SqlWorkStatus = QStringLiteral("UPDATE tb_Work_Main SET intStatus = ? WHERE ID = ?");
const QString SqlNotice = QStringLiteral(
    "INSERT INTO tb_Work_Notice (dtmDate, lngAutoID, strOwner, strLicense, strLinkMan, strLinkPhone, strAddress, strContent, "
    "strRemark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')");
const QString SqlRevisit = QStringLiteral(
    "INSERT INTO tb_client_revisit (lngClientID, dtmVisitTime, strVisitor, lngVisitTypeID, strVisitType, strPhone, strContent, "
    "strRemark) VALUES (?, ?, ?, ?, ?, ?, ?, '')");
// Shared by repair settlements (work_Main_ID is the order id) and counter sales (it is the sale
// bill's id); the pay-type and the two manage-fee columns are fixed at 0.
const QString SqlSett = QStringLiteral(
    "INSERT INTO tb_Financy_Sett (work_Main_ID, strSettNumb, lngSettTypeID, strSettType, dtmSettTime, strCustom, lngUserID, "
    "strUser, dblTimePric, intItemPayType, curTimeFee, curTimeMana, curTimeDisc, curSuppFee, curPartFee, curPartMana, "
    "curPartDisc, curOtheFee, curTaxFee, dblSettSum, dblPayed, dblWillPay) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?)");
const QString SqlPay = QStringLiteral(
    "INSERT INTO tb_financy_pay (lngSettID, strPayNumb, dtmPayTime, curPaySum, lngPayWayID, strPayWay, strInvoice, lngUserID, "
    "strUser, strCustom) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The three pairs of bill tables; the index is what Bill::table holds.
enum BillTable { TableIn = 0, TableOut = 1, TableMove = 2 };
// One header insert per bill table, built by the macro and indexed by BillTable; writeBill binds
// 29 values, strVoucher and strOrdeNo stay empty and curShouPaySum is 0.
const QString SqlBillHeader[] = {
#define QV_BILL_HEADER(table)                                                                                              \
    QStringLiteral("INSERT INTO " table " (intTranType, intBillType, strSeqWater, strType, dtmBillDate, dtmimpoDate, "   \
                   "dtmChecDate, strChecker, intState, intNowYear, intNowMont, lngDepotId, strSelfName, lngBuddId, "       \
                   "strBuddName, strRemark, lngUserID, strValue1, strValue2, strValue3, strValue4, strValue5, "            \
                   "strVoucher, strOrdeNo, lngInvoId, strInvoice, dblTaxRate, curPaySum, curTaxSum, curCostSum, "          \
                   "curShouPaySum) "                                                                                       \
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?, 0)")
    QV_BILL_HEADER("tb_Bill_In"), QV_BILL_HEADER("tb_Bill_Out"), QV_BILL_HEADER("tb_Bill_Move")
#undef QV_BILL_HEADER
};
// The same line columns for the receipt, issue and transfer line tables, indexed like
// SqlBillHeader.
const QString SqlBillLine[] = {
#define QV_BILL_LINE(table)                                                                                                \
    QStringLiteral("INSERT INTO " table " (lngBillId, lngPartId, lngSerial, strPartCode, strPartName, strProdPlac, "     \
                   "lngMakeID, strMake, lngModelID, strModel, strUnit, strShelf, dblAmount, curPrice, curSum, "            \
                   "curTaxRate, curTaxSum, curCostPric) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
    QV_BILL_LINE("tb_Bill_InList"), QV_BILL_LINE("tb_Bill_OutList"), QV_BILL_LINE("tb_Bill_MoveList")
#undef QV_BILL_LINE
};

// ---- the calendar ----

struct Calendar {
    // Day number 0 of the calendar, the first day of FirstYear; every day number and event key
    // counts from it.
    QDate first;
    std::vector<int> workDays;                 // day numbers (days since first) of the working days
    // Holds Months + 1 entries: the last is a sentinel equal to workDays.size(), so workDaysIn and
    // the unaudited cut work for the last month as for any other.
    std::vector<int> monthFirstWork;           // index into workDays of each month's first working day
    std::vector<QString> dayText;              // "YYYY-MM-DD" of every day number

    // Walks every day of the generated months once, recording each day's text, each month's first
    // working-day index, and the working days: Sundays, the first of January, the first three days
    // of May, the first seven of October and the festival week are left out.
    Calendar()
    {
        first = QDate(FirstYear, 1, 1);
        const QDate end = first.addMonths(Months);
        // Spring festival: the week the workshop closes.
        static const int festival[][2] = {{2, 18}, {2, 7}, {1, 27}, {2, 15}, {2, 4}, {1, 24}, {2, 11}, {1, 31}, {1, 21}, {2, 9}};
        int month = -1;
        for (QDate d = first; d < end; d = d.addDays(1)) {
            const int day = static_cast<int>(first.daysTo(d));
            dayText.push_back(d.toString(QStringLiteral("yyyy-MM-dd")));
            const int m = (d.year() - FirstYear) * 12 + d.month() - 1;
            // The month marker is taken before the day-off checks: when a month opens on a day
            // off, workDays.size() is still the index its first working day will get.
            if (m != month) {
                monthFirstWork.push_back(static_cast<int>(workDays.size()));
                month = m;
            }
            if (d.dayOfWeek() == 7) continue;
            if (d.month() == 1 && d.day() == 1) continue;
            if (d.month() == 5 && d.day() <= 3) continue;
            if (d.month() == 10 && d.day() <= 7) continue;
            // Seven days are closed from the year's festival day on; a week that runs over a month
            // end closes days in both months.
            const QDate spring(d.year(), festival[d.year() - FirstYear][0], festival[d.year() - FirstYear][1]);
            const qint64 fromSpring = spring.daysTo(d);
            if (fromSpring >= 0 && fromSpring < 7) continue;
            workDays.push_back(day);
        }
        // The sentinel after the last month.
        monthFirstWork.push_back(static_cast<int>(workDays.size()));
    }
    // Difference of two consecutive month starts; month must lie in 0..Months-1.
    int workDaysIn(int month) const { return monthFirstWork[month + 1] - monthFirstWork[month]; }
    // A promised finish may lie past the last day generated: such a day is
    // counted on from the first, never read beyond the table.
    QString text(int day) const
    {
        // Inside the table the stored text is returned; any other day number, negative or past the
        // end, is computed from first.
        if (day >= 0 && static_cast<std::size_t>(day) < dayText.size()) return dayText[static_cast<std::size_t>(day)];
        return first.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

// Times are minutes since the calendar's first day.
std::int64_t Key(int day, int minute) { return static_cast<std::int64_t>(day) * 1440 + minute; }

// ---- the state the simulation carries ----

struct Part {
    // The in-memory copy of a tb_dict_part row and the simulation's own facts about it; its index
    // in m_parts is the part number every stock, ledger and line refers to.
    std::int32_t id = 0;
    QString code, name, unit, producer, make, model;
    std::int32_t makeId = 0, modelId = 0;   // model 0: none, as a part for every model
    // Index into BenchNames::PartKinds(); it also picks the letter after the make digits in the
    // part number.
    int kind = 0;
    int supplier = 0;          // index into suppliers
    // From this month on the part can be wanted, picked for issues and restocked; runMonth puts it
    // on the wanted list of its depots in this month.
    int introMonth = 0;
    // Pieces per bill line: issues take exactly this many, restocks order one or two times it, and
    // want() asks for stock when fewer remain.
    int lineQuantity = 1;
    Currency price;            // supply price
    // Which depots carry the part: the main store always, the others as masterData decides.
    bool inDepot[Depots] = {true, false, false};
};

// The in-memory copy of one tb_Part_StorStru row, kept in step with the audited bills; finish()
// writes it back by rowId.
struct Stock {
    std::int32_t rowId = 0;
    // Pieces on hand; restock adds back any amount below zero on top of its order.
    std::int64_t quantity = 0;
    // priceIn is the last receipt price, cost the moving average cost; priceOut and priceSale are
    // that cost raised by the depot's repair and sale rates.
    Currency priceIn, cost, priceOut, priceSale;
    QString shelf;
    // True while the part sits in this depot's m_wanted set, so want() never inserts it twice.
    bool wanted = false;
};

// One month's ledger row for a part and depot in memory; closeMonth writes it and starts the next
// month's row from it.
struct LedgerRow {
    // False until the row is first touched; ledger() appends a row to m_ledgerOrder the first time
    // it turns true.
    bool exists = false;
    // init is the opening quantity, in and out the month's receipts and issues, fact the counted
    // quantity (set equal to the opening, changed by a stock-take).
    std::int64_t init = 0, in = 0, out = 0, fact = 0;
    // amountIn and amountOut are the month's receipt and issue sums, costOut the cost of what
    // left, valueLeft the running stock value.
    Currency amountIn, amountOut, costOut, valueLeft;
    // Returns from repair orders among the month's receipts, which the
    // moving average leaves out.
    std::int64_t returnedIn = 0;
    // The amount of those returns, left out of the moving average with returnedIn.
    Currency returnedAmount;
    // The book quantity at any moment of the month: opening plus receipts less issues.
    std::int64_t left() const { return init + in - out; }
};

// A customer as written to tb_client_owner; its index in m_customers is what vehicles and orders
// hold.
struct Customer {
    std::int32_t id = 0;
    QString name, person, phone, address;
    int custType = 0;          // index into custTypes
};

// A vehicle as written to tb_client_auto; accept raises its mileage on every visit.
struct Vehicle {
    std::int32_t id = 0;
    int owner = 0;             // index into customers
    QString plate, make, model, year, colour, vin, engine, person, phone;
    std::int32_t makeId = 0, modelId = 0, colourId = 0;
    int mileage = 0;
    // Month from which accept may choose it; vehicles are made in registration order, so
    // m_registered counts the ones already known.
    int registeredMonth = 0;
};

// A part line issued to a repair order, kept until writeWorkParts copies it into tb_work_part.
struct WorkPartRow {
    int part = 0;              // index into parts
    std::int64_t quantity = 0;
    // The amount the order is charged for the line; a return lowers it by a share and settle adds
    // these sums.
    Currency sum;
    Currency unitPrice;
    Currency cost;             // the cost it went out at
    // The depot it left, where a return puts it back.
    int depot = 0;
};

// A repair order as accept plans it: its times, payment plan and issued parts; settle and pay find
// it by its index in m_orders.
struct Order {
    std::int32_t id = 0;
    QString number;
    int customer = 0, vehicle = 0;
    Currency labour, other;    // the settlement's labour and other-cost totals before rounding
    // Minute keys; Never means no finish or settlement is planned.
    std::int64_t finishKey = Never, settleKey = Never;
    // Set in accept: 60 paid by the end, 40 settled, 30 finished, 20 assigned, 10 only received.
    int status = 10;           // where it stands at the end
    int payKind = 0;           // 0 one full payment, 1 two payments, 2 one partial, 3 none
    int firstPayDelay = 10;    // minutes after the settlement
    double firstShare = 1.0;
    // Working days after the settlement day for the second of two payments.
    int secondDelayDays = 0;
    std::vector<WorkPartRow> parts;
    // Set by writeWorkParts so the parts are written once, at settlement or at finish().
    bool partsWritten = false;
};

// One bill line; its quantity is negative only on a reversal, price is per piece, and cost is what
// each piece leaves (or enters) stock at.
struct Line {
    int part = 0;
    std::int64_t quantity = 0;
    Currency price, cost;
    // A fraction, as 0.13; writeBill counts a line's tax from it.
    Currency taxRate;
    QString shelf;
    bool noShelf = false;      // stock-take lines carry no shelf
    bool fourDecimals = false; // a stock-take line keeps its amount at four decimals
};

// As the bill window counts a line: quantity × price rounded once to the
// cent (a whole quantity of a stock-take line at the average cost keeps
// its four decimals), its cost to the cent; a bill's sums and the ledger
// add these.
Currency LineSum(const Line& l) { return l.fourDecimals ? l.price * l.quantity : Round2(l.price * l.quantity); }
// LineCost rounds quantity times cost once: a cost of 3.3333 for 3 pieces gives 9.9999, so 10.00.
Currency LineCost(const Line& l) { return Round2(l.cost * l.quantity); }
// What the line moves into the ledger's amount in and the stock value: to
// the cent, a stock-take line's four decimals too.
Currency LedgerAmount(const Line& l) { return Round2(LineSum(l)); }

// A timed happening; key is the minute since day 0, seq the push order that breaks ties, and a, b
// and amount depend on kind (restock: depot and working-day index; return and settle: order index;
// pay: settlement id, order index and amount).
struct Event {
    std::int64_t key;
    std::int64_t seq;
    int kind;
    int a, b;
    Currency amount;
    // Used through std::greater to make the queue a min-heap: the earliest key comes out first,
    // and at equal keys the one pushed first.
    bool operator>(const Event& o) const { return key != o.key ? key > o.key : seq > o.seq; }
};

// Dispatched by runMonth, one handler each.
enum EventKind { EvRestock, EvTransfer, EvAccept, EvReturn, EvSettle, EvPay, EvSale, EvReversal };

// Document numbers: prefix, year and month, then a four-digit count per prefix and month; three
// calls Next("RK", m) give m's RK numbers ending 0001, 0002, 0003, and the next month starts at
// 0001 again. The count is padded to at least four digits, never cut.
struct NumberSequence {
    std::map<QString, int> last;   // prefix + yyyyMM -> last sequence
    QString Next(const QString& prefix, const QString& yyyymm)
    {
        const QString head = prefix + yyyymm;
        const int n = ++last[head];
        return head + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    }
};

// Runs the whole generation on one connection: it holds the drawn dictionaries, the in-memory
// stock and ledger, the event queue and the number sequences, and writes every row through
// m_writer.
class Simulation {
public:
    // The random generator is seeded from options.seed, so one seed gives the same drawn data;
    // every commit of the writer reports progress.
    Simulation(qdb::Connection& connection, const GeneratorOptions& options)
        : m_options(options), m_rnd(options.seed * 0x2545F4914F6CDD1DULL + 17),
          m_connection(connection), m_writer(connection, 20000)
    {
        m_timer.start();
        m_writer.onCommit = [this] { progress(false); };
    }

    // The order matters: sizes fixes every count, codeLists makes the users, depots and code ids
    // that people and masterData bind, and the months then run on that data with a forced commit
    // after each. The catalogue follows the months so its parts never enter the history, and
    // finish writes the stock last.
    void Run()
    {
        sizes();
        codeLists();
        people();
        masterData();
        m_writer.Commit(true);
        for (int month = 0; month < Months; ++month) {
            m_month = month;
            runMonth(month);
            m_writer.Commit(true);
        }
        catalogue();
        finish();
        m_writer.Finish();
        progress(true);
    }

private:
    // The full-size count times the scale, rounded, but never below least: at scale 0.01 the 50000
    // customers become 500 and the 60 workers become 5 (0.6 rounds to 1, raised to 5).
    int scaled(double full, int least) const { return std::max(least, static_cast<int>(std::lround(full * m_options.scale))); }

    void sizes()
    {
        // Every count of the simulation is fixed here, before anything is written.
        m_customerCount = scaled(50000, 20);
        m_vehicleCount = scaled(50000, 20);
        // The workshop's own parts; a larger count asked for is made up by a
        // catalogue (see catalogue()).
        m_partCount = scaled(20000, 40);
        // A requested part count below the scaled one lowers the workshop's own parts; one above
        // it is left to catalogue().
        if (m_options.partCount > 0) m_partCount = std::min(m_partCount, m_options.partCount);
        m_modelCount = scaled(470, 8);
        // Grows with the square root of the scale, kept between 3 and the number of makes
        // BenchNames knows; at scale 0.25 it is 30 * 0.5 * 2 = 30.
        m_makeCount = std::clamp(static_cast<int>(std::lround(30 * std::sqrt(m_options.scale) * 2)), 3,
                                 static_cast<int>(BenchNames::Makes().size()));
        m_itemCount = std::min(scaled(200, 12), BenchNames::LabourCount());
        m_workerCount = scaled(60, 5);
        m_supplierCount = scaled(50, 4);
        m_orderCount = scaled(120000, 30);
        m_saleCount = scaled(2400, 4);
        m_reversalCount = scaled(240, 2);
        // Day number of the third-last working day of the last month: bills from that day on are
        // left unaudited.
        m_unauditedFrom = m_calendar.workDays[m_calendar.monthFirstWork[Months] - UnauditedDays];
        // 18:30 on the last working day; push drops every later event, so nothing is written past
        // it.
        m_endKey = Key(m_calendar.workDays.back(), 18 * 60 + 30);
    }

    // Reports the current month, the rows written and the seconds taken; between reports at least
    // 500 ms pass unless last is set.
    void progress(bool last)
    {
        if (!m_options.progress) return;
        if (!last && m_lastProgress.isValid() && m_lastProgress.elapsed() < 500) return;
        m_lastProgress.start();
        const QDate month = m_calendar.first.addMonths(m_month);
        m_options.progress(QStringLiteral("%1  %2 行  %3 秒")
                               .arg(month.toString(QStringLiteral("yyyy-MM")))
                               .arg(m_writer.Rows())
                               .arg(m_timer.elapsed() / 1000.0, 0, 'f', 1));
    }

    QString dayText(int day) const { return m_calendar.text(day); }
    // Splits a key into day and minute; the seconds are (key * 37) % 60, so one minute always gets
    // the same seconds: key 1441 is day 1, 00:01, and 53317 % 60 gives 37 seconds.
    QString timeText(std::int64_t key) const
    {
        const int day = static_cast<int>(key / 1440);
        const int minute = static_cast<int>(key % 1440);
        return dayText(day) + QStringLiteral(" %1:%2:%3")
                                  .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                  .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                  .arg(static_cast<int>((key * 37) % 60), 2, 10, QLatin1Char('0'));
    }
    // Turns a day's text into yyyyMM for document numbers; day must lie inside the calendar's
    // table, as it is indexed directly.
    QString periodText(int day) const { const QString& t = m_calendar.dayText[static_cast<std::size_t>(day)]; return t.left(4) + t.mid(5, 2); }
    // A date and time spread over the months before the given one.
    QString createdText(int month)
    {
        const int from = m_calendar.monthFirstWork[std::max(0, month)];
        const int to = m_calendar.monthFirstWork[std::min(Months, month + 1)] - 1;
        const int day = m_calendar.workDays[static_cast<std::size_t>(m_rnd.Between(from, std::max(from, to)))];
        return timeText(Key(day, m_rnd.Between(8 * 60, 17 * 60 + 30)));
    }
    // Index of the first working day on or after day; for a day off it is the next working day's
    // index.
    int workIndexOf(int day) const
    {
        return static_cast<int>(std::lower_bound(m_calendar.workDays.begin(), m_calendar.workDays.end(), day) - m_calendar.workDays.begin());
    }
    // The working day n working days on; from a day off, 0 gives the next working day. Past the
    // calendar it returns a day number beyond the last working day, which Calendar::text still
    // renders.
    int workDayAfter(int day, int workingDays) const
    {
        const std::size_t i = static_cast<std::size_t>(workIndexOf(day) + workingDays);
        return i < m_calendar.workDays.size() ? m_calendar.workDays[i] : m_calendar.workDays.back() + 1 + workingDays;
    }

    // Events after m_endKey are dropped here, so handlers may schedule freely without checking the
    // end.
    void push(std::int64_t key, int kind, int a, int b = 0, Currency amount = {})
    {
        if (key > m_endKey) return;
        m_events.push(Event{key, m_eventSeq++, kind, a, b, amount});
    }

    // ---- code lists, users, dictionaries ----

    int insertCodes(const QString& sql, const QStringList& names, std::vector<std::int32_t>& ids, bool firstIsShipped)
    {
        // Codes are the list index in two digits; when the first entry is a shipped row it is not
        // inserted and id 1 stands for it, so ids stay parallel to names.
        for (int i = 0; i < names.size(); ++i) {
            if (i == 0 && firstIsShipped) {
                ids.push_back(1);
                continue;
            }
            ids.push_back(m_writer.Insert(sql, {V(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), V(names[i])}));
        }
        return static_cast<int>(ids.size());
    }

    void codeLists()
    {
        // Fills the shipped company row 1; the tax rate 0.13 matches the rate every receipt bill
        // carries.
        m_writer.Execute(SqlMainUpdate, {V(QStringLiteral("杭州顺安汽车维修服务有限公司")), V(QStringLiteral("顺安汽修")),
                                         V(QStringLiteral("杭州市西湖区文三路188号")), V(QStringLiteral("陈建国")),
                                         V(QStringLiteral("李明")), V(QStringLiteral("0571-88123456")),
                                         V(QStringLiteral("0571-88123457")), V(QStringLiteral("310012")),
                                         V(QStringLiteral("913301067045123456")), V(QStringLiteral("中国工商银行杭州文三支行")),
                                         V(QStringLiteral("1202021109900123456")), V(0.13)});
        // Staff who log in: their first passwords are random; the administrator gives them their own.
        static const char* const roles[] = {"业务接待", "业务接待", "业务接待", "仓库管理", "收银"};
        // Users' names are unique, the administrator's too.
        QSet<QString> userNames{QStringLiteral("系统管理员")};
        // Five users in a fixed role order, three receptionists, a store keeper and a cashier; the
        // index-based lookups below depend on that order.
        for (int i = 0; i < 5; ++i) {
            QString name = BenchNames::PersonName(m_rnd);
            while (userNames.contains(name)) name = BenchNames::PersonName(m_rnd);
            userNames.insert(name);
            // Drawn from the system generator, not the seeded one, so each run gets other
            // passwords; only their hashes are stored.
            const QString secret = QString::number(QRandomGenerator::system()->generate64(), 36);
            const std::int32_t id = m_writer.Insert(SqlUser, {V(QStringLiteral("u%1").arg(i + 1, 2, 10, QLatin1Char('0'))), V(name),
                                                              V(qsecurity::PasswordHash::Hash(secret, 1000)),
                                                              V(QString::fromUtf8(roles[i]))});
            // Each user gets a copy of the administrator's rights rows.
            m_writer.Execute(SqlUserRights, {V(id)});
            m_users.push_back({id, name});
        }
        // The store keeper signs and audits every bill; the cashier makes every repair settlement
        // and payment.
        m_storeKeeper = m_users[3].second;
        m_storeKeeperId = m_users[3].first;
        m_cashier = m_users[4].second;
        m_cashierId = m_users[4].first;

        // Makes (row 1 is the shipped "通用") and models.
        m_makeIds.push_back(1);
        // Make i is stored at m_makeIds[i + 1] because index 0 is the shipped row 1; code
        // elsewhere adds 1 to a make index, so -1 (no make) maps to the shipped make.
        for (int i = 0; i < m_makeCount; ++i)
            m_makeIds.push_back(m_writer.Insert(SqlMake, {V(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                                                          V(BenchNames::Makes()[static_cast<std::size_t>(i)].make)}));
        QSet<QString> seen;
        // Model i belongs to make i % m_makeCount, so every make gets models before any gets a
        // second.
        for (int i = 0; i < m_modelCount; ++i) {
            const int make = i % m_makeCount;
            const MakeText& text = BenchNames::Makes()[static_cast<std::size_t>(make)];
            QString name;
            // Up to eight draws for a name not yet used; after eight the last one is kept even if
            // it repeats.
            for (int attempt = 0; attempt < 8; ++attempt) {
                const QString series = text.series[m_rnd.Below(static_cast<int>(text.series.size()))];
                name = series + QLatin1Char(' ') + BenchNames::ModelVariant(m_rnd);
                if (!seen.contains(name)) break;
            }
            seen.insert(name);
            const QString created = createdText(0);
            const std::int32_t id = m_writer.Insert(SqlModel, {V(QStringLiteral("CX%1").arg(i + 1, 4, 10, QLatin1Char('0'))), V(name),
                                                              V(m_makeIds[static_cast<std::size_t>(make + 1)]), V(created), V(created)});
            m_models.push_back({id, make, name});
        }
        // The first name of each list is the shipped row and reuses id 1; m_repairTypeNames is
        // built from the same list so names and ids stay parallel.
        insertCodes(SqlRepaType, QStringList{QStringLiteral("一般维修")} + BenchNames::RepairTypes(), m_repairTypeIds, true);
        m_repairTypeNames = QStringList{QStringLiteral("一般维修")} + BenchNames::RepairTypes();
        insertCodes(SqlAutoType, QStringList{QStringLiteral("轿车")} + BenchNames::AutoTypes(), m_autoTypeIds, true);
        insertCodes(SqlColor, QStringList{QStringLiteral("白色")} + BenchNames::Colours(), m_colourIds, true);
        insertCodes(SqlItemType, BenchNames::ItemTypes(), m_itemTypeIds, true);
        insertCodes(SqlWorkType, BenchNames::WorkTypes(), m_workTypeIds, true);
        insertCodes(SqlPartType, BenchNames::PartTypes(), m_partTypeIds, true);

        // Depots: the shipped main store, a quick-service store fed by
        // transfers and a counter store that sells over the counter.
        m_depotNames = {QStringLiteral("主仓库"), QStringLiteral("快修仓库"), QStringLiteral("前台销售库")};
        // Per depot index: an issue to repairs is priced at cost times 1 + the repair rate, a sale
        // at cost times 1 + the sale rate; a cost of 100.00 in the main store gives 125.00 and
        // 135.00.
        m_repairRate = {Money(0.25), Money(0.3), Money(0.2)};
        m_saleRate = {Money(0.35), Money(0.4), Money(0.3)};
        m_writer.Execute(SqlDepotOne, {V(m_storeKeeper), V(QStringLiteral("一号楼")), V(0.25), V(0.35)});
        m_writer.Insert(SqlDepot, {V(QStringLiteral("01")), V(m_depotNames[1]), V(m_storeKeeper), V(QStringLiteral("快修车间")), V(0.3), V(0.4)});
        m_writer.Insert(SqlDepot, {V(QStringLiteral("02")), V(m_depotNames[2]), V(m_storeKeeper), V(QStringLiteral("前台")), V(0.2), V(0.3)});

        m_custTypeNames = {QStringLiteral("普通客户"), QStringLiteral("会员客户"), QStringLiteral("单位客户"), QStringLiteral("VIP客户")};
        // Per customer type index; ordinary customers get none. The custType rows store the parts
        // discount for both repair and sale and the time discount apart.
        m_timeDisc = {0, 0.1, 0.05, 0.15};
        m_partDisc = {0, 0.05, 0, 0.08};
        m_custTypeIds = {1};
        for (int i = 1; i < 4; ++i)
            m_custTypeIds.push_back(m_writer.Insert(SqlCustType, {V(m_custTypeNames[i]), V(m_partDisc[static_cast<std::size_t>(i)]),
                                                                  V(m_partDisc[static_cast<std::size_t>(i)]), V(m_timeDisc[static_cast<std::size_t>(i)])}));
        m_payWays = {QStringLiteral("人民币"), QStringLiteral("银行卡"), QStringLiteral("微信支付"), QStringLiteral("支付宝"), QStringLiteral("支票")};
        m_payWayIds = {1};
        for (int i = 1; i < m_payWays.size(); ++i)
            m_payWayIds.push_back(
                m_writer.Insert(SqlSettWay, {V(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), V(m_payWays[i])}));
        // Repairs are settled under the shipped default type (the reports
        // look for settlements by its name), at this workshop's hour price.
        const auto settType = m_connection.Query(SqlDefaultSettType, qdb::RecordsetKind::ForwardReadOnly);
        // The file must ship a default settlement type; without it generation stops.
        if (settType->Eof()) throw std::runtime_error("the new database has no default settlement type");
        m_settTypeId = static_cast<std::int32_t>(settType->Value(0).toLong());
        m_settTypeName = settType->Value(1).toTextOrEmpty();
        m_hourPrice = 80.0;
        // The hour price of 80 is written into the default type; every labour fee here is hours
        // times this price.
        m_writer.Execute(SqlSettTypePrice, {V(m_hourPrice), settType->Value(0)});
        m_visitTypes = {QStringLiteral("电话回访"), QStringLiteral("上门回访"), QStringLiteral("短信回访")};
        m_visitTypeIds = {1};
        for (int i = 1; i < m_visitTypes.size(); ++i)
            m_visitTypeIds.push_back(
                m_writer.Insert(SqlReviType, {V(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), V(m_visitTypes[i])}));
    }

    // Writes workers, suppliers, faults, other costs and labour items, keeping each one's id and
    // name for later lines.
    void people()
    {
        for (int i = 0; i < m_workerCount; ++i) {
            const QString name = BenchNames::PersonName(m_rnd);
            const QString created = createdText(m_rnd.Below(Months / 2));
            // Trades are handed out in turn over the work types.
            const int trade = i % static_cast<int>(m_workTypeIds.size());
            const std::int32_t id = m_writer.Insert(SqlWorker, {V(QStringLiteral("YG%1").arg(i + 1, 3, 10, QLatin1Char('0'))), V(name),
                                                               V(m_rnd.Between(20, 55)), V(m_rnd.Chance(0.85) ? 1 : 2),
                                                               V(m_workTypeIds[static_cast<std::size_t>(trade)]), V(created), V(created)});
            m_workers.push_back({id, name});
            m_workerCodes.push_back(QStringLiteral("YG%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        }
        for (int i = 0; i < m_supplierCount; ++i) {
            const QString created = createdText(0);
            const QString name = QStringLiteral("杭州") + QString::fromUtf8(i % 2 ? "" : "市") + BenchNames::CompanyName(m_rnd).mid(2, 2)
                                 + BenchNames::SupplierWords()[i % BenchNames::SupplierWords().size()] + QStringLiteral("有限公司");
            m_suppliers.push_back({m_writer.Insert(SqlProvide, {V(QStringLiteral("GYS%1").arg(i + 1, 3, 10, QLatin1Char('0'))), V(name),
                                                               V(BenchNames::PersonName(m_rnd)), V(BenchNames::Phone(m_rnd)),
                                                               V(BenchNames::Address(m_rnd)), V(created), V(created)}),
                                   name});
        }
        const QStringList& faults = BenchNames::Faults();
        for (int i = 0; i < faults.size(); ++i) {
            const QString created = createdText(0);
            m_faultIds.push_back(
                m_writer.Insert(SqlAbort, {V(QStringLiteral("GZ%1").arg(i + 1, 3, 10, QLatin1Char('0'))), V(faults[i]), V(created), V(created)}));
        }
        const QStringList& costs = BenchNames::OtherCosts();
        for (int i = 0; i < costs.size(); ++i) {
            const QString created = createdText(0);
            // 20 to 210 in steps of 10, from Below(20) giving 0 to 19.
            const Currency price = Money(20 + 10 * m_rnd.Below(20));
            m_otherCosts.push_back({m_writer.Insert(SqlOtheCost, {V(QStringLiteral("QT%1").arg(i + 1, 2, 10, QLatin1Char('0'))), V(costs[i]),
                                                                 V(price), V(created), V(created)}),
                                    price});
        }
        for (int i = 0; i < m_itemCount; ++i) {
            const LabourText text = BenchNames::Labour(i);
            // Hours rounded to a tenth, at least 0.1; every seventh item (i % 7 == 3) has half an
            // hour added.
            const double base = std::max(0.1, std::round(text.hours * 10) / 10);
            const double added = (i % 7 == 3) ? 0.5 : 0.0;
            // Inspections and small jobs are not dispatched to a worker.
            const double assign = (i % 5 == 4) ? 0.0 : base + added;
            // The item's price is its total hours at the hour price; accept and writeEstimate
            // charge the same figure.
            const Currency price = Money((base + added) * m_hourPrice);
            const QString created = createdText(0);
            const QString code = QStringLiteral("GS%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            const std::int32_t id = m_writer.Insert(SqlItem, {V(code), V(text.name), V(m_itemTypeIds[static_cast<std::size_t>(text.itemType)]),
                                                             V(base), V(added), V(assign), V(price), V(created), V(created)});
            m_items.push_back({id, code, text.name, m_itemTypeIds[static_cast<std::size_t>(text.itemType)],
                               BenchNames::ItemTypes()[text.itemType], base, added, assign});
        }
    }

    // Writes customers, then vehicles that point at them, then parts with a stock row and an empty
    // ledger slot in every depot, committing as it goes.
    void masterData()
    {
        // Customers: people mostly, companies owning a fleet now and then.
        for (int i = 0; i < m_customerCount; ++i) {
            Customer c;
            const bool company = m_rnd.Chance(0.12);
            c.person = BenchNames::PersonName(m_rnd);
            c.name = company ? BenchNames::CompanyName(m_rnd) : c.person;
            // A namesake of a customer on file is told apart as a shop
            // would, by a number after the name: the file holds one
            // customer of a name.
            const QString drawn = c.name;
            // The name key decides sameness; a second customer drawn as "X" is stored as "X（2）", a
            // third as "X（3）".
            for (int n = 2; m_customerNames.contains(qv::NameKey(c.name)); ++n) c.name = drawn + QStringLiteral("（%1）").arg(n);
            m_customerNames.insert(qv::NameKey(c.name));
            // Companies are unit customers (index 2); of private people 20% are members, and of
            // the rest 3% are VIPs.
            c.custType = company ? 2 : (m_rnd.Chance(0.2) ? 1 : (m_rnd.Chance(0.03) ? 3 : 0));
            c.phone = BenchNames::Mobile(m_rnd);
            c.address = BenchNames::Address(m_rnd);
            // Registration month and creation time follow the customer's place in the list, as
            // registeredMonth spreads it.
            const int month = registeredMonth(i, m_customerCount);
            const QString created = createdText(month);
            const int user = m_users[static_cast<std::size_t>(m_rnd.Below(3))].first;
            c.id = m_writer.Insert(SqlOwner, {V(QStringLiteral("KH%1").arg(i + 1, 6, 10, QLatin1Char('0'))), V(c.name),
                                              V(m_custTypeIds[static_cast<std::size_t>(c.custType)]), V(c.person),
                                              V(company ? BenchNames::Phone(m_rnd) : QString()), V(c.phone), V(c.address),
                                              V(created), V(created), V(user), V(user)});
            m_customers.push_back(std::move(c));
            m_writer.Commit(false);
        }
        for (int i = 0; i < m_vehicleCount; ++i) {
            Vehicle v;
            // Most vehicles (88%) belong to the customer of the same index, one car each; the rest
            // go to some customer among the first i + 1, so an owner is never registered after the
            // vehicle.
            v.owner = (m_rnd.Chance(0.88) || m_customerCount < 2) ? std::min(i, m_customerCount - 1)
                                                                   : m_rnd.Below(std::max(1, std::min(i + 1, m_customerCount)));
            const auto& model = m_models[static_cast<std::size_t>(m_rnd.Skewed(static_cast<int>(m_models.size()), 2))];
            v.make = BenchNames::Makes()[static_cast<std::size_t>(std::get<1>(model))].make;
            v.makeId = m_makeIds[static_cast<std::size_t>(std::get<1>(model) + 1)];
            v.model = std::get<2>(model);
            v.modelId = std::get<0>(model);
            v.registeredMonth = registeredMonth(i, m_vehicleCount);
            // A model year up to eight years before the first year, moved on by the years since
            // registration.
            v.year = QString::number(FirstYear - 8 + m_rnd.Below(9) + v.registeredMonth / 12);
            v.plate = BenchNames::Plate(m_rnd);
            // Colour 0 is the shipped white with id 1; others are offset by one into
            // BenchNames::Colours().
            const int colour = m_rnd.Chance(0.3) ? 0 : 1 + m_rnd.Below(static_cast<int>(BenchNames::Colours().size()));
            v.colour = colour == 0 ? QStringLiteral("白色") : BenchNames::Colours()[colour - 1];
            v.colourId = m_colourIds[static_cast<std::size_t>(colour)];
            v.vin = BenchNames::Vin(m_rnd);
            v.engine = BenchNames::EngineNumber(m_rnd);
            const Customer& owner = m_customers[static_cast<std::size_t>(v.owner)];
            v.person = owner.person;
            v.phone = owner.phone;
            v.mileage = m_rnd.Between(1000, 90000);
            const QString created = createdText(v.registeredMonth);
            const int user = m_users[static_cast<std::size_t>(m_rnd.Below(3))].first;
            const int autoType = m_rnd.Chance(0.75) ? 0 : 1 + m_rnd.Below(static_cast<int>(BenchNames::AutoTypes().size()));
            v.id = m_writer.Insert(SqlAuto, {V(owner.id), V(v.plate), V(v.makeId), V(v.make), V(v.modelId), V(v.model), V(v.year),
                                             V(m_autoTypeIds[static_cast<std::size_t>(autoType)]),
                                             V(autoType == 0 ? QStringLiteral("轿车") : BenchNames::AutoTypes()[autoType - 1]),
                                             V(v.colourId), V(v.colour), V(v.vin), V(v.engine), V(v.person), V(v.phone),
                                             V(static_cast<double>(v.mileage)), V(created), V(created), V(user), V(user)});
            m_vehicles.push_back(std::move(v));
            m_writer.Commit(false);
        }
        // Parts: a kind, a position or grade, a make and model or none, a
        // part number in the maker's style; stock rows in every depot.
        const int mainSuppliers = std::min(8, m_supplierCount);
        // For each part the random draws happen in a fixed order (text, supplier, month), which
        // keeps a seed's output the same.
        for (int i = 0; i < m_partCount; ++i) {
            Part p;
            int makeIndex = -1;
            int modelIndex = -1;
            const PartText& kind = partText(i, false, p, makeIndex, modelIndex);
            p.supplier = m_rnd.Chance(0.97) ? m_rnd.Below(mainSuppliers) : m_rnd.Below(m_supplierCount);
            p.introMonth = m_rnd.Chance(0.5) ? 0 : m_rnd.Below(Months);
            // The quick-service store carries every fourth part; the counter store part types 5, 6
            // and 8 and every thirteenth part.
            p.inDepot[1] = (i % 4 == 0);
            p.inDepot[2] = kind.partType == 6 || kind.partType == 5 || kind.partType == 8 || (i % 13 == 0);
            p.id = insertPart(p, kind, createdText(p.introMonth));
            for (int d = 0; d < Depots; ++d) {
                Stock s;
                s.shelf = QStringLiteral("%1-%2-%3").arg(QLatin1Char(static_cast<char>('A' + d)))
                              .arg(1 + i / 400 % 40, 2, 10, QLatin1Char('0')).arg(1 + i % 20, 2, 10, QLatin1Char('0'));
                // Maximum and minimum stock are four lines and one line; the stock and ledger
                // vectors grow in step, so index part * Depots + d refers to the same part in
                // both.
                s.rowId = m_writer.Insert(SqlStock, {V(p.id), V(d + 1), V(s.shelf), V(p.unit), V(p.lineQuantity * 4), V(p.lineQuantity)});
                m_stock.push_back(std::move(s));
                m_ledger.push_back(LedgerRow{});
            }
            m_parts.push_back(std::move(p));
            m_writer.Commit(false);
        }
        // Popularity: a fixed shuffle of the parts, the first ones sell most.
        m_popular.resize(m_parts.size());
        for (std::size_t i = 0; i < m_popular.size(); ++i) m_popular[i] = static_cast<int>(i);
        for (std::size_t i = m_popular.size(); i > 1; --i) std::swap(m_popular[i - 1], m_popular[static_cast<std::size_t>(m_rnd.Below(static_cast<int>(i)))]);
    }

    // A part's kind, name, maker, model, price and number, drawn in this
    // order. Part numbers are unique by construction (7919 is prime to
    // 10^6), so the index must stay below a million. A catalogue part
    // always has a model: the import makes one from the name it is given.
    const PartText& partText(int index, bool catalogue, Part& p, int& makeIndex, int& modelIndex)
    {
        // Draws the part's kind, position name, unit, producer, then a make and model, then a
        // price, then the number's last letter.
        const auto& kinds = BenchNames::PartKinds();
        p.kind = m_rnd.Below(static_cast<int>(kinds.size()));
        const PartText& kind = kinds[static_cast<std::size_t>(p.kind)];
        p.name = BenchNames::PartPosition(m_rnd, kind);
        p.unit = kind.unit;
        p.lineQuantity = kind.lineQuantity;
        p.producer = BenchNames::Producers()[m_rnd.Below(static_cast<int>(BenchNames::Producers().size()))];
        makeIndex = -1;
        modelIndex = -1;
        // Type 6 parts stay without a model in the workshop's own list; others get one 80% of the
        // time, catalogue parts always.
        if (catalogue || (kind.partType != 6 && m_rnd.Chance(0.8))) {
            modelIndex = m_rnd.Below(static_cast<int>(m_models.size()));
            makeIndex = std::get<1>(m_models[static_cast<std::size_t>(modelIndex)]);
        }
        p.make = makeIndex < 0 ? QStringLiteral("通用") : BenchNames::Makes()[static_cast<std::size_t>(makeIndex)].make;
        // makeIndex -1 lands on m_makeIds[0], the shipped make.
        p.makeId = m_makeIds[static_cast<std::size_t>(makeIndex + 1)];
        p.model = modelIndex < 0 ? QString() : std::get<2>(m_models[static_cast<std::size_t>(modelIndex)]);
        p.modelId = modelIndex < 0 ? 0 : std::get<0>(m_models[static_cast<std::size_t>(modelIndex)]);
        const double factor = makeIndex < 0 ? 1.0 : BenchNames::Makes()[static_cast<std::size_t>(makeIndex)].priceFactor;
        // Base price times the make's factor times 0.7 to 1.3, to the cent.
        p.price = Round2(Money(kind.basePrice * factor * (0.7 + 0.6 * m_rnd.Unit())));
        static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
        // Two make digits (00 without a make), a letter for the kind, index * 7919 mod 10^6 in six
        // digits, a random letter: index 1 gives 007919, index 200 gives 583800.
        p.code = QStringLiteral("%1%2%3%4")
                     .arg(makeIndex < 0 ? 0 : makeIndex + 1, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1Char(letters[p.kind % 24]))
                     .arg((static_cast<std::int64_t>(index) * 7919) % 1000000, 6, 10, QLatin1Char('0'))
                     .arg(QLatin1Char(letters[m_rnd.Below(24)]));
        return kind;
    }

    // Writes the part with its price ladder: valuation 1.3, reference purchase 1.0, repair 1.25
    // and sale 1.35 times the supply price, to the cent; 40.00 gives 52.00, 40.00, 50.00 and
    // 54.00.
    std::int32_t insertPart(const Part& p, const PartText& kind, const QString& created)
    {
        QString name = p.name;
        // The name's pinyin initials fill the abbreviation column.
        const QString abbr = modMiniTools::PinyinInitials(name);
        return m_writer.Insert(SqlPart, {V(p.code), V(p.name), V(abbr), V(m_partTypeIds[static_cast<std::size_t>(kind.partType)]),
                                         V(p.makeId), V(p.make), V(p.modelId), V(p.model),
                                         V(p.unit), V(p.producer), V(p.price), V(Round2(p.price * std::int64_t(13) / std::int64_t(10))),
                                         V(p.price), V(Round2(p.price * std::int64_t(5) / std::int64_t(4))),
                                         V(Round2(p.price * std::int64_t(27) / std::int64_t(20))), V(created), V(created)});
    }

    // A supplier's catalogue imported in the last month: the parts beyond
    // the workshop's own, each with a model and an empty stock row in the
    // main store, never bought or sold, so no ledger rows. Written after
    // the ten years, the workshop's own history is the one without it.
    void catalogue()
    {
        // Nothing is added unless the requested part count is above the workshop's own.
        const int total = std::max(m_options.partCount, m_partCount);
        for (int i = m_partCount; i < total; ++i) {
            Part p;
            int makeIndex = -1;
            int modelIndex = -1;
            const PartText& kind = partText(i, true, p, makeIndex, modelIndex);
            p.id = insertPart(p, kind, createdText(Months - 1));
            // Main store only, empty shelf, limits 0; these parts are not kept in m_parts or
            // m_stock, so finish() never touches their stock rows.
            m_writer.Insert(SqlStock, {V(p.id), V(1), V(QStringLiteral("")), V(p.unit), V(0), V(0)});
            m_writer.Commit(false);
            if (i % 1000 == 0) progress(false);
        }
    }

    // Customers and vehicles come over the years: a fifth at the start.
    int registeredMonth(int index, int count) const
    {
        // The first fifth of the list is there from month 0, the rest spread evenly: with a count
        // of 100, index 60 has share 0.6 and gets month (0.4 / 0.8) * 120 = 60.
        const double share = static_cast<double>(index) / count;
        return share < 0.2 ? 0 : std::min(Months - 1, static_cast<int>((share - 0.2) / 0.8 * Months));
    }

    // ---- stock posting, as the audit does it ----

    Stock& stock(int part, int depot) { return m_stock[static_cast<std::size_t>(part * Depots + depot)]; }
    // The cost a line of quantity pieces goes out at: the stock's cost,
    // except that the value left goes out with the last pieces (none stays
    // at nothing on hand) and no more goes out than there is (the value
    // never falls below nothing): then the value left over the pieces, at
    // four decimals, nudged so that the line's cost to the cent is that
    // value where it can be.
    Currency outCost(int part, int depot, std::int64_t quantity)
    {
        // With 10 pieces on hand at cost 5.00 and 20.00 value left, taking 4 returns 5.00 (20.00
        // fits); taking 5 would cost 25.00, more than the value, so 20.00 / 5 = 4.0000 is used.
        const Stock& s = stock(part, depot);
        const LedgerRow& row = m_ledger[static_cast<std::size_t>(part * Depots + depot)];
        const Currency value = row.exists ? row.valueLeft : Currency();
        // A zero or negative quantity takes the stock cost as it stands.
        if (quantity <= 0) return s.cost;
        const bool last = quantity >= s.quantity;
        if (!last && Round2(s.cost * quantity) <= value) return s.cost;
        // With no value left the pieces go out at nothing.
        if (value <= Currency()) return Currency();
        Currency cost = value / quantity;
        const Currency step = Currency::fromDouble(0.0001);
        // Both loops move at most 100 steps of 0.0001; the first brings the rounded line cost
        // under the value, the second lifts it to the value for the last pieces.
        for (int i = 0; i < 100 && Round2(cost * quantity) > value; ++i) cost = cost - step;
        for (int i = 0; i < 100 && last && Round2(cost * quantity) < value; ++i) cost = cost + step;
        return cost;
    }
    LedgerRow& ledger(int part, int depot)
    {
        // The first touch in a month appends the row to m_ledgerOrder, so closeMonth writes rows
        // in first-touch order and only rows that exist.
        LedgerRow& row = m_ledger[static_cast<std::size_t>(part * Depots + depot)];
        if (!row.exists) {
            row.exists = true;
            m_ledgerOrder.push_back(part * Depots + depot);
        }
        return row;
    }

    // Into stock: the month's moving average cost first for every line
    // (each line sees the ledger as it was before the bill), then posting.
    void postIn(int depot, const std::vector<Line>& lines)
    {
        // Costs are computed before any line posts, from the month's receipts less returns: 10
        // pieces in for 100.00, and a line of 10 at 12.00 gives (120.00 + 100.00) / 20 = 11.00. A
        // row not yet touched this month takes the line's own price.
        std::vector<Currency> costs;
        for (const Line& l : lines) {
            const LedgerRow& row = m_ledger[static_cast<std::size_t>(l.part * Depots + depot)];
            const Currency sum = LedgerAmount(l);
            costs.push_back(row.exists ? (sum + row.amountIn - row.returnedAmount) / (l.quantity + row.in - row.returnedIn)
                                       : sum / l.quantity);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            Stock& s = stock(l.part, depot);
            s.cost = costs[i];
            s.quantity += l.quantity;
            s.priceIn = l.price;
            s.shelf = l.noShelf ? QString() : l.shelf;
            // The out and sale prices follow the new cost, so later issues are priced from it.
            s.priceOut = s.cost * (Currency::fromInt(1) + m_repairRate[static_cast<std::size_t>(depot)]);
            s.priceSale = s.cost * (Currency::fromInt(1) + m_saleRate[static_cast<std::size_t>(depot)]);
            LedgerRow& row = ledger(l.part, depot);
            row.in += l.quantity;
            row.amountIn += LedgerAmount(l);
            row.valueLeft += LedgerAmount(l);
        }
    }

    // Back from a repair order at the cost it went out at: cost and prices
    // stay; the ledger counts it in.
    void postReturn(int depot, const Line& l)
    {
        // Unlike postIn the cost and the prices are left alone; returnedIn and returnedAmount keep
        // the return out of later averages this month.
        Stock& s = stock(l.part, depot);
        s.quantity += l.quantity;
        s.shelf = l.shelf;
        LedgerRow& row = ledger(l.part, depot);
        row.in += l.quantity;
        row.amountIn += LedgerAmount(l);
        row.valueLeft += LedgerAmount(l);
        row.returnedIn += l.quantity;
        row.returnedAmount += LedgerAmount(l);
    }

    void postOut(int depot, const std::vector<Line>& lines)
    {
        // Each line lowers quantity and value by its cost, counts its charged amount and cost in
        // the ledger, and may put the part on the wanted list.
        for (const Line& l : lines) {
            Stock& s = stock(l.part, depot);
            s.quantity -= l.quantity;
            s.shelf = l.noShelf ? QString() : l.shelf;
            LedgerRow& row = ledger(l.part, depot);
            row.out += l.quantity;
            row.amountOut += LineSum(l);
            row.costOut += LineCost(l);
            row.valueLeft -= LineCost(l);
            want(l.part, depot);
        }
    }

    // A part goes on a depot's wanted list once it is introduced and fewer than one line's
    // quantity remain; restock and transfer take it off again.
    void want(int part, int depot)
    {
        Stock& s = stock(part, depot);
        const Part& p = m_parts[static_cast<std::size_t>(part)];
        if (!s.wanted && s.quantity < p.lineQuantity && p.introMonth <= m_month) {
            s.wanted = true;
            m_wanted[depot].insert(part);
        }
    }

    // Header fields a handler sets before writeBill; the date, audit marks, period and sums are
    // filled by writeBill.
    struct BillHead {
        int table = TableIn;
        // Types as the handlers use them: 1 receipt, 2 counter sale, 3 repair issue, 4 stock-take
        // surplus, 5 stock-take loss, 6 transfer, 7 repair return, 8 reversal.
        int tranType = 1, billType = 1;
        QString number, typeName;
        int depot = 0;             // index
        // The other party's id and name: a supplier, a customer, a repair order, or the receiving
        // depot.
        std::int32_t buddId = 0;
        QString buddName, remark, value2, value3, value4, value5;   // the store keeper makes every bill
        std::int32_t invoiceId = 0;
        QString invoiceName;
        double taxRate = 0;
        std::int64_t key = 0;
    };

    // Bills of the last UnauditedDays working days stay unaudited; only audited bills post to
    // stock and ledger.
    bool audited(std::int64_t key) const { return key / 1440 < m_unauditedFrom; }

    // Writes header and lines; returns the bill id.
    std::int32_t writeBill(const BillHead& h, const std::vector<Line>& lines)
    {
        // The header's tax sum counts receipts, sales and reversals only, though every line gets
        // its tax: 3 pieces at 10.00 at 0.13 give 3.90. An audited header gets the check date,
        // checker, state 2 and its own year and month; an unaudited one state 1, period 0/0.
        Currency pay, tax, cost;
        std::vector<Currency> lineTax;
        for (const Line& l : lines) {
            pay += LineSum(l);
            const Currency t = Round2((l.price * l.quantity) * l.taxRate);
            lineTax.push_back(t);
            if (h.tranType == 1 || h.tranType == 2 || h.tranType == 8) tax += t;
            cost += LineCost(l);
        }
        const bool isAudited = audited(h.key);
        const int day = static_cast<int>(h.key / 1440);
        const QString date = dayText(day);
        // Year times 100 plus month of the bill's day, split again into the two period columns.
        const int period = (m_calendar.first.addDays(day).year()) * 100 + m_calendar.first.addDays(day).month();
        const std::int32_t id = m_writer.Insert(
            SqlBillHeader[h.table],
            {V(h.tranType), V(h.billType), V(h.number), V(h.typeName), V(date), V(date), V(isAudited ? date : QString()),
             V(isAudited ? m_storeKeeper : QString()), V(isAudited ? 2 : 1), V(isAudited ? period / 100 : 0),
             V(isAudited ? period % 100 : 0), V(h.depot + 1), V(m_depotNames[static_cast<std::size_t>(h.depot)]), V(h.buddId),
             V(h.buddName), V(h.remark), V(m_storeKeeperId), V(m_storeKeeper), V(h.value2), V(h.value3), V(h.value4),
             V(h.value5), V(h.invoiceId), V(h.invoiceName), V(h.taxRate), V(pay), V(tax), V(cost)});
        // Line serials run from 1 within each bill.
        int serial = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            const Part& p = m_parts[static_cast<std::size_t>(l.part)];
            m_writer.Insert(SqlBillLine[h.table],
                            {V(id), V(p.id), V(++serial), V(p.code), V(p.name), V(p.producer), V(p.makeId), V(p.make), V(p.modelId),
                             V(p.model), V(p.unit),
                             l.noShelf ? Variant::null() : V(l.shelf), V(static_cast<double>(l.quantity)), V(l.price),
                             V(LineSum(l)), V(l.taxRate.toDouble()), V(lineTax[i]), V(l.cost)});
        }
        ++m_billCount;
        return id;
    }

    // Each bill table keeps its own sequences, so receipts and returns share the RK count, and the
    // surplus and loss of one stock-take are numbered apart in their tables.
    QString billNumber(const QString& prefix, int table, std::int64_t key)
    {
        return m_billNumbers[table].Next(prefix, periodText(static_cast<int>(key / 1440)));
    }

    // ---- the month ----

    void runMonth(int month)
    {
        // Before this month's events run, vehicles registered by now become choosable and parts
        // introduced this month are wanted in their depots.
        const int firstWork = m_calendar.monthFirstWork[month];
        const int days = m_calendar.workDaysIn(month);
        while (m_registered < m_vehicleCount && m_vehicles[static_cast<std::size_t>(m_registered)].registeredMonth <= month) ++m_registered;
        // New parts enter the store's lists.
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            if (m_parts[i].introMonth == month)
                for (int d = 0; d < Depots; ++d)
                    if (m_parts[i].inDepot[d]) want(static_cast<int>(i), d);

        // Each working day the main store is restocked at 08:00 and the counter store at 08:05,
        // passing the working-day index that decides which suppliers deliver; transfers run on
        // Mondays and Thursdays at 08:30.
        for (int w = firstWork; w < firstWork + days; ++w) {
            const int day = m_calendar.workDays[static_cast<std::size_t>(w)];
            push(Key(day, 8 * 60), EvRestock, 0, w);
            push(Key(day, 8 * 60 + 5), EvRestock, 2, w);
            const int weekday = m_calendar.first.addDays(day).dayOfWeek();
            if (weekday == 1 || weekday == 4) push(Key(day, 8 * 60 + 30), EvTransfer, 0);
        }
        // Busier as the years go on, quieter around the spring festival.
        const int orders = monthShare(m_orderCount, month, m_ordersDone);
        for (int i = 0; i < orders; ++i) {
            const int day = m_calendar.workDays[static_cast<std::size_t>(firstWork + m_rnd.Below(days))];
            push(Key(day, m_rnd.Between(8 * 60 + 10, 17 * 60 + 30)), EvAccept, 0);
        }
        const int sales = monthShare(m_saleCount, month, m_salesDone);
        for (int i = 0; i < sales; ++i) {
            const int day = m_calendar.workDays[static_cast<std::size_t>(firstWork + m_rnd.Below(days))];
            push(Key(day, m_rnd.Between(9 * 60, 17 * 60 + 30)), EvSale, 0);
        }
        const int reversals = monthShare(m_reversalCount, month, m_reversalsDone);
        for (int i = 0; i < reversals; ++i) {
            // Reversals fall in the second half of the month's working days, when its receipts
            // have come in.
            const int day = m_calendar.workDays[static_cast<std::size_t>(firstWork + std::max(days / 2, m_rnd.Below(days)))];
            push(Key(day, m_rnd.Between(14 * 60, 17 * 60)), EvReversal, 0);
        }
        // Midnight after the month's last working day; events past it stay queued for later
        // months.
        const std::int64_t monthEnd = Key(m_calendar.workDays[static_cast<std::size_t>(firstWork + days - 1)], 24 * 60);
        // Events pushed while handling, such as settlements and payments, run this month too when
        // they fall before monthEnd.
        while (!m_events.empty() && m_events.top().key < monthEnd) {
            const Event e = m_events.top();
            m_events.pop();
            switch (e.kind) {
            case EvRestock: restock(e); break;
            case EvTransfer: transfer(e); break;
            case EvAccept: accept(e); break;
            case EvReturn: repairReturn(e); break;
            case EvSettle: settle(e); break;
            case EvPay: pay(e); break;
            case EvSale: sale(e); break;
            case EvReversal: reversal(e); break;
            }
            m_writer.Commit(false);
        }
        const int lastDay = m_calendar.workDays[static_cast<std::size_t>(firstWork + days - 1)];
        const int calendarMonth = month % 12 + 1;
        // A stock-take in June and December of every year but the last month.
        if ((calendarMonth == 6 || calendarMonth == 12) && month < Months - 1) stockTake(Key(lastDay, 17 * 60 + 40));
        closeMonth(month);
    }

    // A month's share of a total: weights grow over the years; the share
    // is taken from what is left so that the totals come out exactly.
    int monthShare(int total, int month, int& done)
    {
        // Weights rise from 0.7 to 1.3 across the months, times 0.75 in February.
        auto weight = [](int m) {
            const int calendarMonth = m % 12 + 1;
            return (0.7 + 0.6 * m / (Months - 1)) * (calendarMonth == 2 ? 0.75 : 1.0);
        };
        double all = 0, upTo = 0;
        for (int m = 0; m < Months; ++m) {
            all += weight(m);
            if (m <= month) upTo += weight(m);
        }
        // The cumulative target is rounded and the month takes what it adds; in the last month
        // upTo equals all, so done reaches total exactly.
        const int target = static_cast<int>(std::lround(total * upTo / all));
        const int share = std::max(0, target - done);
        done += share;
        return share;
    }

    // A part of a depot's list that has enough on hand, the popular ones most often.
    int pickPart(int depot, std::int64_t quantityFactor, const std::set<int>& taken)
    {
        // Twelve tries from the popularity order; a part is skipped if the depot does not carry
        // it, it is not yet introduced, it is taken already, or it has fewer than quantityFactor
        // lines on hand. -1 when all fail.
        for (int attempt = 0; attempt < 12; ++attempt) {
            const int part = m_popular[static_cast<std::size_t>(m_rnd.Skewed(static_cast<int>(m_popular.size()), 3))];
            const Part& p = m_parts[static_cast<std::size_t>(part)];
            if (!p.inDepot[depot] || p.introMonth > m_month || taken.count(part)) continue;
            if (stock(part, depot).quantity < p.lineQuantity * quantityFactor) continue;
            return part;
        }
        return -1;
    }

    void restock(const Event& e)
    {
        // Depot index and working-day index come from the event.
        const int depot = e.a;
        const int workIndex = e.b;
        // The regular suppliers deliver to the main store every fifth working
        // day and to the counter every tenth; the others once in thirty.
        std::map<int, std::vector<Line>> bySupplier;
        std::vector<int> delivered;
        const int mainSuppliers = std::min(8, m_supplierCount);
        for (int part : m_wanted[depot]) {
            const Part& p = m_parts[static_cast<std::size_t>(part)];
            // Suppliers 0 to 7 are the regular ones: supplier 3 delivers to the main store on
            // working days whose index ends in 3 or 8 modulo 10, to the counter store when the
            // index modulo 10 is 3; the others once in thirty days.
            const int cycle = p.supplier >= mainSuppliers ? 30 : depot == 0 ? 5 : 10;
            if ((p.supplier % cycle) != (workIndex % cycle)) continue;
            Line l;
            l.part = part;
            // One or two lines' worth, plus whatever is below zero.
            l.quantity = p.lineQuantity * (1 + m_rnd.Below(2)) + (stock(part, depot).quantity < 0 ? -stock(part, depot).quantity : 0);
            // 0.95 to 1.08 times the supply price, to the cent.
            l.price = Round2(p.price * Money(0.95 + 0.13 * m_rnd.Unit()));
            l.taxRate = Money(0.13);
            l.shelf = stock(part, depot).shelf;
            bySupplier[p.supplier].push_back(l);
            delivered.push_back(part);
        }
        // Nothing wanted from a supplier due today means no bill.
        if (delivered.empty()) return;
        const bool isAudited = audited(e.key);
        // Each bill is one minute after the previous, so the bills of one delivery stay apart and
        // in order.
        std::int64_t key = e.key;
        for (auto& [supplier, lines] : bySupplier) {
            // At most 150 lines per bill.
            for (std::size_t from = 0; from < lines.size(); from += 150) {
                std::vector<Line> chunk(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                        lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), from + 150)));
                // The line's cost column shows the stock cost before the receipt.
                for (Line& l : chunk) l.cost = stock(l.part, depot).cost;
                BillHead h;
                h.table = TableIn;
                h.tranType = 1;
                h.billType = 1;
                h.typeName = QStringLiteral("配件入库");
                h.key = key++;
                h.number = billNumber(QStringLiteral("RK"), TableIn, h.key);
                h.depot = depot;
                h.buddId = m_suppliers[static_cast<std::size_t>(supplier)].first;
                h.buddName = m_suppliers[static_cast<std::size_t>(supplier)].second;
                h.value2 = QStringLiteral("%1").arg(m_rnd.Below(100000000), 8, 10, QLatin1Char('0'));
                h.invoiceId = 2;
                h.invoiceName = QStringLiteral("增值税专用发票");
                h.taxRate = 0.13;
                writeBill(h, chunk);
                // Audited receipts post and are remembered for reversals this month.
                if (isAudited) {
                    postIn(depot, chunk);
                    for (const Line& l : chunk) m_receivedThisMonth.push_back({l.part, l.price});
                }
            }
        }
        // Audited deliveries leave the list, then want() decides again; unaudited ones stay wanted
        // and are ordered again on the next delivery day.
        if (isAudited)
            for (int part : delivered) {
                stock(part, depot).wanted = false;
                m_wanted[depot].erase(part);
                want(part, depot);
            }
    }

    // Moves two lines' worth of each part the quick-service store wants, when the main store has
    // that many, up to 120 lines, at the main store's out cost.
    void transfer(const Event& e)
    {
        std::vector<Line> lines;
        for (int part : m_wanted[1]) {
            const Part& p = m_parts[static_cast<std::size_t>(part)];
            const std::int64_t q = p.lineQuantity * 2;
            if (stock(part, 0).quantity < q) continue;
            Line l;
            l.part = part;
            l.quantity = q;
            l.price = outCost(part, 0, q);
            l.cost = l.price;
            l.shelf = stock(part, 1).shelf;
            lines.push_back(l);
            if (lines.size() >= 120) break;
        }
        if (lines.empty()) return;
        BillHead h;
        h.table = TableMove;
        h.tranType = 6;
        h.billType = 5;
        h.typeName = QStringLiteral("库房调拨");
        h.key = e.key;
        h.number = billNumber(QStringLiteral("DB"), TableMove, e.key);
        h.depot = 0;
        h.buddId = 2;
        h.buddName = m_depotNames[1];
        h.value2 = m_storeKeeper;
        h.value3 = m_workers[static_cast<std::size_t>(m_rnd.Below(m_workerCount))].second;
        writeBill(h, lines);
        if (!audited(e.key)) return;
        // The receiving depot first, then out of the bill's own depot; both
        // depots keep one open month here, the header's.
        postIn(1, lines);
        postOut(0, lines);
        // Parts moved leave the quick store's list and are looked at again.
        for (const Line& l : lines) {
            stock(l.part, 1).wanted = false;
            m_wanted[1].erase(l.part);
            want(l.part, 1);
        }
    }

    // Receives a repair order: picks a vehicle and labour, plans dispatch, finish, settlement and
    // payments, writes the order and its lines, issues parts and queues the return and settlement
    // events.
    void accept(const Event& e)
    {
        const std::int64_t t0 = e.key;
        const int day = static_cast<int>(t0 / 1440);
        Order o;
        // Regular customers come back; a vehicle is known from its registration on.
        const int registered = std::max(1, m_registered);
        // Counted back from the latest registered vehicle; with none registered yet the first
        // vehicle is used.
        o.vehicle = registered - 1 - m_rnd.Skewed(registered, 2);
        Vehicle& v = m_vehicles[static_cast<std::size_t>(o.vehicle)];
        o.customer = v.owner;
        const Customer& c = m_customers[static_cast<std::size_t>(o.customer)];
        v.mileage += m_rnd.Between(2000, 12000);
        // 45% of orders take repair type index 1; the rest draw from all types, index 1 included.
        const int repairType = m_rnd.Chance(0.45) ? 1 : m_rnd.Below(static_cast<int>(m_repairTypeIds.size()));
        const auto& receptionist = m_users[static_cast<std::size_t>(m_rnd.Below(3))];

        // Labour lines and their hours.
        int itemCount = 1 + m_rnd.Below(5);
        if (m_rnd.Chance(0.15)) ++itemCount;
        std::vector<int> items;
        // Repeated draws are dropped, so an order may get fewer lines than drawn.
        for (int i = 0; i < itemCount; ++i) {
            int item = m_rnd.Skewed(m_itemCount, 2);
            if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        }
        double hours = 0;
        for (int item : items) hours += m_items[static_cast<std::size_t>(item)].base + m_items[static_cast<std::size_t>(item)].added;
        // Up to three hours: same day 80% of the time, else the next working day; longer jobs take
        // ceil(hours / 8) working days plus 0 or 1, at most 10, so 12.5 hours gives 2 or 3.
        const int waitDays = hours <= 3 ? (m_rnd.Chance(0.8) ? 0 : 1) : std::min(10, static_cast<int>(std::ceil(hours / 8)) + m_rnd.Below(2));
        const int finishDay = workDayAfter(day, waitDays);
        // A same-day finish is an hour plus the work plus up to 89 minutes after reception, no
        // later than 18:20.
        std::int64_t finishKey = waitDays == 0 ? std::min<std::int64_t>(t0 + 60 + static_cast<int>(hours * 60) + m_rnd.Below(90), Key(day, 18 * 60 + 20))
                                               : Key(finishDay, m_rnd.Between(9 * 60, 17 * 60 + 30));
        // Most jobs go to the workshop at once; late ones and a few others wait for
        // diagnosis till the next morning.
        const std::int64_t assignKey = (m_rnd.Chance(0.05) || t0 % 1440 >= 16 * 60 + 30) ? Key(workDayAfter(day, 1), m_rnd.Between(8 * 60 + 30, 10 * 60))
                                                          : t0 + m_rnd.Between(10, 40);
        // A job finishes at least 20 minutes after it is assigned.
        finishKey = std::max(finishKey, assignKey + 20);
        const bool neverSettled = m_rnd.Chance(0.08);
        const bool partsBill = m_rnd.Chance(0.38);
        // A parts issue on an unaudited day never posts, so such an order is left unsettled, as
        // are 8% drawn to be.
        const bool lateBill = partsBill && !audited(t0);
        o.finishKey = finishKey;
        o.settleKey = (neverSettled || lateBill) ? Never : finishKey + m_rnd.Between(5, 60);
        const double p = m_rnd.Unit();
        o.payKind = p < 0.70 ? 0 : p < 0.95 ? 1 : p < 0.98 ? 2 : 3;
        o.firstShare = 0.3 + 0.4 * m_rnd.Unit();
        o.secondDelayDays = m_rnd.Between(2, 30);
        o.firstPayDelay = m_rnd.Between(3, 25);
        // Status follows from the plan against m_endKey: paid needs a settlement and a first
        // payment by the end.
        const bool settled = o.settleKey <= m_endKey;
        const bool paid = settled && o.payKind != 3 && o.settleKey + o.firstPayDelay <= m_endKey;
        o.status = paid ? 60 : settled ? 40 : finishKey <= m_endKey ? 30 : assignKey <= m_endKey ? 20 : 10;
        const int status = o.status;

        // An estimate first for a share of the jobs.
        Currency estimate;
        // A fifth of the orders get an estimate 15 to 60 minutes before reception; its total
        // becomes the order's value, otherwise 0.
        if (m_rnd.Chance(0.2)) estimate = writeEstimate(t0 - m_rnd.Between(15, 60), o, items, repairType);

        o.number = m_orderNumbers.Next(QStringLiteral("RO"), periodText(day));
        // Its lines are written while it is open, as the program writes
        // them: a settled order is marked so when its settlement is made.
        o.id = m_writer.Insert(SqlWorkMain,
                               {V(o.number), V(std::min(status, 30)), V(v.id), V(c.id), V(timeText(t0)), V(timeText(finishKey)),
                                V(v.mileage), V(estimate), V(m_repairTypeIds[static_cast<std::size_t>(repairType)]),
                                V(m_repairTypeNames[repairType]), V(receptionist.first), V(receptionist.second),
                                V(m_custTypeIds[static_cast<std::size_t>(c.custType)]), V(m_custTypeNames[c.custType]), V(c.name),
                                V(c.person), V(c.phone), V(c.address), V(v.plate), V(v.makeId), V(v.make), V(v.modelId), V(v.model),
                                V(v.year), V(v.colourId), V(v.colour), V(v.vin), V(v.engine)});
        const QStringList& faults = BenchNames::Faults();
        const int faultIndex = m_rnd.Below(static_cast<int>(faults.size()));
        const QString fault = faults[faultIndex];
        const std::int32_t faultId = m_faultIds[static_cast<std::size_t>(faultIndex)];
        const auto& chief = m_workers[static_cast<std::size_t>(m_rnd.Below(m_workerCount))];
        // 80% of orders record the drawn fault under the chief mechanic; every labour line names
        // the fault either way.
        if (m_rnd.Chance(0.8))
            m_writer.Insert(SqlWorkAbort, {V(o.id), V(1), V(faultId),
                                           V(QStringLiteral("GZ%1").arg(faultIndex + 1, 3, 10, QLatin1Char('0'))), V(fault),
                                           V(chief.second)});
        int serial = 0;
        for (int item : items) {
            const auto& it = m_items[static_cast<std::size_t>(item)];
            const Currency fee = Money((it.base + it.added) * m_hourPrice);
            o.labour += fee;
            const std::int32_t itemRow = m_writer.Insert(
                SqlWorkItem, {V(o.id), V(++serial), V(it.id), V(it.code), V(it.name), V(it.typeId), V(it.type), V(faultId), V(fault),
                              V(chief.first), V(chief.second), V(it.base), V(it.added), V(it.assign), V(fee),
                              status >= 30 ? V(timeText(finishKey)) : Variant::null()});
            // Orders not yet assigned, and items with no hours to dispatch, get no worker rows.
            if (status < 20 || it.assign <= 0) continue;
            // The hours to dispatch go to one worker, now and then to two.
            const int workers = m_rnd.Chance(0.04) ? 2 : 1;
            // With two workers the first gets half rounded to a tenth and the second the rest: 1.5
            // hours gives 0.8 and 0.7.
            const double first = workers == 1 ? it.assign : std::round(it.assign * 5) / 10;
            for (int w = 0; w < workers; ++w) {
                const int worker = m_rnd.Below(m_workerCount);
                const double share = w == 0 ? first : it.assign - first;
                m_writer.Insert(SqlWorkWorker, {V(o.id), V(itemRow), V(w + 1), V(m_workers[static_cast<std::size_t>(worker)].first),
                                                V(m_workerCodes[static_cast<std::size_t>(worker)]),
                                                V(m_workers[static_cast<std::size_t>(worker)].second), V(timeText(assignKey)),
                                                status >= 30 ? V(timeText(finishKey)) : Variant::null(), V(share), V(status >= 30)});
            }
        }
        if (m_rnd.Chance(0.25)) {
            const auto& cost = m_otherCosts[static_cast<std::size_t>(m_rnd.Below(static_cast<int>(m_otherCosts.size())))];
            // The cost's index, from its place in m_otherCosts.
            const int index = static_cast<int>(&cost - &m_otherCosts[0]);
            m_writer.Insert(SqlWorkOther, {V(o.id), V(1), V(cost.first), V(QStringLiteral("QT%1").arg(index + 1, 2, 10, QLatin1Char('0'))),
                                           V(BenchNames::OtherCosts()[index]), V(cost.second)});
            o.other += cost.second;
        }
        const int index = static_cast<int>(m_orders.size());
        m_orders.push_back(std::move(o));
        // The order is stored before the issue because repairIssue finds it by index.
        if (partsBill) repairIssue(index, t0 + m_rnd.Between(5, 9));
        Order& placed = m_orders.back();
        // Every 25th order with parts brings one piece back before it is settled.
        if (!placed.parts.empty() && ++m_partsOrders % 25 == 0) push(placed.finishKey - 5, EvReturn, index);
        // Orders with settleKey Never get no settlement event.
        if (placed.settleKey != Never) push(placed.settleKey, EvSettle, index);
    }

    // Writes an estimate with the order's labour lines, zero to three popular parts at 1.3 times
    // their supply price and now and then the first other cost; stock is not looked at and nothing
    // posts. Returns the total.
    Currency writeEstimate(std::int64_t key, const Order& o, const std::vector<int>& items, int repairType)
    {
        const Vehicle& v = m_vehicles[static_cast<std::size_t>(o.vehicle)];
        const Customer& c = m_customers[static_cast<std::size_t>(o.customer)];
        Currency labour, parts, other;
        for (int item : items) {
            const auto& it = m_items[static_cast<std::size_t>(item)];
            labour += Money((it.base + it.added) * m_hourPrice);
        }
        std::vector<std::pair<int, std::int64_t>> partLines;
        const int partCount = m_rnd.Below(4);
        for (int i = 0; i < partCount; ++i) {
            const int part = m_popular[static_cast<std::size_t>(m_rnd.Skewed(static_cast<int>(m_popular.size()), 3))];
            const Part& p = m_parts[static_cast<std::size_t>(part)];
            partLines.push_back({part, p.lineQuantity});
            parts += Round2(p.price * std::int64_t(13) / std::int64_t(10)) * p.lineQuantity;
        }
        const bool withOther = m_rnd.Chance(0.2);
        if (withOther) other = m_otherCosts[0].second;
        const Currency total = labour + parts + other;
        const int day = static_cast<int>(key / 1440);
        const std::int32_t id = m_writer.Insert(
            SqlValueMain, {V(m_estimateNumbers.Next(QStringLiteral("GJ"), periodText(day))), V(timeText(key)),
                           V(m_repairTypeIds[static_cast<std::size_t>(repairType)]), V(m_repairTypeNames[repairType]), V(m_settTypeId),
                           V(m_settTypeName), V(m_users[0].first), V(m_users[0].second), V(c.id), V(c.name),
                           V(m_custTypeIds[static_cast<std::size_t>(c.custType)]), V(m_custTypeNames[c.custType]), V(c.person),
                           V(c.phone), V(c.address), V(v.id), V(v.plate), V(v.makeId), V(v.make), V(v.modelId), V(v.model), V(v.year),
                           V(v.colourId), V(v.colour), V(v.vin), V(v.engine), V(v.mileage), V(labour), V(parts), V(other), V(total)});
        int serial = 0;
        for (int item : items) {
            const auto& it = m_items[static_cast<std::size_t>(item)];
            const Currency fee = Money((it.base + it.added) * m_hourPrice);
            m_writer.Insert(SqlValueItem, {V(id), V(++serial), V(it.id), V(QString()), V(it.code), V(it.name), V(it.typeId), V(it.type),
                                           V(it.base), V(it.added), V(Money(m_hourPrice)), V(fee)});
        }
        serial = 0;
        for (const auto& [part, quantity] : partLines) {
            const Part& p = m_parts[static_cast<std::size_t>(part)];
            const Currency price = Round2(p.price * std::int64_t(13) / std::int64_t(10));
            m_writer.Insert(SqlValuePart, {V(id), V(++serial), V(p.id), V(p.code), V(p.name), V(p.makeId), V(p.make), V(p.modelId),
                                           V(p.model), V(p.producer), V(p.unit),
                                           V(static_cast<double>(quantity)), V(price), V(price * quantity)});
        }
        if (withOther)
            m_writer.Insert(SqlValueOther, {V(id), V(1), V(m_otherCosts[0].first), V(QStringLiteral("QT01")), V(BenchNames::OtherCosts()[0]),
                                            V(other)});
        return total;
    }

    // Lines of an issue: distinct parts on hand, at the type's price (the
    // out price for repairs, the sale price for sales) and today's cost.
    std::vector<Line> issueLines(int depot, int count, bool salePrice)
    {
        std::set<int> taken;
        std::vector<Line> lines;
        for (int i = 0; i < count; ++i) {
            const int part = pickPart(depot, 1, taken);
            if (part < 0) continue;
            taken.insert(part);
            const Stock& s = stock(part, depot);
            Line l;
            l.part = part;
            l.quantity = m_parts[static_cast<std::size_t>(part)].lineQuantity;
            l.price = salePrice ? s.priceSale : s.priceOut;
            l.cost = outCost(part, depot, l.quantity);
            l.shelf = s.shelf;
            lines.push_back(l);
        }
        return lines;
    }

    // Issues one to fourteen parts to an order, a fifth from the quick-service store; only an
    // audited bill posts and gives the order its part rows.
    void repairIssue(int orderIndex, std::int64_t key)
    {
        Order& o = m_orders[static_cast<std::size_t>(orderIndex)];
        const int depot = m_rnd.Chance(0.2) ? 1 : 0;
        const std::vector<Line> lines = issueLines(depot, 1 + m_rnd.Below(14), false);
        if (lines.empty()) return;
        const Vehicle& v = m_vehicles[static_cast<std::size_t>(o.vehicle)];
        BillHead h;
        h.table = TableOut;
        h.tranType = 3;
        h.billType = 3;
        h.typeName = QStringLiteral("维修领料");
        h.key = key;
        h.number = billNumber(QStringLiteral("CK"), TableOut, key);
        h.depot = depot;
        h.buddId = o.id;
        h.buddName = o.number;
        h.value2 = m_workers[static_cast<std::size_t>(m_rnd.Below(m_workerCount))].second;
        h.value3 = v.plate;
        writeBill(h, lines);
        if (!audited(key)) return;
        postOut(depot, lines);
        for (const Line& l : lines) {
            WorkPartRow row;
            row.part = l.part;
            row.quantity = l.quantity;
            row.sum = LineSum(l);
            row.unitPrice = l.price;
            row.cost = l.cost;
            row.depot = depot;
            o.parts.push_back(row);
        }
    }

    // Puts one piece of the order's first part row back, on an audited day only.
    void repairReturn(const Event& e)
    {
        Order& o = m_orders[static_cast<std::size_t>(e.a)];
        if (o.parts.empty() || !audited(e.key)) return;
        WorkPartRow& row = o.parts.front();
        Line l;
        l.part = row.part;
        l.quantity = 1;
        // At the cost of the part's last issue to the order.
        for (const WorkPartRow& issued : o.parts)
            if (issued.part == row.part && issued.depot == row.depot) l.cost = issued.cost;
        l.price = l.cost;
        l.shelf = stock(row.part, row.depot).shelf;
        BillHead h;
        h.table = TableIn;
        h.tranType = 7;
        h.billType = 4;
        h.typeName = QStringLiteral("维修退库");
        h.key = e.key;
        h.number = billNumber(QStringLiteral("RK"), TableIn, e.key);
        h.depot = row.depot;
        h.buddId = o.id;
        h.buddName = o.number;
        h.value2 = m_workers[static_cast<std::size_t>(m_rnd.Below(m_workerCount))].second;
        h.value3 = m_vehicles[static_cast<std::size_t>(o.vehicle)].plate;
        writeBill(h, {l});
        // Posts without the audit check of the bill; the early return above already required an
        // audited day.
        postReturn(row.depot, l);
        // The order is credited its share of what it was charged.
        row.sum -= qv::MoneyShare(row.sum, 1, static_cast<double>(row.quantity));
        // The row goes once its last piece is back.
        row.quantity -= 1;
        if (row.quantity == 0) o.parts.erase(o.parts.begin());
    }

    // Copies the order's part rows as they stand, returns already deducted.
    void writeWorkParts(Order& o)
    {
        if (o.partsWritten) return;
        o.partsWritten = true;
        for (const WorkPartRow& row : o.parts) {
            const Part& p = m_parts[static_cast<std::size_t>(row.part)];
            m_writer.Insert(SqlWorkPart, {V(o.id), V(p.id), V(p.code), V(p.name), V(p.unit), V(static_cast<double>(row.quantity)), V(row.sum)});
        }
    }

    // Settles an order: sums its lines, applies the customer type's discounts, writes the
    // settlement with what is paid by the end, queues the payments and marks the order's final
    // status.
    void settle(const Event& e)
    {
        Order& o = m_orders[static_cast<std::size_t>(e.a)];
        writeWorkParts(o);
        const Customer& c = m_customers[static_cast<std::size_t>(o.customer)];
        Currency parts;
        for (const WorkPartRow& row : o.parts) parts += row.sum;
        // The settlement works on the two-decimal totals it shows.
        const Currency labour = Round2(o.labour);
        const Currency partTotal = Round2(parts);
        const Currency other = Round2(o.other);
        // A member with labour 400.00 gets 40.00 off; parts of 200.00 at 0.05 give 10.00; with
        // 30.00 other cost the sum is 580.00.
        const Currency timeDisc = labour * Money(m_timeDisc[static_cast<std::size_t>(c.custType)]);
        const Currency partDisc = partTotal * Money(m_partDisc[static_cast<std::size_t>(c.custType)]);
        const Currency sum = Round2(labour + partTotal + other - timeDisc - partDisc);
        // Payments as planned at reception; only those made by now count.
        std::vector<std::pair<std::int64_t, Currency>> payments;
        // Plan 0 pays all at once; plan 1 pays a share, then the rest after some working days;
        // plan 2 pays a part only; plan 3 pays nothing.
        const std::int64_t firstKey = e.key + o.firstPayDelay;
        if (o.payKind == 0) payments.push_back({firstKey, sum});
        if (o.payKind == 1) {
            // The second payment is the sum less the rounded first, so the two add up to the sum
            // exactly.
            const Currency first = Round2(sum * Money(o.firstShare));
            const int day = static_cast<int>(e.key / 1440);
            payments.push_back({firstKey, first});
            payments.push_back({Key(workDayAfter(day, o.secondDelayDays), m_rnd.Between(9 * 60, 17 * 60 + 30)), sum - first});
        }
        // Between 0.55 and 0.95 of the sum.
        if (o.payKind == 2) payments.push_back({firstKey, Round2(sum * Money(o.firstShare + 0.25))});
        Currency payed;
        for (const auto& [key, amount] : payments)
            if (key <= m_endKey) payed += amount;
        const int day = static_cast<int>(e.key / 1440);
        const std::int32_t id = m_writer.Insert(
            SqlSett, {V(o.id), V(m_settNumbers.Next(QStringLiteral("JS"), periodText(day))), V(m_settTypeId), V(m_settTypeName),
                      V(timeText(e.key)), V(c.name), V(m_cashierId), V(m_cashier), V(m_hourPrice), V(labour), V(Round2(timeDisc)),
                      V(partTotal), V(Round2(partDisc)), V(other), V(Currency()), V(sum), V(payed), V(sum - payed)});
        // Every payment is queued; push drops those past the end.
        for (const auto& [key, amount] : payments) push(key, EvPay, id, e.a, amount);
        m_writer.Execute(SqlWorkStatus, {V(o.status), V(o.id)});
        // Follow-up visit a few days on, and a reminder for the next service.
        const Vehicle& v = m_vehicles[static_cast<std::size_t>(o.vehicle)];
        // A visit in 35% of settlements, two to seven working days on, only when it falls by the
        // end.
        if (m_rnd.Chance(0.35)) {
            const int visitDay = workDayAfter(day, m_rnd.Between(2, 7));
            const std::int64_t visit = Key(visitDay, m_rnd.Between(9 * 60, 17 * 60));
            if (visit <= m_endKey) {
                const QString visitor = m_users[static_cast<std::size_t>(m_rnd.Below(3))].second;
                const std::size_t type = m_rnd.Chance(0.8) ? 0 : static_cast<std::size_t>(1 + m_rnd.Below(2));
                m_writer.Insert(SqlRevisit, {V(o.id), V(timeText(visit)), V(visitor), V(m_visitTypeIds[type]),
                                             V(m_visitTypes[static_cast<int>(type)]), V(c.phone),
                                             V(BenchNames::VisitTexts()[m_rnd.Below(static_cast<int>(BenchNames::VisitTexts().size()))])});
            }
        }
        if (m_rnd.Chance(0.15)) {
            // 90 to 180 calendar days on; the date may lie past the calendar and is computed from
            // first.
            const int remind = day + m_rnd.Between(90, 180);
            const QString remindText = m_calendar.first.addDays(remind).toString(QStringLiteral("yyyy-MM-dd"));
            m_writer.Insert(SqlNotice, {V(remindText), V(v.id), V(c.name), V(v.plate), V(c.person), V(c.phone), V(c.address),
                                        V(QStringLiteral("您的爱车已到保养周期，请及时回厂保养。"))});
        }
    }

    // Writes one payment; e.a is the settlement id and e.b the order index, as settle pushed them.
    void pay(const Event& e)
    {
        const Order& o = m_orders[static_cast<std::size_t>(e.b)];
        const int day = static_cast<int>(e.key / 1440);
        // Half the payments use pay way 0, the rest draw from all ways.
        const int way = m_rnd.Chance(0.5) ? 0 : m_rnd.Below(static_cast<int>(m_payWays.size()));
        // 发票号: the number of the invoice the cashier hands over, now and then.
        const QString invoice = m_rnd.Chance(0.3) ? QStringLiteral("%1").arg(m_rnd.Below(100000000), 8, 10, QLatin1Char('0')) : QString();
        m_writer.Insert(SqlPay, {V(e.a), V(m_payNumbers.Next(QStringLiteral("SK"), periodText(day))), V(timeText(e.key)), V(e.amount),
                                 V(m_payWayIds[static_cast<std::size_t>(way)]), V(m_payWays[way]), V(invoice), V(m_cashierId),
                                 V(m_cashier), V(m_customers[static_cast<std::size_t>(o.customer)].name)});
    }

    // A counter sale of one to four parts from the counter store at sale price to a random
    // customer.
    void sale(const Event& e)
    {
        const int depot = 2;
        const std::vector<Line> lines = issueLines(depot, 1 + m_rnd.Below(4), true);
        if (lines.empty()) return;
        const int ci = m_rnd.Below(m_customerCount);
        const Customer& c = m_customers[static_cast<std::size_t>(ci)];
        BillHead h;
        h.table = TableOut;
        h.tranType = 2;
        h.billType = 2;
        h.typeName = QStringLiteral("配件出库");
        h.key = e.key;
        h.number = billNumber(QStringLiteral("CK"), TableOut, e.key);
        h.depot = depot;
        h.buddId = c.id;
        h.buddName = c.name;
        h.value3 = c.person;
        h.value4 = c.phone;
        h.invoiceId = 1;
        h.invoiceName = QStringLiteral("普通发票");
        const std::int32_t bill = writeBill(h, lines);
        // An unaudited sale neither posts nor gets its settlement.
        if (!audited(e.key)) return;
        postOut(depot, lines);
        // The audit of a sales issue settles it at once.
        Currency amount;
        for (const Line& l : lines) amount += LineSum(l);
        const int day = static_cast<int>(e.key / 1440);
        // Its type is the mark 销售结算, no settlement type of the list.
        m_writer.Insert(SqlSett, {V(bill), V(m_settNumbers.Next(QStringLiteral("JS"), periodText(day))), V(0),
                                  V(QStringLiteral("销售结算")),
                                  V(dayText(day)), V(c.name), V(m_storeKeeperId), V(m_storeKeeper), V(0.0), V(Currency()), V(Currency()), V(amount),
                                  V(Currency()), V(Currency()), V(Currency()), V(amount), V(Currency()), V(Currency())});
    }

    // Sends back one piece of a part received into the main store this month, at its receipt
    // price.
    void reversal(const Event& e)
    {
        if (!audited(e.key)) return;
        // Take back one piece of a receipt of this month that left more behind;
        // without one, try again the next working day. The month's receipts
        // are what came in less what came back from repair orders: the
        // moving average divides by them, so one piece must stay.
        const std::size_t received = m_receivedThisMonth.size();
        const std::size_t start = static_cast<std::size_t>(m_rnd.Below(static_cast<int>(std::max<std::size_t>(1, received))));
        for (std::size_t i = 0; i < received; ++i) {
            const auto [part, price] = m_receivedThisMonth[(start + i) % received];
            // Main store row only: depot index 0.
            const LedgerRow& row = m_ledger[static_cast<std::size_t>(part * Depots)];
            // A part with pieces to spare, whose value covers the price sent
            // back: a reversal leaves neither value without pieces nor
            // value below nothing.
            if (!row.exists || row.in - row.returnedIn < 2 || stock(part, 0).quantity < 2 || row.valueLeft < price) continue;
            const Part& p = m_parts[static_cast<std::size_t>(part)];
            Line l;
            l.part = part;
            // A negative line through postIn lowers receipts and value and recomputes the average.
            l.quantity = -1;
            l.price = price;
            l.cost = stock(part, 0).cost;
            l.taxRate = Money(0.13);
            l.shelf = stock(part, 0).shelf;
            BillHead h;
            h.table = TableIn;
            h.tranType = 8;
            h.billType = 1;
            h.typeName = QStringLiteral("入库冲红");
            h.key = e.key;
            h.depot = 0;
            h.buddId = m_suppliers[static_cast<std::size_t>(p.supplier)].first;
            h.buddName = m_suppliers[static_cast<std::size_t>(p.supplier)].second;
            h.remark = QStringLiteral("质量问题退货");
            h.invoiceId = 2;
            h.invoiceName = QStringLiteral("增值税专用发票");
            h.taxRate = 0.13;
            writeBill(h, {l});
            postIn(0, {l});
            want(part, 0);
            return;
        }
        const int day = static_cast<int>(e.key / 1440);
        // Same minute on the next working day; push drops it past the end.
        push(Key(workDayAfter(day, 1), static_cast<int>(e.key % 1440)), EvReversal, 0);
    }

    // Half-yearly count of the main store: a surplus and a loss bill made
    // from the differences, valued at average cost.
    void stockTake(std::int64_t key)
    {
        std::vector<Line> surplus, loss;
        std::set<int> taken;
        const int count = std::max(2, std::min(30, static_cast<int>(m_parts.size()) / 20));
        for (int i = 0; i < count * 3 && static_cast<int>(surplus.size() + loss.size()) < count; ++i) {
            const int part = pickPart(0, 1, taken);
            // Only main-store parts with a ledger row this month are counted.
            if (part < 0 || !m_ledger[static_cast<std::size_t>(part * Depots)].exists) continue;
            taken.insert(part);
            Line l;
            l.part = part;
            l.quantity = 1;
            // A surplus piece comes in at the current cost; a loss piece goes out at outCost.
            l.price = stock(part, 0).cost;
            l.cost = l.price;
            l.noShelf = true;
            l.fourDecimals = true;
            LedgerRow& row = ledger(part, 0);
            if (i % 2 == 0) {
                row.fact = row.left() + 1;
                surplus.push_back(l);
            } else {
                row.fact = row.left() - 1;
                l.price = outCost(part, 0, 1);
                l.cost = l.price;
                loss.push_back(l);
            }
        }
        BillHead h;
        h.depot = 0;
        h.key = key;
        h.buddName = m_depotNames[0];
        // Single spaces in the four value columns of both bills.
        h.value2 = h.value3 = h.value4 = h.value5 = QStringLiteral(" ");
        if (!surplus.empty()) {
            h.table = TableIn;
            h.tranType = 4;
            h.billType = 1;
            h.typeName = h.remark = QStringLiteral("盘盈入库");
            h.number = billNumber(QStringLiteral("PD"), TableIn, key);
            writeBill(h, surplus);
            // The surplus posts through postIn, so it takes part in the month's moving average.
            postIn(0, surplus);
        }
        if (!loss.empty()) {
            h.table = TableOut;
            h.tranType = 5;
            h.billType = 2;
            h.typeName = h.remark = QStringLiteral("盘亏出库");
            h.number = billNumber(QStringLiteral("PD"), TableOut, key);
            writeBill(h, loss);
            postOut(0, loss);
        }
    }

    // The month's ledger rows as they stand at month end; the carry-over
    // makes the next month's rows from every one of them, opening with the
    // closing quantity and stock value.
    void closeMonth(int month)
    {
        const int year = FirstYear + month / 12;
        const int calendarMonth = month % 12 + 1;
        std::vector<int> next;
        next.reserve(m_ledgerOrder.size());
        for (int index : m_ledgerOrder) {
            LedgerRow& row = m_ledger[static_cast<std::size_t>(index)];
            // Part id from the index's part, depot id from its remainder plus one.
            m_writer.Insert(SqlLedger, {V(m_parts[static_cast<std::size_t>(index / Depots)].id), V(index % Depots + 1), V(year),
                                        V(calendarMonth), V(static_cast<double>(row.init)), V(static_cast<double>(row.in)), V(row.amountIn),
                                        V(static_cast<double>(row.out)), V(row.amountOut), V(row.costOut), V(row.valueLeft),
                                        V(static_cast<double>(row.left())), V(static_cast<double>(row.fact))});
            m_writer.Commit(false);
            const std::int64_t left = row.left();
            const Currency value = row.valueLeft;
            // exists stays true, so every row carries over each month and is written again even
            // without movement.
            row = LedgerRow{};
            row.exists = true;
            row.init = row.fact = left;
            row.valueLeft = value;
            next.push_back(index);
        }
        m_ledgerOrder = std::move(next);
        // Receipts of a closed month can no longer be reversed.
        m_receivedThisMonth.clear();
    }

    // Writes the parts of orders never settled, sets every depot's open period and writes the
    // stock rows.
    void finish()
    {
        // Orders still open at the end keep the parts issued to them.
        for (Order& o : m_orders) writeWorkParts(o);
        // The month after the last closed one stays open; its ledger rows were
        // written by closeMonth of the last month, so only the period moves.
        for (int d = 0; d < Depots; ++d) {
            // The last generated month, for all three depots.
            m_writer.Execute(SqlDepotPeriod, {V(FirstYear + (Months - 1) / 12), V((Months - 1) % 12 + 1), V(d + 1)});
        }
        for (std::size_t i = 0; i < m_stock.size(); ++i) {
            const Stock& s = m_stock[i];
            // Rows never touched stay as inserted.
            if (s.quantity == 0 && s.cost.isZero() && s.priceIn.isZero()) continue;
            m_writer.Execute(SqlStockFinal, {V(static_cast<double>(s.quantity)), V(s.shelf), V(s.priceIn), V(s.cost), V(s.priceOut),
                                             V(s.priceSale), V(s.rowId)});
            m_writer.Commit(false);
        }
    }

    const GeneratorOptions& m_options;
    BenchRandom m_rnd;
    qdb::Connection& m_connection;
    BenchWriter m_writer;
    Calendar m_calendar;
    QElapsedTimer m_timer, m_lastProgress;
    int m_month = 0;

    int m_customerCount = 0, m_vehicleCount = 0, m_partCount = 0, m_modelCount = 0, m_makeCount = 0, m_itemCount = 0;
    int m_workerCount = 0, m_supplierCount = 0, m_orderCount = 0, m_saleCount = 0, m_reversalCount = 0;
    int m_registered = 0;
    int m_partsOrders = 0;
    int m_ordersDone = 0, m_salesDone = 0, m_reversalsDone = 0;
    int m_unauditedFrom = 0;
    std::int64_t m_endKey = 0;
    std::int64_t m_billCount = 0;

    std::vector<std::pair<std::int32_t, QString>> m_users, m_workers, m_suppliers;
    QStringList m_workerCodes;
    QString m_storeKeeper, m_cashier, m_settTypeName;
    std::int32_t m_storeKeeperId = 0, m_cashierId = 0, m_settTypeId = 0;
    double m_hourPrice = 0;
    std::vector<std::int32_t> m_makeIds, m_repairTypeIds, m_itemTypeIds, m_workTypeIds, m_partTypeIds, m_custTypeIds;
    std::vector<std::int32_t> m_autoTypeIds, m_colourIds, m_faultIds, m_payWayIds, m_visitTypeIds;
    QStringList m_repairTypeNames, m_custTypeNames, m_payWays, m_visitTypes;
    std::vector<double> m_timeDisc, m_partDisc;
    std::vector<QString> m_depotNames;
    std::vector<Currency> m_repairRate, m_saleRate;
    std::vector<std::tuple<std::int32_t, int, QString>> m_models;   // id, make index, name
    std::vector<std::pair<std::int32_t, Currency>> m_otherCosts;
    struct ItemRow {
        std::int32_t id;
        QString code, name;
        std::int32_t typeId;
        QString type;
        double base, added, assign;
    };
    std::vector<ItemRow> m_items;

    std::vector<Customer> m_customers;
    QSet<QString> m_customerNames;
    std::vector<Vehicle> m_vehicles;
    std::vector<Part> m_parts;
    std::vector<int> m_popular;
    std::vector<Stock> m_stock;
    std::vector<LedgerRow> m_ledger;
    std::vector<int> m_ledgerOrder;
    std::set<int> m_wanted[Depots];
    std::vector<std::pair<int, Currency>> m_receivedThisMonth;
    std::vector<Order> m_orders;

    std::priority_queue<Event, std::vector<Event>, std::greater<Event>> m_events;
    std::int64_t m_eventSeq = 0;
    NumberSequence m_orderNumbers, m_estimateNumbers, m_settNumbers, m_payNumbers, m_billNumbers[3];
};

// Settings of this connection only, for one long write: a large page
// cache, and no waiting for the disk (a failed run removes the file).
void ExecRaw(qdb::Connection& connection, const QByteArray& sql)
{
    // Runs raw SQL on the connection's handle and turns a failure into an exception with the
    // database's message.
    char* message = nullptr;
    if (sqlite3_exec(connection.handle(), sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw std::runtime_error(text.toStdString());
    }
}

// Everything written to the file (or a folder's entries) on the disk.
void SyncToDisk(const QString& path)
{
    // Opens read-only to fsync; for a folder this makes its entries durable.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(QStringLiteral("cannot open %1").arg(path).toStdString());
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) throw std::runtime_error(QStringLiteral("cannot write %1 to the disk").arg(path).toStdString());
}

void TuneForBulkWrite(qdb::Connection& connection)
{
    // A cache of 262144 KiB, no sync on commit and a journal in memory; an interrupted run may
    // leave the working file broken, which is why it is written under another name.
    for (const char* pragma : {"PRAGMA cache_size = -262144", "PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY"})
        ExecRaw(connection, pragma);
}

} // namespace

// One calendar, built at first use, serves every call.
QString BenchGenerator::DayText(int day)
{
    static const Calendar calendar;
    return calendar.text(day);
}

int BenchGenerator::GeneratedDays()
{
    // The day count of the generated months.
    return static_cast<int>(QDate(FirstYear, 1, 1).daysTo(QDate(FirstYear, 1, 1).addMonths(Months)));
}

int BenchGenerator::OpenPeriod()
{
    // The open period as yyyymm: (FirstYear + 9) * 100 + 12 for 120 months.
    return (FirstYear + (Months - 1) / 12) * 100 + (Months - 1) % 12 + 1;
}

// Builds a new database at path from options; throws on a bad scale, too many parts, an existing
// file or any failure while writing.
void BenchGenerator::Generate(const QString& path, const GeneratorOptions& options)
{
    // Above scale 5 a busy month would need more than the four digits a
    // document number has for its sequence.
    if (!(options.scale > 0) || options.scale > 5)
        throw std::runtime_error("the scale must be above 0 and at most 5");
    // Part numbers are unique up to a million parts.
    if (options.partCount > 1000000) throw std::runtime_error("at most 1000000 parts");
    // An existing file at path is never touched.
    if (QFileInfo::exists(path))
        throw std::runtime_error(QStringLiteral("%1 exists already; it is not overwritten").arg(path).toStdString());
    // Written under the file's own rules, as the program writes (a record
    // naming an entry by its ID and text, an order's lines while it is
    // open), with nothing waiting for the disk, the file takes the name
    // asked for only once it is whole and all of it on the disk: a run
    // killed meanwhile leaves its working file, never a file of that name
    // that looks finished.
    const QString work = WorkingName(path);
    // An empty database with the file's own rules and shipped rows, which the simulation fills.
    qmakedb::CreateDatabase(work, options.password, options.hashIterations);
    try {
        {
            // The connection closes at the end of this block, before the file is synced and
            // renamed.
            auto connection = qdb::Connection::Open(work, qdb::DatabaseKey());
            TuneForBulkWrite(*connection);
            Simulation simulation(*connection, options);
            simulation.Run();
            // Marks the file and records what it holds.
            BenchCheck::MarkGenerated(*connection);
        }
        SyncToDisk(work);
        // Checked again just before the rename, as the path may have come into being meanwhile.
        if (QFileInfo::exists(path) || !QFile::rename(work, path))
            throw std::runtime_error(QStringLiteral("%1 cannot be named %2").arg(work, path).toStdString());
        // Syncs the folder so the rename itself is on the disk.
        SyncToDisk(QFileInfo(path).absolutePath());
    } catch (...) {
        // The working file and any database side files are removed, then the error goes on.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(work + QLatin1String(suffix));
        throw;
    }
}

// path plus ".writing-" and the process id; when that exists, "-2", "-3" and on are added until a
// free name is found.
QString BenchGenerator::WorkingName(const QString& path)
{
    const QString base = path + QStringLiteral(".writing-%1").arg(QCoreApplication::applicationPid());
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace qbenchdb
