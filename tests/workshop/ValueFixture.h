/*
 * Sets up estimate-window tests on top of the reception fixture. SetUp empties the estimate, bill,
 * stock, part and settlement-type tables. It then inserts two settlement types with ids 1 (the
 * default) and 2, sets pricing mode 0, and adds two dictionary parts. Tests call openValue or
 * newEstimate, type into the grids through item, part and other, and call save with a queued
 * answer. TearDown clears the hooks and deletes the reception windows before the estimate window.
 */
#pragma once
// The estimate tests: the reception fixture's database with two settlement
// types and two parts, and an estimate window whose header, grids and save
// can be worked as the front desk works them.

#include "tests/workshop/AcceptFixture.h"

#include "common/modVar.h"
#include "workshop/frmAccept.h"
#include "workshop/frmValue.h"

#include <QApplication>
#include <QPointer>
#include <memory>
#include <vector>

namespace qv::test {

class ValueTest : public AcceptTest {
protected:
    void SetUp() override {
        AcceptTest::SetUp();
        EmptyTables(*s_db, {"tb_value_main", "tb_value_item", "tb_value_part", "tb_value_OtheCost", "tb_Bill_out",
                            "tb_Bill_outList", "tb_part_StorStru", "tb_dict_part", "tb_sys_settType"});
        s_db->exec(QStringLiteral("Insert Into tb_sys_settType(ID,strSettName,dblTimePric,dblTimeRate,dblPartRate,"
                                  "dblSuppRate,dblTaxRate,strIsHavTax,strIsDefault) Values"
                                  "(1,'普通结算',30,0.1,0.05,2,0.06,'否','是'),(2,'保险结算',50,0.035,0.065,0,0.065,'是','否')"));
        s_db->exec(QStringLiteral("Update tb_sys_main Set intItemPayType=0"));
        s_db->exec(QStringLiteral("Insert Into tb_dict_part(strCode,strName,strUnit,strProducer,curPrice,curValuPric) "
                                  "Values('P100','机油滤清器','个','上海',8,12.5),('P200','刹车片','套','广州',60,90)"));
        // Both parts go in with one statement, P100 first, so P100's id is the highest id minus 1
        // and P200's is p100 + 1, as fillLines uses them.
        p100 = lastId(QStringLiteral("tb_dict_part")) - 1;
        // This flag is reset here and again in TearDown, so no test begins with a conversion to
        // reception still set.
        gblnValueToAccept = false;
    }
    void TearDown() override {
        gblnValueToAccept = false;
        // Empty functions clear the writer and report hooks a test may have installed.
        workshop::frmAccept::SetValueToAcceptWriter({});
        workshop::frmValue::SetReportShow({});
        window.reset();   // the reception fixture's own window, then the ones a conversion opened
        std::vector<QPointer<QWidget>> receptions;
        // QPointer turns null if closing one window destroys another, and deleting a null pointer
        // does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<workshop::frmAccept*>(w)) receptions.emplace_back(w);
        for (const QPointer<QWidget>& w : receptions) delete w.data();
        est.reset();
        AcceptTest::TearDown();
    }

    workshop::frmValue& openValue() {
        est = std::make_unique<workshop::frmValue>();
        est->Form_Load();
        est->show();
        return *est;
    }
    // A new estimate whose header passes every check.
    workshop::frmValue& newEstimate(const QString& license = QStringLiteral("京B55555")) {
        // An open estimate window is reused; otherwise a new one is loaded first.
        workshop::frmValue& w = est ? *est : openValue();
        w.cmdNew_Click();
        w.cboType->setListIndex(0);
        w.cboMan->setListIndex(0);
        w.txtLicense->setText(license);
        w.txtModel->setText(QStringLiteral("速腾"));
        w.txtOwner->setText(QStringLiteral("钱七"));
        w.cboCustType->setListIndex(0);
        w.txtAddress->setText(QStringLiteral("南京路8号"));
        w.txtPhone->setText(QStringLiteral("13900000000"));
        w.txtMileage->setText(QStringLiteral("5000"));
        return w;
    }
    void typeIn(vaSpread* grid, grid::clsSpdFace& face, int row, int col, const QString& text) {
        type(grid, face, row, col, text);
    }
    void item(int row, int col, const QString& t) { typeIn(est->spdItem, est->m_cSpdItem(), row, col, t); }
    void part(int row, int col, const QString& t) { typeIn(est->spdPart, est->m_cSpdPart(), row, col, t); }
    void other(int row, int col, const QString& t) { typeIn(est->spdOther, est->m_cSpdOther(), row, col, t); }
    QString cell(grid::clsSpdFace& face, int row, int col) { return face.clsSpread().GetText(row, col); }
    // Two labour rows, two part rows and one other cost.
    void fillLines() {
        item(1, 5, QStringLiteral("BY01"));
        item(2, 5, QStringLiteral("BY02"));
        // Each part's pick is set with its code and dictionary id before the code is typed into
        // column 3, and the quantity goes into column 8.
        picks.pick(QStringLiteral("P100"), p100);
        part(1, 3, QStringLiteral("P100"));
        part(1, 8, QStringLiteral("3"));
        picks.pick(QStringLiteral("P200"), p100 + 1);
        part(2, 3, QStringLiteral("P200"));
        part(2, 8, QStringLiteral("1"));
        other(1, 3, QStringLiteral("QT01"));
    }
    void save(bool yes = true) {
        // 6 and 7 are the Yes and No message-box results. The answer is queued before the click so
        // the save's question finds it.
        m_script.answer(yes ? 6 : 7);
        est->cmdSave_Click();
    }

    std::unique_ptr<workshop::frmValue> est;
    int p100 = 0;
};

} // namespace qv::test
