// The record-class pattern on small tables: loads, conversions, moves at
// either end, find, filter, sort, paging, and the results of Save.

#include "platform/value/ValueError.h"
#include "records/clsAuto.h"
#include "records/clsCustType.h"
#include "records/clsFinaSett.h"
#include "records/clsMake.h"
#include "records/clsPart.h"
#include "records/clsSettType.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkMain.h"
#include "records/clsWorker.h"
#include "tests/records/RecordFixture.h"

#include <functional>
#include <memory>

using namespace records;

namespace {

class PatternTest : public RecordTest {
protected:
    // Makes M1..Mn (names "Make 1" ...), the shipped row removed.
    void makes(int count)
    {
        exec(QStringLiteral("Delete From tb_sys_make"));
        for (int i = 1; i <= count; ++i)
            exec(QStringLiteral("Insert Into tb_sys_make (strCode, strMake, blnIsUse) Values (?, ?, 1)"),
                 {qv::Variant(QStringLiteral("M%1").arg(i)), qv::Variant(QStringLiteral("Make %1").arg(i))});
    }
};

} // namespace

TEST_F(PatternTest, ANewObjectHoldsNoRowsAndItsMovesDoNothing)
{
    clsMake make;
    EXPECT_EQ(make.RecordCount(), 0);
    EXPECT_EQ(make.RecordNo(), 0);
    EXPECT_TRUE(make.Nomatch());
    make.MoveFirst();
    make.MoveNext();
    make.MovePrevious();
    make.MoveLast();
    make.MoveTo(1);
    make.MoveToPage(1);
    make.FindFirst(QStringLiteral("strCode = 'M1'"));
    EXPECT_TRUE(make.Nomatch());
    EXPECT_TRUE(make.Filter().isEmpty());
    EXPECT_EQ(make.SortFields(), QString());
    make.setFilter(QStringLiteral("strCode = 'M1'"));
    EXPECT_EQ(make.strMake(), QString());
}

TEST_F(PatternTest, LoadsByIdByCodeAndByCondition)
{
    exec(QStringLiteral("Delete From tb_sys_make"));
    exec(QStringLiteral("Insert Into tb_sys_make (ID, strCode, strMake, blnIsUse) Values "
                        "(10, 'M1', '  Alpha  ', 1), (11, 'M2', 'Beta', 1), (12, 'M2', 'Beta old', 0), "
                        "(13, 'A''1', 'Quote', 1), (14, 'M2', 'Beta two', 1)"));
    clsMake make;
    make.GetObjById(10);
    ASSERT_EQ(make.RecordCount(), 1);
    EXPECT_EQ(make.strMake(), QStringLiteral("Alpha"));   // trimmed

    // No such id: no rows, the properties keep the row shown before.
    make.GetObjById(999);
    EXPECT_EQ(make.RecordCount(), 0);
    EXPECT_EQ(make.strMake(), QStringLiteral("Alpha"));

    // The in-use rows of a code only; the first of them is shown.
    make.GetObjByCode(QStringLiteral("M2"));
    EXPECT_EQ(make.RecordCount(), 2);
    EXPECT_EQ(make.ID(), 11);
    make.GetObjByCode(QStringLiteral("A'1"));
    ASSERT_EQ(make.RecordCount(), 1);
    EXPECT_EQ(make.strMake(), QStringLiteral("Quote"));

    make.GetObjs(QString());
    EXPECT_EQ(make.RecordCount(), 5);
    EXPECT_EQ(make.ID(), 10);
    make.GetObjs(QStringLiteral("strMake = ?"), {qv::Variant(QStringLiteral("Beta'"))});
    EXPECT_EQ(make.RecordCount(), 0);
    make.GetObjs(QStringLiteral("strCode = ? And blnIsUse = 1"), {qv::Variant(QStringLiteral("M2"))});
    EXPECT_EQ(make.RecordCount(), 2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PatternTest, NumbersAndFlagsLoadThroughTheirText)
{
    // A row as another program might leave it: a price of five decimals
    // (the file refuses a make it does not hold: make 70000 is written).
    guard.NotAsked(QStringLiteral("金额超过四位小数 tb_dict_part.curValuPric"));
    exec(QStringLiteral("Insert Or Ignore Into tb_sys_make (ID, strMake) Values (70000, '七万')"));
    exec(QStringLiteral("Insert Into tb_dict_part (ID, strCode, curPrice, curValuPric, dblRefeDisc, blnUnitNi, "
                        "sys_Make_ID, strName) Values (50, 'P1', NULL, 12.34565, NULL, 1, 70000, NULL)"));
    clsPart part;
    part.GetObjById(50);
    ASSERT_EQ(part.RecordCount(), 1);
    EXPECT_EQ(part.curPrice(), qv::Currency());
    EXPECT_EQ(part.curValuPric(), qv::Currency::fromRaw(123456));   // four decimals, half to even
    EXPECT_EQ(part.dblRefeDisc(), 0.0);
    EXPECT_TRUE(part.blnUnitNi());
    EXPECT_EQ(part.sys_make_ID(), 70000);
    EXPECT_EQ(part.strName(), QString());
}

TEST_F(PatternTest, AgeIsASixteenBitNumberRoundedHalfToEven)
{
    struct AgeCase {
        const char* stored;
        std::int16_t age;
    };
    const AgeCase cases[] = {{"NULL", 0}, {"35.5", 36}, {"36.5", 36}, {"'41 years'", 41}};
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("Delete From tb_dict_worker"));
        exec(QStringLiteral("Insert Into tb_dict_worker (ID, strName, intAge) Values (7, 'w', %1)")
                 .arg(QLatin1String(c.stored)));
        clsWorker worker;
        worker.GetObjById(7);
        ASSERT_EQ(worker.RecordCount(), 1);
        EXPECT_EQ(worker.intAge(), c.age);
    }
    EXPECT_TRUE(boxes().empty());

    // Beyond 16 bits: the load reports its error and the age stays as it was.
    exec(QStringLiteral("Update tb_dict_worker Set intAge = 40000"));
    clsWorker worker;
    worker.GetObjById(7);
    EXPECT_EQ(worker.intAge(), 0);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().style, 48);
    EXPECT_TRUE(boxes().back().message.endsWith(QStringLiteral("In: clsWorker.GetObjById")))
        << boxes().back().message.toStdString();
}

TEST_F(PatternTest, MileageLoadsFromTheStoredValueAndKeepsItsFraction)
{
    exec(QStringLiteral("Insert Into tb_client_auto (ID, strLisence, lngMileage) Values (3, ' 京A1234 ', NULL), "
                        "(4, 'B', 12345.5), (5, 'C', '12km')"));
    struct MileageCase {
        int id;
        double mileage;
        bool loadError;   // the stored value is no number: no leading number is read from its text
    };
    const MileageCase cases[] = {{3, 0.0, false}, {4, 12345.5, false}, {5, 12345.5, true}};
    clsAuto car;
    for (const MileageCase& c : cases) {
        SCOPED_TRACE(c.id);
        const std::size_t before = boxes().size();
        car.GetObjById(c.id);
        EXPECT_EQ(car.lngMileage(), c.mileage);
        EXPECT_EQ(boxes().size(), before + (c.loadError ? 1 : 0));
    }
    car.GetObjById(3);
    EXPECT_EQ(car.strLisence(), QStringLiteral("京A1234"));
    script.clear();
    car.GetObjById(4);
    car.setLngMileage(67890.25);
    EXPECT_EQ(car.Save(2), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select lngMileage From tb_client_auto Where ID = 4")).toDouble(), 67890.25);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PatternTest, MovesStopAtEitherEnd)
{
    makes(3);
    clsMake make;
    make.GetObjs(QString());
    ASSERT_EQ(make.RecordCount(), 3);
    EXPECT_EQ(make.strCode(), QStringLiteral("M1"));
    make.MovePrevious();
    EXPECT_EQ(make.strCode(), QStringLiteral("M1"));
    EXPECT_EQ(make.RecordNo(), 1);
    make.MoveLast();
    make.MoveNext();
    EXPECT_EQ(make.strCode(), QStringLiteral("M3"));
    EXPECT_EQ(make.RecordNo(), 3);
    make.MoveTo(0);
    make.MoveTo(4);
    make.MoveTo(-1);
    EXPECT_EQ(make.strCode(), QStringLiteral("M3"));
    make.MoveTo(2);
    EXPECT_EQ(make.strCode(), QStringLiteral("M2"));
    // Reading RecordNo reloads the row and drops a value set since.
    make.setStrMake(QStringLiteral("changed"));
    EXPECT_EQ(make.RecordNo(), 2);
    EXPECT_EQ(make.strMake(), QStringLiteral("Make 2"));
}

TEST_F(PatternTest, FindFilterAndSortWorkOnTheCopy)
{
    makes(3);
    clsMake make;
    make.GetObjs(QString());
    make.MoveLast();
    make.FindFirst(QStringLiteral("strCode = 'M2'"));
    EXPECT_FALSE(make.Nomatch());
    EXPECT_EQ(make.strCode(), QStringLiteral("M2"));
    make.FindFirst(QStringLiteral("strMake = 'O''Brien'"));
    EXPECT_TRUE(make.Nomatch());
    EXPECT_EQ(make.strCode(), QStringLiteral("M1"));

    make.setFilter(QStringLiteral("strCode >= 'M2'"));
    EXPECT_EQ(make.RecordCount(), 2);
    EXPECT_EQ(make.strCode(), QStringLiteral("M2"));
    make.MoveLast();
    // No row passes: no rows, the properties keep the last row's values.
    make.setFilter(QStringLiteral("strCode = 'none'"));
    EXPECT_EQ(make.RecordCount(), 0);
    EXPECT_EQ(make.strCode(), QStringLiteral("M3"));
    make.setFilter(QString());
    EXPECT_EQ(make.RecordCount(), 3);

    make.setSortFields(QStringLiteral("strCode DESC"));
    EXPECT_EQ(make.SortFields(), QStringLiteral("strCode DESC"));
    make.MoveFirst();
    EXPECT_EQ(make.strCode(), QStringLiteral("M3"));

    // A filter is never put on an unfiltered set without rows.
    make.GetObjById(999);
    make.setFilter(QStringLiteral("strCode = 'M1'"));
    EXPECT_TRUE(make.Filter().isNumeric());
    EXPECT_EQ(make.RecordCount(), 0);
}

TEST_F(PatternTest, PagesHaveTheDefaultSizeOfTen)
{
    makes(25);
    clsMake make;
    make.GetObjs(QString());
    make.MoveToPage(3);
    EXPECT_EQ(make.RecordNo(), 21);
    EXPECT_EQ(make.strCode(), QStringLiteral("M21"));
    make.MoveToPage(4);
    make.MoveToPage(0);
    EXPECT_EQ(make.strCode(), QStringLiteral("M21"));
}

// The three results of Save(1), and what a failed insert gives.
TEST_F(PatternTest, SaveAddAnswersByTheClassesPolicy)
{
    enum Policy { NewId, OwnId, StoresNewId };
    struct SaveCase {
        const char* name;
        std::function<std::unique_ptr<RecordBase>()> make;
        Policy policy;
    };
    const SaveCase cases[] = {
        {"clsMake", [] { return std::unique_ptr<RecordBase>(new clsMake); }, NewId},
        {"clsCustType", [] { return std::unique_ptr<RecordBase>(new clsCustType); }, OwnId},
        {"clsWorkItem", [] { return std::unique_ptr<RecordBase>(new clsWorkItem); }, OwnId},
        {"clsWorkMain", [] { return std::unique_ptr<RecordBase>(new clsWorkMain); }, StoresNewId},
        {"clsFinaSett", [] { return std::unique_ptr<RecordBase>(new clsFinaSett); }, NewId},
        {"clsSettType", [] { return std::unique_ptr<RecordBase>(new clsSettType); }, OwnId},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = c.make();
        const QString table = record->Layout().tableName;
        record->SetField(QStringLiteral("ID"), 57);
        const std::int32_t result = record->Save(1);
        const std::int32_t newId = maxId(table);
        switch (c.policy) {
        case NewId:
            EXPECT_EQ(result, newId);
            EXPECT_EQ(record->Field(QStringLiteral("ID")).toLong(), 57);
            break;
        case OwnId:
            EXPECT_EQ(result, 57);
            EXPECT_EQ(record->Field(QStringLiteral("ID")).toLong(), 57);
            break;
        case StoresNewId:
            EXPECT_EQ(result, newId);
            EXPECT_EQ(record->Field(QStringLiteral("ID")).toLong(), newId);
            // The object now stands for the new row.
            EXPECT_EQ(record->Save(2), 1);
            EXPECT_EQ(record->Save(3), 1);
            EXPECT_EQ(maxId(table) == newId, false);
            break;
        }

        // A refused insert: only the database object's box, -1, ID unchanged.
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT CDate('refused'); END")
                 .arg(table));
        script.clear();
        auto refused = c.make();
        refused->SetField(QStringLiteral("ID"), 5);
        EXPECT_EQ(refused->Save(1), -1);
        EXPECT_EQ(refused->Field(QStringLiteral("ID")).toLong(), 5);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(boxes()[0].message.contains(QStringLiteral("In: cGlobalSQL.ExecCommand()")));
        exec(QStringLiteral("DROP TRIGGER refuse"));
        script.clear();
    }
}

TEST_F(PatternTest, AVetoOrAnUnknownModeWritesNothing)
{
    exec(QStringLiteral("Delete From tb_sys_make"));
    clsMake make;
    make.setStrCode(QStringLiteral("V1"));
    QObject::connect(&make, &RecordBase::VerifyData, [&make] { make.setDataIsOK(false); });
    EXPECT_EQ(make.Save(1), 0);
    clsMake other;
    other.setStrCode(QStringLiteral("V2"));
    EXPECT_EQ(other.Save(4), 0);
    EXPECT_EQ(maxId(QStringLiteral("tb_sys_make")), 0);
    // Edit and delete of an id that no row has change nothing.
    EXPECT_EQ(other.Save(2), 0);
    EXPECT_EQ(other.Save(3), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PatternTest, AFailedLoadReportsEachLayerAndKeepsTheObject)
{
    clsCustType type;
    type.GetObjById(1);
    ASSERT_EQ(type.RecordCount(), 1);
    const QString name = type.strCustType();
    // The customer types have no code column: the query fails.
    type.GetObjByCode(QStringLiteral("x'y"));
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].message.contains(QStringLiteral("In: cGlobalSQL.CreaRS()")));
    EXPECT_EQ(shown[1].style, 16);
    EXPECT_TRUE(shown[1].message.startsWith(QStringLiteral("错误号:91\r\n错误描述:")));
    EXPECT_TRUE(shown[1].message.endsWith(
        QStringLiteral("\r\nIn: clsDictSQL.GetDictByCode.tb_sys_custType\r\n"
                       "SQL: Select * From tb_sys_custType Where  blnIsUse=true And strCode='x'y'")))
        << shown[1].message.toStdString();
    EXPECT_EQ(shown[2].style, 48);
    EXPECT_TRUE(shown[2].message.endsWith(QStringLiteral("\r\nIn: clsCustType.GetObjByCode")));
    EXPECT_EQ(type.RecordCount(), 1);
    EXPECT_EQ(type.strCustType(), name);
}

// A failed GetObjs leaves the object without a record set but with the
// count of its last load: every member that needs the set gives error 91
// to its caller, none reads a missing set.
TEST_F(PatternTest, AfterAFailedGetObjsTheMovesRaiseObjectNotSet)
{
    makes(3);
    clsMake make;
    make.GetObjs(QString());
    ASSERT_EQ(make.RecordCount(), 3);
    make.GetObjs(QStringLiteral("noSuchColumn = 1"));
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_TRUE(boxes()[2].message.endsWith(QStringLiteral("In: clsMake.GetObjs")));
    EXPECT_EQ(make.RecordCount(), 3);

    const std::function<void()> members[] = {
        [&] { make.MoveFirst(); },         [&] { make.MoveLast(); },
        [&] { make.MoveNext(); },          [&] { make.MovePrevious(); },
        [&] { make.MoveTo(1); },           [&] { make.MoveToPage(1); },
        [&] { make.FindFirst(QStringLiteral("strCode = 'M1'")); },
        [&] { (void)make.RecordNo(); },    [&] { make.Refresh(); },
        [&] { make.Requery(); },
    };
    for (const auto& member : members) {
        try {
            member();
            ADD_FAILURE() << "no error";
        } catch (const qv::ValueError& e) {
            EXPECT_EQ(e.number(), 91);
        }
    }
    // Filter and sort have nothing to act on and read empty.
    make.setFilter(QStringLiteral("strCode = 'M1'"));
    EXPECT_TRUE(make.Filter().isEmpty());
    EXPECT_EQ(make.SortFields(), QString());
    EXPECT_EQ(make.strMake(), QStringLiteral("Make 1"));
}

// A save over a record kept after a clash (KeepTyped) puts back the
// columns the window still shows as first read; each save that stores the
// record renews that memory, so a later write of a column is the window's
// own: a status its command sets, a text typed back to what was first read.
TEST_F(PatternTest, AKeptRecordsLaterSavesStoreWhatTheyWrite)
{
    exec(QStringLiteral("Delete From tb_Work_Main"));
    exec(QStringLiteral("Insert Into tb_Work_Main (strWorkNumb, intStatus, strRemark, strPhone) "
                        "Values ('RO2026120001', 20, 'A', 'P')"));
    const std::int32_t id = maxId(QStringLiteral("tb_Work_Main"));
    const auto stored = [&] {
        return scalar(QStringLiteral("Select intStatus||'/'||strRemark||'/'||strPhone From tb_Work_Main Where ID=?"),
                      {qv::Variant(id)})
            .toTextOrEmpty()
            .toStdString();
    };
    clsWorkMain order;
    order.SetSayClash(false);
    order.GetObjById(id);
    // Completed and the phone changed elsewhere; the window follows the status.
    exec(QStringLiteral("Update tb_Work_Main Set intStatus=30, strPhone='Q' Where ID=?"), {qv::Variant(id)});
    order.setStrRemark(QStringLiteral("C"));
    ASSERT_EQ(order.Save(2), -1);
    ASSERT_TRUE(order.AsRead().KeepTyped({QStringLiteral("intStatus")}));
    order.setIntStatus(30);
    const struct {
        const char* label;
        std::function<void()> write;
        const char* stored;
    } saves[] = {
        {"the typed remark; the phone as first read is put back", [] {}, "30/C/Q"},
        {"返工 by the window's own command", [&] { order.setIntStatus(20); }, "20/C/Q"},
        {"竣工 again", [&] { order.setIntStatus(30); }, "30/C/Q"},
        {"the remark typed back to the text first read", [&] { order.setStrRemark(QStringLiteral("A")); }, "30/A/Q"},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.label);
        s.write();
        EXPECT_GE(order.Save(2), 1);
        EXPECT_EQ(stored(), s.stored);
    }
    EXPECT_TRUE(boxes().empty());
}
