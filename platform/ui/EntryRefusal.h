#pragma once
// What a number box or a number cell says when it refuses what came into
// it, and what a window says when the value it is about to store breaks
// the same rule: one text per rule broken, worded the same from every
// field and every way in, so the clerk learns why the field kept what it
// had.

#include "platform/value/NumberText.h"

#include <QString>
#include <QStringView>

class QWidget;

namespace qv::ui {

enum class EntryRefusal {
    Illegal,    // no number the field can keep: a letter, a second point, an operator
    TooLong,    // a figure longer than the field takes
    Decimals,   // a decimal more than the field keeps (a point in a whole number)
    Negative,   // a minus in a field that takes none
    TooLarge,   // a figure beyond the most the field takes
    TooSmall,   // a figure below the least the field takes (one that takes a minus)
};

// The field a refusal speaks of: its name as the window captions it (empty
// when none is known), the decimals it keeps (-1 any) and whether those
// are the fen of a sum of money.
struct RefusedField {
    QString name;
    int decimals = -1;
    bool fen = false;
};

// The rule a text breaks at the index qv::NotNumberAt gave for the form.
EntryRefusal RefusalAt(QStringView text, int at, const qv::NumberForm& form);

// The words of the refusal: "付款金额只能精确到分！", "工时单价只能精确到
// 小数点后四位！", "实收金额不能小于零！", "实收金额不是有效的数字！",
// "实际库存过大！", "附加工时过小！"; a
// field without a name says "文本含有非法字符！" for a text that is no
// number, and any field "文本长度超出限制！" for one too long.
QString RefusalText(EntryRefusal why, const RefusedField& field = {});

// The program's message box (ProgramMessage.h) over the field's window,
// titled "警告" with the information icon, as a window's own refusal of the
// value it is about to store.
void SayRefused(QWidget* field, EntryRefusal why, const RefusedField& as = {});

} // namespace qv::ui
