/*
 * Builds the program's main window from two static tables: each row of Menus becomes a menu,
 * submenu, separator or action on the menu bar, and each row of Tools becomes a picture button on
 * the top bar. A row's act and arg decide which gfrmCommon() dispatcher call its trigger makes.
 * The constructor lays out three Bar strips around a QMdiArea, then the Build* methods fill them.
 * Form_Load must run after construction to pick the background, show the user and check the stock
 * alarm. Event filters on the bottom strip and the workspace viewport keep the alarm label and the
 * centred background in step with resizes.
 */
#include "shell/frmMDI.h"

#include "common/Pictures.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/uLabelProxy.h"
#include "controls/proxies/vkImageProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "records/RecordSupport.h"
#include "records/clsSysMain.h"
#include "records/modGlobals.h"
#include "shell/frmAbout.h"
#include "shell/frmChangePW.h"
#include "shell/frmCommon.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

namespace {

// Twips between the alarm label and the status strip's right end: the
// strip's end piece (6 pixels) and a little room.
constexpr int AlarmRightGap = 120;

// Shared by the constructor, destructor, closeEvent and current(). Being a QPointer, it also reads
// null once the window it points to has been destroyed.
QPointer<frmMDI>& currentMain() {
    static QPointer<frmMDI> main;
    return main;
}

using qv::ui::TwipsToPixels;

// What a menu entry does.
enum class Act { None, Form, Dict, Bill, Setup, Own };

// One row of Menus. level 0 opens a new top-level menu, level 1 goes into the latest top-level
// menu, and level 2 goes into the latest submenu. control becomes the objectName of the action and
// of any menu made from the row.
struct MenuEntry {
    int level;            // 0 top-level menu, 1 entry, 2 entry of a submenu
    const char* caption;  // nullptr: a separator line
    const char* control;
    const char* key;      // shortcut, or nullptr
    bool hidden;
    Act act;
    const char* arg;      // window name, or the number as text for Dict
};

// The menu bar, from left to right and top to bottom.
const MenuEntry Menus[] = {
    {0, "客户服务(&C)", "mnuCustom", nullptr, false, Act::None, nullptr},
    {1, "维修跟踪回访", "mnuRevisit", nullptr, false, Act::Form, "frmRevisit"},
    {1, "客户提醒", "m", nullptr, false, Act::Form, "frmNoticeList"},
    {1, nullptr, "jfg", nullptr, true, Act::None, nullptr},
    {1, "回访统计", "mnuCount", nullptr, true, Act::None, nullptr},

    {0, "基础数据(&M)", "mnuDict", nullptr, false, Act::None, nullptr},
    {1, "客户档案", "mnuDictMast", nullptr, false, Act::Dict, "7"},
    {1, "车辆档案", "mnuDictAuto", nullptr, false, Act::Dict, "6"},
    {1, "车型档案", "mnuModel", nullptr, false, Act::Dict, "8"},
    {1, nullptr, "df", nullptr, false, Act::None, nullptr},
    {1, "配件信息维护", "mnuDictPart", nullptr, false, Act::Dict, "4"},
    {1, "维修故障维护", "mnuDictAbort", nullptr, false, Act::Dict, "1"},
    {1, "工时项目维护", "mnuDictItem", nullptr, false, Act::Dict, "2"},
    {1, "其他费用维护", "mnuOtherCost", nullptr, false, Act::Dict, "3"},
    {1, nullptr, "jh", nullptr, false, Act::None, nullptr},
    {1, "供应商信息维护", "mnuDictProv", nullptr, false, Act::Dict, "9"},
    {1, nullptr, "mnuSpace11", nullptr, false, Act::None, nullptr},
    {1, "企业员工维护", "mnuDictWorker", nullptr, false, Act::Dict, "5"},

    {0, "业务管理(&O)", "MnuOperation", nullptr, false, Act::None, nullptr},
    {1, "维修估价", "mnuValue", nullptr, false, Act::Form, "frmValue"},
    {1, nullptr, "space21", nullptr, false, Act::None, nullptr},
    {1, "业务接待", "mnuAccept", nullptr, false, Act::Form, "frmAccept"},
    {1, "工时分配", "mnuTimeAllot", nullptr, false, Act::Form, "frmAssignWorker"},
    {1, nullptr, "space", nullptr, false, Act::None, nullptr},
    {1, "维修结算", "mnuSettlement", nullptr, false, Act::Form, "frmSettlement"},
    {1, "结算付款", "mnuPay", nullptr, false, Act::Form, "frmPay"},

    {0, "配件管理(&P)", "mnuStock", nullptr, false, Act::None, nullptr},
    {1, "配件入库", "mnuPartIn", nullptr, false, Act::Bill, "frmBillIn"},
    {1, "入库冲红", "mnuInBack", nullptr, true, Act::Bill, "frmBillInBack"},
    {1, "配件出库", "mnuSaleOut", nullptr, false, Act::Bill, "frmBillSaleOut"},
    {1, nullptr, "sdfsdf", nullptr, false, Act::None, nullptr},
    {1, "维修领料", "mnuRepaOut", nullptr, false, Act::Bill, "frmBillRepaOut"},
    {1, "维修退库", "mnuRepaBack", nullptr, false, Act::Bill, "frmBillRepaBack"},
    {1, nullptr, "space22", nullptr, false, Act::None, nullptr},
    {1, "库房调拨", "mnuPartmove", nullptr, false, Act::Bill, "frmBillMove"},
    {1, "库房盘点", "mnuChkReport", nullptr, false, Act::None, nullptr},
    {2, "盘点校对表", "mnuCheckRpt", nullptr, false, Act::Form, "frmCheckRpt"},
    {1, nullptr, "aaa", nullptr, false, Act::None, nullptr},
    {1, "月末结转", "mnuCirculate", nullptr, false, Act::Form, "frmMonthCheck"},
    {1, "取消结转", "mnuCancelCirculate", nullptr, true, Act::Form, "frmUNMonthCheck"},
    {1, nullptr, "bbb", nullptr, false, Act::None, nullptr},
    {1, "配件库存设置", "mnuSetStorStru", nullptr, false, Act::Form, "frmSetStorStru"},

    {0, "查询统计(&R)", "mnuRptOperation", nullptr, false, Act::None, nullptr},
    {1, "委托书查询", "mnuRptAccept", nullptr, false, Act::Form, "frmRptAccept"},
    {1, "结算单查询", "mnuRptSettlement", nullptr, false, Act::Form, "frmRptSett"},
    {1, "付款单查询", "mnuRptPay", nullptr, false, Act::Form, "frmRptPay"},
    {1, nullptr, "sdf", nullptr, false, Act::None, nullptr},
    {1, "结算欠款查询", "mnuRptWill", nullptr, false, Act::Form, "frmRptWill"},
    {1, nullptr, "spa", nullptr, false, Act::None, nullptr},
    {1, "维修工时查询", "mnuRptTimeCount", nullptr, false, Act::Form, "frmRptTimeItem"},
    {1, "员工工时查询", "mnuRptWorkerTime", nullptr, false, Act::Form, "frmRptWorkerTime"},
    {1, nullptr, "rrt", nullptr, false, Act::None, nullptr},
    {1, "配件入库单查询", "mnuRptPayCount", nullptr, false, Act::Form, "frmRptPartIn"},
    {1, "配件出库单查询", "mnuRptRepaCount", nullptr, false, Act::Form, "frmRptPartOut"},
    {1, nullptr, "ew", nullptr, false, Act::None, nullptr},
    {1, "配件入库统计报表", "mnuRptInCount1", nullptr, false, Act::Form, "frmRptCountIn"},
    {1, "配件出库统计报表", "mnuRptOutCount", nullptr, false, Act::Form, "frmRptCountOut"},
    {1, nullptr, "kky", nullptr, false, Act::None, nullptr},
    {1, "配件库存报表", "mnuRptStock", nullptr, false, Act::Form, "frmRptStock"},
    {1, "配件月度进销存报表", "mnuRptIOS", nullptr, false, Act::Form, "frmRptIOS"},

    {0, "业务分析(&A)", "mnuSettle", nullptr, false, Act::None, nullptr},
    {1, "接车业务分析", "mnuSettAccept", nullptr, false, Act::Form, "frmAnalAccept"},
    {1, "维修业务分析", "mnuSettRepair", nullptr, false, Act::Form, "frmAnalRepair"},
    {1, "配件入库分析", "mnuSettPartIn", nullptr, false, Act::Form, "frmAnalPartIn"},
    {1, "配件出库分析", "mnuSettPartOut", nullptr, false, Act::Form, "frmAnalPartOut"},
    {1, nullptr, "mnuHaHa", nullptr, true, Act::None, nullptr},
    {1, "维修收入比例分析", "mnuSettRepari", nullptr, true, Act::None, nullptr},
    {1, "配件收入比例分析", "mnuSettPart", nullptr, true, Act::None, nullptr},

    {0, "系统维护(&S)", "mnuTools", nullptr, false, Act::None, nullptr},
    {1, "更改口令", "mnuChangPassword", nullptr, false, Act::Own, nullptr},
    {1, nullptr, "space41", nullptr, false, Act::None, nullptr},
    {1, "系统参数设置", "mnuSysSetup", nullptr, false, Act::Form, "frmSystemConfig"},
    {1, "用户权限设置", "mnuUserRight", nullptr, false, Act::Form, "frmUserRight"},
    {1, nullptr, "mnuSpace42", nullptr, false, Act::None, nullptr},
    {1, "系统常用设置", "mnuSetup", nullptr, false, Act::None, nullptr},
    {2, "车辆品牌设置", "mnuDictMake", nullptr, false, Act::Setup, "frmSetupMake"},
    {2, "车辆类型设置", "mnuSysAutoType", nullptr, false, Act::Setup, "frmSetupAuto"},
    {2, "车辆颜色设置", "mnuSysColo", nullptr, false, Act::Setup, "frmSetupColor"},
    {2, nullptr, "lll", nullptr, false, Act::None, nullptr},
    {2, "维修类型设置", "mnuSysRepaType", nullptr, false, Act::Setup, "frmSetupRepaType"},
    {2, "工时类型设置", "mnuSysItemType", nullptr, false, Act::Setup, "frmSetupItemType"},
    {2, "客户类型设置", "mnuSysCustType", nullptr, false, Act::Setup, "frmSetupClientType"},
    {2, "结算类型设置", "mnuSysSett", nullptr, false, Act::Setup, "frmSetupSettleType"},
    {2, "货币类型设置", "mnuSysSettType", nullptr, false, Act::Setup, "frmSetupMoneyType"},
    {2, "发票类型设置", "mnuInvoice", nullptr, false, Act::Setup, "frmSetupInvoiceType"},
    {2, "回访类型设置", "mnuSysRevi", nullptr, false, Act::Setup, "frmSetupSeviceType"},
    {2, "工种类型设置", "mnuSysWorkType", nullptr, false, Act::Setup, "frmSetupWorkerType"},
    {2, "配件类型设置", "mnuSysPartType", nullptr, false, Act::Setup, "frmSetupPartType"},
    {2, nullptr, "yye", nullptr, false, Act::None, nullptr},
    {2, "仓库设置", "mnuSysStor", nullptr, false, Act::Setup, "frmSetupDepot"},
    {1, nullptr, "dr", nullptr, false, Act::None, nullptr},
    {1, "退出", "mnuExit", nullptr, false, Act::Own, nullptr},

    {0, "窗口(&W)", "mnuWindows", nullptr, false, Act::None, nullptr},

    {0, "帮助(&H)", "MnuAbout", nullptr, false, Act::None, nullptr},
    {1, "帮助", "MnuSysHelp", "F1", false, Act::Own, nullptr},
    {1, "关于...", "MnuHelp", "F2", false, Act::Own, nullptr},
    {1, nullptr, "hgh", nullptr, false, Act::None, nullptr},
    {1, "计算器", "mnuCalcTool", "F3", false, Act::Own, nullptr},
};

// One toolbar button. bill chooses ActiveBillForm over ActiveForm for arg.
struct ToolEntry {
    const char* caption;
    bool bill;
    const char* arg;
};

// Order matters: a row's index gives the button's name cmdTool1..cmdTool8, its icon
// ToolIcon(index) and its x position in BuildToolbar.
const ToolEntry Tools[] = {
    {"维修估价", false, "frmValue"},      {"业务接待", false, "frmAccept"},
    {"工时分配", false, "frmAssignWorker"}, {"维修结算", false, "frmSettlement"},
    {"结算付款", false, "frmPay"},         {"配件入库", true, "frmBillIn"},
    {"配件出库", true, "frmBillSaleOut"},  {"维修领料", true, "frmBillRepaOut"},
};

// A bar of the main window: a three-part picture fills it at every size.
class Bar : public QWidget {
public:
    // Pieces 0, 1 and 2 are handed over as PicLeft, PicMid and PicRight, and AlignType is 1 for a
    // vertical bar and 0 otherwise.
    Bar(QWidget* parent, const QString& name, bool vertical) : QWidget(parent) {
        setObjectName(name);
        // Set up entirely from stored properties, as placed at design time:
        // reading them arranges the pieces.
        qv::com::PropertyBag stored;
        stored.writePicture(QStringLiteral("PicLeft"), common::Pictures::BarPiece(0, vertical));
        stored.writePicture(QStringLiteral("PicMid"), common::Pictures::BarPiece(1, vertical));
        stored.writePicture(QStringLiteral("PicRight"), common::Pictures::BarPiece(2, vertical));
        stored.write(QStringLiteral("AlignType"), qv::Variant(std::int16_t(vertical ? 1 : 0)), qv::Variant());
        m_picture = new qv::ctl::vkImageProxy(this, name + QStringLiteral("Image"), &stored);
        // Sent to the bottom of its siblings, so the buttons and labels later placed on the bar
        // stay above the picture.
        m_picture->widget()->lower();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The image proxy is sized in twips, so the bar's pixel size is converted on every resize
        // to keep the picture covering the whole bar.
        m_picture->move(0, 0, qv::ui::PixelsToTwips(width()), qv::ui::PixelsToTwips(height()));
    }

private:
    qv::ctl::vkImageProxy* m_picture = nullptr;
};

} // namespace

// Sizes are given in twips and converted. The top bar is 675 high, the left strip 495 wide and the
// bottom bar 510 high, and the workspace takes all the remaining room through stretch factor 1.
frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velmor汽车维修单机管理系统"));
    setWindowIcon(QIcon(QPixmap::fromImage(common::Pictures::ProgramIcon())));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_picture1 = new Bar(central, QStringLiteral("Picture1"), false);
    m_picture1->setFixedHeight(TwipsToPixels(675));
    column->addWidget(m_picture1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_picture2 = new Bar(central, QStringLiteral("Picture2"), true);
    m_picture2->setFixedWidth(TwipsToPixels(495));
    middle->addWidget(m_picture2);
    m_workspace = new QMdiArea(central);
    m_workspace->setObjectName(QStringLiteral("MDIClient"));
    // Each viewport resize re-centres the background picture through eventFilter.
    m_workspace->viewport()->installEventFilter(this);
    // A window larger than the workspace (a large scale factor, a small
    // screen) is scrolled to, never squeezed (AddChild).
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    middle->addWidget(m_workspace, 1);
    column->addLayout(middle, 1);

    m_picture3 = new Bar(central, QStringLiteral("Picture3"), false);
    m_picture3->setFixedHeight(TwipsToPixels(510));
    // Each resize of the bottom bar moves the alarm label; the null check in PlaceAlarmLabel
    // covers a resize that comes before BuildStatusStrip creates it.
    m_picture3->installEventFilter(this);
    column->addWidget(m_picture3);
    setCentralWidget(central);

    // These run after the three bars exist, because each of them places its widgets on one of
    // them.
    BuildMenus();
    BuildToolbar();
    BuildStatusStrip();
    BuildLeftStrip();
    // The first main window is the program's; a second one (drawn for a
    // review) never takes its place.
    if (!currentMain()) currentMain() = this;
}

frmMDI::~frmMDI() {
    // Only the registered window clears the pointer, so destroying a second frmMDI leaves the
    // first one reachable through current().
    if (currentMain() == this) currentMain() = nullptr;
}

frmMDI* frmMDI::current() { return currentMain(); }

// top and sub track the latest menu and submenu as the table is walked once. A level-2 row must
// follow an mnuChkReport or mnuSetup row in the same top-level menu, since a new top-level menu
// resets sub to null. A captioned Act::None row with any other name becomes a plain action that
// does nothing.
void frmMDI::BuildMenus() {
    QMenu* top = nullptr;
    QMenu* sub = nullptr;
    for (const MenuEntry& e : Menus) {
        const QString control = QString::fromLatin1(e.control);
        if (e.level == 0) {
            top = menuBar()->addMenu(QString::fromUtf8(e.caption));
            top->setObjectName(control);
            top->menuAction()->setObjectName(control);
            sub = nullptr;
            // The window menu has no rows of its own; FillWindowList rebuilds it each time it is
            // about to open.
            if (control == QLatin1String("mnuWindows")) {
                m_mnuWindows = top;
                qv::ui::Connect(top, &QMenu::aboutToShow, this, &frmMDI::FillWindowList);
            }
            continue;
        }
        QMenu* into = e.level == 2 ? sub : top;
        QAction* action = nullptr;
        if (!e.caption) {
            action = into->addSeparator();
        } else if (e.act == Act::None && (control == QLatin1String("mnuChkReport")
                                          || control == QLatin1String("mnuSetup"))) {
            sub = into->addMenu(QString::fromUtf8(e.caption));
            sub->setObjectName(control);
            action = sub->menuAction();
        } else {
            action = into->addAction(QString::fromUtf8(e.caption));
        }
        action->setObjectName(control);
        // The key text is parsed by QKeySequence, so "F1" becomes the F1 key.
        if (e.key) action->setShortcut(QKeySequence(QString::fromLatin1(e.key)));
        // Hidden entries are never shown by any code.
        if (e.hidden) action->setVisible(false);

        // Captured by value in each lambda. For Dict the number is parsed at trigger time, so "7"
        // passes 7, and text that is not a number would pass 0.
        const QString arg = e.arg ? QString::fromLatin1(e.arg) : QString();
        switch (e.act) {
        case Act::Form:
            qv::ui::Connect(action, &QAction::triggered, this, [arg] { gfrmCommon()->ActiveForm(arg); });
            break;
        case Act::Dict:
            qv::ui::Connect(action, &QAction::triggered, this, [arg] { gfrmCommon()->ActiveDict(arg.toInt()); });
            break;
        case Act::Bill:
            qv::ui::Connect(action, &QAction::triggered, this, [arg] { gfrmCommon()->ActiveBillForm(arg); });
            break;
        case Act::Setup:
            qv::ui::Connect(action, &QAction::triggered, this, [arg] { gfrmCommon()->ActiveSetup(arg); });
            break;
        // Own rows are matched by control name; an Own row with any other name gets no handler.
        case Act::Own:
            if (control == QLatin1String("mnuChangPassword"))
                qv::ui::Connect(action, &QAction::triggered, this, &frmMDI::mnuChangPassword_Click);
            else if (control == QLatin1String("mnuExit"))
                qv::ui::Connect(action, &QAction::triggered, this, &frmMDI::mnuExit_Click);
            else if (control == QLatin1String("MnuSysHelp"))
                qv::ui::Connect(action, &QAction::triggered, this, &frmMDI::MnuSysHelp_Click);
            else if (control == QLatin1String("MnuHelp"))
                qv::ui::Connect(action, &QAction::triggered, this, &frmMDI::MnuHelp_Click);
            else if (control == QLatin1String("mnuCalcTool"))
                qv::ui::Connect(action, &QAction::triggered, this, &frmMDI::mnuCalcTool_Click);
            break;
        case Act::None:
            break;
        }
    }
}

// Button at position p (from 0) is placed at x = 720 + 1350·p twips, y 135, size 1230 × 450.
// Position 2 starts at 3420, and the eighth button (p = 7) starts at 10170 and ends at 11400.
void frmMDI::BuildToolbar() {
    int position = 0;
    for (const ToolEntry& t : Tools) {
        auto* button = new qv::ctl::vkPressProxy(m_picture1, QStringLiteral("cmdTool%1").arg(position + 1), &qv::com::StoredDefaults());
        button->setCaption(QString::fromUtf8(t.caption));
        // The icon at its own size: stretched to 32 pixels it pushed the caption onto the button's edge.
        button->setPictureSize(2);
        button->setPicture(common::Pictures::ToolIcon(position));
        button->move(720 + 1350 * position, 135, 1230, 450);
        const QString arg = QString::fromLatin1(t.arg);
        if (t.bill)
            qv::ui::Connect(button, &qv::ctl::vkPressProxy::Click, this, [arg] { gfrmCommon()->ActiveBillForm(arg); });
        else
            qv::ui::Connect(button, &qv::ctl::vkPressProxy::Click, this, [arg] { gfrmCommon()->ActiveForm(arg); });
        // Kept in table order; ToolButton indexes it from 1.
        m_toolButtons.append(button);
        ++position;
    }
}

void frmMDI::BuildStatusStrip() {
    // Fixed positions in twips on the bottom bar: the caption at 600 and the user's name at 1600,
    // both 150 from the top.
    auto* label3 = new QLabel(QStringLiteral("当前用户："), m_picture3);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(TwipsToPixels(600), TwipsToPixels(150), TwipsToPixels(1000), TwipsToPixels(255));
    m_lblSysUser = new QLabel(QStringLiteral("系统管理员"), m_picture3);
    m_lblSysUser->setObjectName(QStringLiteral("lblSysUser"));
    m_lblSysUser->setGeometry(TwipsToPixels(1600), TwipsToPixels(150), TwipsToPixels(3000), TwipsToPixels(255));

    m_lblAlarn = new qv::ctl::uLabelProxy(m_picture3, QStringLiteral("lblAlarn"), &qv::com::StoredDefaults());
    m_lblAlarn->setCaption(QStringLiteral("报警"));
    // As high as its caption's font needs, in the middle of the strip.
    m_lblAlarn->move(0, 90, 855, 330);
    // Stays hidden until Form_Load finds a part out of bounds.
    m_lblAlarn->setVisible(false);
    qv::ui::Connect(m_lblAlarn, &qv::ctl::uLabelProxy::Click, this, &frmMDI::lblAlarn_Click);
}

void frmMDI::BuildLeftStrip() {
    auto* picture4 = new QWidget(m_picture2);
    picture4->setObjectName(QStringLiteral("Picture4"));
    // 375 twips wide inside the 495-twip strip, leaving 60 on each side. Its geometry must be set
    // before the label below copies its pixel size.
    picture4->setGeometry(TwipsToPixels(60), TwipsToPixels(600), TwipsToPixels(375), TwipsToPixels(1500));
    // A label one character wide: the caption runs down the strip.
    auto* warning = new QLabel(QStringLiteral("库存报警"), picture4);
    warning->setObjectName(QStringLiteral("lblWarning"));
    warning->setFont(QFont(QStringLiteral("黑体"), 11));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignCenter);
    warning->setGeometry(0, 0, picture4->width(), picture4->height());
}

qv::ctl::vkPressProxy* frmMDI::ToolButton(int position) const {
    // Positions 1 to 8 map to indexes 0 to 7; 0, 9 or a negative position gives nullptr.
    return position >= 1 && position <= m_toolButtons.size() ? m_toolButtons.at(position - 1) : nullptr;
}

int frmMDI::BackgroundIndex(int widthPixels, int heightPixels) {
    // Either exact small dimension wins first, so 1280 × 600 gives 1 and 800 × 1024 gives 1.
    // Otherwise a dimension larger than the small one gives 2 (1024 × 768 gives 2), and 640 × 480
    // gives 1.
    if (heightPixels == 600 || widthPixels == 800) return 1;
    return heightPixels > 600 || widthPixels > 800 ? 2 : 1;
}

bool frmMDI::CheckStockAlarm() {
    bool on = false;
    {
        // The settings row with id 1 is read in its own block, so sys lives only until the switch
        // has been taken from it.
        records::clsSysMain sys;
        sys.GetObjById(1);
        on = sys.blnIsNotice();
    }
    // With the switch off the stock table is never queried.
    if (!on) return false;
    // Whether one row is out of bounds is all it asks: the first one found
    // answers, instead of every such row of every depot read into memory.
    const auto rs = records::Db().CreaRS(
        QStringLiteral("Select Top 1 ID from tb_part_StorStru Where dblQuanLeft >lngMaxStor or dblQuanLeft<lngMinStor"),
        vkStore::WwForwardReadOnly);
    if (!rs) records::RaiseObjectNotSet();
    // Eof is false exactly when the query returned a row, meaning some depot holds a part above
    // its maximum or below its minimum.
    return !rs->Eof();
}

void frmMDI::Form_Load() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the size is taken as 1024 × 768, which BackgroundIndex maps to
    // picture 2.
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    // Until this point m_background is 0, and UpdateBackground draws nothing on viewport resizes.
    m_background = BackgroundIndex(size.width(), size.height());
    UpdateBackground();

    m_lblSysUser->setText(gstrUserName);

    // An error from the database check leaves this method before the label is placed.
    if (CheckStockAlarm()) {
        m_lblAlarn->setVisible(true);
        m_lblAlarn->Alarn();
    }
    // Runs whether or not the alarm is on, so the hidden label is already in place.
    PlaceAlarmLabel();
}

// The alarm label ends before the status strip's right end piece. It
// follows the strip's own size: when the window's size changes the strip
// is laid out only after the window has been told.
void frmMDI::PlaceAlarmLabel() {
    if (!m_lblAlarn) return;
    // Before layout the strip can be 0 wide, and the window's own width stands in. For a strip W
    // twips wide the label starts at W − 855 − 120; for W = 15360 that is 14385.
    const int widthTwips = qv::ui::PixelsToTwips(m_picture3->width() > 0 ? m_picture3->width() : width());
    m_lblAlarn->move(widthTwips - m_lblAlarn->width() - AlarmRightGap, m_lblAlarn->top());
}

bool frmMDI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture3 && event->type() == QEvent::Resize) PlaceAlarmLabel();
    if (watched == m_workspace->viewport() && event->type() == QEvent::Resize) UpdateBackground();
    // Both resizes only trigger redrawing; the event is always passed on to QMainWindow.
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::UpdateBackground() {
    if (m_background == 0) return;
    // The picture once, in the middle of the workspace, on its own colour.
    const QImage picture = common::Pictures::HomePage(m_background);
    // Kept at least 1 × 1, so a collapsed viewport still gives a valid canvas.
    const QSize area = m_workspace->viewport()->size().expandedTo(QSize(1, 1));
    QImage canvas(area, QImage::Format_RGB32);
    // The canvas is filled with the picture's bottom-left pixel colour, so the area around the
    // picture matches it.
    canvas.fill(picture.pixel(0, picture.height() - 1));
    QPainter p(&canvas);
    // Centred: a 1000 × 600 viewport with an 800 × 500 picture draws it at (100, 50). A viewport
    // smaller than the picture gives negative offsets and crops its edges.
    p.drawImage((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2, picture);
    p.end();
    m_workspace->setBackground(QBrush(canvas));
}

QMdiSubWindow* frmMDI::AddChild(QWidget* window) {
    // The minimum is taken from sizeHint at the moment of adding, so later changes to the window's
    // hint do not move it.
    QMdiSubWindow* sub = m_workspace->addSubWindow(window);
    // Each window was laid out for the size it opens at and stretches from
    // there; narrower, its fields would run under its frames' edges and cut
    // their texts through. A workspace too small for it scrolls instead.
    sub->setMinimumSize(sub->sizeHint());
    // Both the frame and the window are deleted when the frame closes.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The child's own title strip stays; the frame shows its caption.
    sub->setWindowTitle(window->windowTitle());
    // Keeps the frame's caption in step with any later title change of the window.
    qv::ui::Connect(window, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    return sub;
}

void frmMDI::FillWindowList() {
    // Rebuilt before each showing, so the list always reflects the current windows.
    m_mnuWindows->clear();
    const auto subs = m_workspace->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        // Hidden frames are skipped and not counted, so numbering runs 1, 2, 3 over visible
        // windows only.
        if (!sub->isVisible()) continue;
        ++n;
        QAction* a = m_mnuWindows->addAction(QStringLiteral("&%1 %2").arg(n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_workspace->activeSubWindow());
        // Guarded: if the window is deleted before the entry is chosen, choosing it does nothing.
        QPointer<QMdiSubWindow> target = sub;
        qv::ui::Connect(a, &QAction::triggered, this, [this, target] {
            if (target) m_workspace->setActiveSubWindow(target);
        });
    }
}

void frmMDI::lblAlarn_Click() {
    // The list window is built by its registered name. A dialog runs modally, and any other window
    // is shown without blocking; if nothing is created, nothing opens.
    if (QWidget* list = common::CreateRegisteredWindow(QStringLiteral("frmStockAlarn"), this)) {
        list->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* dialog = qobject_cast<QDialog*>(list))
            dialog->exec();
        else
            list->show();
    }
    // Runs in every case: after a dialog closes, right after a non-modal window is shown, or when
    // no window was made.
    m_lblAlarn->StopAlarn();
}

void frmMDI::MnuSysHelp_Click() {
    // The help file beside the program, in the desktop's own viewer. A
    // machine without one is told so, as for the calculator.
    const QString help = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/index.html"));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        modCommon::ShowMessage(QStringLiteral("未找到帮助查看程序。"), 64);
}

void frmMDI::MnuHelp_Click() {
    frmAbout about(this);
    about.exec();
}

QStringList frmMDI::CalculatorPrograms() {
    // Search order for mnuCalcTool_Click.
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

void frmMDI::mnuCalcTool_Click() {
    // A calculator installed on the machine, started directly (no shell).
    for (const QString& name : CalculatorPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        // findExecutable gives an empty path for a name not on the search path. A name that is
        // found but fails to start moves the search to the next name.
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    // Reached only when no name both was found and started.
    modCommon::ShowMessage(QStringLiteral("未找到计算器程序。"), 64);
}

void frmMDI::mnuChangPassword_Click() {
    // Modal; this method returns after the password window closes.
    frmChangePW change(this);
    change.exec();
}

void frmMDI::mnuExit_Click() { close(); }

void frmMDI::closeEvent(QCloseEvent* event) {
    // Any frame still holding a widget blocks the exit, and the exit question is then never asked.
    for (QMdiSubWindow* sub : m_workspace->subWindowList()) {
        if (sub->widget()) {
            modCommon::ShowMessage(
                QStringLiteral("提醒：为确保业务数据的安全,请先退出业务窗口程序，再退出系统！"), 64);
            event->ignore();
            return;
        }
    }
    // A reply of 7 keeps the window open; any other reply goes on to close it.
    if (modCommon::ShowMessage(QStringLiteral("是否确定要退出［Velmor汽车维修单机管理系统］"), 292,
                               QStringLiteral("提示"))
        == 7) {
        event->ignore();
        return;
    }
    event->accept();
    // The unload: the database object goes; nothing else is saved.
    gobjDataAccess = nullptr;
    // current() returns null from here on, even while the object itself still exists.
    if (currentMain() == this) currentMain() = nullptr;
}

// Drawn by name as the program shows it: loaded, on a screen of 1024 × 700.
static const common::WindowRegistrar registerMain("frmMDI", [](QWidget* parent) -> QWidget* {
    // The factory returns a window that is already sized and loaded; an error thrown by Form_Load
    // escapes the factory.
    auto* main = new frmMDI(parent);
    main->resize(1024, 700);
    main->Form_Load();
    return main;
});

} // namespace shell
