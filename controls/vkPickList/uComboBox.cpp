#include "controls/vkPickList/uComboBox.h"

#include "platform/ui/FlatFaceSurface.h"

#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/FitText.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/OneLine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>

namespace vkDropList {

using qv::Variant;

namespace {

constexpr std::uint32_t kEnabledFill = 0xFFFFFFu;
constexpr std::uint32_t kDisabledFill = 0xE0E0E0u;
constexpr std::uint32_t kEnabledText = 0x000000u;
constexpr std::uint32_t kDisabledText = 0x800000u;
constexpr std::uint32_t kDesignBorder = 0x80000001u;

Variant Colour(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
std::uint32_t ColourOf(const Variant& v) { return static_cast<std::uint32_t>(v.toLong()); }

// The face's arrow: a dark downward chevron on a light blue ground, 15 x 15.
QPixmap ArrowPicture() {
    QImage image(15, 15, QImage::Format_RGB32);
    image.fill(QColor(0xC1, 0xD3, 0xFB));
    QPainter p(&image);
    p.setPen(QPen(QColor(0x4D, 0x61, 0x85), 1));
    for (int row = 0; row < 2; ++row) {
        const int y = 5 + row;
        p.drawLine(3, y, 7, y + 4);
        p.drawLine(11, y, 7, y + 4);
    }
    return QPixmap::fromImage(image);
}

class ArrowLabel final : public QLabel {
public:
    ArrowLabel(uComboBox* owner, QWidget* parent) : QLabel(parent), m_owner(owner) {
        setPixmap(ArrowPicture());
        setScaledContents(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLabel::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) m_owner->arrowPressed();
    }

private:
    uComboBox* m_owner;
};

} // namespace

class InnerCombo final : public QComboBox {
public:
    InnerCombo(uComboBox* owner, QWidget* parent) : QComboBox(parent), m_owner(owner) {
        // Ahead of the list's own handling of its keys.
        view()->installEventFilter(this);
    }
    // To the next (previous) control, past the list's own parts.
    void moveFocus(bool next) { qv::ui::FocusPastControl(parentWidget(), next); }
    void showPopup() override {
        QComboBox::showPopup();
        // With no entry chosen none is highlighted, and Down goes to the
        // first; the list would otherwise start from the first unseen, and
        // Down would go to the second.
        if (currentIndex() < 0) view()->setCurrentIndex(QModelIndex());
    }
    // Opens the list as a press on the combo's own arrow does: the release
    // of the button still held then comes to the open list and is not taken
    // for a click beside it that closes it again.
    void pressArrow() {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        const QPointF at = arrow.isValid() ? QPointF(arrow.center()) : QPointF(rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
    }
    // True once when the keys have moved the selection through the open list
    // to another entry than the one before, which no Click has told yet.
    bool takeBrowsed() {
        const bool told = m_browsed && currentIndex() != m_beforeIndex;
        m_browsed = false;
        return told;
    }

protected:
    bool focusNextPrevChild(bool next) override {
        moveFocus(next);
        return true;
    }
    // The chosen entry as the combo draws it; one longer than the box
    // shows its start and "…", its whole in the tooltip. The input combo's
    // text is its field's.
    void paintEvent(QPaintEvent* event) override {
        if (isEditable()) return QComboBox::paintEvent(event);
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const int pictureRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
        bool cut = false;
        const QString whole = option.currentText;
        option.currentText = qv::ui::CutToWidth(fontMetrics(), whole, field.width() - pictureRoom, 0, &cut);
        qv::ui::ShowWholeInTip(this, cut ? whole : QString());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    // Keys of the open list: Tab closes it and moves on, Enter with nothing
    // highlighted closes it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view() || m_passing
            || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return QComboBox::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (tab && event->type() == QEvent::KeyPress) {
            hidePopup();
            moveFocus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (enter && !view()->currentIndex().isValid()) {
            event->accept();
            if (event->type() == QEvent::KeyPress) hidePopup();
            return true;
        }
        if (event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
        if (isEditable() && TypedIntoField(*key)) {
            // The input combo's open list leaves typing to its field; the
            // list follows with the first entry that begins so.
            QCoreApplication::sendEvent(lineEdit(), key);
            highlightTyped();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Esc takes back what the keys chose while the list was open.
            if (m_browsed) {
                setCurrentIndex(m_beforeIndex);
                if (isEditable()) lineEdit()->setText(m_beforeText);
                m_browsed = false;
            }
            return QComboBox::eventFilter(watched, event);
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || enter)
            return QComboBox::eventFilter(watched, event);
        // The arrows, the page keys and (in the drop-down list) a typed
        // letter move the highlight: the list handles the key, and the entry
        // it highlights becomes the selection the field shows, as a desktop
        // drop-down has it, so whatever ends the choice (Enter, Tab, a
        // command's key) takes that entry.
        const QPersistentModelIndex was = view()->currentIndex();
        m_passing = true;
        QCoreApplication::sendEvent(view(), key);
        m_passing = false;
        const QModelIndex now = view()->currentIndex();
        if (now.isValid() && now != QModelIndex(was) && now.row() != currentIndex()) browse(now.row());
        return true;
    }
    void focusInEvent(QFocusEvent* event) override {
        QComboBox::focusInEvent(event);
        m_owner->comboFocusIn(event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override {
        QComboBox::focusOutEvent(event);
        m_owner->comboFocusOut(event->reason());
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        QComboBox::keyPressEvent(event);
        if (!enter) return;
        // Enter goes on to the next control; the combo has seen the key, the
        // window's default button does not.
        event->accept();
        moveFocus(true);
    }

private:
    // Keys the field takes while the list is open: text and its editing
    // keys; the list keeps its own (Up, Down, Page, Home, End, Enter, Esc).
    static bool TypedIntoField(const QKeyEvent& key) {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        switch (key.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return !key.text().isEmpty() && key.text().at(0).isPrint();
        }
    }
    void highlightTyped() {
        const QString typed = lineEdit()->text();
        const int at = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
        QItemSelectionModel* chosen = view()->selectionModel();
        if (at < 0) {
            // Nothing begins so: Enter keeps the typed text.
            chosen->clear();
            view()->setCurrentIndex(QModelIndex());
        } else {
            view()->setCurrentIndex(model()->index(at, modelColumn(), rootModelIndex()));
        }
    }
    // The highlighted entry becomes the selection (and the input combo's
    // field text); Click waits for the choice to end.
    void browse(int row) {
        if (!m_browsed) {
            m_beforeIndex = currentIndex();
            m_beforeText = isEditable() ? lineEdit()->text() : QString();
        }
        m_browsed = true;
        setCurrentIndex(row);
    }

    uComboBox* m_owner;
    bool m_passing = false;     // a key handed on to the list by the filter itself
    bool m_browsed = false;     // the keys moved the selection while the list was open
    int m_beforeIndex = -1;     // the selection before that, for Esc
    QString m_beforeText;
};

// The control's own window: the face while it has no focus.
class ComboSurface final : public qv::ui::FlatFaceSurface<uComboBox> {
public:
    explicit ComboSurface(uComboBox* owner) : FlatFaceSurface(owner, kEnabledFill, kDesignBorder) {}
    QLabel* arrow = nullptr;
};

uComboBox::uComboBox(qv::ModuleState& module) : uComboBox(module, false, kProgId, kInterfaceId) {}

uComboBox::uComboBox(qv::ModuleState& module, bool editable, const char* progId, const char16_t* interfaceId)
    : ControlObject(module, qv::Guid::parse(interfaceId)), m_editable(editable), m_progId(progId) {
    build();
}

uComboBox::~uComboBox() { delete m_surface.data(); }

void uComboBox::build() {
    using namespace qv::ui;
    m_surface = new ComboSurface(this);
    m_surface->resize(TwipsSize(2070, 330));
    m_combo = new InnerCombo(this, m_surface);
    m_combo->setObjectName(QStringLiteral("combo"));
    m_combo->setEditable(m_editable);
    if (m_editable) {
        // Typed text stays as typed: no completion, no new entries.
        m_combo->setCompleter(nullptr);
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(m_combo->lineEdit(), &QLineEdit::textEdited, m_surface, [this] { editTextEdited(); });
    }
    m_combo->setGeometry(TwipsRect(15, 15, 1635, 300));
    m_combo->hide();
    QObject::connect(m_combo, &QComboBox::activated, m_surface, [this] { comboActivated(); });

    m_surface->face = new QLabel(QStringLiteral("Label1"), m_surface);
    m_surface->face->setObjectName(QStringLiteral("face"));
    m_surface->face->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_surface->face->setGeometry(TwipsRect(15, 60, 1725, 210));
    m_surface->face->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_surface->arrow = new ArrowLabel(this, m_surface);
    m_surface->arrow->setObjectName(QStringLiteral("arrow"));
    m_surface->arrow->setGeometry(TwipsRect(1800, 30, 240, 255));
    // The input combo's arrow is only drawn; a press on it is a press on the face.
    if (m_editable) m_surface->arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    setEnable(true);
    layout();
}

QWidget* uComboBox::createSurface(QWidget* parent) {
    if (m_surface) m_surface->setParent(parent);
    return m_surface.data();
}

QWidget* uComboBox::surface() const { return m_surface.data(); }

QString uComboBox::displayName() const { return m_site ? m_site->ambientDisplayName() : QString(); }

QString uComboBox::caption() const { return m_surface->face->text(); }

QString uComboBox::currentText() const {
    const int i = m_combo->currentIndex();
    return i < 0 ? QString() : m_combo->itemText(i);
}

void uComboBox::layout() {
    if (!m_surface) return;
    using namespace qv::ui;
    const int h = m_combo->sizeHint().height();
    const int w = m_surface->width();
    m_combo->setGeometry(TwipsToPixels(15), TwipsToPixels(15), w, h);
    // The control is always as high as its combo. The parts are laid out
    // here and now: a resize made while the window's pending resize is being
    // delivered (a hidden page shown) brings no event of its own.
    if (m_surface->height() != h) m_surface->resize(w, h);
    const int arrowWidth = m_surface->arrow->width();
    const int arrowLeft = w - (arrowWidth + TwipsToPixels(30));
    m_surface->arrow->setGeometry(arrowLeft, TwipsToPixels(25), arrowWidth, h - TwipsToPixels(60));
    // The caption ends where the arrow begins: a longer one is cut there
    // with "…", not hidden under the arrow.
    m_surface->face->setGeometry(m_surface->face->x(), m_surface->face->y(),
                                 std::max(0, arrowLeft - m_surface->face->x()), h);
    m_surface->update();
}

void uComboBox::showFace(bool face) {
    m_surface->faceShown = face;
    m_surface->face->setVisible(face);
    m_surface->arrow->setVisible(face);
    m_combo->setVisible(!face);
    m_surface->update();
}

// ---- selection and caption ---------------------------------------------------

void uComboBox::select(int index) {
    const QString edit = editText();
    m_combo->setCurrentIndex(index);
    // Clearing the selection of the input combo keeps what is typed.
    if (index < 0) restoreEditText(edit);
}

QString uComboBox::editText() const { return m_editable ? m_combo->lineEdit()->text() : QString(); }

void uComboBox::restoreEditText(const QString& text) {
    if (m_editable && m_combo->lineEdit()->text() != text) m_combo->lineEdit()->setText(text);
}

void uComboBox::passClick() {
    if (m_clickFlag) m_events.raise(Event::Click);
    m_clickFlag = true;
}

void uComboBox::letText(const QString& text, bool internal) {
    m_surface->face->setText(text);
    const QString wanted = text.trimmed();
    const int current = m_combo->currentIndex();
    // An entry already selected with this text stays selected, so that of
    // two equal entries the one picked is kept (and its item data).
    const bool keep = internal && current >= 0 && m_combo->itemText(current) == wanted;
    if (!keep) {
        for (int i = 0; i < m_combo->count(); ++i) {
            if (m_combo->itemText(i) != wanted) continue;
            if (!m_editable) {
                m_clickFlag = false;   // this selection is no click
                select(i);
                m_clickFlag = true;
            } else if (i != current) {
                select(i);
                passClick();
            }
            break;
        }
    }
    // The input combo's field holds the text too, so that the next focus
    // exit (which takes the field's text) does not lose it.
    if (m_editable && m_combo->lineEdit()->text() != text) m_combo->lineEdit()->setText(text);
}

void uComboBox::letListIndex(int index) {
    if (index < -1 || index >= m_combo->count()) throw qv::com::InvalidArgument();
    select(index);
    passClick();   // the list reports the selection as its click
    letText(currentText(), true);
}

void uComboBox::setEnable(bool on) {
    m_enabled = on;
    m_surface->fill = on ? kEnabledFill : kDisabledFill;
    QPalette pal = m_surface->face->palette();
    pal.setColor(QPalette::WindowText, qv::ui::TranslateColor(on ? kEnabledText : kDisabledText));
    m_surface->face->setPalette(pal);
    m_surface->setEnabled(on);
    m_surface->update();
}

void uComboBox::setBorderColor(std::uint32_t color) {
    m_surface->outline = color;
    m_surface->update();
}

// ---- focus, keys and mouse -----------------------------------------------------

void uComboBox::surfaceFocusIn(Qt::FocusReason reason) {
    showFace(false);
    m_combo->setFocus(reason);
}

void uComboBox::comboFocusIn(Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (m_surface->faceShown) showFace(false);   // focus given to the combo itself
    // The input combo drops its list whenever it is entered.
    if (m_editable) dropList();
}

void uComboBox::comboFocusOut(Qt::FocusReason reason) {
    // The combo's own list opening is no exit.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget())
        return;
    showFace(true);
    // A choice made with the keys in the open list is told as it ends.
    if (m_combo->takeBrowsed()) passClick();
    if (m_editable) letText(m_combo->lineEdit()->text(), true);
    else letText(currentText(), true);
}

void uComboBox::comboActivated() {
    m_combo->takeBrowsed();   // told now, once
    passClick();
}

void uComboBox::editTextEdited() {
    // The field is one line: a line break or tab that comes in (a paste, a
    // drop) is the space it shows.
    QLineEdit* field = m_combo->lineEdit();
    const QString text = field->text();
    if (const QString line = qv::OneLine(text); line != text) {
        const int caret = field->cursorPosition();
        field->setText(line);
        field->setCursorPosition(caret);
    }
    m_events.raise(Event::Change);
}

void uComboBox::arrowPressed() {
    // The press has given the control the focus: the combo is showing.
    dropList();
}

void uComboBox::dropList() {
    // Queued like a keystroke: the list opens once the focus change that
    // asked for it is complete.
    QTimer::singleShot(0, m_combo, [combo = QPointer<InnerCombo>(m_combo)] {
        if (!combo || !combo->hasFocus() || !combo->isVisible() || combo->view()->isVisible()) return;
        // A mouse press asked for it and the button is still down.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) combo->pressArrow();
        else combo->showPopup();
    });
}

// ---- members ---------------------------------------------------------------------

int uComboBox::checkedIndex(const Variant& index, int count) const {
    const int i = index.toInteger();
    if (i < 0 || i >= count) throw qv::com::InvalidArgument();
    return i;
}

qv::DispId uComboBox::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"Text", Disp::Text}, {"ItemData", Disp::ItemData},
        {"NewIndex", Disp::NewIndex}, {"ListIndex", Disp::ListIndex},
        {"ListCount", Disp::ListCount}, {"List", Disp::List},
        {"Enable", Disp::Enable}, {"BorderColor", Disp::BorderColor},
        {"SetItemData", Disp::SetItemData}, {"AddItem", Disp::AddItem},
        {"RemoveItem", Disp::RemoveItem}, {"Clear", Disp::Clear},
        {"GetRightStr", Disp::GetRightStr},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT uComboBox::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                              qv::ExcepInfo* error) {
    return qv::com::GuardMember(m_progId, error, [&]() -> qv::HRESULT {
        if (!m_surface) return qv::E_FAIL;
        Variant ignored;
        Variant& out = result ? *result : ignored;
        const bool get = kind & (qv::DISPATCH_PROPERTYGET | qv::DISPATCH_METHOD);
        const bool let = kind & qv::DISPATCH_PROPERTYPUT;
        const auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : Variant(); };
        switch (id) {
        case Disp::Text:
            if (let && args.size() == 1) letText(args[0].toText(), false);
            else if (get && args.empty()) out = caption();
            else return qv::DISP_E_BADPARAMCOUNT;
            if (let && m_site) m_site->propertyChanged(QStringLiteral("Text"));
            return qv::S_OK;
        case Disp::Enable:
            if (let && args.size() == 1) {
                setEnable(args[0].toBool());
                if (m_site) m_site->propertyChanged(QStringLiteral("Enable"));
            } else if (get && args.empty()) out = Variant(m_enabled);
            else return qv::DISP_E_BADPARAMCOUNT;
            return qv::S_OK;
        case Disp::BorderColor:
            if (let && args.size() == 1) {
                setBorderColor(ColourOf(args[0]));
                if (m_site) m_site->propertyChanged(QStringLiteral("BorderColor"));
            } else if (get && args.empty()) out = Colour(m_surface->outline);
            else return qv::DISP_E_BADPARAMCOUNT;
            return qv::S_OK;
        case Disp::ListIndex:
            if (let && args.size() == 1) letListIndex(args[0].toInteger());
            else if (get && args.empty()) out = static_cast<std::int16_t>(m_combo->currentIndex());
            else return qv::DISP_E_BADPARAMCOUNT;
            return qv::S_OK;
        case Disp::List: {
            if (!get || args.size() > 1) return qv::DISP_E_BADPARAMCOUNT;
            const Variant index = arg(0);
            const int i = index.isEmpty() ? -2 : index.toInteger();
            if (i == -2) out = currentText();
            else if (i == -1) out = QString();
            else out = m_combo->itemText(checkedIndex(index, m_combo->count()));
            return qv::S_OK;
        }
        case Disp::ListCount:
            if (!get || !args.empty()) return qv::DISP_E_BADPARAMCOUNT;
            out = static_cast<std::int16_t>(m_combo->count());
            return qv::S_OK;
        case Disp::NewIndex:
            if (!get || !args.empty()) return qv::DISP_E_BADPARAMCOUNT;
            out = static_cast<std::int16_t>(m_newIndex);
            return qv::S_OK;
        case Disp::ItemData: {
            if (!get || args.size() != 1) return qv::DISP_E_BADPARAMCOUNT;
            const int i = checkedIndex(args[0], m_combo->count());
            out = static_cast<std::int32_t>(m_combo->itemData(i).toInt());
            return qv::S_OK;
        }
        case Disp::SetItemData: {
            if (args.size() != 2) return qv::DISP_E_BADPARAMCOUNT;
            const int i = checkedIndex(args[0], m_combo->count());
            m_combo->setItemData(i, static_cast<int>(args[1].toLong()));
            return qv::S_OK;
        }
        case Disp::AddItem: {
            if (args.empty() || args.size() > 2) return qv::DISP_E_BADPARAMCOUNT;
            const QString item = args[0].toText();
            const int at = arg(1).isEmpty() ? m_combo->count() : checkedIndex(arg(1), m_combo->count() + 1);
            // Adding selects nothing (not even the first entry) and leaves the field's text.
            const QSignalBlocker quiet(m_combo);
            const QString edit = editText();
            const int before = m_combo->currentIndex();
            m_combo->insertItem(at, item);
            if (before < 0) m_combo->setCurrentIndex(-1);
            restoreEditText(edit);
            m_newIndex = at;
            return qv::S_OK;
        }
        case Disp::RemoveItem: {
            if (args.size() != 1) return qv::DISP_E_BADPARAMCOUNT;
            const int i = checkedIndex(args[0], m_combo->count());
            const QSignalBlocker quiet(m_combo);
            const QString edit = editText();
            const bool wasCurrent = i == m_combo->currentIndex();
            m_combo->removeItem(i);
            // Removing the selected entry leaves nothing selected.
            if (wasCurrent) m_combo->setCurrentIndex(-1);
            restoreEditText(edit);
            return qv::S_OK;
        }
        case Disp::Clear: {
            const QSignalBlocker quiet(m_combo);
            const QString edit = editText();
            m_combo->clear();
            restoreEditText(edit);
            m_newIndex = -1;
            return qv::S_OK;
        }
        case Disp::GetRightStr: {
            if (args.size() != 1) return qv::DISP_E_BADPARAMCOUNT;
            const int length = args[0].toInteger();
            if (length < 0) throw qv::com::InvalidArgument();
            out = currentText().right(length);
            return qv::S_OK;
        }
        default:
            return qv::DISP_E_MEMBERNOTFOUND;
        }
    });
}

// ---- stored properties -------------------------------------------------------------

void uComboBox::initProperties() {
    m_surface->face->setText(displayName());
    setBorderColor(kDesignBorder);
}

void uComboBox::readProperties(const qv::com::PropertyBag& bag) {
    letText(bag.read(QStringLiteral("Text"), displayName()).toText(), false);
    setEnable(bag.read(QStringLiteral("Enable"), true).toBool());
    setBorderColor(ColourOf(bag.read(QStringLiteral("BorderColor"), Colour(kDesignBorder))));
    m_clickFlag = true;
}

void uComboBox::writeProperties(qv::com::PropertyBag& bag) const {
    if (!m_surface) return;   // the host has taken the surface away
    bag.write(QStringLiteral("Text"), caption(), displayName());
    bag.write(QStringLiteral("Enable"), Variant(m_enabled), true);
    bag.write(QStringLiteral("BorderColor"), Colour(m_surface ? m_surface->outline : kDesignBorder),
              Colour(kDesignBorder));
}

} // namespace vkDropList
