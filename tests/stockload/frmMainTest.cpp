// The parts import window on a new database: workbooks written by the
// tests, message boxes answered by script, today fixed.

#include "tests/shell/ShellDatabase.h"
#include "tests/stockload/XlsxWriter.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tools/stockload/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/InjectedFailure.h"
#include "platform/db/Schema.h"

#include "common/modMiniTools.h"
#include "grid/vaSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <ctime>
#include <gtest/gtest.h>
#include <new>

// Texts in a failure as the texts they are, not as their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace stockload {
namespace {

using namespace stockload::test;
using qv::test::MessageBoxScript;

class StockLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qv::test::RegisterLibraries({QStringLiteral("vkNotice")});
        s_db = new qv::test::ShellDatabase;
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_db && s_db->ok);
        // A bill line a test wrote names its part: lines and bills go first,
        // or the parts' delete leaves a line naming a part that is gone.
        for (const char* table : {"tb_Bill_InList", "tb_Bill_In", "tb_dict_part", "tb_sys_model", "tb_sys_make"})
            ASSERT_GE(s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table)), 0);
        modMiniTools::SetToday(QDate(2026, 3, 15));
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }

    // The window on the test's folder, loaded.
    std::unique_ptr<frmMain> Open() {
        auto window = std::make_unique<frmMain>(m_dir.path());
        EXPECT_TRUE(window->Form_Load());
        return window;
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    template <class T> static T* Child(frmMain& w, const char* name) {
        T* child = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static vaSpread& Grid(frmMain& w) { return *Child<vaSpread>(w, "spdModel"); }
    static void Choose(frmMain& w, const QString& name) {
        auto* files = Child<QComboBox>(w, "cboFiles");
        const int index = files->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        files->setCurrentIndex(index);
        emit files->activated(index);
    }
    static void Tick(frmMain& w, int row) { Grid(w).model().setText(row, 3, QStringLiteral("1")); }
    static void Import(frmMain& w) { Child<QPushButton>(w, "cmdImport")->click(); }
    static QStringList Log(frmMain& w) {
        QStringList lines;
        auto* list = Child<QListWidget>(w, "lstInfo");
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    static QString Panel(frmMain& w, int panel) {
        return Child<QLabel>(w, panel == 1 ? "Panel1" : "Panel2")->text();
    }
    static int Count(const QString& sql, const vkStore::Params& params = {}) {
        return s_db->scalar(QStringLiteral("Select Count(*) From ") + sql, params).toLong();
    }
    // The rows of a query, each its columns joined by |.
    static QStringList Rows(const QString& sql, int columns) {
        QStringList rows;
        for (auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly); rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < columns; ++i) fields << rs->Value(i).toTextOrEmpty();
            rows << fields.join(u'|');
        }
        return rows;
    }
    // The log's lines of refused rows.
    static QStringList Refusals(frmMain& w) { return Log(w).filter(QRegularExpression(QStringLiteral("^！"))); }
    // Every part, ordered as written: the columns the import fills.
    static QStringList Parts() {
        QStringList parts;
        auto rs = gobjDataAccess->CreaRS(
            QStringLiteral("Select strCode,strName,sys_partType_ID,sys_model_ID,strModel,sys_Make_ID,strMake,strAbbr,"
                           "strUnit,curPrice,strProducer,dtmCrtDate,curValuPric,lngCrtID,lngModId From tb_dict_part Order By ID"),
            vkStore::WwForwardReadOnly);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < 15; ++i) fields << rs->Value(i).toTextOrEmpty();
            parts << fields.join(u'|');
        }
        return parts;
    }

    QTemporaryDir m_dir;
    MessageBoxScript m_script;
    static qv::test::ShellDatabase* s_db;
};

qv::test::ShellDatabase* StockLoadTest::s_db = nullptr;

const QStringList Heading = {QStringLiteral("配件号"), QStringLiteral("名称"), QStringLiteral("价格")};
std::vector<XCell> HeadingRow() { return {S(Heading[0]), S(Heading[1]), S(Heading[2])}; }
// A part row of code and name, price 10.
std::vector<XCell> Part(const QString& code, const QString& name) {
    return {S(code), S(name), N(QStringLiteral("10")), S(QStringLiteral("个")), S(QStringLiteral("天津"))};
}

TEST_F(StockLoadTest, ListsTheWorkbooksOfTheFolderAndFillsTheGridFromTheOneChosen)
{
    WriteXlsx(Path(QStringLiteral("A.B.xlsx")),
              {{QStringLiteral("卡罗拉"), {HeadingRow(), Part("1", "a"), {}, Part("2", "b")}},
               {QStringLiteral("凯美瑞"), {HeadingRow()}}});
    WriteXlsx(Path(QStringLiteral("Mixed.XlSx")), {{QStringLiteral("x"), {HeadingRow(), Part("1", "a")}}});
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/Fixture.xls"), Path(QStringLiteral("本田.XLS"))));
    QFile(Path(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    QFile(Path(QStringLiteral("xls"))).open(QIODevice::WriteOnly);

    auto w = Open();
    auto* files = Child<QComboBox>(*w, "cboFiles");
    QStringList names;
    for (int i = 0; i < files->count(); ++i) names << files->itemText(i);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("A.B"), QStringLiteral("Mixed"), QStringLiteral("本田")}));
    EXPECT_EQ(files->currentIndex(), -1);
    EXPECT_FALSE(Child<QPushButton>(*w, "cmdImport")->isEnabled());

    // The dotted name opens its own file; a blank row is no part row.
    Choose(*w, QStringLiteral("A.B"));
    auto& grid = Grid(*w);
    ASSERT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.model().text(1, 1), QStringLiteral("卡罗拉"));
    EXPECT_EQ(grid.model().text(1, 2), QStringLiteral("2"));
    EXPECT_EQ(grid.model().text(2, 1), QStringLiteral("凯美瑞"));
    EXPECT_EQ(grid.model().text(2, 2), QStringLiteral("0"));
    EXPECT_NE(grid.model().value(1, 3), QStringLiteral("1"));   // unticked
    EXPECT_TRUE(Child<QPushButton>(*w, "cmdImport")->isEnabled());

    // Another workbook (.xls) refills the grid; the ticks of the last are gone.
    Tick(*w, 1);
    Choose(*w, QStringLiteral("本田"));
    ASSERT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.model().text(1, 1), QStringLiteral("卡罗拉"));
    EXPECT_EQ(grid.model().text(1, 2), QStringLiteral("4"));
    EXPECT_EQ(grid.model().text(2, 1), QStringLiteral("威驰"));
    EXPECT_EQ(grid.model().text(2, 2), QStringLiteral("1"));   // a value beyond column E makes no part
    EXPECT_NE(grid.model().value(1, 3), QStringLiteral("1"));   // unticked
    EXPECT_TRUE(m_script.calls().empty());

    // The .xls sheet imports as its cells say: a boolean code as its text,
    // an error value as a price refused.
    Tick(*w, 1);
    Import(*w);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("㊣ 机油滤清器导入成功..."), QStringLiteral("㊣ O'Ring导入成功..."),
                                    QStringLiteral("㊣ 刹车片导入成功..."),
                                    QStringLiteral("！ 工作表“卡罗拉”第6行C列导入失败，价格#N/A是错误值。")}));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select curPrice From tb_dict_part Where strCode='TRUE'")).toTextOrEmpty(),
              QStringLiteral("12.5"));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='90915' And strMake='本田'")), 1);
}

TEST_F(StockLoadTest, AWorkbookThatCannotBeReadSaysWhyAndLeavesNothingToImport)
{
    QFile junk(Path(QStringLiteral("坏.xlsx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no zip");
    junk.close();
    WriteXlsx(Path(QStringLiteral("图表.xlsx")), {{QStringLiteral("图"), {}, {}, true}});
    WriteXlsx(Path(QStringLiteral("超行.xlsx")),
              {{QStringLiteral("x"), {}, QStringLiteral("<worksheet><sheetData><row r=\"2147483647\"><c r=\"A2147483647\">"
                                                         "<v>1</v></c></row></sheetData></worksheet>")}});
    WriteXlsx(Path(QStringLiteral("好.xlsx")), {{QStringLiteral("x"), {HeadingRow(), Part("1", "a")}}});
    // A few kilobytes whose directory says they unpack to 2 GB.
    WriteXlsx(Path(QStringLiteral("炸弹.xlsx")), {{QStringLiteral("x"), {HeadingRow(), Part("1", "a")}}});
    DeclareUnpackedSize(Path(QStringLiteral("炸弹.xlsx")), "xl/worksheets/sheet1.xml", 0x80000000u);
    // A sector table whose chain names itself; Gnumeric's Excel 95.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/hostile/LoopingChain.xls"), Path(QStringLiteral("环链.xls"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/Gnumeric95.xls"), Path(QStringLiteral("旧版.xls"))));
    const struct {
        const char* file;
        const char* reason;   // a part of the reason given
    } cases[] = {
        {"坏", "工作簿 坏.xlsx "},
        {"图表", "工作簿中没有工作表，没有可导入的配件。"},
        {"超行", "工作簿 超行.xlsx 已损坏或不是有效的 Excel 工作簿"},   // a row beyond the sheet, never named
        {"炸弹", "工作簿 炸弹.xlsx 解压后超过 1024 MB"},
        {"环链", "工作簿 环链.xls 已损坏"},
        {"旧版", "工作簿 旧版.xls 是 Excel 95"},
    };
    auto w = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Choose(*w, QStringLiteral("好"));
        ASSERT_TRUE(Child<QPushButton>(*w, "cmdImport")->isEnabled());
        m_script.clear();
        Choose(*w, QString::fromUtf8(c.file));
        ASSERT_EQ(m_script.calls().size(), 1u);
        const QString message = m_script.calls()[0].message;
        EXPECT_TRUE(message.startsWith(QStringLiteral("未能打开相关Excel 文件,原因：") + QString::fromUtf8(c.reason)))
            << message.toStdString();
        EXPECT_GT(message.size(), QStringLiteral("未能打开相关Excel 文件,原因：").size());
        EXPECT_EQ(m_script.calls()[0].style, 64);
        EXPECT_EQ(Grid(*w).MaxRows(), 0);
        EXPECT_FALSE(Child<QPushButton>(*w, "cmdImport")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(*w, "cmdExit")->isEnabled());
    }
}

TEST_F(StockLoadTest, APartInTheLastRowOfASheetIsListedAndWritten)
{
    WriteXlsx(Path(QStringLiteral("末行.xlsx")),
              {{QStringLiteral("卡罗拉"), {},
                QStringLiteral("<worksheet><sheetData><row r=\"1048576\"><c r=\"A1048576\" t=\"inlineStr\"><is><t>L-1</t>"
                               "</is></c><c r=\"B1048576\" t=\"inlineStr\"><is><t>末行件</t></is></c></row></sheetData>"
                               "</worksheet>")}});
    auto w = Open();
    Choose(*w, QStringLiteral("末行"));
    EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("1"));
    Tick(*w, 1);
    Import(*w);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("㊣ 末行件导入成功...")}));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='L-1'")), 1);
}

// 大表.xlsx: one sheet of 3,000 rows of twelve texts, long enough to read
// that a reading shows its progress and can be stopped.
void WriteBigSheet(const QString& path)
{
    std::vector<std::vector<XCell>> rows{HeadingRow()};
    for (int r = 2; r <= 3001; ++r) {
        std::vector<XCell> row;
        for (int c = 1; c <= 12; ++c) row.push_back(I(QStringLiteral("r%1c%2").arg(r).arg(c)));
        rows.push_back(std::move(row));
    }
    WriteXlsx(path, {{QStringLiteral("卡罗拉"), rows}});
}

// A big sheet is read with its progress shown while the window keeps
// drawing; the bar goes when the sheet is listed.
TEST_F(StockLoadTest, ABigSheetIsReadWithItsProgressShown)
{
    WriteBigSheet(Path(QStringLiteral("大表.xlsx")));
    auto w = Open();
    w->show();
    auto* bar = Child<QProgressBar>(*w, "psbMain");
    int seen = 0;
    int value = 0;
    QString label;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!bar->isVisible()) return;
        ++seen;
        value = std::max(value, bar->value());
        label = Child<QLabel>(*w, "lblInfo")->text();
    });
    watch.start(0);
    Choose(*w, QStringLiteral("大表"));
    watch.stop();
    EXPECT_GT(seen, 0);
    EXPECT_GT(value, 0);
    EXPECT_EQ(label, QStringLiteral("正在读取工作簿 大表.xlsx ..."));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("3000"));
    EXPECT_TRUE(Child<QPushButton>(*w, "cmdImport")->isEnabled());
}

// 关闭, the close box and Esc end a reading as soon as they are pressed,
// however much of the workbook is left, and close the window: nothing is
// listed and nothing can be imported.
TEST_F(StockLoadTest, ClosingOrEscDuringAReadingEndsItWithNothingWritten)
{
    WriteBigSheet(Path(QStringLiteral("大表.xlsx")));
    enum class Press { Exit, CloseBox, Esc };
    for (const Press press : {Press::Exit, Press::CloseBox, Press::Esc}) {
        SCOPED_TRACE(press == Press::Exit ? "关闭" : press == Press::CloseBox ? "the close box" : "Esc");
        auto w = Open();
        w->show();
        auto* bar = Child<QProgressBar>(*w, "psbMain");
        // Pressed at the first frame that shows the reading under way.
        bool pressed = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed || !bar->isVisible() || bar->value() == 0) return;
            pressed = true;
            if (press == Press::Exit) {
                Child<QPushButton>(*w, "cmdExit")->click();
            } else if (press == Press::CloseBox) {
                w->close();
            } else {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(Child<QListWidget>(*w, "lstInfo"), &esc);
            }
        });
        watch.start(0);
        Choose(*w, QStringLiteral("大表"));
        watch.stop();
        ASSERT_TRUE(pressed);
        EXPECT_EQ(Grid(*w).MaxRows(), 0) << "the reading went on to list " << Grid(*w).model().text(1, 2).toStdString() << " rows";
        EXPECT_FALSE(Child<QPushButton>(*w, "cmdImport")->isEnabled());
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(m_script.calls().empty());
        EXPECT_FALSE(w->isVisible());
        Import(*w);
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
    }
    // Unended, the same workbook reads whole.
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("大表"));
    EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("3000"));
}

// An error a handler lets out (here an allocation failing while the choice
// of a workbook reads it) ends in the program's own message at the handler's
// event, never in the event delivery that called it; the window goes on:
// another workbook can be chosen and the window closed.
TEST_F(StockLoadTest, AnErrorOutOfTheChoiceOfAWorkbookEndsInTheProgramsMessageAndTheWindowGoesOn)
{
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), {HeadingRow(), Part(QStringLiteral("T1"), QStringLiteral("机油滤清器"))}}});
    auto w = Open();
    w->show();
    QTimer failing;
    failing.setSingleShot(true);
    QObject::connect(&failing, &QTimer::timeout, [] { throw std::bad_alloc(); });
    failing.start(0);
    EXPECT_NO_THROW(Choose(*w, QStringLiteral("丰田")));
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。"));
    EXPECT_EQ(m_script.calls()[0].style, 16);
    EXPECT_TRUE(Child<QComboBox>(*w, "cboFiles")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*w, "cmdExit")->isEnabled());
    Choose(*w, QStringLiteral("丰田"));
    EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("1"));
    EXPECT_TRUE(Child<QPushButton>(*w, "cmdImport")->isEnabled());
    EXPECT_EQ(m_script.calls().size(), 1u);
}

// The rows are read from the file as they are imported: a workbook
// replaced or removed after it was chosen is not imported, whether before
// the run or while it runs; a run it stops keeps nothing.
TEST_F(StockLoadTest, AWorkbookChangedAfterItWasChosenImportsNothing)
{
    const struct {
        const char* label;
        bool duringRun;
        bool removed;
    } cases[] = {{"replaced before the run", false, false},
                 {"removed before the run", false, true},
                 {"replaced while the first sheet is read", true, false},
                 {"removed while the first sheet is read", true, true}};
    const QString path = Path(QStringLiteral("新牌.xlsx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(path);
        WriteXlsx(path, {{QStringLiteral("新车"), {HeadingRow(), Part("N-1", "a"), Part("N-2", "b"), Part("N-3", "c")}},
                         {QStringLiteral("旧车"), {HeadingRow(), Part("O-1", "d")}}});
        auto w = Open();
        Choose(*w, QStringLiteral("新牌"));
        Tick(*w, 1);
        Tick(*w, 2);
        const auto change = [&] {
            QFile::remove(path);
            if (c.removed) return;
            const QString other = Path(QStringLiteral("另.tmp"));
            WriteXlsx(other, {{QStringLiteral("新车"), {HeadingRow(), Part("X-1", "x")}}});
            QFile::rename(other, path);
        };
        QTimer poke;
        QObject::connect(&poke, &QTimer::timeout, [&] {
            if (Log(*w).empty()) return;
            poke.stop();
            change();
        });
        if (c.duringRun) poke.start(0);
        else change();
        m_script.clear();
        Import(*w);

        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message,
                  (c.duringRun ? QStringLiteral("配件导入出错：") : QStringLiteral("未能打开相关Excel 文件,原因："))
                      + QStringLiteral("工作簿 新牌.xlsx 在打开后已被修改、移走或删除，请重新选择该工作簿。"));
        EXPECT_EQ(m_script.calls()[0].style, c.duringRun ? 16 : 64);
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_model")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
        // During the run: the rows written before the change are rolled back, and their lines say so.
        EXPECT_EQ(Log(*w), c.duringRun ? QStringList({QStringLiteral("× a未保存，本次导入已撤销。"), QStringLiteral("× b未保存，本次导入已撤销。"),
                                                      QStringLiteral("× c未保存，本次导入已撤销。"),
                                                      QStringLiteral("！ 配件导入出错，本次导入的数据都没有保存。")})
                                       : QStringList());
        EXPECT_EQ(Panel(*w, 1), c.duringRun ? QStringLiteral("配件导入出错，本次导入的数据都没有保存。") : QString());
        EXPECT_FALSE(w->Importing());
        EXPECT_TRUE(Child<QPushButton>(*w, "cmdImport")->isEnabled());
    }
}

TEST_F(StockLoadTest, APriceBeyondTheRangeOfMoneyIsRefusedAsTooLarge)
{
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")),
              {{QStringLiteral("卡罗拉"),
                {HeadingRow(),
                 {S("T-1"), S("大数"), N("1E+30")},
                 {S("T-2"), S("大文本"), S("99999999999999999")},
                 {S("T-3"), S("负数"), N("-1E+16")},
                 {S("T-4"), S("最大"), N("922337203685477")},
                 {S("T-5"), S("文字"), S("abc")},
                 {S("T-6"), S("非数"), S("nan")},
                 {S("T-7"), S("无穷"), S("1e400")}}}});
    auto w = Open();
    Choose(*w, QStringLiteral("丰田"));
    Tick(*w, 1);
    Import(*w);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("！ 工作表“卡罗拉”第2行：大数导入失败，价格“1E+30”太大，超出了金额的范围。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第3行：大文本导入失败，价格“99999999999999999”太大，超出了金额的范围。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第4行：负数导入失败，价格“-1E+16”太大，超出了金额的范围。"),
                                    QStringLiteral("㊣ 最大导入成功..."), QStringLiteral("！ 工作表“卡罗拉”第6行：文字导入失败，价格“abc”不是数字。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第7行：非数导入失败，价格“nan”不是数字。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第8行：无穷导入失败，价格“1e400”太大，超出了金额的范围。")}));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select curPrice From tb_dict_part Where strCode='T-4'")).toTextOrEmpty(),
              QStringLiteral("922337203685477"));
}

TEST_F(StockLoadTest, ARunWritesEachPartRowAsItsCellsSay)
{
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")),
              {{QStringLiteral("卡罗拉"),
                {HeadingRow(),
                 {S("A-100"), S("机油滤清器"), N("35.5"), S("个"), S("天津")},
                 {{}, S("空白")},                                               // empty cells: the marker, price 0
                 {{}, S("空白二"), N("3")},                                     // a second one: also new, also the marker
                 {S("   "), S("空格号"), N("1")},                               // a code of spaces: no code
                 {N("90915"), S("O'Ring"), S(" 12.50 "), S("只"), S("L'Usine")}, // a number code; a price as text
                 {S("K-1"), S("千分价"), S("123,456")},                          // thousands without a point
                 // Texts through their formats' text sections; the price as typed.
                 {Formatted(S("T-1"), "\"PN-\"@"), S("文本格式"), Formatted(S("25"), "@\" 元\""), Formatted(S("个"), "@\"/件\"")},
                 {S("T-2"), S("隐藏单位"), N("1"), Formatted(S("个"), "0;0;0;")},   // a section that hides the text
                 {},                                                             // a blank row
                 {S("X-1"), S("坏价格"), S("abc")},                              // a price that is no number
                 {S("X-2"), S("错误"), N("1"), E("#DIV/0!")},                    // an error cell
                 {S(" Z-9 "), {}, N("2")},                                       // the code trimmed, no name
                 {{}, {}, {}, {}, S("广州")},                                    // the producer alone: the marker elsewhere
                 {{}, {}, {}, {}, {}, S("备注")}}},                              // nothing in A to E
               {QStringLiteral("凯美瑞"), {HeadingRow(), Part("C-1", "不导入")}}});
    auto w = Open();
    Choose(*w, QStringLiteral("丰田"));
    EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("12"));
    Tick(*w, 1);
    Import(*w);

    EXPECT_TRUE(m_script.calls().empty());   // the duplicate option is off: no question
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("配件导入完成。"));
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息9条。"));
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("㊣ 机油滤清器导入成功..."), QStringLiteral("㊣ 空白导入成功..."),
                                    QStringLiteral("㊣ 空白二导入成功..."), QStringLiteral("㊣ 空格号导入成功..."), QStringLiteral("㊣ O'Ring导入成功..."),
                                    QStringLiteral("㊣ 千分价导入成功..."), QStringLiteral("㊣ 文本格式导入成功..."),
                                    QStringLiteral("！ 工作表“卡罗拉”第9行D列导入失败，无法按数字格式“0;0;0;”显示该单元格的文本，"
                                                   "请将该列设为文本或另选数字格式后再导入。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第11行：坏价格导入失败，价格“abc”不是数字。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第12行D列导入失败，单位#DIV/0!是错误值。"),
                                    QStringLiteral("㊣ 导入生成导入成功..."), QStringLiteral("㊣ 导入生成导入成功...")}));
    EXPECT_EQ(Child<QListWidget>(*w, "lstInfo")->currentRow(), 11);
    EXPECT_FALSE(Child<QProgressBar>(*w, "psbMain")->isVisibleTo(w.get()));
    EXPECT_EQ(Child<QPushButton>(*w, "cmdImport")->text(), QStringLiteral("执行导入(&I)"));
    EXPECT_TRUE(Child<QComboBox>(*w, "cboFiles")->isEnabled());

    const int make = s_db->scalar(QStringLiteral("Select ID From tb_sys_make Where strMake='丰田' And strCode='导入生成' "
                                                 "And strRemark='请修改品牌编码以规范数据'")).toLong();
    const int model = s_db->scalar(QStringLiteral("Select ID From tb_sys_model Where strModel='卡罗拉' And strCode='导入生成' "
                                                  "And strRemark='请修改车型编码以规范数据' And sys_make_ID=?"),
                                   {qv::Variant(make)}).toLong();
    ASSERT_GT(make, 0);
    ASSERT_GT(model, 0);
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select dtmCrtDate From tb_sys_model")).toTextOrEmpty(), QStringLiteral("2026-03-15"));
    EXPECT_EQ(Count(QStringLiteral("tb_sys_model")), 1);
    const QString ids = QStringLiteral("|1|%1|卡罗拉|%2|丰田|").arg(model).arg(make);
    EXPECT_EQ(Parts(), QStringList({
                           QStringLiteral("A-100|机油滤清器") + ids + QStringLiteral("JYLQQ|个|35.5|天津|2026-03-15|35.5|1|1"),
                           QStringLiteral("导入生成|空白") + ids + QStringLiteral("KB|导入生成|0|导入生成|2026-03-15|0|1|1"),
                           QStringLiteral("导入生成|空白二") + ids + QStringLiteral("KBE|导入生成|3|导入生成|2026-03-15|3|1|1"),
                           QStringLiteral("导入生成|空格号") + ids + QStringLiteral("KGH|导入生成|1|导入生成|2026-03-15|1|1|1"),
                           QStringLiteral("90915|O'Ring") + ids + QStringLiteral("O'Ring|只|12.5|L'Usine|2026-03-15|12.5|1|1"),
                           QStringLiteral("K-1|千分价") + ids + QStringLiteral("QFJ|导入生成|123456|导入生成|2026-03-15|123456|1|1"),
                           QStringLiteral("PN-T-1|文本格式") + ids + QStringLiteral("WBGS|个/件|25|导入生成|2026-03-15|25|1|1"),
                           QStringLiteral("Z-9|导入生成") + ids + QStringLiteral("DRSC|导入生成|2|导入生成|2026-03-15|2|1|1"),
                           QStringLiteral("导入生成|导入生成") + ids + QStringLiteral("DRSC|导入生成|0|广州|2026-03-15|0|1|1"),
                       }));
}

// A part's name, unit and producer come in on one line (a line break typed
// with Alt+Enter, a tab), said once at the end; a code holding one refuses
// its row, as does a code holding a character that does not show (a tag
// character, beyond the BMP) and a text longer than its column, each with
// the reason; texts as long as their columns come in whole.
TEST_F(StockLoadTest, TextsComeInOnOneLineAndOverlongOnesRefuseTheirRow)
{
    const QString code30(30, u'Y'), name100(100, u'名'), unit10(10, u'个'), producer100(100, u'产');
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")),
              {{QStringLiteral("卡罗拉"),
                {HeadingRow(),
                 {S("R08-1"), S("前刹车片\n陶瓷"), N("1"), S("套\t"), S("天\n津")},
                 {S("E-2"), I("刹车_x000D__x000A_盘"), N("1")},   // the format's escapes of control characters
                 {S("R08\n-1"), S("换行号"), N("1")},
                 {S("E_x0007_2"), S("响铃号"), N("1")},
                 {S(QString(1000, u'X')), S("长号"), N("1")},
                 {S(QString::fromUcs4(U"T\U000E0041-1")), S("标签号"), N("1")},
                 {S("L-1"), S(QString(101, u'名')), N("1")},
                 {S("L-2"), S("长单位"), N("1"), S(QString(11, u'个'))},
                 {S("L-3"), S("长产地"), N("1"), S("个"), S(QString(101, u'产'))},
                 {S(code30), S(name100), N("1"), S(unit10), S(producer100)}}}});
    auto w = Open();
    Choose(*w, QStringLiteral("丰田"));
    Tick(*w, 1);
    Import(*w);
    const QString controlInCode = QStringLiteral("A列导入失败，配件号含有换行或其他控制字符，请在工作簿中改正后再导入。");
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("㊣ 前刹车片 陶瓷导入成功..."), QStringLiteral("㊣ 刹车 盘导入成功..."),
                                    QStringLiteral("！ 工作表“卡罗拉”第4行") + controlInCode,
                                    QStringLiteral("！ 工作表“卡罗拉”第5行") + controlInCode,
                                    QStringLiteral("！ 工作表“卡罗拉”第6行：长号导入失败，配件号超过30个字符。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第7行A列导入失败，配件号含有零宽空格等不可见字符，"
                                                   "请在工作簿中改正后再导入。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第8行：") + QString(100, u'名')
                                        + QStringLiteral("导入失败，名称超过100个字符。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第9行：长单位导入失败，单位超过10个字符。"),
                                    QStringLiteral("！ 工作表“卡罗拉”第10行：长产地导入失败，产地超过100个字符。"),
                                    QStringLiteral("㊣ ") + name100 + QStringLiteral("导入成功..."),
                                    QStringLiteral("共有2行的名称、单位或产地含有换行等控制字符，已换为空格后导入：工作表“卡罗拉”第2、3行。")}));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 3);
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strCode||'|'||strName||'|'||strUnit||'|'||strProducer From tb_dict_part "
                                          "Where strCode Like 'R08%'")).toTextOrEmpty(),
              QStringLiteral("R08-1|前刹车片 陶瓷|套 |天 津"));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strName From tb_dict_part Where strCode='E-2'")).toTextOrEmpty(),
              QStringLiteral("刹车 盘"));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strCode||'|'||strName||'|'||strUnit||'|'||strProducer From tb_dict_part "
                                          "Where strCode=?"), {qv::Variant(code30)}).toTextOrEmpty(),
              code30 + u'|' + name100 + u'|' + unit10 + u'|' + producer100);
}

// The workbooks LibreOffice Calc and Gnumeric write of one sheet (see
// producers/make.sh), each as .xls and .xlsx in the folder: two files of
// one make are told apart by their extensions and write the make without
// it; each run writes tb_dict_part as the sheet shows its rows: formula
// results, formatted texts whole, dates, prices written out, truth values;
// a price that is no number, an error or a negative price refuses its row,
// and so do a code with a line break in its cell and a name that is an
// error value, each refusal naming its sheet and row; a name or producer
// with a line break comes in on one line, said once.
TEST_F(StockLoadTest, EachProgramsWorkbookImportsAsTheSheetShowsIt)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    const QStringList files = {QStringLiteral("Calc.xls"), QStringLiteral("Calc.xlsx"), QStringLiteral("Gnumeric.xls"),
                               QStringLiteral("Gnumeric.xlsx")};
    for (const QString& file : files) ASSERT_TRUE(QFile::copy(producers + file, Path(file)));
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), {HeadingRow()}}});
    // The sheet's rows: number, name, price, unit, producer.
    const QStringList written = {
        QStringLiteral("F-1|轮毂盖|12.42|个|天津"),
        QStringLiteral("F-2|浮点|0.3|套|TRUE"),
        QStringLiteral("RT-002|前刹车片（新款）陶瓷|88|导入生成|导入生成"),
        QStringLiteral("2024-03-12|日期码|1|导入生成|导入生成"),
        QStringLiteral("2024-03-12 08:30|时刻码|2|导入生成|导入生成"),
        QStringLiteral("2024-03-13|日期公式|3|导入生成|导入生成"),
        QStringLiteral("P-1|千分位|1234.5|导入生成|导入生成"),
        QStringLiteral("P-2|货币符号|25|导入生成|导入生成"),
        QStringLiteral("P-3|全角|1234.5|导入生成|导入生成"),
        QStringLiteral("00123|零开头|12.3457|导入生成|导入生成"),
        QStringLiteral("1.50E+3|指数样|0|导入生成|导入生成"),
        QStringLiteral("6900123456789|条码|0|导入生成|导入生成"),
        QStringLiteral("Q-18|全公式件|9.26|只|广州"),
        QStringLiteral("E-1|导入生成|4|导入生成|导入生成"),
        QStringLiteral("000123|六位码|0|导入生成|导入生成"),   // numbers as their formats show them
        QStringLiteral("BJ-4500|前缀码|1.5|导入生成|导入生成"),
        QStringLiteral("1.50|两位小数|2|导入生成|导入生成"),
        QStringLiteral("FD-1|FD-1总成|3|导入生成|导入生成"),     // a join filled down
        QStringLiteral("FD-2|FD-2总成|3|导入生成|导入生成"),
        QStringLiteral("FD-3|FD-3总成|3|导入生成|导入生成"),
        QStringLiteral("AR-1|机滤套装|4|导入生成|导入生成"),     // an array join
        QStringLiteral("AR-2|空滤套装|4|导入生成|导入生成"),
        QStringLiteral("AR-3|汽滤套装|4|导入生成|导入生成"),
        QStringLiteral("XS-1|铜垫片|5|导入生成|导入生成"),       // a join over the other sheet
        QStringLiteral("XS-2|铝垫片|5|导入生成|导入生成"),
        QStringLiteral("RF-喇叭|RF-喇叭配套|6|导入生成|导入生成"),
    };
    // Text functions: their results where the workbook keeps them; an .xls
    // of LibreOffice's keeps none, and their rows are refused, counted at the end.
    const QStringList textFunctions = {
        QStringLiteral("UP-1|BELT|7|导入生成|导入生成"),
        QStringLiteral("TX-1|文本价|14.4|导入生成|导入生成"),
        QStringLiteral("IF-1|有货|8|导入生成|导入生成"),
        QStringLiteral("VL-1|查表|9|件|导入生成"),
    };
    // A text function's 0 is no result where it is not worked out again
    // (UPPER, IF and an exact VLOOKUP are).
    QStringList unkept;
    for (const char* cell : {"33行C"})
        unkept << QStringLiteral("！ 工作表“卡罗拉”第") + QString::fromUtf8(cell)
                      + QStringLiteral("列导入失败，工作簿没有保存该公式的结果，请在电子表格程序中将该工作簿另存为.xlsx，再导入。");
    const QStringList refused = {QStringLiteral("！ 工作表“卡罗拉”第4行C列导入失败，价格#DIV/0!是错误值。"),
                                 QStringLiteral("！ 工作表“卡罗拉”第12行：逗号小数导入失败，价格“12,5”不是数字。"),
                                 QStringLiteral("！ 工作表“卡罗拉”第13行：负价导入失败，价格“-5”不能为负数。"),
                                 QStringLiteral("！ 工作表“卡罗拉”第14行：负价文字导入失败，价格“¥-5”不能为负数。")};
    // Below the text functions: a code typed LB-⏎02, a name =NA(), a price
    // typed '-¥5.00, truth values typed in, a name and a producer on two lines.
    const QStringList refusedBelow = {
        QStringLiteral("！ 工作表“卡罗拉”第36行A列导入失败，配件号含有换行或其他控制字符，请在工作簿中改正后再导入。"),
        QStringLiteral("！ 工作表“卡罗拉”第37行B列导入失败，名称#N/A是错误值。"),
        QStringLiteral("！ 工作表“卡罗拉”第38行：负价符号导入失败，价格“-¥5.00”不能为负数。")};
    const QStringList writtenBelow = {QStringLiteral("TF-1|真假|3|FALSE|TRUE"),
                                      QStringLiteral("LB-3|前杠 总成|4|导入生成|广州 番禺")};
    const QString oneLine = QStringLiteral("共有1行的名称、单位或产地含有换行等控制字符，已换为空格后导入：工作表“卡罗拉”第40行。");
    auto w = Open();
    auto* list = Child<QComboBox>(*w, "cboFiles");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    names.sort();
    EXPECT_EQ(names, files + QStringList{QStringLiteral("丰田")});
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        Choose(*w, file);
        ASSERT_EQ(Grid(*w).MaxRows(), 3);
        EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("39"));
        Tick(*w, 1);
        Import(*w);
        const bool calcXls = file == QStringLiteral("Calc.xls");
        EXPECT_EQ(Panel(*w, 2), calcXls ? QStringLiteral("共导入配件信息31条。") : QStringLiteral("共导入配件信息32条。"));
        QStringList rows;
        auto rs = gobjDataAccess->CreaRS(
            QStringLiteral("Select strCode,strName,curPrice,strUnit,strProducer,strMake From tb_dict_part Order By ID"),
            vkStore::WwForwardReadOnly);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < 5; ++i) fields << rs->Value(i).toTextOrEmpty();
            rows << fields.join(u'|');
            EXPECT_EQ(rs->Value(5).toTextOrEmpty(), QFileInfo(file).completeBaseName());
        }
        EXPECT_EQ(rows, (calcXls ? written + QStringList{textFunctions[0], textFunctions[2], textFunctions[3]} : written + textFunctions)
                            + writtenBelow);
        QStringList failures;
        for (const QString& line : Log(*w))
            if (line.startsWith(QStringLiteral("！"))) failures << line;
        EXPECT_EQ(failures, (calcXls ? refused + unkept : refused) + refusedBelow);
        EXPECT_EQ(Log(*w).constLast(), oneLine);
        EXPECT_EQ(Log(*w).contains(QStringLiteral("共有1行因工作簿没有保存公式的结果或其结果可能未经计算而未导入。")), calcXls);

        // Imported again with the duplicate option: each part already there
        // gives its number up to the marker, and the row comes in with it.
        const int numbered = Count(QStringLiteral("tb_dict_part Where strCode<>'导入生成'"));
        const int marked = Count(QStringLiteral("tb_dict_part Where strCode='导入生成'"));
        Child<QCheckBox>(*w, "chkSetPart")->setChecked(true);
        m_script.clear();
        m_script.answer(6);
        Import(*w);
        Child<QCheckBox>(*w, "chkSetPart")->setChecked(false);
        EXPECT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode<>'导入生成'")), numbered);
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='导入生成'")), 2 * marked + numbered);
        EXPECT_TRUE(Log(*w).contains(QStringLiteral("共有%1个原有配件因配件号重复，配件号已改为“导入生成”。").arg(numbered)));
        EXPECT_TRUE(Log(*w).contains(QStringLiteral("㊣ 轮毂盖导入成功，原有配件号F-1已改为“导入生成”...")));

        // Formulas that may give a text: a lookup or an IF giving a text
        // for the price is read where the workbook keeps it or as worked
        // out again, never as a made-up 0; a kept 0 or 1001 is read as it is.
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        Grid(*w).model().setText(1, 3, QStringLiteral("0"));
        Tick(*w, 3);
        Import(*w);
        Grid(*w).model().setText(3, 3, QStringLiteral("0"));
        rows.clear();
        for (rs = gobjDataAccess->CreaRS(QStringLiteral("Select strCode,strName,curPrice,strUnit From tb_dict_part Order By ID"),
                                         vkStore::WwForwardReadOnly);
             rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < 4; ++i) fields << rs->Value(i).toTextOrEmpty();
            rows << fields.join(u'|');
        }
        const QStringList formulaRows = {QStringLiteral("VL-2|查表价|25.5|导入生成"), QStringLiteral("IF-3|零单位|3|0"),
                                         QStringLiteral("1001|千零一|4|导入生成")};
        EXPECT_EQ(rows, formulaRows);
        failures.clear();
        for (const QString& line : Log(*w))
            if (line.startsWith(QStringLiteral("！"))) failures << line;
        const QString errorInUnit = QStringLiteral("！ 工作表“文本公式”第6行D列导入失败，单位#DIV/0!是错误值。");
        const QStringList formulaFailures = {QStringLiteral("！ 工作表“文本公式”第3行：面议件导入失败，价格“面议”不是数字。"), errorInUnit};
        EXPECT_EQ(failures, formulaFailures);
    }
    EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 2);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_make Where strMake In ('Calc','Gnumeric')")), 2);
}

// A workbook a script wrote with openpyxl (producers/make_openpyxl.py), as
// .xlsx and as a macro workbook (.xlsm, listed and read as any other):
// its formulas keep no result: each is worked out from its text, and its
// row written as the sheet shows it, never as 导入生成 or 0.
TEST_F(StockLoadTest, AFormulaWhoseResultTheWorkbookDidNotSaveIsWorkedOut)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    const QStringList files = {QStringLiteral("Openpyxl.xlsm"), QStringLiteral("Openpyxl.xlsx")};
    for (const QString& file : files) ASSERT_TRUE(QFile::copy(producers + file, Path(file)));
    QStringList written;
    for (int n = 2; n < 22; ++n) written << QStringLiteral("P-%1|件%1|%1|个").arg(n);
    // ="GS-"&G22, ="公式名称"&G23, =ROUND(G24*1.1,2), ="个"
    written << QStringLiteral("GS-22|机油滤清器|12|个") << QStringLiteral("GS-23|公式名称23|8|导入生成")
            << QStringLiteral("GS-24|火花塞|11|导入生成") << QStringLiteral("GS-25|轮胎|5|个") << QStringLiteral("P-26|雨刮|6|导入生成");

    auto w = Open();
    auto* list = Child<QComboBox>(*w, "cboFiles");
    EXPECT_EQ(list->count(), 2);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_GE(list->findText(file), 0);
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        Choose(*w, file);
        ASSERT_EQ(Grid(*w).MaxRows(), 1);
        EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("25"));
        Tick(*w, 1);
        Import(*w);
        EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息25条。"));
        EXPECT_EQ(Rows(QStringLiteral("Select strCode,strName,curPrice,strUnit From tb_dict_part Order By ID"), 4), written);
        EXPECT_EQ(Refusals(*w), QStringList());
    }
}

// A price whose kept result the spreadsheet's arithmetic does not give
// (ROUND(35.5*1.13,2) kept as 40.11, the sheet's 40.12) refuses its row;
// the rows priced from it (=C2+1, =SUM(C2:C3)) are refused too, each
// naming the cell they use, with the same one remedy: nothing is written
// from a value found wrong.
TEST_F(StockLoadTest, ARowPricedFromARefusedPriceIsRefusedNamingIt)
{
    const auto row = [](int r, const char* code, const char* formula, const char* kept) {
        return QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>%2</t></is></c>"
                              "<c r=\"B%1\" t=\"inlineStr\"><is><t>件%1</t></is></c><c r=\"C%1\"><f>%3</f><v>%4</v></c>"
                              "<c r=\"D%1\" t=\"inlineStr\"><is><t>个</t></is></c></row>")
            .arg(r)
            .arg(QLatin1String(code), QLatin1String(formula), QLatin1String(kept));
    };
    const QString sheet = QStringLiteral("<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                                         "2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>配件号</t></is></c></row>")
        + row(2, "PJ-2", "ROUND(35.5*1.13,2)", "40.11") + row(3, "PJ-3", "C2+1", "41.11") + row(4, "PJ-4", "SUM(C2:C3)", "81.22")
        + row(5, "PJ-5", "ROUND(35.5*1.13,2)+1", "41.12") + QStringLiteral("</sheetData></worksheet>");
    WriteXlsx(Path(QStringLiteral("核算.xlsx")), {{QStringLiteral("配件"), {}, sheet}});
    auto w = Open();
    Choose(*w, QStringLiteral("核算"));
    Tick(*w, 1);
    Import(*w);
    const QString remedy = QStringLiteral("请在电子表格程序中重新计算全部公式后保存该工作簿，再导入。");
    EXPECT_EQ(Refusals(*w),
              (QStringList{QStringLiteral("！ 工作表“配件”第2行C列导入失败，工作簿保存的该公式结果可能未经计算，本程序无法核算该公式，") + remedy,
                           QStringLiteral("！ 工作表“配件”第3行C列导入失败，该公式用到工作表“配件”第2行C列的结果，而那个结果本程序无法核算，") + remedy,
                           QStringLiteral("！ 工作表“配件”第4行C列导入失败，该公式用到工作表“配件”第2行C列的结果，而那个结果本程序无法核算，") + remedy}));
    EXPECT_EQ(Rows(QStringLiteral("Select strCode,curPrice From tb_dict_part Order By ID"), 2), QStringList{QStringLiteral("PJ-5|41.12")});
}

// Workbooks the scripts' libraries write without working a formula out
// (producers/make_unsaved_results.py): xlwt's .xls keeps an empty text for
// each, XlsxWriter's .xlsx a 0 and asks for a full calculation on load.
// Each row is written as LibreOffice shows it once worked out, or refused
// naming the cell: never 导入生成 or 0 for a formula's value.
TEST_F(StockLoadTest, AFormulaTheWriterDidNotWorkOutIsWrittenAsShownOrRefused)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    for (const QString& file : {QStringLiteral("Xlwt.xls"), QStringLiteral("XlsxWriter.xlsx"), QStringLiteral("ConvertXlsxWriter.xls")})
        ASSERT_TRUE(QFile::copy(producers + file, Path(file)));
    const auto unkept = [](int row, QChar col, bool xlsx) {
        return QStringLiteral("！ 工作表“脚本”第%1行%2列导入失败，工作簿没有保存该公式的结果，").arg(row).arg(col)
            // One remedy for one cause: opening and saving alone keeps what
            // was kept; working every formula out first keeps the results.
            + (xlsx ? QStringLiteral("请在电子表格程序中重新计算全部公式后保存该工作簿，再导入。")
                    : QStringLiteral("请在电子表格程序中将该工作簿另存为.xlsx，再导入。"));
    };
    auto w = Open();
    // The same sheet as LibreOffice converts XlsxWriter's workbook to .xls
    // without working it out (every formula keeping the script's 0), and
    // works it out on opening: the rows of the array formula besides.
    for (const QString& make : {QStringLiteral("Xlwt"), QStringLiteral("ConvertXlsxWriter")}) {
        SCOPED_TRACE(make.toStdString());
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        Choose(*w, make);
        Tick(*w, 1);
        Import(*w);
        QStringList written = {QStringLiteral("GS-1|机油滤清器|12|个"), QStringLiteral("TX-3|公式名称|8|个"),
                               QStringLiteral("NU-4|火花塞|11|个"), QStringLiteral("UP-7|BELT|7|个"),   // =UPPER("belt")
                               QStringLiteral("EM-8|垫片|3|导入生成")};
        for (int n = 0; n < 20; ++n)
            written << QStringLiteral("SH-%1|件%1|%2|个").arg(100 + n).arg(QString::number((1000 + 10 * n) * 11 / 100.0));
        written << QStringLiteral("SB-29|减价件|110|个") << QStringLiteral("DV-30|分装件|12.5|个");   // =F29-10, =F30/8
        if (make != QLatin1String("Xlwt"))
            for (int row = 31; row <= 35; ++row) written << QStringLiteral("AR-%1|组件%1|5|个").arg(row);
        EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息%1条。").arg(written.size()));
        EXPECT_EQ(Rows(QStringLiteral("Select strCode,strName,curPrice,strUnit From tb_dict_part Order By ID"), 4), written);
        EXPECT_EQ(Refusals(*w), (QStringList{QStringLiteral("！ 工作表“脚本”第5行C列导入失败，价格#DIV/0!是错误值。"),
                                             QStringLiteral("！ 工作表“脚本”第6行B列导入失败，名称#N/A是错误值。")}));
    }
    {
        // Each formula worked out but the cells the array fills after its
        // first, whose rows are refused.
        SCOPED_TRACE("XlsxWriter.xlsx");
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        Choose(*w, QStringLiteral("XlsxWriter"));
        Tick(*w, 1);
        Import(*w);
        EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息27条。"));
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 27);
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='SH-119' And curPrice=130.9")), 1);
        QStringList refused = {QStringLiteral("！ 工作表“脚本”第5行C列导入失败，价格#DIV/0!是错误值。"),
                               QStringLiteral("！ 工作表“脚本”第6行B列导入失败，名称#N/A是错误值。")};
        for (int row = 31; row <= 35; ++row) refused << unkept(row, u'A', true);
        EXPECT_EQ(Refusals(*w), refused);
        EXPECT_TRUE(Log(*w).contains(QStringLiteral("共有5行因工作簿没有保存公式的结果或其结果可能未经计算而未导入。")));
    }
}

// Codes that show alike in two spellings, as Gnumeric writes them
// (producers/make_spellings.py): a code is stored in its composed form, so
// the second spelling is a repeated number (a full-width twin is another
// code). Lengths count characters as they show; a right-to-left mark and a
// tag character are dropped from a name and the rows counted. Gnumeric's
// .xls has the rows before the first character beyond the BMP.
TEST_F(StockLoadTest, ACodeHasOneSpellingAndTextsAreMeasuredAsTheyShow)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    const struct {
        int row;
        QString code;   // as stored, empty for a refused row
        QString name;
        QString refusal;
    } rows[] = {
        {2, QStringLiteral("CAF\u00C9-01"), QStringLiteral("咖啡杯一"), {}},
        {3, {}, {}, QStringLiteral("！ 工作表“拼写”第3行：咖啡杯二导入失败，配件号CAF\u00C9-01重复。")},
        {4, QStringLiteral("\u00C5-02"), QStringLiteral("埃一"), {}},
        {5, {}, {}, QStringLiteral("！ 工作表“拼写”第5行：埃二导入失败，配件号\u00C5-02重复。")},
        {6, QStringLiteral("K-03"), QStringLiteral("开一"), {}},
        {7, {}, {}, QStringLiteral("！ 工作表“拼写”第7行：开二导入失败，配件号K-03重复。")},
        {8, QStringLiteral("\uFF2B-03"), QStringLiteral("全角开"), {}},
        {9, QString(29, u'M') + QStringLiteral("\u00E9"), QStringLiteral("重音尾码"), {}},
        {10, QString(29, u'Q') + QStringLiteral("q\u0301"), QStringLiteral("无合成码"), {}},
        {11, {}, {}, QStringLiteral("！ 工作表“拼写”第11行：超长码导入失败，配件号超过30个字符。")},
        {12, QStringLiteral("T-1"), QStringLiteral("刹车片"), {}},
        {13, QString(29, u'L') + QString::fromUcs4(U"\U00020BB7"), QStringLiteral("吉尾码"), {}},
        {14, QStringLiteral("T-2"), QStringLiteral("机滤"), {}},
        {15, QStringLiteral("T-3"), QString(99, u'件') + QString::fromUcs4(U"\U00020BB7"), {}},
    };
    const struct {
        QString file;
        int lastRow;
        QString cleaned;
    } files[] = {
        {QStringLiteral("Spellings.xls"), 12,
         QStringLiteral("共有1行的名称、单位或产地含有零宽空格等不可见字符，已删去后导入：工作表“拼写”第12行。")},
        {QStringLiteral("Spellings.xlsx"), 15,
         QStringLiteral("共有2行的名称、单位或产地含有零宽空格等不可见字符，已删去后导入：工作表“拼写”第12、14行。")},
    };
    for (const auto& f : files) ASSERT_TRUE(QFile::copy(producers + f.file, Path(f.file)));
    auto w = Open();
    for (const auto& f : files) {
        SCOPED_TRACE(f.file.toStdString());
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        QStringList written, refused;
        for (const auto& r : rows) {
            if (r.row > f.lastRow) break;
            if (r.code.isEmpty()) refused << r.refusal;
            else written << r.code + u'|' + r.name;
        }
        Choose(*w, f.file);
        Tick(*w, 1);
        Import(*w);
        EXPECT_EQ(Rows(QStringLiteral("Select strCode,strName From tb_dict_part Order By ID"), 2), written);
        EXPECT_EQ(Refusals(*w), refused);
        EXPECT_EQ(Log(*w).constLast(), f.cleaned);
    }
}

// A file of an earlier build keeps CAFÉ-1 as an earlier import stored it,
// E and an accent. Opened, its number is composed: the composed CAFÉ-1 of a
// workbook is then a repeated number, as a pasted one finds the one part.
TEST_F(StockLoadTest, ACodeStoredDecomposedBeforeIsOneNumberWithItsComposedTwin)
{
    const QString decomposed = QStringLiteral("CAFE\u0301-1");
    const QString composed = QStringLiteral("CAF\u00C9-1");
    delete s_db;
    s_db = new qv::test::ShellDatabase([&](const QString& path) {
        auto conn = qdb::Connection::Open(path, qdb::DatabaseKey());
        conn->Execute(QStringLiteral("INSERT INTO tb_dict_part (strCode, strName) VALUES ('") + decomposed
                      + QStringLiteral("', '咖啡壶')"));
        conn->Execute(QStringLiteral("PRAGMA user_version = 1"));
    });
    ASSERT_TRUE(s_db->ok);
    qdb::TakeSchemaUpgrade();

    WriteXlsx(Path(QStringLiteral("德龙.xlsx")), {{QStringLiteral("咖啡机"), {HeadingRow(), Part(composed, "咖啡壶")}}});
    auto w = Open();
    Choose(*w, QStringLiteral("德龙"));
    Tick(*w, 1);
    Import(*w);
    EXPECT_EQ(Refusals(*w), QStringList(QStringLiteral("！ 工作表“咖啡机”第2行：咖啡壶导入失败，配件号") + composed
                                         + QStringLiteral("重复。")));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 1);
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode=?"), {qv::Variant(composed)}), 1);
}

// Part numbers with blanks and invisible characters, as LibreOffice and
// Gnumeric write them (producers/Codes.fods through make.sh), through both
// readers. A code of blanks alone is no code (导入生成, as an empty cell);
// blanks around a code go, blanks inside stay; a code holding a format
// character anywhere refuses its row, naming the cell. In a name, unit or
// producer such characters are dropped, and the run ends naming the rows.
TEST_F(StockLoadTest, BlanksAndInvisibleCharactersInEachProgramsWorkbook)
{
    const QString producers = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/");
    const QStringList files = {QStringLiteral("Codes.xls"), QStringLiteral("Codes.xlsx"), QStringLiteral("GnumericCodes.xls"),
                               QStringLiteral("GnumericCodes.xlsx")};
    for (const QString& file : files) ASSERT_TRUE(QFile::copy(producers + file, Path(file)));

    // The sheet 代码 as make_codes_fods.py writes it: from row 2 on, for
    // each character, the code alone (a blank twice), at the start, inside, at the end.
    const char16_t blanks[] = {u' ', u'\u00A0', u'\u3000', u'\u2003'};
    const char16_t invisible[] = {u'\u200B', u'\u200C', u'\u200D', u'\u200E', u'\u200F', u'\u2060', u'\uFEFF', u'\u00AD'};
    QStringList written, refused;
    int row = 2;
    for (const char16_t blank : blanks) {
        const QString b(QChar{blank});
        written << QStringLiteral("导入生成|码%1").arg(row) << QStringLiteral("K%1|码%1").arg(row + 1)
                << QStringLiteral("K%1%2|码%2").arg(b).arg(row + 2) << QStringLiteral("K%1|码%1").arg(row + 3);
        row += 4;
    }
    for (std::size_t i = 0; i < std::size(invisible); ++i, row += 4)
        for (int at = row; at < row + 4; ++at)
            refused << QStringLiteral("！ 工作表“代码”第%1行A列导入失败，配件号含有零宽空格等不可见字符，请在工作簿中改正后再导入。").arg(at);
    // The sheet 名称: characters dropped from names, units and producers.
    written << QStringLiteral("N-1|机滤|导入生成|导入生成") << QStringLiteral("N-2|刹车片|个|导入生成")
            << QStringLiteral("N-3|空滤|导入生成|导入生成") << QStringLiteral("N-4|前杠 总成|导入生成|导入生成")
            << QStringLiteral("N-5|火花塞|导入生成|广州") << QStringLiteral("N-7|导入生成|导入生成|导入生成")
            << QStringLiteral("N-8|件8|导入生成|导入生成") << QStringLiteral("N-9|件9|导入生成|导入生成")
            << QStringLiteral("N-10|件10|导入生成|导入生成");
    refused << QStringLiteral("！ 工作表“名称”第7行C列导入失败，价格#N/A是错误值。");
    const QStringList closing = {
        QStringLiteral("共有1行的名称、单位或产地含有换行等控制字符，已换为空格后导入：工作表“名称”第5行。"),
        QStringLiteral("共有7行的名称、单位或产地含有零宽空格等不可见字符，已删去后导入：工作表“名称”第2、3、4、6、9行等。")};

    auto w = Open();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_dict_part")), 0);
        Choose(*w, file);
        ASSERT_EQ(Grid(*w).MaxRows(), 2);
        EXPECT_EQ(Grid(*w).model().text(1, 2), QStringLiteral("48"));
        Tick(*w, 1);
        Tick(*w, 2);
        Import(*w);
        QStringList rows;
        auto rs = gobjDataAccess->CreaRS(
            QStringLiteral("Select strCode,strName,strUnit,strProducer,strModel From tb_dict_part Order By ID"),
            vkStore::WwForwardReadOnly);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            const int columns = rs->Value(4).toTextOrEmpty() == QStringLiteral("代码") ? 2 : 4;
            for (int i = 0; i < columns; ++i) fields << rs->Value(i).toTextOrEmpty();
            rows << fields.join(u'|');
        }
        EXPECT_EQ(rows, written);
        QStringList failures;
        for (const QString& line : Log(*w))
            if (line.startsWith(QStringLiteral("！"))) failures << line;
        EXPECT_EQ(failures, refused);
        EXPECT_EQ(Log(*w).mid(Log(*w).size() - 2), closing);
    }
}

// A code shown through a number format imports as the sheet shows it
// (dates each in their own form); a code whose format cannot be shown here
// refuses its row, naming the format.
TEST_F(StockLoadTest, ACodeImportsAsItsNumberFormatShowsIt)
{
    const QString workbook = QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/producers/Formats.xlsx");
    ASSERT_TRUE(QFile::copy(workbook, Path(QStringLiteral("格式.xlsx"))));
    // The first row whose code is shown through LibreOffice's week number.
    int weekRow = 0;
    QString reason;
    const auto book = Workbook::Open(workbook, reason);
    ASSERT_TRUE(book) << reason.toStdString();
    book->ReadRows(0, reason, [&](int row, const WorkbookRow& cells) {
        if (cells.size() >= 2 && cells[1].text == QStringLiteral("WW")) weekRow = row;
        return weekRow == 0;
    });
    ASSERT_GT(weekRow, 0);

    auto w = Open();
    Choose(*w, QStringLiteral("格式"));
    Tick(*w, 1);
    Import(*w);
    for (const char* code : {"2024/03/12", "12.03.2024", "2024年3月12日", "20240312", "1.2E+4", "12 1/2", "A42", "一百二十三", "壹佰贰拾叁",
                             "PN-ABC", "文本:ABC", "12 0001/0002", "2024年3月12日 星期二"})
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode=?"), {qv::Variant(QString::fromUtf8(code))}), 1) << code;
    // A text through its section's literals, logged as any row written.
    EXPECT_TRUE(Log(*w).contains(QStringLiteral("㊣ \"PN-\"@导入成功...")));
    EXPECT_TRUE(Log(*w).contains(QStringLiteral("㊣ 0;-0;0;\"文本:\"@导入成功...")));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strName=? And strCode='文本:ABC'"), {qv::Variant(QStringLiteral("0;-0;0;\"文本:\"@"))}), 1);
    EXPECT_TRUE(Log(*w).contains(QStringLiteral("！ 工作表“格式”第%1行A列导入失败，无法按数字格式“[$-804]WW”显示该单元格的数字，"
                                                "请将该列设为文本或另选数字格式后再导入。").arg(weekRow)));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strName='WW'")), 0);
}

// A name holding right-to-left text or direction marks is stored as it is;
// in the log it stands apart, so the line around it reads in its order (an
// override left open, or a stray closing mark, would turn the rest round).
TEST_F(StockLoadTest, ANameWithDirectionMarksNeverReordersItsLogLine)
{
    const QStringList names = {QStringLiteral("刹车片\u202E"), QStringLiteral("\u0645\u0631\u0634\u062D 12"),
                               QStringLiteral("\u2067\u0645\u2069\u2069\u202E滤芯")};
    std::vector<std::vector<XCell>> rows{HeadingRow()};
    for (int i = 0; i < names.size(); ++i) rows.push_back({S(QStringLiteral("D-%1").arg(i)), S(names[i]), N("1")});
    rows.push_back({S(QStringLiteral("D-9")), S(names[0]), S(QStringLiteral("-\u202E1"))});
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), rows}});
    auto w = Open();
    Choose(*w, QStringLiteral("丰田"));
    Tick(*w, 1);
    Import(*w);
    const QStringList log = Log(*w);
    ASSERT_EQ(log.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s_db->scalar(QStringLiteral("Select strName From tb_dict_part Where strCode=?"),
                               {qv::Variant(QStringLiteral("D-%1").arg(i))}).toTextOrEmpty(),
                  names[i]);
    // Laid out as the list lays out its lines (left to right), the line's
    // own words stand in their order: each character of the mark and of the
    // words after the name to the right of the one before it.
    for (const QString& line : log) {
        SCOPED_TRACE(line.toStdString());
        QTextLayout layout(line, Child<QListWidget>(*w, "lstInfo")->font());
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine text = layout.createLine();
        layout.endLayout();
        const qsizetype words = line.indexOf(QStringLiteral("导入"));
        ASSERT_GT(words, 0);
        EXPECT_EQ(text.cursorToX(0), 0);
        for (qsizetype i = words + 1; i < line.size(); ++i)
            EXPECT_GE(text.cursorToX(i), text.cursorToX(i - 1)) << i;
    }
}

TEST_F(StockLoadTest, RepeatedNumbersAreRefusedOrWithTheOptionComeInMarked)
{
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_dict_part (strCode,strName) Values ('EX-1','老件')")), 1);
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")),
              {{QStringLiteral("卡罗拉"), {HeadingRow(), Part("EX-1", "同号件"), Part("D-1", "新件"), Part("D-1", "重复件")}}});
    auto w = Open();
    Choose(*w, QStringLiteral("丰田"));
    Tick(*w, 1);

    Import(*w);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("！ 工作表“卡罗拉”第2行：同号件导入失败，配件号EX-1重复。"),
                                    QStringLiteral("㊣ 新件导入成功..."),
                                    QStringLiteral("！ 工作表“卡罗拉”第4行：重复件导入失败，配件号D-1重复。")}));
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息1条。"));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='D-1'")), 1);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 1);   // the second run finds the make

    // The option asks first; No leaves everything as it was.
    Child<QCheckBox>(*w, "chkSetPart")->setChecked(true);
    m_script.answer(7);
    Import(*w);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message,
              QStringLiteral("是否确定当配件号重复时改变原有配件号为'导入生成'？\r\n\r\n这样可能会导致配件信息重复。"));
    EXPECT_EQ(m_script.calls()[0].style, 4 + 48 + 256);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(Log(*w).size(), 3);
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 2);

    // Yes: as the question says, the part holding a repeated number gives
    // it up to the marker, and the row comes in with the number.
    m_script.answer(6);
    Import(*w);
    // A number repeated within the run gives up the run's own row, named so, and is not counted.
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("㊣ 同号件导入成功，原有配件号EX-1已改为“导入生成”..."),
                                    QStringLiteral("㊣ 新件导入成功，原有配件号D-1已改为“导入生成”..."),
                                    QStringLiteral("㊣ 重复件导入成功，本次导入的工作表“卡罗拉”第3行的配件号D-1已改为“导入生成”..."),
                                    QStringLiteral("共有2个原有配件因配件号重复，配件号已改为“导入生成”。")}));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strName From tb_dict_part Where strCode='EX-1'")).toTextOrEmpty(),
              QStringLiteral("同号件"));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strName From tb_dict_part Where strCode='D-1'")).toTextOrEmpty(),
              QStringLiteral("重复件"));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='导入生成'")), 3);
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='导入生成' And strName='老件'")), 1);
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息3条。"));
}

// A part named by lines gives its number up under the option like any
// other: the lines name it by its ID, and an open bill's line follows it to
// the marker.
TEST_F(StockLoadTest, APartNamedByLinesGivesItsNumberUpUnderTheOption)
{
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_dict_part (strCode,strName) Values ('EX-2','老件')")), 1);
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_Bill_In (ID,intTranType,intState) Values (71,1,1)")), 1);
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId,lngPartId,strPartCode,strPartName) "
                                        "Select 71,ID,strCode,strName From tb_dict_part Where strCode='EX-2'")),
              1);
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), {HeadingRow(), Part("EX-2", "同号件")}}});
    auto w = Open();
    Choose(*w, QStringLiteral("丰田"));
    Tick(*w, 1);
    Child<QCheckBox>(*w, "chkSetPart")->setChecked(true);
    m_script.answer(6);
    Import(*w);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("㊣ 同号件导入成功，原有配件号EX-2已改为“导入生成”..."),
                                    QStringLiteral("共有1个原有配件因配件号重复，配件号已改为“导入生成”。")}));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select group_concat(strCode||'/'||strName) From (Select * From tb_dict_part "
                                          "Order By ID)"))
                  .toTextOrEmpty(),
              QStringLiteral("导入生成/老件,EX-2/同号件"));
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select group_concat(l.strPartCode||'/'||p.strName) From (Select * From "
                                          "tb_Bill_InList Order By lngBillId) l Join tb_dict_part p On p.ID=l.lngPartId"))
                  .toTextOrEmpty(),
              QStringLiteral("导入生成/老件"));
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息1条。"));
}

TEST_F(StockLoadTest, MakesAndModelsAreFoundByNameAndModelsUnderTheirOwnMake)
{
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_sys_make (strCode,strMake) Values ('HD','本田')")), 1);
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_sys_make (strCode,strMake) Values ('FT','丰田')")), 1);
    const int honda = s_db->scalar(QStringLiteral("Select ID From tb_sys_make Where strMake='本田'")).toLong();
    const int toyota = s_db->scalar(QStringLiteral("Select ID From tb_sys_make Where strMake='丰田'")).toLong();
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_sys_model (strCode,strModel,sys_make_ID) Values ('M','雅阁',?)"),
                         {qv::Variant(honda)}), 1);
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_sys_model (strCode,strModel,sys_make_ID) Values ('M','卡罗拉',?)"),
                         {qv::Variant(toyota)}), 1);
    const int corolla = s_db->scalar(QStringLiteral("Select ID From tb_sys_model Where strModel='卡罗拉'")).toLong();

    // The make is the file's name trimmed.
    WriteXlsx(Path(QStringLiteral(" 丰田 .xlsx")),
              {{QStringLiteral("卡罗拉"), {HeadingRow(), Part("K-1", "a")}},
               {QStringLiteral("雅阁"), {HeadingRow(), Part("Y-1", "b")}},
               {QStringLiteral("不选"), {HeadingRow(), Part("N-1", "c")}}});
    auto w = Open();
    Choose(*w, QStringLiteral(" 丰田 "));
    Tick(*w, 1);
    Tick(*w, 2);
    Import(*w);

    EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 2);
    const int accord = s_db->scalar(QStringLiteral("Select ID From tb_sys_model Where strModel='雅阁' And sys_make_ID=?"),
                                    {qv::Variant(toyota)}).toLong();
    EXPECT_GT(accord, 0);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_model")), 3);
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select sys_model_ID From tb_dict_part Where strCode='K-1'")).toLong(), corolla);
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select sys_model_ID From tb_dict_part Where strCode='Y-1'")).toLong(), accord);
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where sys_Make_ID=? And strMake='丰田'"), {qv::Variant(toyota)}), 2);
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 2);
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息2条。"));
}

TEST_F(StockLoadTest, ACancelledRunLeavesNothingAndTheWindowStaysOpenWhileItRuns)
{
    std::vector<std::vector<XCell>> rows{HeadingRow()};
    for (int i = 1; i <= 6; ++i) rows.push_back(Part(QStringLiteral("P-%1").arg(i), QStringLiteral("件%1").arg(i)));
    WriteXlsx(Path(QStringLiteral("新牌.xlsx")), {{QStringLiteral("新车"), rows}});
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("新牌"));
    Tick(*w, 1);

    // Two rows in: a close is refused, then the cancel is asked and confirmed.
    bool stillOpen = false;
    QString runningCaption;
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (Log(*w).size() < 2) return;
        poke.stop();
        runningCaption = Child<QPushButton>(*w, "cmdImport")->text();
        w->close();
        stillOpen = w->isVisible() && w->Importing();
        Import(*w);
    });
    poke.start(0);
    m_script.answer(1).answer(6);
    Import(*w);

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(runningCaption, QStringLiteral("取消导入(&C)"));
    ASSERT_EQ(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("正在执行配件导入操作，请等待完成后再退出程序。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[1].message, QStringLiteral("是否确定配件导入操作？"));
    EXPECT_EQ(m_script.calls()[1].style, 4 + 64 + 256);
    EXPECT_EQ(m_script.calls()[1].title, QStringLiteral("提示"));

    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_model")), 0);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("配件导入已取消，本次导入的数据都没有保存。")}));
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("配件导入操作取消。"));
    EXPECT_EQ(Panel(*w, 2), QString());
    EXPECT_EQ(Child<QLabel>(*w, "lblInfo")->text(), QString());
    EXPECT_FALSE(Child<QProgressBar>(*w, "psbMain")->isVisible());
    EXPECT_EQ(Child<QPushButton>(*w, "cmdImport")->text(), QStringLiteral("执行导入(&I)"));
    EXPECT_TRUE(Child<QPushButton>(*w, "cmdExit")->isEnabled());
    EXPECT_FALSE(w->Importing());

    // Idle again, the window closes.
    EXPECT_TRUE(w->close());
}

// The processor time this process has used, in ms: what a run computes
// between a press and its answer, however long a busy machine makes it.
qint64 ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A sheet too large to hold, read from the file again by the run, that
// holds 200 MB before its rows: the window answers as it is read (the run
// is cancelled within a second of the processor's time), and the cancel
// there keeps nothing.
TEST_F(StockLoadTest, ACancelAnswersWhileTheRunReadsASheetAgain)
{
    std::vector<std::vector<XCell>> rows{HeadingRow()};
    for (int i = 1; i <= 60000; ++i) rows.push_back(Part(QStringLiteral("P-%1").arg(i), QStringLiteral("件%1").arg(i)));
    XSheet sheet(QStringLiteral("新车"), rows);
    sheet.fillerMegabytes = 200;
    WriteXlsx(Path(QStringLiteral("新牌.xlsx")), {sheet});
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("新牌"));
    Tick(*w, 1);

    // Pressed at the first turn of the event loop once the sheet is being read.
    auto* bar = Child<QProgressBar>(*w, "psbMain");
    QElapsedTimer run;
    qint64 answered = -1, started = 0;
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (!w->Importing() || !bar->isVisible() || answered >= 0) return;
        answered = ProcessCpuMs() - started;
        Import(*w);
    });
    poke.start(0);
    m_script.answer(6);
    run.start();
    started = ProcessCpuMs();
    Import(*w);
    poke.stop();
    EXPECT_GE(answered, 0);
    EXPECT_LT(answered, 1000) << "ms of processor time; the run took " << run.elapsed() << " ms";
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定配件导入操作？"));
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
    EXPECT_EQ(Log(*w), QStringList({QStringLiteral("配件导入已取消，本次导入的数据都没有保存。")}));
    EXPECT_FALSE(w->Importing());
}

// Esc and the close box while the run reads such a sheet again: each is
// answered within a second of the processor's time (Esc, sent to whichever
// control has the focus, as the close box: the run is said to go on), and
// the run goes on to be cancelled as usual.
TEST_F(StockLoadTest, EscOrTheCloseBoxAnswersWhileTheRunReadsASheetAgain)
{
    std::vector<std::vector<XCell>> rows{HeadingRow()};
    for (int i = 1; i <= 60000; ++i) rows.push_back(Part(QStringLiteral("P-%1").arg(i), QStringLiteral("件%1").arg(i)));
    XSheet sheet(QStringLiteral("新车"), rows);
    sheet.fillerMegabytes = 200;
    WriteXlsx(Path(QStringLiteral("新牌.xlsx")), {sheet});
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "the close box");
        m_script.clear();
        auto w = Open();
        w->show();
        w->activateWindow();
        Choose(*w, QStringLiteral("新牌"));
        Tick(*w, 1);
        Child<QPushButton>(*w, "cmdImport")->setFocus();

        // Pressed at the first turn of the event loop once the sheet is being
        // read; once answered, the run is cancelled.
        auto* bar = Child<QProgressBar>(*w, "psbMain");
        QElapsedTimer pressedAt;
        qint64 answered = -1, pressedCpu = 0;
        bool cancelled = false;
        m_script.whileShown([&](const qv::test::MessageBoxCall&) { answered = ProcessCpuMs() - pressedCpu; });
        QTimer poke;
        QObject::connect(&poke, &QTimer::timeout, [&] {
            if (!w->Importing() || !bar->isVisible()) return;
            if (!pressedAt.isValid()) {
                pressedAt.start();
                pressedCpu = ProcessCpuMs();
                if (esc) {
                    QWidget* focus = QApplication::focusWidget();
                    QCoreApplication::postEvent(focus ? focus : w.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                    QCoreApplication::postEvent(focus ? focus : w.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
                } else {
                    w->close();
                }
            } else if (answered >= 0 && !cancelled) {
                cancelled = true;
                Import(*w);
            }
        });
        poke.start(0);
        m_script.answer(1).answer(6);
        Import(*w);
        poke.stop();
        EXPECT_GE(answered, 0) << "no answer in the run, which took " << pressedAt.elapsed() << " ms";
        EXPECT_LT(answered, 1000) << "ms of processor time";
        ASSERT_EQ(m_script.calls().size(), 2u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("正在执行配件导入操作，请等待完成后再退出程序。"));
        EXPECT_EQ(m_script.calls()[1].message, QStringLiteral("是否确定配件导入操作？"));
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
        EXPECT_EQ(Log(*w), QStringList({QStringLiteral("配件导入已取消，本次导入的数据都没有保存。")}));
        EXPECT_FALSE(w->Importing());
        EXPECT_TRUE(w->isVisible());
    }
}

// A press on the button that arrives once the last row has been written
// (the user meant 取消导入) starts nothing: no question, no second run.
TEST_F(StockLoadTest, ACancelPressAfterTheLastRowStartsNothing)
{
    WriteXlsx(Path(QStringLiteral("新牌.xlsx")),
              {{QStringLiteral("新车"), {HeadingRow(), Part("", "无号件"), Part("N-1", "a"), Part("N-2", "b")}}});
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("新牌"));
    Tick(*w, 1);
    auto* button = Child<QPushButton>(*w, "cmdImport");
    auto* progress = Child<QProgressBar>(*w, "psbMain");
    const auto late = QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        if (value != progress->maximum()) return;
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                                                type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                 : Qt::NoButton,
                                                                Qt::NoModifier));
    });
    Import(*w);
    QObject::disconnect(late);
    QCoreApplication::processEvents();

    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 3);
    EXPECT_EQ(Log(*w).size(), 3);
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("配件导入完成。"));
    EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息3条。"));
    EXPECT_EQ(button->text(), QStringLiteral("执行导入(&I)"));
    EXPECT_FALSE(w->Importing());

    // A press after that is a new run as usual.
    Import(*w);
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part Where strCode='导入生成'")), 2);
}

TEST_F(StockLoadTest, AFailingInsertStopsTheRunAndRollsItAllBack)
{
    // The rows written before the refused one: a few, and more than the
    // log lays out line by line as they come (its lines then wait for the
    // next frame).
    for (const int good : {2, 250}) {
        SCOPED_TRACE(good);
        s_db->exec(QStringLiteral("Delete From tb_dict_part"));
        s_db->exec(QStringLiteral("Delete From tb_sys_model"));
        s_db->exec(QStringLiteral("Delete From tb_sys_make"));
        ASSERT_EQ(s_db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tb_dict_part WHEN NEW.strName = '坏件' "
                                            "BEGIN SELECT CDate('refused'); END")), 0);
        std::vector<std::vector<XCell>> rows = {HeadingRow()};
        QStringList names = {QStringLiteral("好件"), QStringLiteral("又一好件")};
        for (int i = 3; i <= good; ++i) names << QStringLiteral("好件%1").arg(i);
        for (int i = 0; i < names.size(); ++i) rows.push_back(Part(QStringLiteral("G-%1").arg(i + 1), names[i]));
        rows.push_back(Part("B-1", "坏件"));
        rows.push_back(Part("G-0", "末件"));
        QFile::remove(Path(QStringLiteral("新牌.xlsx")));
        WriteXlsx(Path(QStringLiteral("新牌.xlsx")), {{QStringLiteral("新车"), rows}});
        auto w = Open();
        Choose(*w, QStringLiteral("新牌"));
        Tick(*w, 1);
        m_script.clear();
        Import(*w);
        s_db->exec(QStringLiteral("DROP TRIGGER refuse"));

        ASSERT_EQ(m_script.calls().size(), 1u);   // the data component's own box
        EXPECT_TRUE(m_script.calls()[0].message.startsWith(QStringLiteral("执行命令时出错。")));
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_model")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
        // The lines of the rows written stay, every one saying it was not kept, then why.
        QStringList log;
        for (const QString& name : std::as_const(names)) log << QStringLiteral("× ") + name + QStringLiteral("未保存，本次导入已撤销。");
        log << QStringLiteral("！ 配件导入出错，本次导入的数据都没有保存。");
        EXPECT_EQ(Log(*w), log);
        EXPECT_EQ(Panel(*w, 1), QStringLiteral("配件导入出错，本次导入的数据都没有保存。"));
        EXPECT_FALSE(w->Importing());

        // Nothing of the failed run is pending: the next run commits alone.
        m_script.clear();
        Import(*w);
        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), good + 2);
        EXPECT_EQ(Panel(*w, 2), QStringLiteral("共导入配件信息%1条。").arg(good + 2));
    }
}

// A disk that fills during the run: nothing of the run is kept, and the
// log says so, on the lines of the rows it had written and in its last
// line; the status bar names the failure.
TEST_F(StockLoadTest, ARunOnAFullDiskSaysInItsLastLineThatNothingWasKept)
{
    std::vector<std::vector<XCell>> rows = {HeadingRow()};
    for (int i = 1; i <= 400; ++i)
        rows.push_back(Part(QStringLiteral("D-%1").arg(i), QStringLiteral("磁盘件%1").arg(i) + QString(60, u'名')));
    WriteXlsx(Path(QStringLiteral("满盘.xlsx")), {{QStringLiteral("新车"), rows}});
    auto w = Open();
    Choose(*w, QStringLiteral("满盘"));
    Tick(*w, 1);
    const int pages = s_db->scalar(QStringLiteral("Select page_count From pragma_page_count()")).toLong();
    s_db->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 8));
    m_script.clear();
    Import(*w);
    s_db->exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));

    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_TRUE(m_script.calls()[0].message.contains(QStringLiteral("磁盘已满，数据无法写入。"))) << m_script.calls()[0].message.toStdString();
    EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
    EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
    const QStringList log = Log(*w);
    ASSERT_GE(log.size(), 2);
    for (int i = 0; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i], QStringLiteral("× 磁盘件%1").arg(i + 1) + QString(60, u'名') + QStringLiteral("未保存，本次导入已撤销。"));
    EXPECT_EQ(log.constLast(), QStringLiteral("！ 配件导入出错，本次导入的数据都没有保存。"));
    EXPECT_EQ(Panel(*w, 1), QStringLiteral("配件导入出错，本次导入的数据都没有保存。"));
}

// A disk that fails one of the run's writes or its commit, full, with an
// I/O error or the file read-only (injected through the data layer): nothing of the run is kept,
// another program takes the write lock at once, and one box says why.
TEST_F(StockLoadTest, ARunWhoseWriteOrCommitTheDiskFailsKeepsNothingAndSaysWhyOnce)
{
    WriteXlsx(Path(QStringLiteral("坏盘.xlsx")),
              {{QStringLiteral("新车"), {HeadingRow(), Part("F-1", "好件"), Part("F-2", "又一好件")}}});
    auto w = Open();
    Choose(*w, QStringLiteral("坏盘"));
    Tick(*w, 1);
    const struct {
        const char* label;
        bool commit;
        int code;
        const char* cause;
    } faults[] = {
        {"a part's insert, full disk", false, qdb::FullDisk, "磁盘已满，数据无法写入。"},
        {"a part's insert, disk error", false, qdb::DiskIoError, "读写数据库文件时磁盘出错，数据无法写入。"},
        {"the commit, full disk", true, qdb::FullDisk, "磁盘已满，数据无法写入。"},
        {"the commit, disk error", true, qdb::DiskIoError, "读写数据库文件时磁盘出错，数据无法写入。"},
        {"a part's insert, read-only file", false, qdb::ReadOnlyFile, "数据库文件是只读的，不能写入。"},
        {"the commit, read-only file", true, qdb::ReadOnlyFile, "数据库文件是只读的，不能写入。"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.label);
        // The previous run's told failure ends with its action.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(qdb::BusyTold());
        m_script.clear();
        if (f.commit) qdb::FailNextCommit(f.code);
        else qdb::FailNextWrite(QStringLiteral("tb_dict_part"), f.code);
        Import(*w);
        qdb::ClearInjectedFailures();

        EXPECT_EQ(Count(QStringLiteral("tb_dict_part")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_model")), 0);
        EXPECT_EQ(Count(QStringLiteral("tb_sys_make")), 0);
        bool begins = true;
        try {
            const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
            other->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
            other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
            other->Execute(QStringLiteral("ROLLBACK"));
        } catch (const qdb::DbError&) {
            begins = false;
        }
        EXPECT_TRUE(begins) << "another program takes the write lock";
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_TRUE(m_script.calls()[0].message.contains(QString::fromUtf8(f.cause))) << m_script.calls()[0].message.toStdString();
        EXPECT_EQ(Panel(*w, 1), QStringLiteral("配件导入出错，本次导入的数据都没有保存。"));
        EXPECT_FALSE(w->Importing());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StockLoadTest, TheLogLaysOutItsLinesAsAPlainListOfThemWould)
{
    // The widest line early, then shorter ones; the second sheet also has a
    // name with a line break (a line of another height).
    const QString wide = QStringLiteral("很长的配件名称").repeated(6);
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")),
              {{QStringLiteral("单行"), {HeadingRow(), Part("1", "a"), Part("2", wide), Part("3", "b"), Part("3", "c")}},
               {QStringLiteral("换行"), {HeadingRow(), Part("4", "d"), Part("5", wide), Part("6", "上\n下"), Part("7", "e")}}});
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("丰田"));
    auto* log = Child<QListWidget>(*w, "lstInfo");
    for (int sheet = 1; sheet <= 2; ++sheet) {
        SCOPED_TRACE(sheet);
        Grid(*w).model().setText(sheet, 3, QStringLiteral("1"));
        Grid(*w).model().setText(3 - sheet, 3, QStringLiteral("0"));
        Import(*w);
        // The second sheet's run ends saying its name came in on one line.
        ASSERT_EQ(log->count(), sheet == 1 ? 4 : 5);

        QListWidget plain(log->parentWidget());
        plain.setGeometry(log->geometry());
        for (int i = 0; i < log->count(); ++i) plain.addItem(log->item(i)->text());
        plain.setCurrentRow(plain.count() - 1);
        plain.scrollToBottom();
        plain.show();
        plain.horizontalScrollBar()->setValue(0);
        log->horizontalScrollBar()->setValue(0);
        EXPECT_GT(log->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(log->horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
        EXPECT_EQ(log->verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
        for (int i = 0; i < log->count(); ++i)
            EXPECT_EQ(log->visualItemRect(log->item(i)), plain.visualItemRect(plain.item(i))) << i;
    }
}

// The 是否导入 ticks stand in view beside the model names with no scrolling
// across, and every log line, wider than the pane or not, can be read whole:
// in its tip, and across by the scroll bar without being cut short.
TEST_F(StockLoadTest, TheTicksAreInViewAndLogLinesReadWhole)
{
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")),
              {{QStringLiteral("卡罗拉"),
                {HeadingRow(), {S("T-1"), S("坏价格件"), S("ab这不是一个价格")}, Part("T-2", "好")}}});
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("丰田"));
    QCoreApplication::processEvents();
    vaSpread& spd = Grid(*w);
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(spd.GetCellPos(3, 1, x, y, width, height));
    EXPECT_LE((x + width) / 15, spd.viewport()->mapTo(&spd, QPoint(spd.viewport()->width(), 0)).x());
    EXPECT_EQ(spd.LeftCol(), 1);

    Tick(*w, 1);
    Import(*w);
    auto* log = Child<QListWidget>(*w, "lstInfo");
    ASSERT_EQ(Log(*w), (QStringList{QStringLiteral("！ 工作表“卡罗拉”第2行：坏价格件导入失败，价格“ab这不是一个价格”不是数字。"),
                                    QStringLiteral("㊣ 好导入成功...")}));
    EXPECT_GT(log->fontMetrics().horizontalAdvance(log->item(0)->text()), log->viewport()->width());
    for (int i = 0; i < log->count(); ++i) {
        SCOPED_TRACE(i);
        const QListWidgetItem* item = log->item(i);
        EXPECT_EQ(item->toolTip(), item->text());
        EXPECT_GE(log->visualItemRect(item).width(), log->fontMetrics().horizontalAdvance(item->text()));
    }
}

TEST_F(StockLoadTest, TheSplitterMovesThePanesAndSkipsWhatWouldBeNegative)
{
    WriteXlsx(Path(QStringLiteral("丰田.xlsx")), {{QStringLiteral("卡罗拉"), {HeadingRow(), Part("1", "a")}}});
    auto w = Open();
    w->show();
    Choose(*w, QStringLiteral("丰田"));
    EXPECT_EQ(w->size(), QSize(728, 375));
    const QString shot = qv::test::SaveScreenshot(w.get(), QStringLiteral("stockload_frmMain"));
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    // The model grid stands inside its frame, below the frame's caption
    // (whose glyphs reach lower than the twips place of the grid), its
    // bottom where it was placed.
    const QRect grid(Grid(*w).mapTo(w.get(), QPoint(0, 0)), Grid(*w).size());
    EXPECT_EQ(grid.left(), 2 + 6);
    EXPECT_GT(grid.top(), 37 + 11);
    EXPECT_EQ(grid.bottom(), 37 + 11 + 233 - 1);

    auto* handle = Child<QWidget>(*w, "cmdMove");
    auto* model = Child<QGroupBox>(*w, "fraModel");
    auto* info = Child<QGroupBox>(*w, "fraInfo");
    auto* list = Child<QListWidget>(*w, "lstInfo");
    auto drag = [&](int dx) {
        const QPointF at(1, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, handle->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at + QPointF(dx, 0), handle->mapToGlobal(at + QPointF(dx, 0)),
                            Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(handle, &release);
    };
    const int start = handle->x();
    drag(-100);
    EXPECT_EQ(model->width(), start + 1 - 100);
    EXPECT_EQ(handle->x(), model->width());
    EXPECT_EQ(info->x(), model->width() + 4);
    EXPECT_EQ(info->width(), 728 - info->x() - 13);
    EXPECT_EQ(list->width(), info->width() - 13);
    EXPECT_EQ(Grid(*w).width(), model->width() - 13);

    // Beyond the window: the log pane would get a negative width and keeps its own.
    const int infoWidth = info->width();
    drag(2000);
    EXPECT_EQ(model->width(), start - 100 + 2000 + 1 + 1);
    EXPECT_EQ(info->x(), model->width() + 4);
    EXPECT_EQ(info->width(), infoWidth);
    EXPECT_FALSE(Child<QWidget>(*w, "picMove")->isVisible());
}

TEST_F(StockLoadTest, WithoutADatabaseTheProgramEnds)
{
    const QString database = qdb::DatabaseFile();
    qdb::SetDatabaseFile(Path(QStringLiteral("none.db")));
    frmMain w(m_dir.path());
    EXPECT_FALSE(w.Form_Load());
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_TRUE(m_script.calls()[0].message.startsWith(QStringLiteral("创建数据连接失败，请检查！")));
    EXPECT_EQ(m_script.calls()[0].style, 16);
    // The connection is the thread's: give the other tests theirs back.
    qdb::SetDatabaseFile(database);
    EXPECT_TRUE(gobjDataAccess->CreaConnCommon());
}

} // namespace
} // namespace stockload
