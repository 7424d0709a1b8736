#pragma once
// The title at the top of a business window: its name in large bold type
// and the program's icon beside it. Each window places the two where its
// layout wants them.

class QLabel;
class QString;
class QWidget;

namespace common {

// "lblTitle": the caption at 14 points, bold.
QLabel* TitleLabel(QWidget* window, const QString& caption);
// The program's icon under the given name, scaled to the label's size.
QLabel* ProgramImage(QWidget* window, const QString& name);

} // namespace common
