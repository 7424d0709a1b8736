// The dictionary editors and 打印派工单 by keyboard on a real display: Tab
// goes round controls the user sees, each once, and typing lands where the
// focus is.

#include "tests/masterdata/DictFixture.h"
#include "tests/support/XInput.h"

#include "controls/proxies/vkFlagProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "masterdata/DictEditDialog.h"
#include "masterdata/frmEditItem.h"
#include "masterdata/frmEditPart.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "workshop/frmPrtAssi.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>

namespace {

namespace x = qv::test::x;

class EditorKeys : public qv::test::DictTest {};

// Tab from the first field round the window: every stop is a widget shown
// inside the window with room to show its focus, and the round closes. The
// "保存后关闭" box is one of the stops. A grid that takes no
// typing (打印派工单's worker list) is one stop: Tab goes on from it to the
// next control.
void WalkTheTabStops(QDialog& dialog, QWidget* checkBox = nullptr, std::set<QWidget*>* stops = nullptr) {
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first);
    std::set<QWidget*> seen;
    QWidget* focus = first;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(focus->isVisible()) << focus->metaObject()->className();
        const QRect at(focus->mapTo(&dialog, QPoint(0, 0)), focus->size());
        EXPECT_TRUE(dialog.rect().contains(at)) << focus->metaObject()->className() << " at " << at.x() << ","
                                                << at.y() << " " << at.width() << "x" << at.height();
        EXPECT_GE(at.width(), 8);
        EXPECT_GE(at.height(), 8);
        if (!seen.insert(focus).second) {
            ADD_FAILURE() << "a stop came twice before the round closed: " << focus->metaObject()->className();
            return;
        }
        if (stops) stops->insert(focus);
        x::Key(QStringLiteral("Tab"));
        x::WaitUntil([&] { return QApplication::focusWidget() != focus; });
        focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (focus == first) {
            if (checkBox) {
                EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](QWidget* w) { return checkBox->isAncestorOf(w); }))
                    << "Tab passed 保存后关闭 by";
            }
            return;
        }
    }
    ADD_FAILURE() << "Tab did not come back to the first field";
}

void WhileShown(QDialog& dialog, const std::function<void()>& show, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, [&] {
        if (x::WaitUntil([&] { return dialog.isActiveWindow(); })) act();
        else ADD_FAILURE() << "the dialog did not become active";
        dialog.reject();
    });
    show();
}

TEST_F(EditorKeys, TabGoesRoundControlsTheUserSees) {
    masterdata::frmEditItem item;
    item.setSaveMode(1);
    WhileShown(item, [&] { item.ShowModal(); }, [&] { WalkTheTabStops(item, item.chkClose->widget()); });
    masterdata::frmEditPart part;
    part.setSaveMode(1);
    WhileShown(part, [&] { part.ShowModal(); }, [&] { WalkTheTabStops(part, part.chkClose->widget()); });

    // 打印派工单 of an order with two workers, from its worker list.
    s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus) Values('RO2026120001',20)"));
    s_db->exec(QStringLiteral("Insert Into tb_Work_Item(work_main_ID,intSerial,strCode,strItem,dblBaseTime,dblAssiTime) "
                              "Values((Select max(ID) From tb_Work_Main),1,'BY01','更换机油',1,1)"));
    for (const char* worker : {"W1", "W2"}) {
        s_db->exec(QStringLiteral("Insert Into tb_dict_worker(strCode,strName) Values(?,?)"),
                   {qv::Variant(QLatin1String(worker)), qv::Variant(QStringLiteral("师傅") + QLatin1String(worker))});
        s_db->exec(QStringLiteral("Insert Into tb_work_worker(lngWorkMainId,work_item_ID,lngSerial,dict_worker_ID,"
                                  "strWkrCode,strWkrName,dtmAssign,dtmFinish,dblGetTime) Select w.work_main_ID,w.ID,1,"
                                  "d.ID,d.strCode,d.strName,'2026-12-02','2026-12-02',1 From tb_Work_Item w, "
                                  "tb_dict_worker d Where d.strCode=?"),
                   {qv::Variant(QLatin1String(worker))});
    }
    workshop::frmPrtAssi sheet;
    sheet.setWorkNumb(QStringLiteral("RO2026120001"));
    ASSERT_EQ(sheet.Spread().MaxRows(), 2);
    WhileShown(sheet, [&] { sheet.exec(); }, [&] {
        // From 全选: the round passes through the list.
        QWidget* first = sheet.cmdSelectAll->widget();
        first->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(x::WaitUntil([&] { return first->isAncestorOf(QApplication::focusWidget()) || first->hasFocus(); }));
        std::set<QWidget*> stops;
        WalkTheTabStops(sheet, nullptr, &stops);
        EXPECT_EQ(stops.count(sheet.spdWorker), 1u) << "Tab never reached the worker list";
    });
}

} // namespace
