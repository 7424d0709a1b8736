#include "platform/ui/EntryRefusal.h"

#include <QMessageBox>
#include <QWidget>

namespace qv::ui {

void SayRefused(QWidget* field, EntryRefusal why) {
    const QString text = why == EntryRefusal::TooLong ? QStringLiteral("文本长度超出限制！")
                                                      : QStringLiteral("文本含有非法字符！");
    QMessageBox::information(field ? field->window() : nullptr, QStringLiteral("警告"), text, QMessageBox::Ok);
}

} // namespace qv::ui
