/*
 * Builds the two labels of a window's title: a 14-point bold caption named lblTitle, and the
 * program icon under a name the caller chooses. Both are children of the window, which owns them,
 * and the caller places them.
 */
#include "common/WindowTitle.h"
#include "common/Pictures.h"
#include <QFont>
#include <QLabel>
#include <QPixmap>

namespace common {

QLabel* TitleLabel(QWidget* window, const QString& caption) {
    auto* title = new QLabel(caption, window);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QLabel* ProgramImage(QWidget* window, const QString& name) {
    auto* image = new QLabel(window);
    image->setObjectName(name);
    image->setPixmap(QPixmap::fromImage(Pictures::ProgramIcon()));
    image->setScaledContents(true);
    return image;
}

} // namespace common
