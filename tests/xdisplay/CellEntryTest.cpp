// A figure typed into a money cell on a real display, by every way into
// the cell: it is taken as typed or refused whole, aloud, and the cell keeps
// what it held; a paste by the number box's rule, as the amount a clerk
// writes out, and what the cell then shows is what is stored. A middle
// click pastes the text selected on the screen. The
// reception's labour line with 项目金额 120.00.

#include "tests/support/XInput.h"
#include "tests/workshop/AcceptFixture.h"

#include "grid/vaSpread.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <string>

namespace {

namespace x = qv::test::x;

class CellEntry : public qv::test::AcceptTest {};

constexpr int ColPrice = 11;

QPoint InCell(vaSpread& grid, int col, int row, double across = 0.5) {
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(grid.GetCellPos(col, row, x, y, w, h));
    using qv::ui::TwipsToPixels;
    return QPoint(TwipsToPixels(x) + int(TwipsToPixels(w) * across), TwipsToPixels(y) + TwipsToPixels(h) / 2);
}

TEST_F(CellEntry, AFigureIsTakenAsTypedOrRefusedWhole) {
    workshop::frmAccept& w = newOrder();
    typeItem(1, 5, QStringLiteral("BY01"));
    w.resize(1250, 900);   // every column of the labour grid in view
    ASSERT_TRUE(x::ShowActive(&w));
    vaSpread& grid = *w.spdList;
    clsSpread& s = w.m_cItemFace().clsSpread();
    const QString header = s.GetText(0, ColPrice);
    auto* box = grid.findChild<QLineEdit*>();

    enum Way { Typed, InPlace, Pasted, PastedByShiftInsert, PastedByMiddleClick };
    // Into the cell: a click opens its box with the figure selected; a
    // double-click edits in place (the figure is rubbed out key by key); a
    // paste (Ctrl+V, Shift+Insert) replaces the selected figure; a middle
    // click into an empty cell's box pastes the text selected on the
    // screen (X's selection), not the clipboard. Empty when the entry was
    // made, else what went otherwise.
    const auto enter = [&](Way way, const QString& entry) -> std::string {
        grid.ShowCell(ColPrice, 1);
        x::Click(&grid, InCell(grid, ColPrice - 1, 1));
        x::ClickApart();
        if (way == InPlace) x::DoubleClick(&grid, InCell(grid, ColPrice, 1));
        else x::Click(&grid, InCell(grid, ColPrice, 1));
        box = grid.findChild<QLineEdit*>();
        if (!box || !x::WaitUntil([&] { return box->isVisible() && box->hasFocus(); }))
            return "no text box opened on the cell with the keyboard in it";
        x::Bells();
        if (way == InPlace) {
            if (box->hasSelectedText()) return "the double-click left the figure selected";
            x::Key(QStringLiteral("End"));
            for (int i = 0; i < 6; ++i) x::Key(QStringLiteral("BackSpace"));
            if (!box->text().isEmpty()) return "the figure was not rubbed out: " + box->text().toStdString();
            x::Type(entry);
        } else if (way == PastedByMiddleClick) {
            if (!box->text().isEmpty()) return "the cell was not empty: " + box->text().toStdString();
            QGuiApplication::clipboard()->setText(QStringLiteral("999"));
            QGuiApplication::clipboard()->setText(entry, QClipboard::Selection);
            x::Settle();
            x::Click(box, box->rect().center(), Qt::MiddleButton);
        } else if (way == Pasted || way == PastedByShiftInsert) {
            QGuiApplication::clipboard()->setText(entry);
            x::Settle();
            x::Key(way == Pasted ? QStringLiteral("ctrl+v") : QStringLiteral("shift+Insert"));
        } else {
            x::Type(entry);
        }
        x::Key(QStringLiteral("Return"));
        return std::string();
    };

    // A figure is one figure, by the number box's rule, however it came:
    // the amount a clerk writes out ("1,234.50") is taken as the number it
    // is; what holds no number is refused whole, in the same words typed or
    // pasted.
    const struct {
        const char* entry;
        const char* stored;   // 项目金额 after the entry, typed or pasted
        const char* says = "不是有效的数字！";   // a refusal: the heading, then the rule broken
    } entries[] = {{"W01", "120.00"},    {"1e5", "120.00"}, {"12.5.5", "120.00"},
                   {"12", "12.00"},      {"12a3", "120.00"},
                   {"12.345", "120.00", "只能精确到小数点后两位！"},
                   {"0.3333", "120.00", "只能精确到小数点后两位！"},
                   {"1,234.50", "1234.50"}};
    for (Way way : {Typed, InPlace, Pasted, PastedByShiftInsert, PastedByMiddleClick}) {
        const bool pasted = way == Pasted || way == PastedByShiftInsert || way == PastedByMiddleClick;
        for (const auto& e : entries) {
            const QString entry = QString::fromLatin1(e.entry);
            const bool refused = QString::fromLatin1(e.stored) == QStringLiteral("120.00");
            // The middle click's cell starts empty, and a refusal leaves it so.
            const QString before = way == PastedByMiddleClick ? QString() : QStringLiteral("120.00");
            const QString stored = refused ? before : QString::fromLatin1(e.stored);
            SCOPED_TRACE(QStringLiteral("way %1, %2").arg(way).arg(entry).toStdString());
            s.SetText(1, ColPrice, before);
            m_script.clear();
            ASSERT_EQ(enter(way, entry), "");
            EXPECT_TRUE(x::WaitUntil([&] { return s.GetText(1, ColPrice) == stored; }))
                << s.GetText(1, ColPrice).toStdString();
            // Refused aloud, in the number box's words in the program's own
            // box: typed, the bell as the entry stops being a number and
            // again with the box; pasted, the box takes nothing, one bell.
            const int bells = x::Bells();
            if (!refused) {
                EXPECT_EQ(bells, 0);
                EXPECT_TRUE(m_script.calls().empty());
            } else {
                EXPECT_EQ(bells, pasted ? 1 : 2);
                EXPECT_TRUE(x::WaitUntil([&] { return !m_script.calls().empty(); }));
                ASSERT_EQ(m_script.calls().size(), 1u);
                EXPECT_EQ(m_script.calls()[0].message, header.trimmed() + QString::fromUtf8(e.says));
                EXPECT_EQ(m_script.calls()[0].style, 64);
                if (pasted) {
                    EXPECT_TRUE(x::WaitUntil([&] { return box->isVisible() && box->hasFocus(); }));
                }
            }
        }
    }

    // The last paste, "1,234.50", is what the save stores.
    ASSERT_EQ(s.GetText(1, ColPrice), QStringLiteral("1234.50"));
    typeItem(1, 12, QStringLiteral("W1"));
    m_script.clear();
    w.cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("curPrice=1234.5")), 1);
}

} // namespace
