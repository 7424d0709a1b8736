#pragma once
// The frame of the generic list windows that live in the main window's
// workspace (the dictionary lists, the stock settings): the bold title at
// the top right, the grid in its frame, the frame below it with the
// sort-and-search strip, and the remark line on a coloured strip along the
// bottom. Resize lays them out by the window's size, as the lists always
// did; the window places its own buttons.

#include <QObject>

class QFrame;
class QLabel;
class QWidget;
class vaSpread;

namespace masterdata {

class ListSortStrip;

class ListFrame : public QObject {
    Q_OBJECT
public:
    // Builds the parts on window; widths in twips as designed.
    ListFrame(QWidget* window, int frameWidthTwips, int remarkWidthTwips);

    // Lays the parts out by the window's size; the frames' width in twips.
    int Resize();

    QLabel* lblTitle = nullptr;
    QFrame* Frame2 = nullptr;   // holds the grid
    vaSpread* spdList = nullptr;
    QFrame* Frame1 = nullptr;   // holds the strip and the window's buttons
    ListSortStrip* strip = nullptr;
    QFrame* Image1 = nullptr;
    QLabel* lblRemark = nullptr;

private:
    QWidget* m_window;
};

} // namespace masterdata
