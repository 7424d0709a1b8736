/*
 * Chooses and words the refusal shown when typed input is rejected. RefusalAt classifies the
 * character at the refused position. RefusalText builds the Chinese message from that kind and the
 * field's name, decimals and fen flag. SayRefused shows the message in the program's message box.
 */
#include "platform/ui/EntryRefusal.h"

#include "platform/ui/ProgramMessage.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace qv::ui {

EntryRefusal RefusalAt(QStringView text, int at, const qv::NumberForm& form) {
    // A position outside the text counts as an illegal character.
    if (at < 0 || at >= text.size()) return EntryRefusal::Illegal;
    const QChar c = text.at(at);
    // Only a decimal too many stops at a digit; a full-width one is no figure.
    if (c >= u'0' && c <= u'9') return EntryRefusal::Decimals;
    if (c == u'.' && form.decimals == 0) return EntryRefusal::Decimals;
    // A minus is a sign refusal only when the form disallows signs and nothing but spaces precede
    // it. A minus anywhere else is illegal.
    if (c == u'-' && !form.sign && text.left(at).trimmed().isEmpty()) return EntryRefusal::Negative;
    return EntryRefusal::Illegal;
}

QString RefusalText(EntryRefusal why, const RefusedField& field) {
    switch (why) {
    case EntryRefusal::TooLong: return QStringLiteral("文本长度超出限制！");
    case EntryRefusal::Illegal:
        return field.name.isEmpty() ? QStringLiteral("文本含有非法字符！") : field.name + QStringLiteral("不是有效的数字！");
    case EntryRefusal::Negative:
        return (field.name.isEmpty() ? QStringLiteral("数值") : field.name) + QStringLiteral("不能小于零！");
    case EntryRefusal::TooLarge:
        return (field.name.isEmpty() ? QStringLiteral("数值") : field.name) + QStringLiteral("过大！");
    case EntryRefusal::TooSmall:
        return (field.name.isEmpty() ? QStringLiteral("数值") : field.name) + QStringLiteral("过小！");
    case EntryRefusal::Decimals: break;
    }
    // An unnamed field is called 金额 when fen is set and 数值 otherwise.
    const QString subject =
        !field.name.isEmpty() ? field.name : field.fen ? QStringLiteral("金额") : QStringLiteral("数值");
    if (field.decimals <= 0) return subject + QStringLiteral("只能是整数！");
    // Examples: fen with 2 decimals gives 金额只能精确到分！. Three decimals give …小数点后三位！. Six decimals
    // use the digit 6.
    if (field.fen && field.decimals == 2) return subject + QStringLiteral("只能精确到分！");
    static const QString counts[] = {QString(), QStringLiteral("一"), QStringLiteral("两"), QStringLiteral("三"),
                                     QStringLiteral("四")};
    const QString count = field.decimals <= 4 ? counts[field.decimals] : QString::number(field.decimals);
    return subject + QStringLiteral("只能精确到小数点后") + count + QStringLiteral("位！");
}

void SayRefused(QWidget*, EntryRefusal why, const RefusedField& as) {
    // The program's own box, as the windows' own refusals ("警告", OK, the
    // information icon); a box that cannot be had leaves the bell.
    try {
        ShowProgramMessage(RefusalText(why, as), 64, QStringLiteral("警告"));
    } catch (const std::exception&) {
        // Any std::exception from building or showing the box is caught here, so a refusal never
        // propagates out of the input handler.
        QApplication::beep();
    }
}

} // namespace qv::ui
