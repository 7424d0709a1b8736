// 业务接待 and 维修估价 name the model and colour the clerk picked by their
// IDs, in the order or estimate and in the vehicle the save adds, when
// another copy of the program renamed the entry between the pick and the
// save (and even gave the old name to another entry). A text typed over a
// pick is matched by the database, as before.

#include "tests/workshop/ValueFixture.h"

#include "common/modMiniTools.h"
#include "platform/db/Connection.h"

#include <functional>
#include <memory>

using qv::test::ValueTest;

namespace {

class PickedEntries : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        for (const char* table : {"tb_sys_model", "tb_sys_make"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        s_db->exec(QStringLiteral("Delete From tb_sys_Color Where ID>1"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_make(strCode,strMake) Values('DZ','大众'),('SK','斯柯达')"));
        make = lastId(QStringLiteral("tb_sys_make")) - 1;
        s_db->exec(QStringLiteral("Insert Into tb_sys_model(strCode,strModel,sys_make_ID) Values('ST','速腾',?),"
                                  "('LY','朗逸',?)"),
                   {qv::Variant(make), qv::Variant(make)});
        modelX = lastId(QStringLiteral("tb_sys_model")) - 1;
        modelW = modelX + 1;
        s_db->exec(QStringLiteral("Insert Into tb_sys_Color(strCode,strColor) Values('HS','红色'),('HE','黑色')"));
        colorX = lastId(QStringLiteral("tb_sys_Color")) - 1;
        colorW = colorX + 1;
    }

    // The other copy of the program, on a connection of its own, corrects
    // the picked model's, its make's and the colour's names; with twin it
    // then gives the old names to the other model, make and colour.
    void otherCopyRenames(bool twin) {
        s_db->guard().Write(s_db->path(), [&] {
            const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
            const auto rename = [&](const char* table, const char* column, const char* name, int id) {
                other->Execute(QStringLiteral("Update %1 Set %2=? Where ID=?").arg(QLatin1String(table), QLatin1String(column)),
                               {qv::Variant(QString::fromUtf8(name)), qv::Variant(id)});
            };
            rename("tb_sys_model", "strModel", "速腾L", modelX);
            rename("tb_sys_Color", "strColor", "酒红", colorX);
            rename("tb_sys_make", "strMake", "一汽大众", make);
            if (twin) {
                rename("tb_sys_make", "strMake", "大众", make + 1);
                rename("tb_sys_model", "strModel", "速腾", modelW);
                rename("tb_sys_Color", "strColor", "红色", colorW);
            }
        });
    }

    int make = 0, modelX = 0, modelW = 0, colorX = 0, colorW = 0;
};

// The rows: which window; how the clerk came by the model and colour (the
// model pick list and the colour list, or the vehicle looked up); whether
// the other copy gives the old names away; a model name typed over the
// pick; the model and colour the record must name.
struct Race {
    const char* what;
    bool estimate;
    bool lookUp;
    bool twin;
    const char* typed;
    bool namesX;   // X's model and colour; else the other model, matched by the typed text
};

const Race kRaces[] = {
    {"业务接待, picked, renamed", false, false, false, nullptr, true},
    {"业务接待, picked, renamed, old name given to another", false, false, true, nullptr, true},
    {"业务接待, vehicle looked up, renamed, old name given to another", false, true, true, nullptr, true},
    {"维修估价, picked, renamed", true, false, false, nullptr, true},
    {"维修估价, picked, renamed, old name given to another", true, false, true, nullptr, true},
    {"维修估价, vehicle looked up, renamed, old name given to another", true, true, true, nullptr, true},
    {"维修估价, picked, then 朗逸 typed over the model", true, false, false, "朗逸", false},
};

TEST_F(PickedEntries, TheRecordAndTheVehicleItAddsNameThePickedEntryWhateverItIsCalledAtTheSave) {
    for (const Race& c : kRaces) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"tb_Work_Main", "tb_value_main", "tb_client_auto", "tb_client_owner"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        s_db->exec(QStringLiteral("Update tb_sys_model Set strModel=Case ID When ? Then '速腾' Else '朗逸' End"),
                   {qv::Variant(modelX)});
        s_db->exec(QStringLiteral("Update tb_sys_make Set strMake=Case ID When ? Then '大众' Else '斯柯达' End"),
                   {qv::Variant(make)});
        s_db->exec(QStringLiteral("Update tb_sys_Color Set strColor=Case ID When ? Then '红色' When ? Then '黑色' "
                                  "Else strColor End"),
                   {qv::Variant(colorX), qv::Variant(colorW)});
        const QString license = c.lookUp ? QStringLiteral("京C11111") : QStringLiteral("京C22222");
        int vehicle = 0;
        if (c.lookUp) {
            s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,sys_custType_ID) "
                                      "Values('钱七','139','南京路8号',1)"));
            s_db->exec(QStringLiteral("Insert Into tb_client_auto(client_owner_ID,strLisence,strMake,strModel,strColor,"
                                      "lngMakeID,lngModelID,lngColorID) Values(?,?,'大众','速腾','红色',?,?,?)"),
                       {qv::Variant(lastId(QStringLiteral("tb_client_owner"))), qv::Variant(license), qv::Variant(make),
                        qv::Variant(modelX), qv::Variant(colorX)});
            vehicle = lastId(QStringLiteral("tb_client_auto"));
        }
        // Both windows open afresh: their lists hold the names as they are now.
        window.reset();
        est.reset();
        qv::ctl::vkEntryProxy* model = nullptr;
        qv::ctl::uComboBoxProxy* color = nullptr;
        std::function<void()> pickModel, lookUp, saveNow;
        if (c.estimate) {
            workshop::frmValue& w = newEstimate(license);
            model = w.txtModel;
            color = w.cboColor;
            pickModel = [&w] { w.cmdQryModel_Click(); };
            lookUp = [&w] { w.cmdQryAuto_Click(); };
            saveNow = [this] { save(); };
        } else {
            workshop::frmAccept& w = newOrder(license);
            model = w.txtModel;
            color = w.cboColor;
            pickModel = [&w] { w.cmdQryModel_Click(); };
            lookUp = [&w] { w.cmdQryAuto_Click(); };
            saveNow = [&w] { w.cmdSave_Click(); };
        }
        if (c.lookUp) {
            picks.pick(license, vehicle);
            lookUp();
        } else {
            picks.pickModel(QStringLiteral("速腾"), modelX, QStringLiteral("大众"), make);
            pickModel();
            color->setListIndex(modMiniTools::IndexOfItemData(color, colorX));
        }
        ASSERT_EQ(model->Text(), QStringLiteral("速腾"));
        ASSERT_EQ(color->Text(), QStringLiteral("红色"));
        if (c.typed) model->setText(QString::fromUtf8(c.typed));
        otherCopyRenames(c.twin);
        // The looked-up vehicle's customer corrected by the other copy too
        // (业务接待 asks about a name shown over another, so 维修估价 alone).
        if (c.estimate && c.lookUp)
            s_db->guard().Write(s_db->path(), [] {
                qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey())
                    ->Execute(QStringLiteral("Update tb_client_owner Set strCustom='钱七汽修'"));
            });
        m_script.clear();
        saveNow();

        const QString header = c.estimate ? QStringLiteral("tb_value_main") : QStringLiteral("tb_Work_Main");
        ASSERT_EQ(value(QStringLiteral("Select count(*) From ") + header).toLong(), 1) << m_script.calls().size();
        const int wantModel = c.namesX ? modelX : modelW;
        EXPECT_EQ(value(QStringLiteral("Select lngModelID From ") + header).toLong(), wantModel);
        EXPECT_EQ(value(QStringLiteral("Select lngColorID From ") + header).toLong(), colorX);
        if (c.lookUp) {
            // The looked-up vehicle's customer, not a second one of the old name.
            EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_client_owner")).toLong(), 1);
            if (c.estimate) {
                EXPECT_EQ(value(QStringLiteral("Select strCustom From tb_value_main")).toTextOrEmpty(), QStringLiteral("钱七汽修"));
            }
        }
        // The record keeps the entry's name as stored at the save.
        EXPECT_EQ(value(QStringLiteral("Select strModel From ") + header).toTextOrEmpty(),
                  c.namesX ? QStringLiteral("速腾L") : QString::fromUtf8(c.typed));
        EXPECT_EQ(value(QStringLiteral("Select strColor From ") + header).toTextOrEmpty(), QStringLiteral("酒红"));
        if (!c.lookUp) {
            // The vehicle the save added names the same entries, and the make of the model picked.
            EXPECT_EQ(value(QStringLiteral("Select lngModelID From tb_client_auto")).toLong(), wantModel);
            EXPECT_EQ(value(QStringLiteral("Select lngColorID From tb_client_auto")).toLong(), colorX);
            EXPECT_EQ(value(QStringLiteral("Select lngMakeID From tb_client_auto")).toLong(), make);
        }
        // Saved again from the same window, still showing the names of the
        // pick, after the other copy corrected them once more: the record
        // keeps its entries and takes their names as they are now.
        s_db->guard().Write(s_db->path(), [&] {
            const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
            other->Execute(QStringLiteral("Update tb_sys_model Set strModel='速腾Pro' Where ID=?"), {qv::Variant(modelX)});
            other->Execute(QStringLiteral("Update tb_sys_Color Set strColor='深红' Where ID=?"), {qv::Variant(colorX)});
        });
        m_script.clear();
        saveNow();
        EXPECT_EQ(value(QStringLiteral("Select lngModelID From ") + header).toLong(), wantModel);
        EXPECT_EQ(value(QStringLiteral("Select lngColorID From ") + header).toLong(), colorX);
        EXPECT_EQ(value(QStringLiteral("Select strModel From ") + header).toTextOrEmpty(),
                  c.namesX ? QStringLiteral("速腾Pro") : QString::fromUtf8(c.typed));
        EXPECT_EQ(value(QStringLiteral("Select strColor From ") + header).toTextOrEmpty(), QStringLiteral("深红"));
    }
}

// A colour the other copy added after the window filled its list, typed
// over the picked one: the database finds it by the text, on the first save
// of the record and on a save of one already stored (the ID stored then is
// what the save leaves for the database to replace).
TEST_F(PickedEntries, AColourTypedOverThePickIsFoundByItsTextOnANewAndOnAStoredRecord) {
    struct Row {
        const char* what;
        bool estimate;
        bool storedFirst;
    };
    const Row rows[] = {
        {"业务接待, new", false, false},
        {"业务接待, saved once", false, true},
        {"维修估价, new", true, false},
        {"维修估价, saved once", true, true},
    };
    for (const Row& c : rows) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"tb_Work_Main", "tb_value_main", "tb_client_auto", "tb_client_owner"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        s_db->exec(QStringLiteral("Delete From tb_sys_Color Where strColor='银色'"));
        window.reset();
        est.reset();
        qv::ctl::uComboBoxProxy* color = nullptr;
        std::function<void()> saveNow;
        if (c.estimate) {
            workshop::frmValue& w = newEstimate(QStringLiteral("京C33333"));
            color = w.cboColor;
            saveNow = [this] { save(); };
        } else {
            workshop::frmAccept& w = newOrder(QStringLiteral("京C33333"));
            color = w.cboColor;
            saveNow = [&w] { w.cmdSave_Click(); };
        }
        color->setListIndex(modMiniTools::IndexOfItemData(color, colorX));
        ASSERT_EQ(color->Text(), QStringLiteral("红色"));
        const QString header = c.estimate ? QStringLiteral("tb_value_main") : QStringLiteral("tb_Work_Main");
        if (c.storedFirst) {
            saveNow();
            ASSERT_EQ(value(QStringLiteral("Select lngColorID From ") + header).toLong(), colorX);
        }
        s_db->guard().Write(s_db->path(), [] {
            qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey())
                ->Execute(QStringLiteral("Insert Into tb_sys_Color(strCode,strColor) Values('YS','银色')"));
        });
        const int silver = lastId(QStringLiteral("tb_sys_Color"));
        color->setText(QStringLiteral("银色"));
        m_script.clear();
        saveNow();
        ASSERT_EQ(value(QStringLiteral("Select count(*) From ") + header).toLong(), 1);
        EXPECT_EQ(value(QStringLiteral("Select strColor From ") + header).toTextOrEmpty(), QStringLiteral("银色"));
        EXPECT_EQ(value(QStringLiteral("Select lngColorID From ") + header).toLong(), silver);
        if (!c.storedFirst) {
            EXPECT_EQ(value(QStringLiteral("Select lngColorID From tb_client_auto")).toLong(), silver);
        }
    }
}

} // namespace
