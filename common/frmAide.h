#pragma once
// The progress window: a small window at the lower right of the screen,
// above every other window, with a prompt line and a progress bar, shown
// while a long database job runs. There is at most one; it is created on
// first use and unloads itself when its bar reaches the maximum. Driven
// through modGlobal; its members are write-only.

#include <QPoint>
#include <QWidget>
#include <cstdint>

class QLabel;
class QMovie;
class QProgressBar;

class frmAide : public QWidget {
    Q_OBJECT

public:
    // The one window, created (loaded, not shown) when there is none.
    static frmAide* Instance();
    // The window when one is loaded; nullptr otherwise.
    static frmAide* Loaded();

    ~frmAide() override;

    // 1 bar only, 2 animation only, 3 both; then the window is shown.
    void setGuageMode(std::int32_t mode);
    // Stored; the bar's maximum becomes 1 when the value is below 1.
    // 32-bit: a carry-over of many stock rows takes more than 32767 steps.
    void setGuageMax(std::int32_t value);
    // The bar's minimum: 0 when the stored maximum is exactly 1.
    void setGuageMin(std::int32_t value);
    // Moves the bar and redraws at once (a job on this thread shows its
    // progress without an event loop); a value outside its range is
    // ignored. The window unloads itself once the bar's value reaches its
    // maximum.
    void setGuageValue(std::int32_t value);
    void setGuagePrompt(const QString& text);

    void Unload();

    QLabel* lblPrompt = nullptr;
    QProgressBar* pbrAide = nullptr;
    QLabel* aniAide = nullptr;   // plays resources/Guage.gif of the program folder
    QMovie* Animation() const { return m_movie; }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmAide();
    void Form_Load();

    std::int32_t m_mode = 0;
    std::int32_t m_max = 0;
    QMovie* m_movie = nullptr;
    QPoint m_dragOffset;
};
