#pragma once
// The one way borderless dialogs are built: no frame and no caption bar,
// a title strip across the top (a gradient picture and a caption label
// named "lblCaption"), the small close button at its right end, and a
// grey outline. Pressing any mouse button on the strip or its label drags
// the window. Positions are given in twips (Twips.h).

#include <QDialog>
#include <QPointer>

class QLabel;

namespace qv::ui {

class CloseButton;

class TitleStripDialog : public QDialog {
    Q_OBJECT
public:
    explicit TitleStripDialog(QWidget* parent = nullptr);

    // The title label ("lblCaption"): what SetFormCaption writes.
    QLabel* captionLabel() const { return m_caption; }
    QWidget* titleStrip() const { return m_strip; }
    CloseButton* closeButton() const { return m_close; }

    // Client size in twips; lays out strip, outline and close button.
    void setSizeTwips(int widthTwips, int heightTwips);
    // Strip height in twips (345 by default) and gradient colours.
    void setStripHeightTwips(int twips);
    void setStripGradient(const QColor& top, const QColor& bottom);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutStrip();

    QWidget* m_strip = nullptr;
    QLabel* m_caption = nullptr;
    CloseButton* m_close = nullptr;
    int m_stripTwips = 345;
    QColor m_top{Qt::white};
    QColor m_bottom{0xC0, 0xC3, 0xE8};
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace qv::ui
