#pragma once
// The settlement window: the cashier settles a finished repair order
// (status 30 -> 40) under a settlement type, looks at a saved settlement
// again, cancels one on which nothing has been paid (40 -> 30), corrects
// its settled amount and prints the settlement sheet.
//
// States: empty (opened), composing (an order chosen with 新建), saved (a
// settlement saved or opened), cleared (a settlement cancelled). Saving and
// cancelling are each one unit of work; a failure leaves the database and
// the window as they were.

#include "records/OrderAsRead.h"
#include "records/RowAsRead.h"
#include "workshop/clsSettCalc.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPrinter;
class clsSpread;
class vaSpread;

namespace qrep {
class Report;
}
namespace qv::ctl {
class DTPickerProxy;
class uComboBoxProxy;
class uLabelProxy;
class vkEntryProxy;
class vkPressProxy;
class xpHarloTabProxy;
} // namespace qv::ctl
namespace records {
class clsWorkMain;
}

namespace workshop {

class frmEditFee;

class frmSettlement : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int WorkMainID READ WorkMainID WRITE setWorkMainID)
    Q_PROPERTY(int workSettID READ workSettID WRITE setWorkSettID)
    Q_PROPERTY(int SettTypeID READ SettTypeID WRITE setSettTypeID)
public:
    explicit frmSettlement(QWidget* parent = nullptr);
    ~frmSettlement() override;

    void Form_Load();

    // The order shown; setting it loads and computes the order (0 clears the window).
    std::int32_t WorkMainID() const { return m_workMainId; }
    void setWorkMainID(std::int32_t value);
    // The saved settlement shown (0: composing or none); setting it shows
    // the settlement with its stored amounts.
    std::int32_t workSettID() const { return m_workSettId; }
    void setWorkSettID(std::int32_t value);
    // The settlement type (0: the default type); setting it loads the
    // type's prices and rates. When there is none the window says so and
    // closes; then the result is false.
    std::int32_t SettTypeID() const { return m_settTypeId; }
    void setSettTypeID(std::int32_t value) { LoadSettType(value); }
    bool LoadSettType(std::int32_t value);
    QString WorkNumb() const;

    // Test seams: the modal preview of the sheet and the correction dialog
    // are shown through these when set (by default the preview window and
    // exec()).
    using ReportShow = std::function<void(qrep::Report& report, QPrinter& job)>;
    static void SetReportShow(ReportShow show);
    using EditFeeShow = std::function<void(frmEditFee& dialog)>;
    static void SetEditFeeShow(EditFeeShow show);

    // The sheet of the settlement shown, filled as the print fills it.
    qrep::Report& PrepareSheet();
    // How small the sheet may be drawn to stay on one page: its 9-point
    // text at 8 points, reading size; a longer sheet goes on to a next page.
    static constexpr double SheetLeastSize = 8.0 / 9;
    // The remark printed on the sheet: "结算单.txt" beside the program, GBK
    // text (a UTF-8 file with its byte-order mark is read as UTF-8); empty
    // when it cannot be read.
    static QString ReadSheetRemark();
    // The amount in capitals as the sheet prints it: a negative amount as
    // "负" and the capitals of its size.
    static QString SheetCapitals(qv::Currency amount);

    const clsSettCalc& Calc() const { return m_calc; }
    clsSpread& ItemSpread() { return *m_spread[0]; }
    clsSpread& PartSpread() { return *m_spread[1]; }
    clsSpread& OtherSpread() { return *m_spread[2]; }

    QLabel* lblTitle = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* fraWorkMain = nullptr;
    qv::ctl::vkEntryProxy* txtWorkNumb = nullptr;
    qv::ctl::vkEntryProxy* txtAcceptTime = nullptr;
    qv::ctl::vkEntryProxy* txtClieType = nullptr;
    qv::ctl::vkEntryProxy* txtRepaType = nullptr;
    qv::ctl::vkEntryProxy* txtCustom = nullptr;
    qv::ctl::vkEntryProxy* txtLicense = nullptr;
    qv::ctl::vkEntryProxy* txtVin = nullptr;
    qv::ctl::vkEntryProxy* txtEngine = nullptr;
    qv::ctl::vkEntryProxy* txtModel = nullptr;
    qv::ctl::vkEntryProxy* txtMileage = nullptr;
    qv::ctl::vkEntryProxy* txtLinkMan = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtAddress = nullptr;
    QGroupBox* fraSett = nullptr;
    qv::ctl::uLabelProxy* lblJSNumber = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::DTPickerProxy* dtpSettTime = nullptr;
    qv::ctl::vkEntryProxy* txtUser = nullptr;
    QGroupBox* fraFee = nullptr;
    qv::ctl::uLabelProxy* txtItemSum = nullptr;
    qv::ctl::uLabelProxy* txtTimeCost = nullptr;
    qv::ctl::uLabelProxy* txtTimeDiscSum = nullptr;
    qv::ctl::uLabelProxy* txtSuppSum = nullptr;
    qv::ctl::uLabelProxy* txtPartSum = nullptr;
    qv::ctl::uLabelProxy* txtPartCost = nullptr;
    qv::ctl::uLabelProxy* txtPartDiscSum = nullptr;
    qv::ctl::uLabelProxy* txtOtheSum = nullptr;
    qv::ctl::uLabelProxy* txtTaxSum = nullptr;
    qv::ctl::uLabelProxy* txtSum = nullptr;
    qv::ctl::xpHarloTabProxy* tabMain = nullptr;
    std::array<QFrame*, 3> famSpd{};
    vaSpread* spdItem = nullptr;
    vaSpread* spdPart = nullptr;
    vaSpread* spdOther = nullptr;
    std::array<QLabel*, 3> lblTotalCaption{};
    qv::ctl::uLabelProxy* lblItemSum = nullptr;
    qv::ctl::uLabelProxy* lblPartSum = nullptr;
    qv::ctl::uLabelProxy* lblOtheSum = nullptr;
    QWidget* fraBar = nullptr;
    qv::ctl::vkPressProxy* cmdOpenWorkMain = nullptr;
    qv::ctl::vkPressProxy* cmdOpenSett = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdModifyFee = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

    void cmdOpenWorkMain_Click();
    void cmdOpenSett_Click();
    void cmdSave_Click();
    void cmdModifyFee_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cboType_Click();
    void tabMain_TabPressed();

    // The designed size: what the main window's workspace opens it with.
    QSize sizeHint() const override;

    // An order chosen and its settlement worked out, not yet settled.
    bool HasUnsavedWork() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A worked settlement asks first, whichever way the window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    bool LoadWorkOrder(std::int32_t workMainId);
    void LoadSettlement(std::int32_t settId);
    void FillWorkMainHeader(std::int32_t workMainId);
    // The calculation's lists into the grids and the totals under them.
    void FillItemGrid(std::int32_t workMainId);
    void FillPartGrid(std::int32_t workMainId);
    void FillOtheCostGrid(std::int32_t workMainId);
    void CalcSettlement();
    void SetEditState(bool composing);
    void ClearForm();
    void SelectTypeRow(std::int32_t typeId);
    // Settles the order shown as one unit of work; false after the message.
    bool SaveSettlement();
    // Settles the order shown; asked is true when the clerk has already
    // said to save it (the close question), so the settle question is not
    // asked again.
    void Settle(bool asked);
    bool CancelSettlement();
    // Receipt rows of the settlement shown by the statement; -1 when the
    // query failed (the data object has shown why).
    int PaymentRows(const QString& sql);
    // Writes the held order with a new status over the order as read; the
    // old one stays on failure, and on a status the database did not keep.
    bool WriteOrderStatus(std::int32_t to);
    // What a settlement is worked out from, read before the window reads it.
    void TakeOrderAsRead(std::int32_t workMainId, bool composing);
    static records::OrderAsRead::Source TypeSource(std::int32_t typeId);
    // The order's lines, fees or type moved on elsewhere since they were
    // read: said, and the settlement shown as stored (true). False also
    // when they could not be read (the database object has said why).
    bool LinesMovedOn();
    void SayLinesMoved();
    // After a failed settle or cancel: the failure box, or, when the order
    // or settlement had moved on elsewhere, what changed and the stored state.
    void AnswerFailure(const records::RowAsRead& read);
    // Before a command asks: the settlement shown and its order compared
    // with the stored rows; one moved on elsewhere is said and shown as
    // stored (true).
    bool MovedOnElsewhere();
    void ShowStoredOrder();
    void CloseWindow();

    void FillSheetCompany(qrep::Report& report);
    void FillSheetHeader(qrep::Report& report);
    void BuildSheetDetail(qrep::Report& report);

    std::array<std::unique_ptr<clsSpread>, 3> m_spread;
    std::unique_ptr<records::clsWorkMain> m_order;
    // The shown settlement's row as read, for its cancellation.
    records::RowAsRead m_settRead;
    // The order's rows and the rates its settlement is worked from, as read.
    records::OrderAsRead m_orderRead;
    // The last status write stored a status other than the one written.
    bool m_statusNotStored = false;
    std::unique_ptr<qrep::Report> m_report;
    clsSettCalc m_calc;
    std::int32_t m_workMainId = 0;
    std::int32_t m_workSettId = 0;
    std::int32_t m_settTypeId = 0;
    std::int32_t m_typeRowId = 0;   // ID of the type row last loaded
    QString m_settNumb;
    std::int32_t m_clieTypeId = 0;
    std::int32_t m_autoId = 0;
    // Set while the window selects a type row itself, so the list's Click
    // does not count as the user's choice.
    bool m_selecting = false;
};

} // namespace workshop
