// Every grid of the program, as its window opens: a column meant for a
// document number, a date, a date and time or an amount holds its longest
// expected text whole in the column's font, on the screen and on the
// printed page.

#include "controls/proxies/uLabelProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/print/SheetPages.h"
#include "platform/ui/Twips.h"
#include "shell/RenderWindow.h"
#include "tests/shell/AppFixture.h"
#include "tests/workshop/DispatchFixture.h"
#include "workshop/frmAssignWorker.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSet>
#include <functional>
#include <memory>

namespace {

using qv::test::AppTest;

// Cell text keeps two pixels off each line of its cell, on paper as on screen.
constexpr double PaddingPixels = 4;
constexpr double PaddingTwips = 4 * qv::ui::TwipsPerPixel;

enum class Holds { Nothing, Number, Date, DateTime, Amount };

// The longest text of each kind: the widest document number (12
// characters), a date, a date and time, and an amount below 100000.
QString Sample(Holds kind) {
    switch (kind) {
    case Holds::Number: return QStringLiteral("RO2026120001");
    case Holds::Date: return QStringLiteral("2026-12-12");
    case Holds::DateTime: return QStringLiteral("2026-12-12 10:30:00");
    case Holds::Amount: return QStringLiteral("99999.99");
    case Holds::Nothing: break;
    }
    return {};
}

// The columns that show a time of day beside the date; every other column
// named ...日期 or ...时间 is filled from a date picker and holds a date.
const QSet<QString> DateTimeColumns{
    QStringLiteral("frmRptWorkerTime/派工时间"),
    QStringLiteral("frmRptPay/付款时间"),
    QStringLiteral("frmRptPartSale/单据日期"),
};

// The endings of a header over money.
constexpr const char* MoneyWords[] = {"金额", "费用", "管理费", "价", "价格", "成本", "税额", "合计"};

// Every grid of the program as its window opens, in each of the window's
// views, with a row at least.
void ForEachGrid(const std::function<void(const QString& name, const QString& view, vaSpread* spd)>& each)
{
    for (const QString& name : common::RegisteredWindows()) {
        QStringList views{QString()};
        views << common::WindowViews(name);
        for (const QString& view : views) {
            const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(name, view);
            if (!window) continue;
            for (vaSpread* spd : window->findChildren<vaSpread*>()) {
                if (spd->MaxRows() < 1) spd->setMaxRows(1);
                each(name, view, spd);
            }
        }
    }
}

Holds HoldsOf(const QString& window, const QString& header) {
    const QString h = header.trimmed();
    if (h.endsWith(QStringLiteral("单号")) || h == QStringLiteral("委托书号")) return Holds::Number;
    if (h.endsWith(QStringLiteral("日期")) || h.endsWith(QStringLiteral("时间")))
        return DateTimeColumns.contains(window + QLatin1Char('/') + h) ? Holds::DateTime : Holds::Date;
    for (const char* money : MoneyWords)
        if (h.endsWith(QString::fromUtf8(money))) return Holds::Amount;
    return Holds::Nothing;
}

class GridWidths : public AppTest {};

TEST_F(GridWidths, EveryColumnHoldsItsLongestTextOnScreenAndOnPaper) {
    int checked = 0;
    QSet<int> kindsSeen;
    ForEachGrid([&](const QString& name, const QString& view, vaSpread* spd) {
        // Wide enough that every column is in view and has its place on
        // screen; a grid on a page not shown lays out only when told.
        const QSize old = spd->size();
        spd->resize(20000, std::max(spd->height(), 60));
        QResizeEvent resized(spd->size(), old);
        QCoreApplication::sendEvent(spd, &resized);
        const grid::SpreadPrintSheet paper(spd->model());
        for (int col = 1; col <= spd->MaxCols(); ++col) {
            QString header;
            spd->GetText(col, 0, header);
            const Holds kind = HoldsOf(name, header);
            if (kind == Holds::Nothing || spd->model().colHidden(col) || spd->ColWidth(col) <= 0) continue;
            const QString where = QStringLiteral("%1%2 %3 column %4 %5")
                                      .arg(name, view.isEmpty() ? QString() : QLatin1Char('-') + view,
                                           spd->objectName())
                                      .arg(col)
                                      .arg(header);
            SCOPED_TRACE(where.toStdString());
            const QFont font = paper.cell(col, 1).font;

            int x = 0, y = 0, width = 0, height = 0;
            spd->ShowCell(col, 1);
            ASSERT_TRUE(spd->GetCellPos(col, 1, x, y, width, height));
            const double screen = QFontMetricsF(font).horizontalAdvance(Sample(kind)) + PaddingPixels;
            EXPECT_GE(qv::ui::TwipsToPixels(width), screen) << Sample(kind).toStdString();

            const double printed =
                QFontMetricsF(qv::print::TwipsFont(font)).horizontalAdvance(Sample(kind)) + PaddingTwips;
            EXPECT_GE(paper.colWidthTwips(col), printed) << Sample(kind).toStdString();
            ++checked;
            kindsSeen.insert(int(kind));
        }
    });
    // The sweep reached the grids: the pick lists' and reports' columns of every kind.
    EXPECT_GT(checked, 40);
    EXPECT_EQ(kindsSeen.size(), 4);
}

// Every grid of the program, as its window opens: a column of money or of
// hours stands right-aligned, so that 64.00 reads under 12345678.90 digit
// for digit, on the screen and on paper.
TEST_F(GridWidths, EveryColumnOfMoneyOrHoursIsRightAligned) {
    const auto figures = [](const QString& header) {
        const QString h = header.trimmed();
        if (h.isEmpty() || h.endsWith(QStringLiteral("日期")) || h.endsWith(QStringLiteral("时间"))
            || h.endsWith(QStringLiteral("代码")) || h.endsWith(QStringLiteral("名称")))
            return false;
        for (const char* kind : MoneyWords)
            if (h.endsWith(QString::fromUtf8(kind))) return true;
        for (const char* kind : {"小计", "工时", "账面库存", "实际库存"})
            if (h.endsWith(QString::fromUtf8(kind))) return true;
        return false;
    };
    QStringList left;
    int checked = 0;
    ForEachGrid([&](const QString& name, const QString& view, vaSpread* spd) {
        const grid::SpreadPrintSheet paper(spd->model());
        for (int col = 1; col <= spd->MaxCols(); ++col) {
            QString header;
            spd->GetText(col, 0, header);
            if (!figures(header) || spd->model().colHidden(col) || spd->ColWidth(col) <= 0) continue;
            ++checked;
            if (!(paper.cell(col, 1).alignment & Qt::AlignRight))
                left << QStringLiteral("%1%2 %3 %4")
                            .arg(name, view.isEmpty() ? QString() : QLatin1Char('-') + view, spd->objectName(),
                                 header);
        }
    });
    EXPECT_GT(checked, 40);
    EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(u'\n'));
}

// Every box of money of the program, as its window opens (a sum, a fee, a
// cost, a tax, a price, an amount paid or owed): its figure stands at the
// right, as the columns' do.
TEST_F(GridWidths, EveryBoxOfMoneyIsRightAligned) {
    // A tax number (txtTaxNo) is no money.
    static const QRegularExpression money(
        QStringLiteral("^(txt|lbl)[A-Za-z]*(Sum|Cost|Fee|Pric|Price|Tax|Money)[A-Za-z]*$(?<!No)"));
    QStringList left;
    int checked = 0;
    for (const QString& name : common::RegisteredWindows()) {
        const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(name, QString());
        if (!window) continue;
        for (auto* box : window->findChildren<qv::ctl::vkEntryProxy*>()) {
            // 收费项目 of a fee is its name.
            if (!money.match(box->name()).hasMatch() || name + QLatin1Char('/') + box->name() == QStringLiteral("frmEditOtheCost/txtOtheCost"))
                continue;
            ++checked;
            if (box->Alignment() != 1) left << name + QLatin1Char(' ') + box->name();
        }
        for (auto* label : window->findChildren<qv::ctl::uLabelProxy*>()) {
            if (!money.match(label->name()).hasMatch() || label->BorderStyle() == 0) continue;
            const QLabel* shown = label->widget() ? label->widget()->findChild<QLabel*>() : nullptr;
            if (!shown) continue;
            ++checked;
            if (!(shown->alignment() & Qt::AlignRight)) left << name + QLatin1Char(' ') + label->name();
        }
    }
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(u'\n'));
}

// 工时分配 on an order whose dispatch rows hold a time of day with their
// dates (as older rows and the benchmark database hold them): 派工日期 and
// 完工日期 show the date, whole in their columns, on screen and on paper.
class DispatchDates : public qv::test::DispatchTest {};

TEST_F(DispatchDates, ADateStoredWithItsTimeShowsAsTheDateWhole) {
    const int order = addOrder(QStringLiteral("RO2026120001"), 30);
    const int item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 2);
    assign(order, item, addWorker(QStringLiteral("W1"), QStringLiteral("李师傅")), 2, QStringLiteral("2026-12-12 10:30:00"));
    workshop::frmAssignWorker window;
    window.show();
    window.setWorkMainID(order);
    QCoreApplication::processEvents();
    clsSpread& s = window.Spread();
    ASSERT_EQ(s.MaxRows(), 1);
    vaSpread* spd = s.spdMain();
    const grid::SpreadPrintSheet paper(spd->model());
    int dates = 0;
    for (int col = 1; col <= spd->MaxCols(); ++col) {
        QString header;
        spd->GetText(col, 0, header);
        if (!header.endsWith(QStringLiteral("日期"))) continue;
        SCOPED_TRACE(header.toStdString());
        ++dates;
        const QString shown = s.GetText(1, col);
        EXPECT_EQ(shown, QStringLiteral("2026-12-12"));
        const QFont font = paper.cell(col, 1).font;
        EXPECT_GE(qv::ui::TwipsToPixelsF(vaSpread::ColWidthToTwips(spd->ColWidth(col))),
                  QFontMetricsF(font).horizontalAdvance(shown) + PaddingPixels);
        EXPECT_GE(paper.colWidthTwips(col),
                  QFontMetricsF(qv::print::TwipsFont(font)).horizontalAdvance(shown) + PaddingTwips);
        EXPECT_EQ(spd->CellToolTip(1, col), QString());
    }
    EXPECT_EQ(dates, 2);
}

} // namespace
