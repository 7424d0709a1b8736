// A number box's or number cell's refusal: the words of each rule, shown in
// the program's own message box as the windows' own refusals are.

#include "platform/ui/EntryRefusal.h"
#include "tests/support/MessageBoxScript.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using qv::ui::EntryRefusal;

TEST(EntryRefusal, EachRuleIsSaidInTheProgramsOwnBox) {
    const struct {
        EntryRefusal why;
        // The same Decimals rule is worded by the field's settings: with 2 and true it reads
        // "精确到分", and with 4 and false "小数点后四位".
        qv::ui::RefusedField field;
        const char* says;
    } cases[] = {
        {EntryRefusal::Illegal, {QStringLiteral("付款金额"), 2, true}, "付款金额不是有效的数字！"},
        {EntryRefusal::Negative, {QStringLiteral("付款金额"), 2, true}, "付款金额不能小于零！"},
        {EntryRefusal::Decimals, {QStringLiteral("付款金额"), 2, true}, "付款金额只能精确到分！"},
        {EntryRefusal::Decimals, {QStringLiteral("工时单价"), 4, false}, "工时单价只能精确到小数点后四位！"},
        {EntryRefusal::Illegal, {}, "文本含有非法字符！"},
        {EntryRefusal::TooLong, {}, "文本长度超出限制！"},
        {EntryRefusal::TooLarge, {QStringLiteral("实际库存"), 0, false}, "实际库存过大！"},
    };
    QLineEdit field;
    // The refusals are made while the script is alive, so its calls() holds the boxes they showed,
    // one for each case, in order.
    qv::test::MessageBoxScript script;
    for (const auto& c : cases) qv::ui::SayRefused(&field, c.why, c.field);
    const std::vector<qv::test::MessageBoxCall> calls = script.calls();
    // A fatal check, because the loop below reads cases at the calls' indexes.
    ASSERT_EQ(calls.size(), std::size(cases));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(cases[i].says);
        EXPECT_EQ(calls[i].message, QString::fromUtf8(cases[i].says));
        // Every rule is expected under the same title and style, 64, whatever its words.
        EXPECT_EQ(calls[i].title, QStringLiteral("警告"));
        EXPECT_EQ(calls[i].style, 64);
    }
}

} // namespace
