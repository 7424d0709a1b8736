#include "tools/stockload/frmMain.h"

#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "grid/SpreadCodes.h"
#include "grid/vaSpread.h"
#include "platform/com/Registry.h"
#include "platform/db/Schema.h"
#include "platform/db/WriteHold.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>

namespace stockload {

using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

namespace {

const QString Generated = QStringLiteral("导入生成");
// The mark before the name in the log line of a row written.
const QString WrittenMark = QStringLiteral("㊣ ");

// A part row as the run writes it, its values bound in this order: number,
// name, model ID and name, make ID and name, pinyin initials, unit, price,
// producer, date, price again; the second only while no part holds the
// number (in either spelling, see StoredSpellings), its spellings bound
// last (the one, where both are the same text).
const QString InsertPartInto =
    QStringLiteral("Insert Into tb_dict_part (strCode,strName,sys_partType_ID,sys_model_ID,strModel,sys_Make_ID"
                   ",strMake,strAbbr,strUnit,curPrice,strProducer,dtmCrtDate,curValuPric,lngCrtID,lngModId) ");
const QString InsertPart = InsertPartInto + QStringLiteral("Values (?,?,1,?,?,?,?,?,?,?,?,?,?,1,1)");
// Each spelling is looked up on its own: an In list would build a table of
// its values for every row. A number spelt one way only (letters, digits
// and signs, as nearly all are) is looked up once.
const QString NotHeld = QStringLiteral("Not Exists (Select ID From tb_dict_part Where strcode<>'导入生成' And strcode=?)");
const QString InsertNewPart = InsertPartInto + QStringLiteral("Select ?,?,1,?,?,?,?,?,?,?,?,?,?,1,1 Where ") + NotHeld;
const QString InsertNewPartEitherSpelling = InsertNewPart + QStringLiteral(" And ") + NotHeld;

// Holds the window's waiting cursor for as long as it lives (the window's
// own: a message box shown meanwhile keeps the arrow).
class BusyCursor {
public:
    explicit BusyCursor(QWidget* window) : m_window(window) { m_window->setCursor(Qt::WaitCursor); }
    ~BusyCursor() { m_window->unsetCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QWidget* m_window;
};

bool isWorkbookFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A macro workbook's data is read as any other's (its macros never run).
    return suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm");
}

// The part columns of a row: A number, B name, C price, D unit, E producer.
constexpr int PartColumns = 5;

// The widths tb_dict_part declares for the texts of a part row.
struct TextColumn {
    int col;
    const char16_t* caption;
    int width;
};
constexpr TextColumn TextColumns[] = {{1, u"配件号", 30}, {2, u"名称", 100}, {4, u"单位", 10}, {5, u"产地", 100}};
// Every part column, by its caption in a log line.
constexpr TextColumn PartColumnCaptions[] = {
    {1, u"配件号", 30}, {2, u"名称", 100}, {3, u"价格", 0}, {4, u"单位", 10}, {5, u"产地", 100}};

enum class Price { Read, NoNumber, TooLarge, Negative };

// The price cell as money: an empty cell is 0, a number or a text its
// value (as typed, whatever its format shows). A cell that holds no number
// (text that does not read as one, a boolean, an error value), a number
// beyond the range of money and a negative price (the store has none) are
// refused, each for its own reason.
Price ReadPrice(const WorkbookCell& cell, qv::Currency& price)
{
    try {
        if (cell.IsEmpty()) price = qv::Currency();
        else if (cell.kind == WorkbookCell::Kind::Number) price = qv::Currency::fromDouble(cell.number);
        else if (cell.kind != WorkbookCell::Kind::Text) return Price::NoNumber;
        else if (const auto amount = qv::Currency::fromText(qv::PlainAmount(cell.Typed()))) price = *amount;
        else {
            bool number = false;
            const double value = qv::PlainAmount(cell.Typed()).toDouble(&number);
            // The reader takes "nan" as a number and refuses a number beyond
            // a double's range ("1e400"), though it gives its infinity.
            if (std::isnan(value) || (!number && !std::isinf(value))) return Price::NoNumber;
            // A number the amount reader refused: beyond money's range
            // (fromDouble throws), or in range and still no amount.
            price = qv::Currency::fromDouble(value);
            return Price::NoNumber;
        }
        return price < qv::Currency() ? Price::Negative : Price::Read;
    } catch (const qv::ValueError&) {
        return Price::TooLarge;
    }
}

// A cell's text in a log line. A text that could reorder the line around
// it (right-to-left letters, direction marks, embeddings and overrides) is
// set apart as an isolate, so the line reads in its own order whatever the
// text holds; a closing isolate mark of the text's own that would end the
// isolate early stays out of the line (the text itself is stored whole).
QString InLogLine(const QString& text)
{
    const auto reorders = [](QChar c) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI: return true;
        default: return false;
        }
    };
    if (std::none_of(text.begin(), text.end(), reorders)) return text;
    QString line(QChar(u'\u2068'));   // FIRST STRONG ISOLATE
    int open = 0;
    for (QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirRLI || direction == QChar::DirLRI || direction == QChar::DirFSI) ++open;
        else if (direction == QChar::DirPDI) {
            if (open == 0) continue;
            --open;
        }
        line += c;
    }
    return line + QChar(u'\u2069');   // POP DIRECTIONAL ISOLATE
}

// A line of the log: its text, shown and (for a line wider than the pane)
// in its tip, and its size in the list, each held once in the line itself.
// A run has a line per row: the list's own item data kept each value
// apart, in a list grown for more, several times the text itself. A line
// is never changed once in the log (a run's end lays the lines out anew).
class LogLine : public QListWidgetItem {
public:
    explicit LogLine(const QString& text) : m_text(text) {}
    // Its size, set as it is added, before the list lays it out.
    void SetSize(QSize size) { m_size = size; }
    QVariant data(int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) return m_text;
        if (role == Qt::SizeHintRole && m_size.isValid()) return m_size;
        return QListWidgetItem::data(role);
    }

private:
    QString m_text;
    QSize m_size;
};

// A row of a sheet as a log line names it: "工作表“卡罗拉”第2行".
QString RowOfSheet(const QString& sheetName, int row)
{
    return QStringLiteral("工作表“%1”第%2行").arg(InLogLine(sheetName), QString::number(row));
}

// Moves the frame's content down below the frame's caption where the two
// would overlap, keeping its bottom: the Chinese glyphs of the caption reach
// lower than the line the style allows for its own font.
void PlaceBelowCaption(const QGroupBox* frame, QWidget* content)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QFontMetrics metrics = frame->fontMetrics();
    // The caption is drawn from the label's top; its ink ends where its
    // lowest glyph does, whichever font drew it.
    const int inkBottom = label.top() + metrics.ascent() + metrics.boundingRect(frame->title()).bottom();
    const int top = std::max(label.bottom(), inkBottom) + 2;
    const QRect at = content->geometry();
    if (at.top() < top) content->setGeometry(at.left(), top, at.width(), at.bottom() + 1 - top);
}

// A workbook that cannot be read, or is no longer the one chosen.
void TellCannotOpen(const QString& reason)
{
    modCommon::ShowMessage(QStringLiteral("未能打开相关Excel 文件,原因：") + reason, 64, frmMain::Title());
}

} // namespace

frmMain::frmMain(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_folder(folder.isEmpty() ? qv::com::LibraryDirectory() : folder)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("配件信息导入工具"));
    setFixedSize(qv::ui::TwipsSize(10920, 5625));

    m_Label1 = new QLabel(QStringLiteral("配件品牌："), this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setGeometry(TwipsRect(105, 180, 1020, 255));

    m_cboFiles = new QComboBox(this);
    m_cboFiles->setObjectName(QStringLiteral("cboFiles"));
    m_cboFiles->setGeometry(TwipsRect(1125, 105, 2370, 300));
    qv::ui::Connect(m_cboFiles, &QComboBox::activated, this, &frmMain::cboFiles_Click);

    m_chkSetPart = new QCheckBox(QStringLiteral("重复配件号置为“导入生成”"), this);
    m_chkSetPart->setObjectName(QStringLiteral("chkSetPart"));
    m_chkSetPart->setGeometry(TwipsRect(3735, 180, 3285, 270));

    m_fraModel = new QGroupBox(QStringLiteral("车型选择"), this);
    m_fraModel->setObjectName(QStringLiteral("fraModel"));
    m_fraModel->setGeometry(TwipsRect(30, 555, 8175, 3765));

    m_spdModel = new vaSpread(m_fraModel);
    m_spdModel->setObjectName(QStringLiteral("spdModel"));
    m_spdModel->setGeometry(TwipsRect(90, 165, 7965, 3495));
    m_spdModel->setMaxCols(3);
    m_spdModel->setMaxRows(0);
    // The 是否导入 ticks stand in view beside the model names, without
    // scrolling across: the name column leaves them the room the row numbers
    // and the scroll bar take, and still shows 22 Chinese characters whole.
    const struct {
        const char16_t* heading;
        double width;
    } columns[] = {{u"车型名称", 30}, {u"配件数量", 12.87}, {u"是否导入", 8}};
    for (int col = 1; col <= 3; ++col) {
        m_spdModel->model().setText(0, col, QString::fromUtf16(columns[col - 1].heading));
        m_spdModel->setColWidth(col, columns[col - 1].width);
    }
    m_spdModel->setCol(3);
    m_spdModel->setRow(-1);
    m_spdModel->setCellType(grid::CellTypeCheckBox);
    m_spdModel->setTypeCheckCenter(true);
    PlaceBelowCaption(m_fraModel, m_spdModel);

    m_cmdMove = new QWidget(this);
    m_cmdMove->setObjectName(QStringLiteral("cmdMove"));
    m_cmdMove->setGeometry(TwipsRect(8205, 645, 60, 3675));
    m_cmdMove->setCursor(Qt::SplitHCursor);
    m_cmdMove->installEventFilter(this);

    m_picMove = new QWidget(this);
    m_picMove->setObjectName(QStringLiteral("picMove"));
    m_picMove->setGeometry(TwipsRect(8205, 645, 60, 3675));
    m_picMove->setAutoFillBackground(true);
    QPalette grey = m_picMove->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_picMove->setPalette(grey);
    m_picMove->hide();

    m_fraInfo = new QGroupBox(QStringLiteral("执行情况"), this);
    m_fraInfo->setObjectName(QStringLiteral("fraInfo"));
    m_fraInfo->setGeometry(TwipsRect(8250, 555, 2625, 3765));

    m_lstInfo = new QListWidget(m_fraInfo);
    m_lstInfo->setObjectName(QStringLiteral("lstInfo"));
    m_lstInfo->setGeometry(TwipsRect(60, 180, 2475, 3480));
    // The view lays all lines out again whenever one is added: measured one
    // by one, that would be the slowest step of a long run (see FlushLog).
    m_lstInfo->setUniformItemSizes(true);
    PlaceBelowCaption(m_fraInfo, m_lstInfo);

    m_psbMain = new QProgressBar(this);
    m_psbMain->setObjectName(QStringLiteral("psbMain"));
    m_psbMain->setGeometry(TwipsRect(15, 4365, 10845, 330));
    m_psbMain->setTextVisible(false);
    m_psbMain->setRange(0, 0);
    m_psbMain->hide();

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->move(TwipsToPixels(60), TwipsToPixels(4815));

    m_cmdImport = new QPushButton(QStringLiteral("执行导入(&I)"), this);
    m_cmdImport->setObjectName(QStringLiteral("cmdImport"));
    m_cmdImport->setGeometry(TwipsRect(8205, 4905, 1305, 345));
    // Nothing to import until a workbook is open.
    m_cmdImport->setEnabled(false);
    qv::ui::Connect(m_cmdImport, &QPushButton::clicked, this, &frmMain::cmdImport_Click);

    m_cmdExit = new QPushButton(QStringLiteral("关闭(&C)"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdExit->setGeometry(TwipsRect(9540, 4905, 1305, 345));
    qv::ui::Connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setGeometry(TwipsRect(0, 5310, 10920, 315));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_StatusPanel[i] = new QLabel(status);
        m_StatusPanel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_StatusPanel[i]->setFrameShape(QFrame::Panel);
        m_StatusPanel[i]->setFrameShadow(QFrame::Sunken);
        status->addWidget(m_StatusPanel[i], 1);
    }
}

frmMain::~frmMain() = default;

bool frmMain::Form_Load()
{
    ListWorkbooks();
    m_spdModel->setRow(-1);
    for (int col = 1; col <= 2; ++col) {
        m_spdModel->setCol(col);
        m_spdModel->setLock(true);
    }
    m_objDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess,
                                                                 vkStore::IID__QoraDataAccess);
    if (!m_objDataAccess) {
        modCommon::ShowMessage(QStringLiteral("未能创建数据访问对象，原因：") + qv::com::LastCreateError(), 16, Title());
        return false;
    }
    return m_objDataAccess->CreaConnCommon();
}

void frmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- workbooks ------------------------------------------------------------

void frmMain::ListWorkbooks()
{
    // Each workbook by its name without the extension (the make); two
    // workbooks of one make (丰田.xls beside 丰田.xlsx) each by its whole
    // file name. The item keeps the file it came from, whatever dots its
    // name holds.
    const QDir folder(m_folder);
    QFileInfoList files;
    QHash<QString, int> makes;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (!isWorkbookFile(file.fileName())) continue;
        files.append(file);
        ++makes[file.completeBaseName()];
    }
    for (const QFileInfo& file : std::as_const(files))
        m_cboFiles->addItem(makes.value(file.completeBaseName()) > 1 ? file.fileName() : file.completeBaseName(),
                            file.absoluteFilePath());
    m_cboFiles->setCurrentIndex(-1);
}

void frmMain::cboFiles_Click(int index)
{
    m_cmdImport->setEnabled(false);
    // Greyed out, the box hands the keyboard on to the next control. A clerk
    // who chose by keys finds it back in the box once the reading ends, as
    // long as nothing else took it meanwhile: the next Down chooses the next
    // workbook, and keys typed ahead act from the box as typed.
    const bool keysInBox = m_cboFiles->hasFocus();
    m_cboFiles->setEnabled(false);
    QWidget* const handedTo = QApplication::focusWidget();
    // However the reading ends (an error out of it too) the clerk can choose
    // again or leave.
    const auto choosable = qScopeGuard([this] {
        m_cmdExit->setEnabled(true);
        m_cboFiles->setEnabled(true);
    });
    m_spdModel->setMaxRows(0);
    m_workbook.reset();
    QString reason;
    {
        BusyCursor busy(this);
        // A big sheet takes a while: the bar shows how far the reading has
        // come, and the window keeps drawing and taking input: 关闭, the
        // close box or Esc ends the reading and closes the window, nothing
        // of it listed. The choice and 执行导入 are grey.
        const QString path = m_cboFiles->itemData(index).toString();
        m_reading = true;
        m_stopReading = false;
        qApp->installEventFilter(this);
        m_psbMain->setRange(0, 1000);
        m_psbMain->setValue(0);
        m_psbMain->show();
        m_lblInfo->setText(QStringLiteral("正在读取工作簿 ") + QFileInfo(path).fileName() + QStringLiteral(" ..."));
        m_lblInfo->adjustSize();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto done = qScopeGuard([this] {
            qApp->removeEventFilter(this);
            m_reading = false;
            m_psbMain->hide();
            m_lblInfo->clear();
        });
        // The part rows: below the heading, with a value in A to E.
        Workbook::Options options;
        options.firstRow = 2;
        options.lastCol = PartColumns;
        // The bar draws itself at once as it grows: it is moved only as a frame is due.
        options.progress = [this](qint64 read, qint64 total) {
            if (!m_frames.Due()) return !m_stopReading;
            const QElapsedTimer frame = FramePacer::Begin();
            if (total > 0) m_psbMain->setValue(static_cast<int>(std::min<qint64>(1000, read * 1000 / total)));
            QCoreApplication::processEvents();
            m_frames.Drawn(frame);
            return !m_stopReading;
        };
        m_workbook = Workbook::Open(path, reason, options);
        // Ended by the clerk: nothing of it is kept, however far it came.
        if (m_stopReading) m_workbook.reset();
        if (m_workbook) {
            for (int sheet = 0; sheet < m_workbook->SheetCount(); ++sheet) {
                const int row = m_spdModel->MaxRows() + 1;
                m_spdModel->setMaxRows(row);
                m_spdModel->model().setText(row, 1, m_workbook->SheetName(sheet));
                m_spdModel->model().setText(row, 2, QString::number(m_workbook->RowCount(sheet)));
            }
        }
    }
    m_cmdExit->setEnabled(true);
    m_cboFiles->setEnabled(true);
    if (keysInBox && QApplication::focusWidget() == handedTo) m_cboFiles->setFocus(Qt::OtherFocusReason);
    // Ended by the clerk leaving: the window closes now.
    if (m_stopReading) {
        m_heldKeys.clear();
        close();
        return;
    }
    if (!m_workbook) {
        // Keys typed ahead were meant for the sheets, not for the box.
        m_heldKeys.clear();
        TellCannotOpen(reason);
        return;
    }
    m_cmdImport->setEnabled(true);
    TypeHeldKeys();
}

bool frmMain::HoldKeyOfTheReading(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // No access key acts meanwhile but 关闭's, which ends the reading as
        // a click on it does; the others' keys wait with the rest.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || QKeySequence(key->keyCombination()) == m_cmdExit->shortcut()) return false;
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Taken as the window system hands it to the window, before any
        // control sees it: a control the reading greyed out (the choice of
        // workbook, 执行导入) or one the focus left for meanwhile would take
        // it for something else, or lose it.
        if (!event->spontaneous() || !watched->isWindowType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        m_heldKeys.emplace_back(key->clone());
        return true;
    }
    default: return false;
    }
}

void frmMain::TypeHeldKeys()
{
    // One by one to wherever the focus then is, as if typed now: a key sent
    // by the program goes through the access keys first, as a typed one does.
    // A key that chooses another workbook reads it before the next is sent:
    // the keys typed during that reading join the end of the queue, behind
    // those typed before it, and the queue goes on in the order typed.
    while (!m_heldKeys.empty() && isVisible()) {
        const std::unique_ptr<QKeyEvent> key = std::move(m_heldKeys.front());
        m_heldKeys.pop_front();
        QWidget* focus = QApplication::focusWidget();
        QCoreApplication::sendEvent(focus && focus->window() == this ? focus : static_cast<QWidget*>(this), key.get());
    }
    m_heldKeys.clear();
}

// ---- the run --------------------------------------------------------------

void frmMain::SetRunControls(bool enabled)
{
    m_chkSetPart->setEnabled(enabled);
    m_spdModel->setEnabled(enabled);
    m_cboFiles->setEnabled(enabled);
    m_cmdExit->setEnabled(enabled);
}

void frmMain::cmdImport_Click()
{
    if (m_importing) {
        // The window shows the run as it stands while the question waits.
        ShowRun();
        // The run holds the write lock to its end: asked at once all the same.
        const qdb::TellDuringWatchedWrite now;
        if (modCommon::ShowMessage(QStringLiteral("是否确定配件导入操作？"), 4 + 64 + 256, QStringLiteral("提示")) == 6)
            m_cancel = true;
        return;
    }
    if (!m_workbook) return;
    // The rows are read from the file as they are imported: a file changed
    // since it was chosen is chosen again first.
    QString reason;
    if (!m_workbook->Unchanged(reason)) {
        TellCannotOpen(reason);
        return;
    }
    if (m_chkSetPart->isChecked()) {
        const QString question = QStringLiteral("是否确定当配件号重复时改变原有配件号为'导入生成'？\r\n\r\n")
            + QStringLiteral("这样可能会导致配件信息重复。");
        if (modCommon::ShowMessage(question, 4 + 48 + 256, QStringLiteral("警告")) != 6) return;
    }

    ClearLog();
    SetRunControls(false);
    m_importing = true;
    m_unkeptRows = 0;
    m_oneLineRows = {};
    m_cleanedRows = {};
    m_markedParts = 0;
    m_runRows.clear();
    m_writtenLines.clear();
    m_cancel = false;
    // However the run ends, what the user pressed while it ran does not act
    // on what follows it.
    const auto settle = qScopeGuard([this] { DropInputOfTheRun(); });
    // The make is the workbook's name without its extension, as listed or not.
    const QString makeName = QFileInfo(m_cboFiles->currentData().toString()).completeBaseName().trimmed();
    try {
        // The make is part of the run: a run that does not complete leaves
        // no make behind either.
        m_objDataAccess->StartTrans();
        const int makeId = GetMakeId(makeName);
        if (makeId < 0) {
            m_objDataAccess->CancelTrans();
            SetRunControls(true);
            m_importing = false;
            return;
        }
        m_StatusPanel[0]->setText(QStringLiteral("正在执行配件导入。"));
        m_cmdImport->setText(QStringLiteral("取消导入(&C)"));

        int total = 0;
        const int rows = m_spdModel->MaxRows();
        for (int row = 1; row <= rows; ++row) {
            if (qv::Val(m_spdModel->model().value(row, 3)) != 1) continue;
            const QString modelName = m_spdModel->model().text(row, 1);
            const int modelId = GetModelId(modelName, makeId);
            const int written = modelId < 0 ? Failed : ImportSheet(modelName, makeId, makeName, modelId, modelName);
            if (written < 0) {
                m_objDataAccess->CancelTrans();
                // A failure keeps the log: it shows how far the run came.
                EndRun(written == Cancelled ? EndOfRun::Cancelled : EndOfRun::Failed);
                return;
            }
            total += written;
        }

        m_objDataAccess->ExecuteTrans();
        if (m_markedParts > 0)
            AddLog(QStringLiteral("共有%1个原有配件因配件号重复，配件号已改为“导入生成”。").arg(m_markedParts));
        if (m_unkeptRows > 0)
            AddLog(QStringLiteral("共有%1行因工作簿没有保存公式的结果或其结果可能未经计算而未导入。").arg(m_unkeptRows));
        if (m_oneLineRows.count > 0)
            AddLog(QStringLiteral("共有%1行的名称、单位或产地含有换行等控制字符，已换为空格后导入：%2。")
                       .arg(m_oneLineRows.count)
                       .arg(m_oneLineRows.Names()));
        if (m_cleanedRows.count > 0)
            AddLog(QStringLiteral("共有%1行的名称、单位或产地含有零宽空格等不可见字符，已删去后导入：%2。")
                       .arg(m_cleanedRows.count)
                       .arg(m_cleanedRows.Names()));
        FlushLog();
        m_StatusPanel[0]->setText(QStringLiteral("配件导入完成。"));
        m_StatusPanel[1]->setText(QStringLiteral("共导入配件信息") + QString::number(total) + QStringLiteral("条。"));
        SetRunControls(true);
        m_importing = false;
        m_cmdImport->setText(QStringLiteral("执行导入(&I)"));
    } catch (const std::exception& e) {
        // The bracket itself failed (the database went away, say): nothing
        // of the run may stay pending for a later commit.
        try {
            m_objDataAccess->CancelTrans();
        } catch (const std::exception&) {
        }
        // Before the box: its loop would deliver what was pressed during the
        // run, and a held click or key could dismiss it unseen.
        DropInputOfTheRun();
        const auto* value = dynamic_cast<const qv::ValueError*>(&e);
        modCommon::ShowMessage(QStringLiteral("配件导入出错：")
                                   + (value ? value->description() : QString::fromUtf8(e.what())),
                               16, Title());
        EndRun(EndOfRun::Failed);
    }
}

void frmMain::EndRun(EndOfRun end)
{
    m_cmdImport->setText(QStringLiteral("执行导入(&I)"));
    m_importing = false;
    m_cancel = false;
    m_psbMain->hide();
    SetRunControls(true);
    m_psbMain->setValue(0);
    m_rowLabel = {};
    m_lblInfo->clear();
    m_StatusPanel[0]->setText(end == EndOfRun::Cancelled ? QStringLiteral("配件导入操作取消。")
                                                         : QStringLiteral("配件导入出错，本次导入的数据都没有保存。"));
    m_StatusPanel[1]->clear();
    if (end == EndOfRun::Cancelled) {
        ClearLog();
    } else if (!m_writtenLines.empty()) {
        // The rows the log showed as written were rolled back with the rest
        // of the run: their lines say so (laid out again, as they are wider).
        FlushLog();
        QStringList lines;
        for (int i = 0; i < m_lstInfo->count(); ++i) lines << m_lstInfo->item(i)->text();
        for (const auto& [line, nameLength] : m_writtenLines)
            lines[line] = QStringLiteral("× ") + lines[line].mid(WrittenMark.size(), nameLength)
                + QStringLiteral("未保存，本次导入已撤销。");
        ClearLog();
        for (const QString& line : std::as_const(lines)) AddLog(line);
    }
    m_writtenLines.clear();
    AddLog(end == EndOfRun::Cancelled ? QStringLiteral("配件导入已取消，本次导入的数据都没有保存。")
                                      : QStringLiteral("！ 配件导入出错，本次导入的数据都没有保存。"));
    FlushLog();
}

void frmMain::DropInputOfTheRun()
{
    // The end on screen first; then the presses and keys the window system
    // still holds for the window (a cancel click, Alt+C, made while the run
    // was shown) are taken in and dropped: after the run they would start
    // another run or close the window.
    ShowRun();
    repaint();
    // What the window system hands over later than that, though pressed
    // before (a press the window manager held as the run ended, a
    // double-click's second press), is dropped as it comes, by its time stamp.
    m_inputCutOff.Set();
    m_dropInput = true;
    qApp->installEventFilter(this);
    QGuiApplication::sync();
    qApp->removeEventFilter(this);
    m_dropInput = false;
}

int frmMain::GetMakeId(const QString& makeName)
{
    const auto rs = m_objDataAccess->CreaRS(QStringLiteral("Select * from tb_sys_Make Where strMake=?"),
                                            vkStore::WwForwardReadOnly, {qv::Variant(makeName)});
    if (!rs) return -1;
    if (!rs->Eof()) return rs->Value(QStringLiteral("ID")).toLong();
    const int added = m_objDataAccess->ExecCommand(
        QStringLiteral("Insert Into tb_sys_make (strCode,strMake,strRemark) Values ('导入生成',?,'请修改品牌编码以规范数据')"),
        vkStore::WwCmdText, {qv::Variant(makeName)});
    if (added < 1) return -1;
    return m_objDataAccess->GetLastIdentity();
}

int frmMain::GetModelId(const QString& modelName, int makeId)
{
    // By name and make: the same model name under another make is another model.
    const auto rs = m_objDataAccess->CreaRS(
        QStringLiteral("Select * from tb_sys_model Where strModel=? And sys_make_ID=?"), vkStore::WwForwardReadOnly,
        {qv::Variant(modelName), qv::Variant(makeId)});
    if (!rs) return -1;
    if (!rs->Eof()) return rs->Value(QStringLiteral("ID")).toLong();
    const int added = m_objDataAccess->ExecCommand(
        QStringLiteral("Insert Into tb_sys_model (strCode,strModel,sys_make_ID,strRemark,dtmCrtDate) "
                       "Values ('导入生成',?,?,'请修改车型编码以规范数据',?)"),
        vkStore::WwCmdText, {qv::Variant(modelName), qv::Variant(makeId), qv::Variant(qv::DateText(modMiniTools::Today()))});
    if (added < 1) return -1;
    return m_objDataAccess->GetLastIdentity();
}

// A composed code and the spelling a part stored before codes were
// composed may hold (E and an accent), for a match on either: the schema's
// upgrade composes such codes but for twins it leaves to the clerk.
static vkStore::Params StoredSpellings(const QString& partCode)
{
    return {qv::Variant(partCode), qv::Variant(partCode.normalized(QString::NormalizationForm_D))};
}

std::optional<bool> frmMain::IsNewPartCode(const QString& partCode)
{
    const auto rs = m_objDataAccess->CreaRS(
        QStringLiteral("Select ID from tb_dict_part Where strcode<>'导入生成' And strcode In (?,?)"),
        vkStore::WwForwardReadOnly, StoredSpellings(partCode));
    if (!rs) return std::nullopt;
    return rs->Eof();
}

void frmMain::NamedRows::Add(const QString& sheet, int row)
{
    ++count;
    if (first.size() < static_cast<std::size_t>(Named)) first.emplace_back(sheet, row);
}

QString frmMain::NamedRows::Names() const
{
    QStringList sheets;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const QString row = QString::number(first[i].second);
        if (i > 0 && first[i].first == first[i - 1].first) sheets.last() += u'、' + row;
        else sheets << QStringLiteral("工作表“") + InLogLine(first[i].first) + QStringLiteral("”第") + row;
    }
    for (QString& sheet : sheets) sheet += u'行';
    return sheets.join(u'，') + (count > static_cast<int>(first.size()) ? QStringLiteral("等") : QString());
}

void frmMain::AddLog(const QString& line)
{
    m_pendingLog.append(line);
}

void frmMain::FlushLog()
{
    if (m_pendingLog.isEmpty()) return;
    // With uniform sizes the view measures the last line alone and gives
    // every line its size. So each new line carries the width of the widest
    // line so far (the scroll range stays that of the widest), and a line of
    // another height (a name with a line break) ends uniform sizes for this
    // log: the lines are then laid out by their own sizes, as set here.
    // A line wider than the pane shows whole in its tip, read as the
    // pointer rests on it, and across by the scroll bar.
    // The view measures a line itself (a layout of its text, most of a
    // row's own time) only where that may decide its size: the first line,
    // one of another height, one that may be the widest so far, and one
    // whose width its characters' own widths do not tell. Any other line is
    // as high as the first and narrower than the widest by more than any
    // kerning could take, and is given that size before it joins the list.
    const int margin = m_lstInfo->fontMetrics().height();
    for (const QString& line : std::as_const(m_pendingLog)) {
        auto* item = new LogLine(line);
        const int own = PlainLineWidth(line);
        if (own >= 0 && m_plainToShownWidth >= 0 && own + m_plainToShownWidth + margin <= m_logWidth) {
            item->SetSize(QSize(m_logWidth, m_logLineHeight));
            m_lstInfo->addItem(item);
            continue;
        }
        // The list lays its lines out once they are all in (at the latest
        // as the last is made current below): each line's size is set before.
        m_lstInfo->addItem(item);
        const int row = m_lstInfo->count() - 1;
        const QSize size = m_lstInfo->sizeHintForIndex(m_lstInfo->model()->index(row, 0));
        if (row == 0) m_logLineHeight = size.height();
        else if (size.height() != m_logLineHeight) m_lstInfo->setUniformItemSizes(false);
        // The first plain line as high as the first tells what the view adds
        // to a plain line's width.
        if (own >= 0 && m_plainToShownWidth < 0 && size.height() == m_logLineHeight)
            m_plainToShownWidth = std::max(0, size.width() - m_lstInfo->fontMetrics().horizontalAdvance(line));
        m_logWidth = std::max(m_logWidth, size.width());
        item->SetSize(QSize(m_logWidth, size.height()));
    }
    m_pendingLog.clear();
    m_lstInfo->setCurrentRow(m_lstInfo->count() - 1);
    m_lstInfo->scrollToBottom();
}

void frmMain::ClearLog()
{
    m_pendingLog.clear();
    m_lstInfo->clear();
    m_lstInfo->setUniformItemSizes(true);
    m_logWidth = 0;
    m_plainToShownWidth = -1;
    m_charWidths.clear();
}

int frmMain::PlainLineWidth(const QString& line)
{
    // Each character's width in the list's font, found once: -2 not yet
    // known, -1 for one that is not plain (not in the font, so shown in
    // another that may be higher; a line break; a part of a pair; a mark
    // joining the one before; a control).
    if (m_charWidths.empty()) m_charWidths.assign(0x10000, -2);
    // Taken only for a character not met before: after the first lines, none.
    std::optional<QFontMetricsF> metrics;
    int width = 0;
    for (const QChar c : line) {
        qint16& known = m_charWidths[c.unicode()];
        if (known == -2) {
            if (!metrics) metrics.emplace(m_lstInfo->font(), m_lstInfo);
            const QChar::Category category = c.category();
            if (category == QChar::Other_Format) known = 0;   // shown as nothing: the log's isolates
            else if (c.isSurrogate() || c.isMark() || category == QChar::Other_Control
                     || category == QChar::Separator_Line || category == QChar::Separator_Paragraph
                     || !metrics->inFont(c))
                known = -1;
            // Rounded up: the sum is never short of the line as laid out.
            else known = static_cast<qint16>(std::min(std::ceil(metrics->horizontalAdvance(c)), 32767.0));
        }
        if (known < 0) return -1;
        width += known;
    }
    return width;
}

void frmMain::ShowRun()
{
    FlushLog();
    HoldDrawing(false);
    const QString rowText = m_rowLabel.Text();
    if (m_lblInfo->text() == rowText) return;
    m_lblInfo->setText(rowText);
    m_lblInfo->adjustSize();
}

QString frmMain::RowLabel::Text() const
{
    if (row == 0) return {};
    return model + QStringLiteral(" ： ") + QString::number(row) + u'/' + QString::number(rows);
}

void frmMain::HoldDrawing(bool hold)
{
    // The log and the bar only (the bar draws itself at once as its value
    // grows): the window's own drawing is never held, so no drawing it has
    // asked the window system for is lost.
    m_psbMain->setUpdatesEnabled(!hold);
    m_lstInfo->setUpdatesEnabled(!hold);
}

void frmMain::TurnEventLoop()
{
    // The list lays all its lines out again for each line added, and the
    // window takes longer to draw than a row to import. So the row label,
    // the log and the progress bar are drawn only now and then (m_frames);
    // the log lines reach the list at each row too while it is short
    // enough to lay out in next to no time.
    constexpr int ShortLog = 200;
    if (!m_frames.Due()) {
        HoldDrawing(true);
        if (m_lstInfo->count() < ShortLog) FlushLog();
        QCoreApplication::processEvents();
        return;
    }
    // The frame is drawn as the events are taken in. A question answered
    // meanwhile (a cancel) counts as drawing too: the next frame is then due
    // at once, as it began before the question.
    const QElapsedTimer frame = FramePacer::Begin();
    ShowRun();
    QCoreApplication::processEvents();
    m_frames.Drawn(frame);
}

int frmMain::ImportSheet(const QString& sheetName, int makeId, const QString& makeName, int modelId,
                         const QString& modelName)
{
    const int sheet = m_workbook->SheetIndex(sheetName);
    const int rows = sheet < 0 ? 0 : m_workbook->RowCount(sheet);
    BusyCursor busy(this);
    // However the sheet ends, the window shows all of it.
    const auto showAll = qScopeGuard([this] { ShowRun(); });
    m_psbMain->setRange(0, rows);
    m_psbMain->setValue(0);
    m_psbMain->show();

    const QString today = qv::DateText(modMiniTools::Today());
    int written = 0;
    int i = 0;
    int stop = 0;   // Cancelled or Failed when a row stops the run
    m_rowLabel = {modelName, 0, rows};
    // Each part row as the sheet is read through: the rows are never all held.
    const auto importRow = [&](int sheetRow, const WorkbookRow& cells) {
        ++i;
        m_rowLabel.row = i;
        // The one turn of the event loop per row: a cancel or close click lands here.
        TurnEventLoop();
        if (m_cancel) {
            stop = Cancelled;
            return false;
        }

        // Every refusal names the sheet and the row (and the column of a cell's own).
        const auto where = [&] { return RowOfSheet(sheetName, sheetRow); };
        const WorkbookCell empty;
        auto cellAt = [&](int col) -> const WorkbookCell& {
            return static_cast<std::size_t>(col) <= cells.size() ? cells[static_cast<std::size_t>(col - 1)] : empty;
        };
        // A name, unit or producer is kept on one line (a line break in the
        // cell becomes a space) and without invisible characters, each said
        // once at the end of the run; one left with nothing to show is
        // empty. A code is never changed: one that is not a line as it
        // stands, or holds a character that does not show, refuses its row.
        bool oneLine = false;
        bool cleaned = false;
        auto field = [&](int col) {
            const WorkbookCell& cell = cellAt(col);
            if (cell.IsEmpty()) return Generated;
            const QString text = qv::OneLine(cell.Text());
            if (text != cell.Text()) oneLine = true;
            const QString visible = qv::WithoutInvisibleCharacters(text);
            if (visible != text) cleaned = true;
            return visible.trimmed().isEmpty() ? Generated : visible;
        };
        const QString typedCode = cellAt(1).IsEmpty() ? Generated : cellAt(1).Text().trimmed();
        QString partCode = qv::OneLine(typedCode);
        const QString name = field(2);
        QString nameCopy = name;
        const QString abbr = modMiniTools::PinyinInitials(nameCopy);
        const QString unit = field(4);
        const QString producer = field(5);

        // A formula whose result the workbook does not keep (a text, or no
        // result at all), or keeps as what may be a writer's placeholder
        // this reader cannot work out, refuses its row: its cached number
        // is no value the sheet showed.
        for (int col = 1; col <= PartColumns; ++col) {
            const WorkbookCell& unkept = cellAt(col);
            const WorkbookCell::Result result = unkept.result;
            if (result == WorkbookCell::Result::Kept) continue;
            // What went wrong, then the one remedy that mends it, whatever
            // the cause: an .xlsx keeps every result once a spreadsheet
            // program has worked every formula out and saved it (opening
            // and saving alone leaves what was kept); an .xls keeps a
            // text's result as the number 0 however often it is worked out
            // and saved, its .xlsx keeps the text.
            const QString cause = !unkept.dependsSheet.isEmpty()
                ? QStringLiteral("该公式用到工作表“%1”第%2行%3列的结果，而那个结果本程序无法核算，")
                      .arg(InLogLine(unkept.dependsSheet), QString::number(unkept.dependsRow), Workbook::ColumnName(unkept.dependsCol))
                : result == WorkbookCell::Result::Doubtful ? QStringLiteral("工作簿保存的该公式结果可能未经计算，本程序无法核算该公式，")
                                                           : QStringLiteral("工作簿没有保存该公式的结果，");
            AddLog(QStringLiteral("！ 工作表“%1”第%2行%3列导入失败，%4%5")
                       .arg(InLogLine(sheetName), QString::number(sheetRow), Workbook::ColumnName(col), cause,
                            m_workbook->IsXlsx() ? QStringLiteral("请在电子表格程序中重新计算全部公式后保存该工作簿，再导入。")
                                                 : QStringLiteral("请在电子表格程序中将该工作簿另存为.xlsx，再导入。")));
            ++m_unkeptRows;
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }

        // A part column holding an error value, or a text column holding a
        // number or a text shown through a format this reader cannot
        // render, refuses its row naming the column: no text the sheet does
        // not show is written.
        const QString nameInLog = InLogLine(name);
        for (const TextColumn& column : PartColumnCaptions) {
            const WorkbookCell& cell = cellAt(column.col);
            if (cell.kind != WorkbookCell::Kind::Error) continue;
            AddLog(QStringLiteral("！ ") + where() + Workbook::ColumnName(column.col) + QStringLiteral("列导入失败，")
                   + QString::fromUtf16(column.caption) + InLogLine(cell.text) + QStringLiteral("是错误值。"));
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }
        for (const TextColumn& text : TextColumns) {
            const WorkbookCell& cell = cellAt(text.col);
            if (!cell.unshown.isEmpty()) {
                AddLog(QStringLiteral("！ 工作表“%1”第%2行%3列导入失败，无法按数字格式“%4”显示该单元格的%5，"
                                      "请将该列设为文本或另选数字格式后再导入。")
                           .arg(InLogLine(sheetName), QString::number(sheetRow), Workbook::ColumnName(text.col),
                                InLogLine(cell.unshown),
                                cell.kind == WorkbookCell::Kind::Text ? QStringLiteral("文本") : QStringLiteral("数字")));
            } else {
                continue;
            }
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }

        // A code holding a line break or another control character: the
        // sheet shows it on lines of its own, and as one line it would be a
        // code neither the sheet nor a clerk's typing has.
        if (partCode != typedCode) {
            AddLog(QStringLiteral("！ ") + where() + QStringLiteral("A列导入失败，配件号含有换行或其他控制字符，请在工作簿中改正后再导入。"));
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }
        // A code holding a zero-width or other format character: it reads
        // as a code without it, and a search typed for it never finds it.
        if (qv::HasFormatCharacter(partCode)) {
            AddLog(QStringLiteral("！ ") + where() + QStringLiteral("A列导入失败，配件号含有零宽空格等不可见字符，请在工作簿中改正后再导入。"));
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }

        // A price that is no number refuses the row: nothing made up is written.
        qv::Currency price;
        const WorkbookCell& priceCell = cellAt(3);
        const Price read = ReadPrice(priceCell, price);
        if (read != Price::Read) {
            // The cell's text quoted: a text such as 价格 is not run into the caption.
            const QString typed = InLogLine(priceCell.Typed());
            AddLog(QStringLiteral("！ ") + where() + QStringLiteral("：") + nameInLog + QStringLiteral("导入失败，价格")
                   + (typed.isEmpty() ? QString() : QStringLiteral("“") + typed + QStringLiteral("”"))
                   + (read == Price::TooLarge   ? QStringLiteral("太大，超出了金额的范围。")
                      : read == Price::Negative ? QStringLiteral("不能为负数。")
                                                : QStringLiteral("不是数字。")));
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }
        // One spelling for a code that shows alike (CAFÉ with its É typed
        // as E and an accent, the Kelvin sign for K): the composed form,
        // the form a keyboard gives and a search is typed in.
        partCode = qv::Composed(partCode);
        // A text longer than its column, in characters as it shows, is refused, never cut.
        const TextColumn* tooLong = nullptr;
        const QString* const values[] = {&partCode, &name, &unit, &producer};   // as TextColumns
        for (std::size_t t = 0; t < std::size(TextColumns); ++t) {
            if (qv::ShownLength(*values[t]) > TextColumns[t].width) {
                tooLong = &TextColumns[t];
                break;
            }
        }
        if (tooLong) {
            AddLog(QStringLiteral("！ ") + where() + QStringLiteral("：") + InLogLine(name.left(100)) + QStringLiteral("导入失败，")
                   + QString::fromUtf16(tooLong->caption) + QStringLiteral("超过") + QString::number(tooLong->width)
                   + QStringLiteral("个字符。"));
            m_psbMain->setValue(m_psbMain->value() + 1);
            return true;
        }

        vkStore::Params part{qv::Variant(partCode), qv::Variant(name),     qv::Variant(modelId), qv::Variant(modelName),
                             qv::Variant(makeId),   qv::Variant(makeName), qv::Variant(abbr),    qv::Variant(unit),
                             qv::Variant(price),    qv::Variant(producer), qv::Variant(today),   qv::Variant(price)};
        bool isNew = true;
        int added = 0;
        if (m_chkSetPart->isChecked()) {
            const std::optional<bool> unheld = IsNewPartCode(partCode);
            if (!unheld) {
                stop = Failed;
                return false;
            }
            isNew = *unheld;
            if (!isNew) {
                // The lines naming the part holding the number name it by its
                // ID: the open ones follow it to the marker, the settled and
                // audited keep the number they were made under.
                // The option, as its question asks: the part holding the number
                // is given the marker (kept, to be reviewed), and the row comes in
                // with the number.
                const int marked = m_objDataAccess->ExecCommand(
                    QStringLiteral("Update tb_dict_part Set strCode='导入生成' Where strcode<>'导入生成' And strcode In (?,?)"),
                    vkStore::WwCmdText, StoredSpellings(partCode));
                if (marked < 1) {
                    stop = Failed;
                    return false;
                }
                // A number repeated within the run marks a part of the run's
                // own, no part that was there before it.
                if (!m_runRows.contains(partCode)) m_markedParts += marked;
            }
            added = m_objDataAccess->ExecCommand(InsertPart, vkStore::WwCmdText, part);
        } else {
            // The lookup of the number and the insert as one statement: a
            // repeated number inserts nothing.
            vkStore::Params spellings = StoredSpellings(partCode);
            if (spellings[1].toText() == partCode) spellings.pop_back();
            for (qv::Variant& spelling : spellings) part.push_back(std::move(spelling));
            added = m_objDataAccess->ExecCommand(spellings.size() == 1 ? InsertNewPart : InsertNewPartEitherSpelling,
                                                 vkStore::WwCmdText, part);
            if (added == 0) {
                AddLog(QStringLiteral("！ ") + where() + QStringLiteral("：") + nameInLog + QStringLiteral("导入失败，配件号")
                       + InLogLine(partCode) + QStringLiteral("重复。"));
                m_psbMain->setValue(m_psbMain->value() + 1);
                return true;
            }
        }
        if (added < 1) {
            stop = Failed;
            return false;
        }
        const auto earlier = m_runRows.constFind(partCode);
        m_writtenLines.push_back({m_lstInfo->count() + static_cast<int>(m_pendingLog.size()), static_cast<int>(nameInLog.size())});
        AddLog(WrittenMark + nameInLog
               + (isNew                         ? QStringLiteral("导入成功...")
                  : earlier == m_runRows.cend() ? QStringLiteral("导入成功，原有配件号") + InLogLine(partCode)
                                                      + QStringLiteral("已改为“导入生成”...")
                                                : QStringLiteral("导入成功，本次导入的")
                                                      + RowOfSheet(m_workbook->SheetName(earlier->first), earlier->second)
                                                      + QStringLiteral("的配件号") + InLogLine(partCode)
                                                      + QStringLiteral("已改为“导入生成”...")));
        // Only the option's marking names the row of the run that wrote a number before.
        if (m_chkSetPart->isChecked() && partCode != Generated) m_runRows.insert(partCode, {sheet, sheetRow});
        if (oneLine) m_oneLineRows.Add(sheetName, sheetRow);
        if (cleaned) m_cleanedRows.Add(sheetName, sheetRow);
        ++written;
        m_psbMain->setValue(m_psbMain->value() + 1);
        return true;
    };
    // A sheet read from the file again may hold much before its rows (or
    // between them): the event loop turns as it is read all the same, and
    // a cancel lands there too.
    const auto reading = [&](qint64, qint64) {
        TurnEventLoop();
        if (m_cancel) stop = Cancelled;
        return !m_cancel;
    };
    QString reason;
    const bool read = sheet < 0 || m_workbook->ReadRows(sheet, reason, importRow, reading);
    if (stop != 0) return stop;
    if (!read) {
        // The sheet no longer reads as it did when chosen (the file was
        // changed or removed meanwhile): the run stops and keeps nothing,
        // whatever rows it has written.
        DropInputOfTheRun();
        modCommon::ShowMessage(QStringLiteral("配件导入出错：") + reason, 16, Title());
        return Failed;
    }
    m_psbMain->hide();
    m_rowLabel = {};
    m_lblInfo->clear();
    return written;
}

// ---- closing and the splitter --------------------------------------------

void frmMain::closeEvent(QCloseEvent* event)
{
    // The workbook being read is let go of at the reading's next turn of
    // the event loop; the window closes then.
    if (m_reading) {
        m_stopReading = true;
        event->ignore();
        return;
    }
    if (m_importing) {
        ShowRun();
        // Said at once, not once the run has ended.
        const qdb::TellDuringWatchedWrite now;
        modCommon::ShowMessage(QStringLiteral("正在执行配件导入操作，请等待完成后再退出程序。"), 64, Title());
        event->ignore();
        return;
    }
    m_workbook.reset();
    event->accept();
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // Esc during a run, from whichever control has the focus, is the close
    // box: the window says the run goes on, at the run's next turn of the
    // event loop however large the sheet being read.
    if (m_importing && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Esc while a workbook is read, whichever control has the focus, closes
    // the window as it does once the window is idle.
    if (m_reading && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (m_reading && HoldKeyOfTheReading(watched, event)) return true;
    if (m_dropInput) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel: return true;
        default: break;
        }
    }
    if (watched != m_cmdMove) return QWidget::eventFilter(watched, event);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return false;
    const int x = m_cmdMove->x() + qRound(mouse->position().x());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (!(mouse->buttons() & Qt::LeftButton)) return false;
        m_picMove->setGeometry(x, m_cmdMove->y(), m_cmdMove->width(), m_cmdMove->height());
        m_picMove->show();
        m_picMove->raise();
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton) return false;
        m_picMove->hide();
        LayoutPanes(x);
        return true;
    default: return false;
    }
}

void frmMain::LayoutPanes(int position)
{
    // Each step on its own: one that would give a negative width is left
    // out and the others still take effect.
    const int margin = TwipsToPixels(200);
    if (position >= 0) m_fraModel->resize(position, m_fraModel->height());
    m_fraInfo->move(position + m_picMove->width(), m_fraInfo->y());
    m_cmdMove->move(m_fraModel->width(), m_cmdMove->y());
    m_picMove->move(m_cmdMove->x(), m_picMove->y());
    if (m_fraModel->width() - margin >= 0) m_spdModel->resize(m_fraModel->width() - margin, m_spdModel->height());
    const int infoWidth = width() - m_fraInfo->x() - margin;
    if (infoWidth >= 0) m_fraInfo->resize(infoWidth, m_fraInfo->height());
    if (m_fraInfo->width() - margin >= 0) m_lstInfo->resize(m_fraInfo->width() - margin, m_lstInfo->height());
}

} // namespace stockload
