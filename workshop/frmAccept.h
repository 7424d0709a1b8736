#pragma once
// The reception window: one repair order at a time, from the car's arrival
// to its hand-over. Its header holds the reception data and the vehicle and
// owner data, its two grids the labour items and the other costs. From here
// the front desk creates, opens, saves, deletes and prints orders and moves
// them between diagnosis, repair and finished.
//
// A save is one unit of work: the owner and the vehicle it creates, the
// order, the vehicle's mileage and the rows of both grids. When it is
// cancelled the grids get back what the save took as done, so the next save
// writes all of it again.

#include "common/HeaderSnapshot.h"
#include "common/modVar.h"
#include "records/RowAsRead.h"
#include "common/PickedEntry.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class vaSpread;

namespace grid {
class clsSpdFace;
}
namespace qrep {
class Report;
}
namespace records {
class clsWorkMain;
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

class frmAccept : public QWidget {
    Q_OBJECT
public:
    explicit frmAccept(QWidget* parent = nullptr);
    ~frmAccept() override;

    void Form_Load();

    // Run after a committed save while gblnValueToAccept is raised: writes
    // the converted estimate's repair-issue document and lowers the flag.
    // The estimate side installs it; without one the flag stays raised.
    using ValueToAcceptWriter = std::function<void(frmAccept& window)>;
    static void SetValueToAcceptWriter(ValueToAcceptWriter writer);

    // How the printed order is shown (tests look at the pages instead of
    // waiting for the modal preview); by default the report's own preview.
    using ReportShow = std::function<void(qrep::Report& report)>;
    static void SetReportShow(ReportShow show);

    grid::clsSpdFace& m_cItemFace() { return *m_itemFace; }
    grid::clsSpdFace& m_cOtheFace() { return *m_otheFace; }
    records::clsWorkMain* m_cWorkMain() { return m_workMain.get(); }
    std::int32_t m_nSaveMode() const { return m_saveMode; }
    // The report object of the printed order (made on first use).
    qrep::Report& PrtWorkMain();

    // ---- commands ----
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdWorkTime_Click();
    void cmdClose_Click();
    void cmdQryAuto_Click();
    void cmdQryOwner_Click();
    void cmdQryModel_Click();
    void cmdDelRow_Click(int index);
    void cboMan_Click();
    void cboType_Click();
    void txtManCode_KeyDown(int& keyCode, int& shift);
    void txtTypeCode_KeyDown(int& keyCode, int& shift);
    void cboColor_LostFocus();
    void txtValue_LostFocus();
    void xpHarloTab2_TabPressed(int& previousTab);

    // ---- grid events ----
    void m_cItemFace_Change(int col, int row);
    void m_cItemFace_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void m_cItemFace_UpdateRowData(int row, int saveMode, int& id, bool& failed);
    void m_cItemFace_DataCheckEx(bool& dataIsError);
    void m_cOtheFace_Change(int col, int row);
    void m_cOtheFace_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void m_cOtheFace_UpdateRowData(int row, int saveMode, int& id, bool& failed);

    // ---- routines ----
    void SetFormState(std::int32_t status);
    void LoadItemRows(std::int32_t workMainId, bool readOnly);
    void LoadOtherRows(std::int32_t workMainId, bool readOnly);
    bool CheckHeader();
    // Kind 0: the vehicle by licence, 1: the owner by name. 0 and notFound
    // true when no row has it.
    std::int32_t FindClientId(int kind, const QString& text, bool& notFound);
    std::int32_t AddOwner(const QString& name, const QString& phone, const QString& person, std::int32_t custTypeId,
                          const QString& address);
    // The vehicle names its make, model and colour by these IDs where they
    // are known (0: by the texts).
    std::int32_t AddAuto(std::int32_t ownerId, const QString& make, const QString& model, const QString& license,
                         const QString& vin, const QString& engine, const QString& color, const QString& bussNo,
                         std::int32_t makeId = 0, std::int32_t modelId = 0, std::int32_t colorId = 0);
    // The customer the order names: `owner` (its name corrected to the one
    // typed when `rename`), or with 0 the one customer holding the typed
    // name, made when none does.
    bool SaveWorkOrder(std::int32_t owner = 0, bool rename = false);
    // Which customer the save names, against the one the box names (picked,
    // the car's owner, the estimate's, the order's own): that one when the
    // name in the box is its name; otherwise the clerk is asked (a
    // correction of its name, another customer of the typed name, or its
    // name kept). False when the clerk cancelled: nothing is saved.
    bool ChooseOwner(std::int32_t& owner, bool& rename);
    // A retired customer holding the typed name is refused before any
    // question, saying how to bring it back; true when refused.
    bool RefuseRetiredOwner(const QString& typed, std::int32_t named);
    bool SaveWorkMain();
    QString GetRemarkText();
    void FillPrtCompany(qrep::Report& report);
    void FillPrtHeader(qrep::Report& report);
    bool FillPrtDetail(qrep::Report& report);

    // ---- lookups ----
    std::int32_t FindAbortId(const QString& text);
    std::int32_t FindItemId(const QString& text);
    std::int32_t FindOtherId(const QString& text);
    std::int32_t FindWorkerIdByCode(const QString& text);
    std::int32_t FindWorkerIdByName(const QString& text);
    void FillAbort(std::int32_t id, int row);
    void FillItemRow(std::int32_t id, int row);
    void FillMaster(std::int32_t id, int row);
    void FillOtherRow(std::int32_t id, int row);

    QSize sizeHint() const override;

    // The model (with its make) and colour the clerk picked, looked up with
    // the vehicle, or took over from an estimate: the order and a vehicle
    // it adds name them by ID while the boxes show what was picked.
    common::PickedEntry modelPick;
    common::PickedEntry makePick;
    common::PickedEntry colorPick;
    // The customer the owner box names, with the name it showed for it
    // (picked, the car's owner, the estimate's, the order's own): a name
    // left as shown asks nothing, whatever another copy made of it since.
    common::PickedEntry ownerPick;
    // The owner's details as the boxes show them now count as filled by a
    // pick or an open (what the clerk types over them later is kept when
    // the order moves to another customer).
    void NoteOwnerDetails();

    QLabel* lblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QWidget* Frame3 = nullptr;
    QWidget* Frame5 = nullptr;
    QLabel* lblRONumber = nullptr;
    QLabel* lblSouMileage = nullptr;
    QLabel* lblState = nullptr;
    qv::ctl::vkEntryProxy* txtManCode = nullptr;
    qv::ctl::uComboBoxProxy* cboMan = nullptr;
    qv::ctl::DTPickerProxy* dtpInDate = nullptr;
    qv::ctl::DTPickerProxy* dtpOutDate = nullptr;
    qv::ctl::vkEntryProxy* txtTypeCode = nullptr;
    qv::ctl::uComboBoxProxy* cboType = nullptr;
    qv::ctl::vkEntryProxy* txtValue = nullptr;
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
    qv::ctl::uComboBoxProxy* cboClieType = nullptr;
    qv::ctl::vkEntryProxy* txtLinkMan = nullptr;
    qv::ctl::vkEntryProxy* txtPhone = nullptr;
    qv::ctl::vkEntryProxy* txtAddress = nullptr;
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    qv::ctl::vkEntryProxy* txtMileage = nullptr;
    qv::ctl::xpHarloTabProxy* xpHarloTab2 = nullptr;
    QWidget* famItem = nullptr;
    QWidget* famOther = nullptr;
    vaSpread* spdList = nullptr;
    vaSpread* spdOther = nullptr;
    qv::ctl::vkPressProxy* cmdDelRow[2] = {nullptr, nullptr};
    qv::ctl::vkPressProxy* cmdNew = nullptr;
    qv::ctl::vkPressProxy* cmdOpen = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdDelete = nullptr;
    qv::ctl::vkPressProxy* cmdPrint = nullptr;
    qv::ctl::vkPressProxy* cmdWorkTime = nullptr;
    qv::ctl::vkPressProxy* cmdClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Closing asks first when typed work is unsaved: lines or any header
    // input changed since the order was started, opened or saved.
    void closeEvent(QCloseEvent* event) override;
    bool HasUnsavedWork() const;
    void DropTypedWork();

private:
    void SetInputs(bool on);
    void ShowLastMileage(const QString& license);
    std::int32_t LookupId(const QString& sql, const QString& text);
    // Writes the held order with a new status; the old one stays on failure.
    bool MoveStatus(std::int32_t to);
    void ShowOrder(std::int32_t id);
    // The order's header fields, as the record holds them.
    void ShowHeader(const records::clsWorkMain& o);
    // After a save refused because the stored order changed since it was
    // read: says what changed and shows the stored order when the clerk
    // typed nothing or chooses to read it again. False when there was none.
    // first: compared before the save.
    bool AnswerClash(bool first = false);
    // Kept after a clash: the order as stored under what was typed.
    void ShowStoredUnderTyped();
    void ReadOrderAgain();
    // Told that the order was written elsewhere: shows the stored order,
    // or, over typed work, its stored status and the commands it allows.
    void FollowStoredOrder();
    // Over typed work the clerk keeps: the window goes on in the status
    // stored (told: the clash that says it), what was typed stays.
    void FollowStatus(const records::RowAsRead& told);
    // Typed lines not yet saved in either grid.
    bool LinesPending() const;
    // A status that takes no lines locks both grids with what they show
    // (the empty new row hidden); back in repair they take typing again,
    // typed lines and all, and the next save writes them.
    void LockGrids(bool lock);

    // The owner's phone, address, contact, remark and customer type, as
    // the last pick, open or save filled them.
    struct OwnerDetails {
        QString phone, address, linkMan, remark, custType;
    };
    OwnerDetails ShownOwnerDetails() const;
    // The order's owner became another customer: each detail box still as
    // filled shows that customer's detail; one the clerk typed keeps it.
    void TakeOwnerDetails(std::int32_t ownerId);
    OwnerDetails m_ownerFilled;

    modCommon::HeaderSnapshot m_header;
    std::unique_ptr<records::clsWorkMain> m_workMain;
    std::unique_ptr<grid::clsSpdFace> m_itemFace;
    std::unique_ptr<grid::clsSpdFace> m_otheFace;
    std::unique_ptr<qrep::Report> m_report;
    std::int32_t m_saveMode = 1;
    // The move elsewhere the window followed with typed work kept: while
    // the status it moved to allows no save, that work is still unsaved
    // and a save of it says this instead.
    records::RowAsRead m_movedOn;
    bool m_gridsLocked = false;
    QString m_keptItemCode;
    QString m_keptOtherCode;
};

} // namespace workshop
