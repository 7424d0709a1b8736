// What single record classes do their own way: the system parameter
// record's load, the user record's password hash, the paged labour-item
// record, and the lines of one repair order.

#include "platform/value/ValueError.h"
#include "records/clsSysMain.h"
#include "records/clsTimeItem.h"
#include "records/clsUser.h"
#include "records/clsWorkAbort.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkOtheCost.h"
#include "records/clsWorkPart.h"
#include "records/clsWorkWkr.h"
#include "tests/records/RecordFixture.h"

#include <functional>

using namespace records;

namespace {

// Captures the platform's plain box instead of showing it.
class PlainBoxes {
public:
    // Installs the capturing handler and keeps the one it replaces, so the destructor can put it
    // back.
    PlainBoxes()
    {
        m_previous = SetPlainMessageHandler([this](const QString& text) { shown.append(text); });
    }
    // Restoring the kept handler at scope end means later tests show plain boxes through whatever
    // handler was there before.
    ~PlainBoxes() { SetPlainMessageHandler(std::move(m_previous)); }
    // Each plain box's text, in the order shown; the scripted message boxes are counted apart,
    // through boxes().
    QStringList shown;

private:
    PlainMessageHandler m_previous;
};

} // namespace

TEST_F(RecordTest, SystemParametersTakeFlagsAsTheyAreAndRefuseToSaveAHalfLoadedRow)
{
    PlainBoxes plain;
    // The short name is stored with spaces on both sides, so the check below shows that the load
    // trims it.
    exec(QStringLiteral("Update tb_sys_Main Set bIsHavRight = 1, blnHasInited = 0, blnIsAutoLogi = 1, "
                        "dblTaxRati = 0.17, strShorName = ' 维修 ', intPrintRows = 12 Where ID = 1"));
    clsSysMain sys;
    sys.GetObjById(1);
    ASSERT_EQ(sys.RecordCount(), 1);
    EXPECT_TRUE(sys.bIsHavRight());
    EXPECT_FALSE(sys.blnHasInited());
    EXPECT_TRUE(sys.blnIsAutoLogi());
    EXPECT_EQ(sys.dblTaxRati(), 0.17);
    EXPECT_EQ(sys.strShorName(), QStringLiteral("维修"));
    sys.setStrClieName(QStringLiteral("Velmor's"));
    // Only the client name changed, yet the tax rate read back is still 0.17: the save writes the
    // loaded values unchanged.
    EXPECT_EQ(sys.Save(2), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select dblTaxRati From tb_sys_Main Where ID = 1")).toDouble(), 0.17);
    EXPECT_TRUE(plain.shown.isEmpty());

    // A Null flag stops the load there: the columns before it are the new
    // row's, that one and the later ones keep what they held.
    exec(QStringLiteral("Update tb_sys_Main Set bIsHavRight = 0, blnIsAutoLogi = 0, blnIsNotice = NULL, "
                        "strShorName = 'new', strClieName = 'new' Where ID = 1"));
    // blnIsNotice is Null, so the load stops there. bIsHavRight and blnIsAutoLogi come before it
    // and read 0, while strShorName comes after and keeps "维修" rather than "new".
    sys.GetObjById(1);
    ASSERT_EQ(plain.shown.size(), 1);
    EXPECT_TRUE(plain.shown[0].startsWith(QStringLiteral("系统数据设置错误"))) << plain.shown[0].toStdString();
    EXPECT_FALSE(sys.bIsHavRight());
    EXPECT_FALSE(sys.blnIsAutoLogi());
    EXPECT_EQ(sys.strShorName(), QStringLiteral("维修"));
    // The stopped load goes through the plain box only; the scripted boxes stay empty.
    EXPECT_TRUE(boxes().empty());
    // Such an object never writes its mixture back.
    EXPECT_EQ(sys.Save(2), -1);
    // The refused save leaves the stored row as the update above wrote it, "new".
    EXPECT_EQ(scalar(QStringLiteral("Select strShorName From tb_sys_Main Where ID = 1")).toText(), QStringLiteral("new"));

    // Once the flag holds a value, the whole row loads, the client name reads "new" and Save
    // writes again.
    exec(QStringLiteral("Update tb_sys_Main Set blnIsNotice = 1 Where ID = 1"));
    sys.GetObjById(1);
    EXPECT_EQ(sys.strClieName(), QStringLiteral("new"));
    EXPECT_EQ(sys.Save(2), 1);
}

TEST_F(RecordTest, UserRecordKeepsAPasswordHashOnly)
{
    clsUser user;
    user.setStrCode(QStringLiteral("u1"));
    user.setStrName(QStringLiteral("Lee"));
    user.setStrPassword(QStringLiteral("s3cret'"));
    // The setter stores the hash at once, so the property never holds the typed text.
    EXPECT_NE(user.strPassword(), QStringLiteral("s3cret'"));
    EXPECT_TRUE(user.strPassword().startsWith(QStringLiteral("pbkdf2-sha256$")));
    // An add returns the new row's ID, the largest in the table since the user is the newest row.
    const std::int32_t added = user.Save(1);
    EXPECT_EQ(added, maxId(QStringLiteral("tb_sys_user")));
    const QString stored = scalar(QStringLiteral("Select strPassword From tb_sys_user Where strCode = 'u1'")).toText();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));

    clsUser loaded;
    loaded.GetObjById(maxId(QStringLiteral("tb_sys_user")));
    // The trailing quote is part of the password: without it the check fails.
    EXPECT_TRUE(loaded.VerifyPassword(QStringLiteral("s3cret'")));
    EXPECT_FALSE(loaded.VerifyPassword(QStringLiteral("s3cret")));
    // A save that does not touch the password writes the same hash back.
    loaded.setStrRemark(QStringLiteral("r"));
    EXPECT_EQ(loaded.Save(2), 1);
    // The stored hash is unchanged, so the save did not hash the hash again.
    EXPECT_EQ(scalar(QStringLiteral("Select strPassword From tb_sys_user Where strCode = 'u1'")).toText(), stored);
    // User 1 of a new database has no clear password either.
    clsUser first;
    first.GetObjById(1);
    // User 1 is made by the creation library in SetUp with the password "first", and is checked
    // against its stored hash.
    EXPECT_TRUE(first.VerifyPassword(QStringLiteral("first")));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RecordTest, PagedLabourItemsWalkPagesOfTheirSize)
{
    // The older class's own columns and its type list.
    for (const char* column : {"strItemCode VARCHAR(30)", "strItemName VARCHAR(100)", "strAbbr VARCHAR(50)", "lngTypeID INTEGER DEFAULT 0",
                               "dblDiscRati DOUBLE DEFAULT 0", "strDesc VARCHAR(200)"})
        exec(QStringLiteral("ALTER TABLE tb_dict_item ADD COLUMN ") + QLatin1String(column));
    // The type table this class reads type names from; type 40000 does not fit in 16 bits.
    exec(QStringLiteral("CREATE TABLE tb_Sys_itty (ID INTEGER PRIMARY KEY AUTOINCREMENT, strName VARCHAR(50))"));
    exec(QStringLiteral("Insert Into tb_Sys_itty (ID, strName) Values (40000, '钣金')"));
    // 45 rows, T1 to T45, all of type 40000 and priced 12.5.
    for (int i = 1; i <= 45; ++i)
        exec(QStringLiteral("Insert Into tb_dict_item (strItemCode, lngTypeID, curPrice) Values (?, 40000, 12.5)"),
             {qv::Variant(QStringLiteral("T%1").arg(i))});

    clsTimeItem items;
    // A new object's page size is 0, so this load fails with the one box that is checked again at
    // the end of the test.
    items.GetItems(QString());   // page size 0: the record set refuses it
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].message.endsWith(QStringLiteral("In: cItems.GetItems")));

    items.setPageSize(20);
    // 45 rows at 20 a page give three pages: 20, 20 and 5.
    items.GetItems(QString());
    ASSERT_EQ(items.RecordCount(), 45);
    EXPECT_EQ(items.PageCount(), 3);
    // Page 3 begins at row 2 × 20 + 1 = 41, which is T41.
    items.MoveToPage(3);
    EXPECT_EQ(items.ItemCode(), QStringLiteral("T41"));
    EXPECT_EQ(items.NowPage(), 3);
    // Pages 4 and 0 are out of range, so neither move changes the row.
    items.MoveToPage(4);
    items.MoveToPage(0);
    EXPECT_EQ(items.ItemCode(), QStringLiteral("T41"));
    EXPECT_EQ(items.Price(), QStringLiteral("12.5"));
    EXPECT_EQ(items.TypeName(), QStringLiteral("钣金"));   // a type id beyond 16 bits
    // No type 7 exists, so the name reads empty.
    items.setTypeId(7);
    EXPECT_EQ(items.TypeName(), QString());

    // The price is held as a number: "12.50" reads back as "12.5", and text that is not a number
    // throws and leaves the price as it was.
    items.setPrice(QStringLiteral("12.50"));
    EXPECT_EQ(items.Price(), QStringLiteral("12.5"));
    EXPECT_THROW(items.setPrice(QStringLiteral("abc")), qv::ValueError);
    EXPECT_EQ(items.Price(), QStringLiteral("12.5"));

    items.setItemName(QStringLiteral("new'"));
    const std::int32_t id = items.ID();
    EXPECT_EQ(items.Save(2), 1);
    clsTimeItem one;
    // Loaded by ID into a second object, the saved name keeps its quote.
    one.GetItemByID(id);
    EXPECT_EQ(one.ItemName(), QStringLiteral("new'"));

    // An add sends the seven columns, never the key: two adds of one object
    // make two rows, each answered with its new id, ID untouched.
    clsTimeItem added;
    added.setItemCode(QStringLiteral("N1"));
    const std::int32_t first = added.Save(1);
    EXPECT_EQ(first, maxId(QStringLiteral("tb_dict_item")));
    // The second add of the same object makes another row, one ID higher.
    EXPECT_EQ(added.Save(1), first + 1);
    EXPECT_EQ(added.ID(), 0);
    // Still the single box from the failed load with page size 0; the adds and the edit showed
    // none.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(RecordTest, FaultLinesTakeTheirNewIdentity)
{
    clsWorkAbort line;
    line.setWork_Main_ID(9);
    line.setStrAbort(QStringLiteral("异响'"));
    // Unlike the labour items above, this add writes the new ID back into the object, so the edit
    // and delete below act on that row.
    const std::int32_t id = line.Save(1);
    EXPECT_EQ(id, maxId(QStringLiteral("tb_Work_Abort")));
    EXPECT_EQ(line.ID(), id);
    line.setStrReason(QStringLiteral("r"));
    EXPECT_EQ(line.Save(2), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select strReason From tb_Work_Abort Where ID = ?"), {qv::Variant(id)}).toText(),
              QStringLiteral("r"));
    EXPECT_EQ(line.Save(3), 1);
    // Deleting the one row leaves the table empty, so Max(ID) gives no value and maxId returns 0.
    EXPECT_EQ(maxId(QStringLiteral("tb_Work_Abort")), 0);
}

// An order's labour line takes no hours or amount below zero, whoever
// filled it: one box naming the column, nothing written; zero is kept.
// The added hours may take the norm down to none, not below.
TEST_F(RecordTest, AnOrderLineTakesNoHoursOrAmountBelowZero)
{
    // A labour line of order 8 with base time 2, added time 1, assigned time 3 and price 100.
    exec(QStringLiteral("Insert Into tb_Work_Main (ID, strWorkNumb, intStatus) Values (8, 'RO2024050001', 20)"));
    exec(QStringLiteral("Insert Into tb_Work_Item (ID, work_main_ID, strCode, dblBaseTime, dblAddTime, dblAssiTime, "
                        "curPrice) Values (1, 8, 'I1', 2, 1, 3, 100)"));
    // The four columns as one text, so a single comparison shows that none of them changed.
    const auto stored = [this] {
        return scalar(QStringLiteral("Select dblBaseTime || ' ' || dblAddTime || ' ' || dblAssiTime || ' ' || curPrice "
                                     "From tb_Work_Item Where ID=1"))
            .toText();
    };
    const QString before = stored();
    const struct {
        const char* column;
        std::function<void(clsWorkItem&)> set;
    } cases[] = {
        {"工时定额", [](clsWorkItem& i) { i.setDblBaseTime(-1); }},
        {"工时定额加附加工时", [](clsWorkItem& i) { i.setDblAddTime(-5); }},
        {"工时定额加附加工时", [](clsWorkItem& i) { i.setDblAddTime(-2.01); }},
        {"派工工时", [](clsWorkItem& i) { i.setDblAssiTime(-0.01); }},
        {"项目金额", [](clsWorkItem& i) { i.setCurPrice(qv::Currency::fromDouble(-0.01)); }},
    };
    // Each case starts from a fresh load, so only the one setter's value differs from the stored
    // row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        script.clear();
        clsWorkItem item;
        item.GetObjById(1);
        c.set(item);
        // Each refused save returns -1. For the added-time cases, base 2 plus -5 gives -3 and base
        // 2 plus -2.01 gives -0.01, so both are below zero.
        EXPECT_EQ(item.Save(2), -1);
        ASSERT_EQ(script.calls().size(), 1u);
        EXPECT_EQ(script.calls()[0].message, QString::fromUtf8(c.column) + QStringLiteral("不能小于零！"));
        EXPECT_EQ(stored(), before);
    }
    // Base 2 plus these values gives 2, 2, 0 and 0.75, none below zero, so each is saved unchanged
    // and shows no box.
    for (const double added : {0.0, -0.0, -2.0, -1.25}) {
        SCOPED_TRACE(added);
        script.clear();
        clsWorkItem item;
        item.GetObjById(1);
        item.setDblAddTime(added);
        EXPECT_GE(item.Save(2), 0);
        EXPECT_TRUE(script.calls().empty());
        EXPECT_EQ(scalar(QStringLiteral("Select dblAddTime From tb_Work_Item Where ID=1")).toDouble(), added);
    }
}

TEST_F(RecordTest, LinesOfOneOrderLeaveTheObjectAsItWas)
{
    exec(QStringLiteral("Insert Into tb_Work_Main (ID, strWorkNumb, intStatus) Values "
                        "(8, 'RO2024050001', 20), (9, 'RO2024050002', 20)"));
    exec(QStringLiteral("Insert Into tb_Work_Item (ID, work_main_ID, strCode, dtmFinsTime) Values "
                        "(1, 8, 'I1', NULL), (2, 8, 'I2', '2024-05-01'), (3, 9, 'I3', NULL)"));
    exec(QStringLiteral("Insert Into tb_work_part (ID, lngWorkMainID, strCode, strUnit, dblAmount, curSum) Values "
                        "(1, 8, 'P1', '个', 2, 30)"));
    exec(QStringLiteral("Insert Into tb_Work_OtheCost (ID, lngWorkMainID, strOtheCost, curSum) Values "
                        "(1, 8, 'a', 5), (2, 8, 'b', 7), (3, 9, 'c', 9)"));

    clsWorkItem item;
    item.GetObjById(3);
    auto lines = item.GetObjsByWorkMainID(8);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->RecordCount(), 2);
    EXPECT_EQ(item.strCode(), QStringLiteral("I3"));
    EXPECT_EQ(item.RecordCount(), 1);
    item.GetObjById(1);
    // A Null finish time loads as empty text.
    EXPECT_EQ(item.dtmFinsTime(), QString());
    // An order with no lines still gives a set, one with no rows.
    auto noLines = item.GetObjsByWorkMainID(77);
    ASSERT_TRUE(noLines);
    EXPECT_EQ(noLines->RecordCount(), 0);

    clsWorkPart part;
    auto parts = part.GetObjsByWorkMainID(8);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->Value(QStringLiteral("strUnit")).toText(), QStringLiteral("个"));
    // The parts object loads nothing into itself and only returns the set.
    EXPECT_EQ(part.RecordCount(), 0);

    // The other costs load into the object and come back as a second copy.
    clsWorkOtheCost costs;
    auto copy = costs.GetObjsByWorkMainID(8);
    ASSERT_TRUE(copy);
    EXPECT_EQ(costs.RecordCount(), 2);
    EXPECT_EQ(costs.strOtheCost(), QStringLiteral("a"));
    costs.MoveNext();
    // The object moved on to "b", but the copy still stands at its first row.
    EXPECT_EQ(copy->Value(QStringLiteral("strOtheCost")).toText(), QStringLiteral("a"));
    // m_rec is the object's own set: a new one counts after Refresh.
    costs.set_m_rec(copy);
    EXPECT_EQ(costs.RecordCount(), 2);
    costs.Refresh();
    // The copy holds the same two rows, so after Refresh the last row is "b".
    costs.MoveLast();
    EXPECT_EQ(costs.strOtheCost(), QStringLiteral("b"));

    // Assignments: the get-all lists only rows in use.
    exec(QStringLiteral("Insert Into tb_Work_Item (ID, work_main_ID, strCode) Values (5, 8, 'I5'), (6, 9, 'I6')"));
    exec(QStringLiteral("Insert Into tb_work_worker (ID, work_item_ID, blnIsUse) Values (1, 5, 1), (2, 5, 0), (3, 6, 1)"));
    clsWorkWkr assignment;
    // With the condition, only assignment 1 passes, since assignment 2 is not in use.
    assignment.GetObjs(QStringLiteral(" work_item_ID=5 "));
    EXPECT_EQ(assignment.RecordCount(), 1);
    EXPECT_EQ(assignment.ID(), 1);
    EXPECT_EQ(assignment.RecordSet()->RecordCount(), 1);
    // With no condition, the rows in use on every line are listed: assignments 1 and 3.
    assignment.GetObjs(QString());
    EXPECT_EQ(assignment.RecordCount(), 2);
    EXPECT_TRUE(boxes().empty());
}
