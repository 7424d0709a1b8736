/*
 * Implements the single progress window behind the global pointer g_aide. Instance creates the
 * window on first use, and the constructor places it at the lower right of the screen. Callers
 * then set the maximum, the minimum, the prompt and the mode, and push values. A value that
 * reaches the maximum unloads the window. Unload and the destructor clear g_aide, so the next
 * Instance call builds a new window.
 */
#include "common/frmAide.h"

#include "common/WindowRegistry.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMovie>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>

namespace {
// Shared by Instance, Loaded, Unload and the destructor. A non-null value means a window exists
// that has not been unloaded.
frmAide* g_aide = nullptr;
}

frmAide* frmAide::Instance() {
    if (!g_aide) g_aide = new frmAide;
    return g_aide;
}

frmAide* frmAide::Loaded() {
    return g_aide;
}

// The Tool, frameless and stay-on-top flags keep it above the program's windows without a title
// bar, which is why the mouse handlers drag it.
frmAide::frmAide() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    using qv::ui::TwipsRect;
    setObjectName(QStringLiteral("frmAide"));
    setFixedSize(qv::ui::TwipsSize(4800, 2000));
    setAutoFillBackground(true);

    aniAide = new QLabel(this);
    aniAide->setObjectName(QStringLiteral("aniAide"));
    aniAide->setGeometry(TwipsRect(240, 200, 4320, 600));
    aniAide->setVisible(false);
    aniAide->setAlignment(Qt::AlignCenter);
    m_movie = new QMovie(this);
    m_movie->setFileName(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("resources/Guage.gif")));
    aniAide->setMovie(m_movie);

    lblPrompt = new QLabel(QStringLiteral("正在进行 ..."), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setGeometry(TwipsRect(240, 800, 4320, 360));

    pbrAide = new QProgressBar(this);
    pbrAide->setObjectName(QStringLiteral("pbrAide"));
    pbrAide->setGeometry(TwipsRect(240, 1300, 4320, 300));
    pbrAide->setRange(0, 100);
    pbrAide->setValue(0);
    pbrAide->setTextVisible(false);

    // Runs after setFixedSize because the position is computed from width() and height().
    Form_Load();
}

frmAide::~frmAide() {
    if (g_aide == this) g_aide = nullptr;
}

void frmAide::Form_Load() {
    // Lower right, clear of the task bar.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // area.right() + 1 is the first pixel past the usable area. The window's right edge
        // therefore sits 30 twips inside it, and its bottom sits 780 twips above the area's
        // bottom.
        move(area.right() + 1 - width() - qv::ui::TwipsToPixels(30),
             area.bottom() + 1 - height() - qv::ui::TwipsToPixels(780));
    }
}

void frmAide::Unload() {
    hide();
    // Cleared before the deferred delete so that an Instance call in the meantime makes a new
    // window instead of returning this one.
    if (g_aide == this) g_aide = nullptr;
    deleteLater();
}

void frmAide::setGuageMode(std::int32_t mode) {
    m_mode = mode;
    aniAide->setVisible(mode > 1);
    pbrAide->setVisible(mode != 2);
    // Mode 1 stops the animation and puts the prompt and bar back at their original heights. Mode
    // 2 lifts the prompt and moves the animation into the bar's place. Mode 3 keeps the positions
    // as they are.
    if (mode == 1) {
        m_movie->stop();
        lblPrompt->move(lblPrompt->x(), qv::ui::TwipsToPixels(800));
        pbrAide->move(pbrAide->x(), qv::ui::TwipsToPixels(1300));
    } else if (mode == 2) {
        lblPrompt->move(lblPrompt->x(), qv::ui::TwipsToPixels(600));
        aniAide->move(aniAide->x(), qv::ui::TwipsToPixels(1000));
    }
    show();
}

void frmAide::setGuageMax(std::int32_t value) {
    m_max = value;
    // m_max keeps the raw value. For example, setGuageMax(0) stores 0 but gives the bar a maximum
    // of 1, so the bar never has an empty range.
    pbrAide->setMaximum(value < 1 ? 1 : value);
}

void frmAide::setGuageMin(std::int32_t value) {
    // Reads m_max, so it must follow setGuageMax. A stored maximum of 1 forces the range to 0..1,
    // whatever minimum is asked for.
    pbrAide->setMinimum(m_max == 1 ? 0 : value);
}

void frmAide::setGuageValue(std::int32_t value) {
    // The bar refuses a value outside its range and keeps its own.
    if (value < pbrAide->minimum() || value > pbrAide->maximum()) return;
    pbrAide->setValue(value);
    repaint();
    // Unload defers deletion, so the caller can finish this call safely. The next SetGuageValue
    // then goes through Instance and gets a new window.
    if (pbrAide->maximum() <= pbrAide->value()) Unload();
}

void frmAide::setGuagePrompt(const QString& text) {
    lblPrompt->setText(text);
}

// The animation runs while the window is the active one.
void frmAide::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        raise();
        // Only modes 2 and 3 show the animation, so only those modes play it.
        if (m_mode > 1) m_movie->start();
    } else if (m_mode >= 2) {
        m_movie->stop();
    }
}

void frmAide::mousePressEvent(QMouseEvent* event) {
    // Anywhere on the window drags it, as its title bar would.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void frmAide::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragOffset);
    event->accept();
}

// Drawn as a long job first shows it: the prompt and an empty bar. The
// renderer owns what it gets.
static const ::common::WindowRegistrar qorvane_window_registrar_frmAide("frmAide", [](QWidget*) -> QWidget* {
    // Returns the shared window with a 0..100 range; it is not a fresh copy.
    frmAide* aide = frmAide::Instance();
    aide->setGuageMax(100);
    aide->setGuageMin(0);
    return aide;
});
