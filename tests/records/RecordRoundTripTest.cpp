// One round trip over the descriptors of every record class: insert from
// the properties, load into a new object, edit, load again, delete. Every
// text value carries a quote, every 32-bit column a value beyond 16 bits.

#include "platform/db/EntryUses.h"
#include "records/clsAbort.h"
#include "records/clsAuto.h"
#include "records/clsClientOwner.h"
#include "records/clsCustType.h"
#include "records/clsDepot.h"
#include "records/clsFinaPay.h"
#include "records/clsFinaSett.h"
#include "records/clsInvoice.h"
#include "records/clsItem.h"
#include "records/clsMake.h"
#include "records/clsModel.h"
#include "records/clsNotice.h"
#include "records/clsOtheCost.h"
#include "records/clsOwner.h"
#include "records/clsPart.h"
#include "records/clsProvide.h"
#include "records/clsRevisit.h"
#include "records/clsSettType.h"
#include "records/clsSetup.h"
#include "records/clsSysDict.h"
#include "records/clsSysMain.h"
#include "records/clsTimeItem.h"
#include "records/clsUser.h"
#include "records/clsValuMain.h"
#include "records/clsWorkAbort.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkMain.h"
#include "records/clsWorkOtheCost.h"
#include "records/clsWorkPart.h"
#include "records/clsWorkWkr.h"
#include "records/clsWorker.h"
#include "tests/records/RecordFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>

using namespace records;

namespace {

struct RecordCase {
    const char* name;
    std::function<std::unique_ptr<RecordBase>()> make;
};

template <class T>
RecordCase Case(const char* name)
{
    return {name, [] { return std::unique_ptr<RecordBase>(new T); }};
}

const std::vector<RecordCase>& AllRecords()
{
    static const std::vector<RecordCase> cases = {
        Case<clsPart>("clsPart"),         Case<clsAbort>("clsAbort"),         Case<clsOtheCost>("clsOtheCost"),
        Case<clsOwner>("clsOwner"),       Case<clsClientOwner>("clsClientOwner"), Case<clsAuto>("clsAuto"),
        Case<clsWorker>("clsWorker"),     Case<clsItem>("clsItem"),           Case<clsWorkAbort>("clsWorkAbort"),
        Case<clsMake>("clsMake"),         Case<clsModel>("clsModel"),         Case<clsDepot>("clsDepot"),
        Case<clsCustType>("clsCustType"), Case<clsRevisit>("clsRevisit"),     Case<clsProvide>("clsProvide"),
        Case<clsWorkMain>("clsWorkMain"), Case<clsWorkItem>("clsWorkItem"),   Case<clsWorkOtheCost>("clsWorkOtheCost"),
        Case<clsWorkWkr>("clsWorkWkr"),   Case<clsWorkPart>("clsWorkPart"),   Case<clsValuMain>("clsValuMain"),
        Case<clsFinaPay>("clsFinaPay"),   Case<clsSysMain>("clsSysMain"),     Case<clsUser>("clsUser"),
        Case<clsNotice>("clsNotice"),     Case<clsSysDict>("clsSysDict"),     Case<clsSetup>("clsSetup"),
        Case<clsInvoice>("clsInvoice"),   Case<clsFinaSett>("clsFinaSett"),   Case<clsSettType>("clsSettType"),
    };
    return cases;
}

// A value of the column's type; `second` gives the edit's value.
qv::Variant Sample(const ColumnDef& def, bool second)
{
    const QString column = QString::fromLatin1(def.column);
    switch (def.type) {
    case PropType::Boolean: return qv::Variant(!second);
    case PropType::Currency: return qv::Variant(qv::Currency::fromRaw(second ? 75000 : 123456));   // 7.5, 12.3456
    case PropType::Double: return qv::Variant(second ? 2.25 : 12345.5);
    case PropType::Integer: return qv::Variant(std::int16_t(second ? -12 : 35));
    case PropType::Long: return qv::Variant(std::int32_t(second ? 123456 : 70000));
    case PropType::String:
        if (column.startsWith(u"dtm", Qt::CaseInsensitive))
            return qv::Variant(second ? QStringLiteral("2025-12-31") : QStringLiteral("2024-03-05 10:20:30"));
        return qv::Variant(second ? QStringLiteral("第二 'x' \"y\"") : QStringLiteral("O'Brien 维修 ''"));
    }
    return {};
}

void Fill(RecordBase& record, bool second)
{
    const RecordLayout& layout = record.Layout();
    for (int index : layout.saveOrder)
        record.SetField(QString::fromLatin1(layout.columns[static_cast<std::size_t>(index)].column),
                        Sample(layout.columns[static_cast<std::size_t>(index)], second));
}

std::map<QString, qv::Variant> Snapshot(const RecordBase& record)
{
    std::map<QString, qv::Variant> values;
    const RecordLayout& layout = record.Layout();
    for (int index : layout.saveOrder) {
        const QString column = QString::fromLatin1(layout.columns[static_cast<std::size_t>(index)].column);
        values[column] = record.Field(column);
    }
    return values;
}

void ExpectSame(const std::map<QString, qv::Variant>& expected, const RecordBase& loaded, const char* name)
{
    for (const auto& [column, value] : expected)
        EXPECT_EQ(loaded.Field(column).toTextOrEmpty(), value.toTextOrEmpty()) << name << "." << column.toStdString();
}

} // namespace

TEST_F(RecordTest, EveryRecordClassInsertsLoadsEditsAndDeletes)
{
    // The file refuses a record naming an entry it does not hold: the
    // entries the two sample IDs name, of every kind.
    for (const qdb::EntryKind& kind : qdb::EntryKinds)
        exec(QStringLiteral("Insert Or Ignore Into %1 (ID) Values (70000), (123456)").arg(QString::fromLatin1(kind.table)));
    // A line copies its part's number: the parts hold the numbers the lines are written with.
    for (const bool second : {false, true})
        exec(QStringLiteral("Update tb_dict_part Set strCode = ? Where ID = ?"),
             {Sample({"strCode", PropType::String, 0}, second), qv::Variant(std::int32_t(second ? 123456 : 70000))});
    for (const RecordCase& c : AllRecords()) {
        SCOPED_TRACE(c.name);
        const QString table = c.make()->Layout().tableName;

        // A worker's hours are written to an order in repair: the orders
        // its two sample values name.
        const bool hours = std::string_view(c.name) == "clsWorkWkr";
        if (hours)
            exec(QStringLiteral("Insert Into tb_Work_Main(ID,strWorkNumb,intStatus) Values(70000,'RO1',20),"
                                "(123456,'RO2',20)"));
        auto record = c.make();
        Fill(*record, false);
        const auto inserted = Snapshot(*record);
        const std::int32_t added = record->Save(1);
        const std::int32_t id = maxId(table);
        ASSERT_GT(id, 0);
        // The new id, or the object's own ID where the class answers that.
        EXPECT_TRUE(added == id || added == 0) << added;

        auto loaded = c.make();
        loaded->GetObjById(id);
        ASSERT_EQ(loaded->RecordCount(), 1);
        EXPECT_EQ(loaded->Field(QStringLiteral("ID")).toLong(), id);
        ExpectSame(inserted, *loaded, c.name);

        Fill(*loaded, true);
        const auto edited = Snapshot(*loaded);
        EXPECT_EQ(loaded->Save(2), 1);
        auto reloaded = c.make();
        reloaded->GetObjById(id);
        ASSERT_EQ(reloaded->RecordCount(), 1);
        ExpectSame(edited, *reloaded, c.name);

        EXPECT_EQ(reloaded->Save(3), 1);
        auto gone = c.make();
        gone->GetObjById(id);
        EXPECT_EQ(gone->RecordCount(), 0);
        if (hours) exec(QStringLiteral("Delete From tb_Work_Main Where ID In (70000,123456)"));
    }
    EXPECT_TRUE(boxes().empty()) << boxes().front().message.toStdString();
}

// Every class writes each of its columns but ID exactly once, in the
// positions 1..n of its save list; the older labour-item class included,
// whose columns the round trip above cannot reach.
TEST_F(RecordTest, EveryRecordClassSavesEachColumnButIdOnce)
{
    std::vector<RecordCase> cases = AllRecords();
    cases.push_back(Case<clsTimeItem>("clsTimeItem"));
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = c.make();
        const RecordLayout& layout = record->Layout();
        ASSERT_GE(layout.idIndex, 0);
        EXPECT_EQ(layout.saveOrder.size(), layout.columns.size() - 1);
        for (std::size_t k = 0; k < layout.saveOrder.size(); ++k) {
            EXPECT_NE(layout.saveOrder[k], layout.idIndex);
            EXPECT_EQ(layout.columns[static_cast<std::size_t>(layout.saveOrder[k])].save, static_cast<int>(k) + 1);
        }
    }
}
