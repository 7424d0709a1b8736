#pragma once
// The estimate window: prices a repair before the car is taken in. Its
// header holds the vehicle and owner data, the settlement type and the eight
// fees; three grids below hold the labour items, the parts and the other
// costs. An estimate is saved as one unit of work (owner, vehicle, mileage,
// header and the rows of the three grids), printed, and turned into a new
// repair order in the reception window.

#include "common/HeaderSnapshot.h"
#include "common/modVar.h"
#include "records/RowAsRead.h"
#include "common/PickedEntry.h"
#include "platform/value/Currency.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QPrinter;
class QLabel;
class vaSpread;

namespace grid {
class clsSpdFace;
}
namespace qrep {
class Report;
}
namespace records {
class clsValuMain;
}
namespace qv::ctl {
class DTPickerProxy;
class uComboBoxProxy;
class vkEntryProxy;
class vkPressProxy;
class vkTypeListBoxProxy;
class xpHarloTabProxy;
}

namespace workshop {

class frmAccept;

class frmValue : public QWidget {
    Q_OBJECT
public:
    explicit frmValue(QWidget* parent = nullptr);
    ~frmValue() override;

    void Form_Load();

    // One part row of the estimate as the conversion took it over: the
    // repair-issue document is written from this copy.
    struct PartLine {
        QString serial, code, make, model, producer, amount, price, sum;
    };

    // How the printed estimate is shown (tests look at the pages instead of
    // waiting for the modal preview), with the job set to the shop's paper;
    // by default the report's own preview.
    using ReportShow = std::function<void(qrep::Report& report, QPrinter& job)>;
    static void SetReportShow(ReportShow show);
    qrep::Report& PrtValuMain();

    grid::clsSpdFace& m_cSpdItem() { return *m_spdItem; }
    grid::clsSpdFace& m_cSpdPart() { return *m_spdPart; }
    grid::clsSpdFace& m_cSpdOther() { return *m_spdOther; }
    records::clsValuMain* m_cValuMain() { return m_valuMain.get(); }
    std::int32_t CurrentId() const { return m_id; }
    qv::Currency HourPrice() const { return m_hourPrice; }

    // ---- commands ----
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdOutput_Click();
    void cmdClose_Click();
    void cmdCalculate_Click();
    void cmdQryAuto_Click();
    void cmdQryOwner_Click();
    void cmdQryModel_Click();
    void cmdDelRow_Click(int index);
    void cboSettType_Click();
    void cboType_Click();
    void cboMan_Click();
    void txtManCode_KeyDown(int& keyCode, int& shift);
    void txtTypeCode_KeyDown(int& keyCode, int& shift);
    void tabMain_TabPressed(int& previousTab);

    // ---- grid events ----
    void m_cSpdItem_Change(int col, int row);
    void m_cSpdItem_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void m_cSpdItem_UpdateRowData(int row, int saveMode, int& id, bool& failed);
    void m_cSpdPart_Change(int col, int row);
    void m_cSpdPart_UpdateRowData(int row, int saveMode, int& id, bool& failed);
    void m_cSpdOther_Change(int col, int row);
    void m_cSpdOther_UpdateRowData(int row, int saveMode, int& id, bool& failed);

    // ---- routines ----
    bool CalcFees();
    void FillManCode();
    void SetupGrids();
    void SelectDefaultSettType();
    void SetHeaderState(int mode);
    bool CheckHeader();
    void LoadItemRows(std::int32_t valuId, bool readOnly);
    void LoadPartRows(std::int32_t valuId, bool readOnly);
    void LoadOtherRows(std::int32_t valuId, bool readOnly);
    void TotalItemFee();
    void TotalPartFee(int row);
    void TotalOtherFee();
    void FillSpdByPartId(std::int32_t partId, int row, bool isFillTaxInfo);
    void CalcRowFee(int row);
    bool LookupPart(int row);
    std::int32_t FindAbortId(const QString& text);
    void FillAbort(std::int32_t id, int row);
    std::int32_t FindItemId(const QString& text);
    void FillItemRow(std::int32_t id, int row);
    std::int32_t FindOtherId(const QString& text);
    void FillOtherRow(std::int32_t id, int row);
    bool SaveEstimate();
    // The stored estimate into the window, as read for the next save.
    void ShowEstimate(std::int32_t id);
    // The estimate's header fields and amounts, as the record holds them.
    void ShowHeader(const records::clsValuMain& o);
    // Kept after a clash: the estimate as stored, and its lines, under
    // what was typed.
    void ShowStoredUnderTyped();
    std::int32_t SaveValuMain();
    // Kind 0: the vehicle by licence, 1: the owner by name; true when no
    // row has it (id then unchanged).
    bool FindClientId(int kind, const QString& text, std::int32_t& id);
    std::int32_t AddOwner(const QString& owner, const QString& phone, const QString& contact, std::int32_t custTypeId,
                          const QString& address);
    // The vehicle names its make, model and colour by these IDs where they
    // are known (0: by the texts).
    std::int32_t AddAuto(std::int32_t ownerId, const QString& make, const QString& model, const QString& license,
                         const QString& vin, const QString& engine, const QString& color, const QString& bussNo,
                         const QString& modeYear, const QString& contact, const QString& phone,
                         std::int32_t makeId = 0, std::int32_t modelId = 0, std::int32_t colorId = 0);
    void PrintValue();
    void FillPrtCompany(qrep::Report& report);
    void FillPrtHeader(qrep::Report& report);
    void FillPrtDetail(qrep::Report& report);
    static QString ChangMoney_1(qv::Currency amount);

    // The reception's first good save after a conversion writes the
    // estimate's parts as a repair-issue document (from the copy taken at
    // the conversion) and lowers the flag; a failure leaves it raised.
    static bool WriteRepairIssue(frmAccept& reception);

    QSize sizeHint() const override;

    QLabel* lblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QWidget* Frame4 = nullptr;
    QWidget* Frame5 = nullptr;
    QLabel* lblGJNumber = nullptr;
    QLabel* lblSouMileage = nullptr;
    qv::ctl::DTPickerProxy* dtpValueDate = nullptr;
    qv::ctl::vkEntryProxy* txtTypeCode = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtManCode = nullptr;
    qv::ctl::uComboBoxProxy* cboMan = nullptr;
    qv::ctl::uComboBoxProxy* cboSettType = nullptr;
    qv::ctl::vkEntryProxy* txtLicense = nullptr;
    qv::ctl::vkPressProxy* cmdQryAuto = nullptr;
    qv::ctl::vkEntryProxy* txtModel = nullptr;
    qv::ctl::vkPressProxy* cmdQryModel = nullptr;
    qv::ctl::vkEntryProxy* txtModeyear = nullptr;
    qv::ctl::vkEntryProxy* txtVin = nullptr;
    qv::ctl::vkEntryProxy* txtEngine = nullptr;
    qv::ctl::vkTypeListBoxProxy* cboColor = nullptr;
    qv::ctl::vkEntryProxy* txtBussNo = nullptr;
    qv::ctl::vkEntryProxy* txtOwner = nullptr;
    qv::ctl::vkPressProxy* cmdQryOwner = nullptr;
    qv::ctl::uComboBoxProxy* cboCustType = nullptr;
    qv::ctl::vkEntryProxy* txtLinkMan = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtAddress = nullptr;
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    qv::ctl::vkEntryProxy* txtMileage = nullptr;
    QLabel* lblTimeFee = nullptr;
    QLabel* lblPartFee = nullptr;
    QLabel* lblPartManaFee = nullptr;
    QLabel* lblTimeManaFee = nullptr;
    QLabel* lblSuppFee = nullptr;
    QLabel* lblOtheFee = nullptr;
    QLabel* lblTaxFee = nullptr;
    QLabel* lblSumFee = nullptr;
    qv::ctl::xpHarloTabProxy* tabMain = nullptr;
    QWidget* famSpd[3] = {nullptr, nullptr, nullptr};
    vaSpread* spdItem = nullptr;
    vaSpread* spdPart = nullptr;
    vaSpread* spdOther = nullptr;
    qv::ctl::vkPressProxy* cmdDelRow[3] = {nullptr, nullptr, nullptr};
    QLabel* lblInfo[3] = {nullptr, nullptr, nullptr};
    QLabel* lblTimeCount = nullptr;
    QLabel* lblSumPartFee = nullptr;
    QLabel* lblOtherFee = nullptr;
    qv::ctl::vkPressProxy* cmdNew = nullptr;
    qv::ctl::vkPressProxy* cmdOpen = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdDelete = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;
    qv::ctl::vkPressProxy* cmdOutput = nullptr;
    qv::ctl::vkPressProxy* cmdCalculate = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Closing asks first when typed work is unsaved: lines or any header
    // input changed since the estimate was started, opened or saved.
    void closeEvent(QCloseEvent* event) override;
    bool HasUnsavedWork() const;

private:
    // The model (with its make) and colour the clerk picked or looked up
    // with the vehicle: the estimate and a vehicle it adds name them by ID
    // while the boxes show what was picked.
    common::PickedEntry m_modelPick;
    common::PickedEntry m_makePick;
    common::PickedEntry m_colorPick;
    // The customer picked (from the customer pick list or a vehicle looked up).
    common::PickedEntry m_ownerPick;

    void ClearWindow(bool resetGrids);
    // The window as when it opened: no estimate, nothing to save.
    void ShowNoEstimate();
    void ShowLastMileage(const QString& license);
    // After a write refused because the estimate or the car's mileage moved
    // on since read: says what changed and shows the stored state when the
    // clerk typed nothing or chooses to read it again. False without a clash.
    // first: compared before the save.
    bool AnswerClash(records::RowAsRead& read, bool first = false);
    // Told that the estimate was written elsewhere: shows it as stored, or,
    // over typed work, keeps what was typed.
    void FollowStoredEstimate();
    void LoadGrid(grid::clsSpdFace& face, const QString& sql, std::int32_t valuId, bool readOnly,
                  std::initializer_list<int> locked, std::initializer_list<int> musts);
    void FillReception(frmAccept& reception);
    // The print job the paper is set on (made on first use).
    QPrinter& m_printJob();

    modCommon::HeaderSnapshot m_header;
    std::unique_ptr<records::clsValuMain> m_valuMain;
    std::unique_ptr<grid::clsSpdFace> m_spdItem;
    std::unique_ptr<grid::clsSpdFace> m_spdPart;
    std::unique_ptr<grid::clsSpdFace> m_spdOther;
    std::unique_ptr<qrep::Report> m_report;
    std::unique_ptr<QPrinter> m_job;
    std::int32_t m_id = 0;
    // The car's mileage as shown in 上次接车里程, by its licence.
    records::RowAsRead m_mileageRead;
    QString m_mileageLicense;
    qv::Currency m_hourPrice;
    double m_timeRate = 0;
    double m_partRate = 0;
    double m_suppRate = 0;
    double m_taxRate = 0;
    QString m_keptItemCode;
};

} // namespace workshop
