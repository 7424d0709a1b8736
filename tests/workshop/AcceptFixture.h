#pragma once
// The reception tests: the dispatch fixture's database with the labour,
// other-cost, fault and worker dictionaries filled, and a reception window
// whose header can be filled the way the front desk fills it.

#include "tests/workshop/DispatchFixture.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "tests/support/PickListScript.h"
#include "workshop/frmAccept.h"

#include <memory>

namespace qv::test {

class AcceptTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        EmptyTables(*s_db, {"tb_client_owner", "tb_client_auto", "tb_Work_OtheCost", "tb_Work_Part", "tb_Work_Abort",
                            "tb_dict_item", "tb_dict_otheCost", "tb_dict_abort"});
        // The car-wash line's trade, which the new file's one trade is not.
        s_db->exec(QStringLiteral("Insert Or Ignore Into tb_sys_ItemType(ID,strCode,strItemType) Values(9,'09','美容')"));
        s_db->exec(QStringLiteral("Insert Into tb_dict_item(strCode,strItem,sys_itemType_ID,dblBaseTime,dblAddTime,"
                                  "dblAssignTime,curPrice) Values('BY01','更换机油',1,1.5,0.5,1,80),"
                                  "('BY02','更换机滤',1,0.5,0,0.5,20),('XC01','洗车',9,0.2,0,0.2,15)"));
        s_db->exec(QStringLiteral("Insert Into tb_dict_otheCost(strCode,strOtheCost,curPrice) Values('QT01','拖车费',100),"
                                  "('QT02','停车费',10),('JC01','检测费',50)"));
        s_db->exec(QStringLiteral("Insert Into tb_dict_abort(strCode,strAbort) Values('GZ01','发动机异响'),('GZ02','刹车跑偏')"));
        addWorker(QStringLiteral("W1"), QStringLiteral("王师傅"));
        addWorker(QStringLiteral("W2"), QStringLiteral("李师傅"));
        addWorker(QStringLiteral("X9"), QStringLiteral("赵师傅"));
        byo1 = value(QStringLiteral("Select ID From tb_dict_item Where strCode='BY01'")).toLong();
        qt01 = value(QStringLiteral("Select ID From tb_dict_otheCost Where strCode='QT01'")).toLong();
    }
    void TearDown() override {
        window.reset();
        DispatchTest::TearDown();
    }

    workshop::frmAccept& open() {
        window = std::make_unique<workshop::frmAccept>();
        window->Form_Load();
        window->show();
        return *window;
    }
    // A new order with every header check passed.
    workshop::frmAccept& newOrder(const QString& license = QStringLiteral("京A12345")) {
        workshop::frmAccept& w = window ? *window : open();
        w.cmdNew_Click();
        w.cboType->setListIndex(0);
        w.cboMan->setListIndex(0);
        w.txtLicense->setText(license);
        w.txtModel->setText(QStringLiteral("帕萨特"));
        w.txtOwner->setText(QStringLiteral("张三"));
        w.cboClieType->setListIndex(0);
        w.txtAddress->setText(QStringLiteral("北京路1号"));
        w.txtPhone->setText(QStringLiteral("13800000000"));
        w.txtMileage->setText(QStringLiteral("12000"));
        return w;
    }
    // The user's edit of a cell: the new text, then the grid's Change.
    static void type(vaSpread* grid, grid::clsSpdFace& face, int row, int col, const QString& text) {
        face.clsSpread().SetText(row, col, text);
        emit grid->Change(col, row);
    }
    void typeItem(int row, int col, const QString& text) { type(window->spdList, window->m_cItemFace(), row, col, text); }
    void typeOther(int row, int col, const QString& text) { type(window->spdOther, window->m_cOtheFace(), row, col, text); }
    QString itemCell(int row, int col) { return window->m_cItemFace().clsSpread().GetText(row, col); }
    QString otherCell(int row, int col) { return window->m_cOtheFace().clsSpread().GetText(row, col); }
    // A complete labour line and other cost in the first rows.
    void addLines() {
        typeItem(1, 5, QStringLiteral("BY01"));
        typeItem(1, 12, QStringLiteral("W1"));
        typeOther(1, 3, QStringLiteral("QT01"));
    }
    static int count(const QString& table, const QString& where = QStringLiteral("1=1")) {
        return value(QStringLiteral("Select count(*) From ") + table + QStringLiteral(" Where ") + where).toLong();
    }

    PickListScript picks;
    std::unique_ptr<workshop::frmAccept> window;
    int byo1 = 0, qt01 = 0;
};

} // namespace qv::test
