/*
 * Routes menu and toolbar commands to windows, after checking the current user's module right
 * through HasModuleRight. That check reads parameter row 1 and then tb_sys_userright. ActiveForm
 * raises an open child or looks the name up in Forms, which decides whether a depot is chosen
 * first or WorkMainID is preset, and whether the window is shown as a workspace child, modal, or
 * top-level. SingleInstance keeps at most one window per name in m_windows. ActiveDict,
 * ActiveBillForm and ActiveSetup turn a number or name into an index through DictKeys, Bills and
 * Setups, then open a shared list or set-up window carrying that index as a property. A static
 * initializer installs ActiveForm and SetDictListNothing as the window registry's dispatcher.
 */
#include "shell/frmCommon.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "records/RecordSupport.h"
#include "records/clsSysMain.h"
#include "records/modGlobals.h"
#include "shell/frmMDI.h"

#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace shell {

namespace {

// A function-local static, so the chooser exists on first use whatever the order of static
// initialization. While it is empty, ActiveForm treats every depot question as cancelled.
frmCommon::DepotChooser& depotChooser() {
    static frmCommon::DepotChooser chooser;
    return chooser;
}

// Prep is what ActiveForm does before showing: nothing, ask the depot chooser and pass its answer
// as properties, or set WorkMainID to 0. Show picks showChild, showModal or a window owned by the
// main window.
enum class Prep { None, Depot, WorkMain };
enum class Show { Child, Modal, TopLevel };

struct FormEntry {
    const char* name;
    Prep prep;
    Show show;
};

// The windows ActiveForm opens, and how.
constexpr FormEntry Forms[] = {
    {"frmRevisit", Prep::None, Show::Child},
    {"frmNoticeList", Prep::None, Show::Child},
    {"frmValue", Prep::None, Show::Child},
    {"frmAccept", Prep::None, Show::Child},
    {"frmCheckRpt", Prep::Depot, Show::Child},
    {"frmMonthCheck", Prep::Depot, Show::TopLevel},   // not a child of the main window
    {"frmSetStorStru", Prep::Depot, Show::Child},
    {"frmUserRight", Prep::None, Show::Modal},
    {"frmPay", Prep::None, Show::Child},
    {"frmSettlement", Prep::None, Show::Child},
    {"frmAssignWorker", Prep::WorkMain, Show::Child},
    {"frmSystemConfig", Prep::None, Show::Modal},
    {"frmRptWill", Prep::None, Show::Child},
    {"frmRptAccept", Prep::None, Show::Child},
    {"frmRptSett", Prep::None, Show::Child},
    {"frmRptPay", Prep::None, Show::Child},
    {"frmRptTimeItem", Prep::None, Show::Child},
    {"frmRptWorkerTime", Prep::None, Show::Child},
    {"frmRptPartIn", Prep::None, Show::Child},
    {"frmRptPartOut", Prep::None, Show::Child},
    {"frmRptPartSale", Prep::None, Show::Child},
    {"frmRptCountIn", Prep::None, Show::Child},
    {"frmRptCountOut", Prep::None, Show::Child},
    {"frmRptIOS", Prep::Depot, Show::Child},
    {"frmRptStock", Prep::Depot, Show::Child},
    {"frmAnalAccept", Prep::None, Show::Child},
    {"frmAnalRepair", Prep::None, Show::Child},
    {"frmAnalPartIn", Prep::None, Show::Child},
    {"frmAnalPartOut", Prep::None, Show::Child},
};

// Linear scan of Forms. A name not in the table gives nullptr, and ActiveForm then opens nothing
// even if the registry knows the window.
const FormEntry* findForm(const QString& name) {
    for (const FormEntry& f : Forms)
        if (name == QLatin1String(f.name)) return &f;   // exact, case-sensitive
    return nullptr;
}

struct BillEntry {
    const char* name;
    std::int32_t type;
    const char* typeName;
};

// Maps a stock document list name to its transaction type 1..8 and to the caption OpenBillList
// shows. BillTranType matches by name, while OpenBillList matches by type. The types are distinct,
// so each lookup finds at most one entry.
const BillEntry Bills[] = {
    {"frmBillIn", 1, "配件入库"},      {"frmBillSaleOut", 2, "配件出库"},
    {"frmBillRepaOut", 3, "维修领料"}, {"frmBillChkIn", 4, ""},
    {"frmBillChkOut", 5, ""},          {"frmBillMove", 6, "库房调拨"},
    {"frmBillRepaBack", 7, "维修退库"}, {"frmBillInBack", 8, "入库冲红"},
};

// Indexed by dictionary number minus one: number 1 gives "frmDictAbort", 5 gives "frmDictWorker",
// 9 gives "frmDictProvider".
const char* const DictKeys[] = {"frmDictAbort", "frmDictTime",   "frmDictOther",
                                "frmDictPart",  "frmDictWorker", "frmDictAuto",
                                "frmDictOwner", "frmDictModel",  "frmDictProvider"};

// A name's position plus one is its set-up type: "frmSetupMake" is 1 and "frmSetupInvoiceType" is
// 13, which is why SetupType loops to 13.
const char* const Setups[] = {"frmSetupMake",       "frmSetupRepaType",  "frmSetupAuto",
                              "frmSetupColor",      "frmSetupItemType",  "frmSetupWorkerType",
                              "frmSetupPartType",   "frmSetupDepot",     "frmSetupClientType",
                              "frmSetupMoneyType",  "frmSetupSettleType", "frmSetupSeviceType",
                              "frmSetupInvoiceType"};

const QString RefusedText = QStringLiteral("对不起，您不具备此项功能权限。");

QWidget* mainWindow() { return frmMDI::current(); }

// The parameter record, telling whether its last load read the whole row.
class CheckedSysMain : public records::clsSysMain {
public:
    bool Loaded() const { return m_loaded; }

protected:
    // Keeps the result of the base LoadFields, so HasModuleRight can ask after GetObjById whether
    // the row was read in full.
    bool LoadFields() override {
        m_loaded = clsSysMain::LoadFields();
        return m_loaded;
    }

private:
    // Starts false, so a record whose load never ran counts as not loaded.
    bool m_loaded = false;
};

// Shows a new child in the main window's workspace (a top-level window
// when there is no main window).
void showChild(QWidget* window) {
    if (frmMDI* mdi = frmMDI::current()) {
        mdi->AddChild(window);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
}

// A QDialog runs its own loop in exec and returns when closed. Any other widget is made
// application-modal and shown without blocking. In both cases WA_DeleteOnClose destroys it on
// close, so the QPointer held in m_windows turns null and the next command builds a new window.
void showModal(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

// For a widget hosted in the workspace, the visibility of its QMdiSubWindow frame decides;
// otherwise the widget's own visibility does. A null window counts as closed.
bool isOpen(QWidget* window) {
    if (!window) return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub->isVisible();
    return window->isVisible();
}

} // namespace

frmCommon::frmCommon() { setObjectName(QStringLiteral("frmCommon")); }

void frmCommon::SetDepotChooser(DepotChooser chooser) { depotChooser() = std::move(chooser); }

// Example: 3 gives DictKeys[2], "frmDictOther". A value of 0 or 10 fails the range check and
// returns an empty QString instead of indexing outside the array.
QString frmCommon::DictModuleKey(std::int32_t nDictEnum) {
    if (nDictEnum < 1 || nDictEnum > 9) return {};
    return QString::fromLatin1(DictKeys[nDictEnum - 1]);
}

// Exact, case-sensitive match on the name: "frmBillMove" gives 6. Unknown names give 0, which
// ActiveBillForm treats as nothing to open.
std::int32_t frmCommon::BillTranType(const QString& sFormName) {
    for (const BillEntry& b : Bills)
        if (sFormName == QLatin1String(b.name)) return b.type;
    return 0;
}

// Example: "frmSetupDepot" sits at index 7 and gives 8. A name not among the 13 gives 0, and
// ActiveSetup then opens nothing.
std::int32_t frmCommon::SetupType(const QString& sFormName) {
    for (int i = 0; i < 13; ++i)
        if (sFormName == QLatin1String(Setups[i])) return i + 1;
    return 0;
}

bool frmCommon::HasModuleRight(const QString& sKey) {
    // The switch is read anew at every command, so a change in the system
    // parameters counts from the next one.
    CheckedSysMain sys;
    sys.GetObjById(1);
    // A row that cannot be read denies: a broken parameter row must not
    // open every module to everybody.
    if (!sys.Loaded()) return false;
    // With the rights switch off in the parameter row, every module is open to every user.
    if (!sys.bIsHavRight()) return true;

    // With the switch on, the user needs a row for this module key and glngUserId. No row denies,
    // and a null blnEnabled denies. Only a true value allows.
    const auto rs = records::Db().CreaRS(
        QStringLiteral("Select blnEnabled from tb_sys_userright Where strModuKey=? And lngUserId=?"),
        vkStore::WwForwardReadOnly, {qv::Variant(sKey), qv::Variant(glngUserId)});
    if (!rs) records::RaiseObjectNotSet();
    if (rs->Eof()) return false;
    const qv::Variant enabled = rs->Value(0);
    return !enabled.isNull() && enabled.toBool();
}

// Returns true after showing the refusal message, so each caller can simply return. A user with
// the right sees no message.
bool frmCommon::Refused(const QString& sKey) {
    if (HasModuleRight(sKey)) return false;
    modCommon::ShowMessage(RefusedText, 64);
    return true;
}

// operator[] inserts an empty QPointer the first time a name is asked for. The slot is refilled
// whenever its window has been destroyed. Modal forms get the main window as parent at creation;
// others start without one and are placed by showChild or the TopLevel branch.
QWidget* frmCommon::SingleInstance(const QString& sFormName, bool dialog) {
    QPointer<QWidget>& slot = m_windows[sFormName];
    if (!slot) slot = common::CreateRegisteredWindow(sFormName, dialog ? mainWindow() : nullptr);
    return slot;
}

// The right is checked before anything else, so a refused user cannot even bring an already open
// window forward. When ActivateChildByTag reports a window activated, nothing more runs: no depot
// question, no property changes.
void frmCommon::ActiveForm(const QString& sFormName) {
    if (Refused(sFormName)) return;
    if (modMiniTools::ActivateChildByTag(sFormName)) return;

    const FormEntry* form = findForm(sFormName);
    if (!form || !common::IsWindowRegistered(sFormName)) return;

    std::int32_t depotId = 0;
    QString depotName;
    if (form->prep == Prep::Depot) {
        // The chooser fills depotName and returns the depot ID. A return of -1, or no chooser
        // installed, stops here before any window is created.
        depotId = depotChooser() ? depotChooser()(depotName) : -1;
        if (depotId == -1) return;
    }

    QWidget* window = SingleInstance(sFormName, form->show == Show::Modal);
    if (!window) return;
    // Taken before the properties are set, so a window that is already showing is not re-added to
    // the workspace or re-parented below.
    const bool wasOpen = isOpen(window);

    // The properties are set on every call, so a depot window that is already open receives the
    // newly chosen depot and tag.
    if (form->prep == Prep::Depot) {
        window->setProperty("DepotId", depotId);
        window->setProperty("DepotName", depotName);
        window->setProperty("Tag", sFormName);
    } else if (form->prep == Prep::WorkMain) {
        window->setProperty("WorkMainID", 0);
    }

    switch (form->show) {
    case Show::Modal:
        showModal(window);
        break;
    case Show::TopLevel:
        if (!wasOpen) {
            // Parenting with Qt::Window makes a separate window owned by the main window. This is
            // done only while it is closed, since re-parenting a shown widget would hide it.
            window->setParent(mainWindow(), Qt::Window);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        modMiniTools::ShowToFront(window);
        window->activateWindow();
        break;
    case Show::Child:
        // A closed child is added to the workspace once. An open one is only brought to the front.
        if (!wasOpen) showChild(window);
        modMiniTools::ShowToFront(window);
        break;
    }
}

// The module key comes from the number, so dictionary 5 checks the right for "frmDictWorker".
void frmCommon::ActiveDict(std::int32_t nDictEnum) {
    if (Refused(DictModuleKey(nDictEnum))) return;

    // The first open list of that number goes to the top; nothing else.
    if (frmMDI* mdi = frmMDI::current()) {
        // CreationOrder makes the oldest matching list win when more than one with the same number
        // is open.
        for (QMdiSubWindow* sub : mdi->Workspace()->subWindowList(QMdiArea::CreationOrder)) {
            QWidget* w = sub->widget();
            if (w && w->objectName() == QLatin1String("frmListDict")
                && w->property("DictEnum").toInt() == nDictEnum) {
                sub->raise();
                modMiniTools::FocusChild(w);
                return;
            }
        }
    }

    QWidget* list = common::CreateRegisteredWindow(QStringLiteral("frmListDict"), nullptr);
    if (!list) return;
    list->setProperty("DictEnum", nDictEnum);
    // Stored under "Dict" plus the number, for example "Dict5"; insert replaces an earlier entry
    // with that key. The QPointer turns null if the list is destroyed, and SetDictListNothing
    // removes the entry.
    m_dictLists.insert(QStringLiteral("Dict") + QString::number(nDictEnum), list);
    showChild(list);
    modMiniTools::ShowToFront(list);
}

// Returns false only when the right is refused. Unknown names (type 0), an already open list and
// errors all return true. Any exception from the lookup or from OpenBillList is caught, and the
// number and description from records::CurrentError are shown together with the form name.
bool frmCommon::ActiveBillForm(const QString& sFormName) {
    if (Refused(sFormName)) return false;
    try {
        const std::int32_t type = BillTranType(sFormName);
        if (type == 0) return true;
        if (modMiniTools::ActivateChildByTag(sFormName)) return true;
        OpenBillList(type, sFormName);
    } catch (...) {
        const records::ErrorInfo error = records::CurrentError();
        modCommon::ShowMessage(QStringLiteral("错误号:") + QString::number(error.number) + QStringLiteral("\r\n")
                                   + QStringLiteral("错误描述:") + error.description + QStringLiteral("\r\n")
                                   + QStringLiteral("位置: frmMain.ActiFrom.") + sFormName,
                               48);
    }
    return true;
}

void frmCommon::OpenBillList(std::int32_t type, const QString& sFormName) {
    if (!common::IsWindowRegistered(QStringLiteral("frmBillList"))) return;

    // The document category of the type selects the list's tables.
    const auto rs = records::Db().CreaRS(QStringLiteral("Select intTheType From tb_sys_Tran Where ID=?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(type)});
    if (!rs) records::RaiseObjectNotSet();
    // The list's BillStyle is the intTheType of the tb_sys_Tran row whose ID is the type. No row,
    // or a null value, gives 0.
    const std::int32_t theType = rs->Eof() || rs->Value(0).isNull() ? 0 : rs->Value(0).toLong();

    QWidget* list = common::CreateRegisteredWindow(QStringLiteral("frmBillList"), nullptr);
    if (!list) return;
    list->setProperty("TranType", type);
    list->setProperty("BillStyle", theType);
    list->setProperty("Tag", sFormName);

    QString typeName;
    // The caption comes from Bills by type. The types are distinct, so at most one entry matches;
    // an unknown type leaves typeName empty.
    for (const BillEntry& b : Bills)
        if (b.type == type) typeName = QString::fromUtf8(b.typeName);
    list->setWindowTitle(QStringLiteral("单据列表") + QStringLiteral(" - ") + typeName);
    // Only a list that has a QLabel child named lblTitle gets its text set as well.
    if (auto* title = list->findChild<QLabel*>(QStringLiteral("lblTitle"))) title->setText(typeName);

    showChild(list);
    modMiniTools::ShowToFront(list);
}

// Opens a new frmSetup window each time, parented to the main window and shown modal, with
// m_nSetupType set from the name. For example, "frmSetupColor" gives 4. An unknown name gives 0
// and opens nothing.
void frmCommon::ActiveSetup(const QString& sFormName) {
    if (Refused(sFormName)) return;
    const std::int32_t type = SetupType(sFormName);
    if (type == 0) return;
    QWidget* setup = common::CreateRegisteredWindow(QStringLiteral("frmSetup"), mainWindow());
    if (!setup) return;
    setup->setProperty("m_nSetupType", type);
    showModal(setup);
}

// Reached through the registry dispatcher when a dictionary list goes away; it drops the "Dict<n>"
// entry.
void frmCommon::SetDictListNothing(std::int32_t nDictEnum) {
    m_dictLists.remove(QStringLiteral("Dict") + QString::number(nDictEnum));
}

// Allocated on first use and never deleted, so the dispatcher and the windows it tracks by pointer
// live until the program ends.
frmCommon* gfrmCommon() {
    static frmCommon* instance = new frmCommon;
    return instance;
}

namespace {
// The windows beneath the frame open windows and report their dictionary
// lists gone through the window registry, which hands it on to here.
const bool g_dispatcherInstalled = [] {
    // Runs during static initialization of this file. The lambdas call gfrmCommon() only when
    // invoked, so the dispatcher object itself is created at the first dispatched command.
    common::SetDispatcher([](const QString& name) { gfrmCommon()->ActiveForm(name); },
                          [](std::int32_t nDictEnum) { gfrmCommon()->SetDictListNothing(nDictEnum); });
    return true;
}();
} // namespace

} // namespace shell
