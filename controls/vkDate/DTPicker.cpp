#include "controls/vkDate/DTPicker.h"

#include "platform/ui/FlatFaceSurface.h"

#include "platform/com/ComModule.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace vkDate {

using qv::Variant;

namespace {

constexpr std::uint32_t kOutline = 0x80000001u;
constexpr std::uint32_t kEnabledFill = 0x80000005u;
constexpr std::uint32_t kDisabledFill = 0x80000004u;

const QString kDateOnly = QStringLiteral("yyyy-MM-dd");
const QString kDateAndTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

const QDateTime& Earliest() {
    static const QDateTime d = qv::MakeDateTime(QDate(1601, 1, 1));
    return d;
}
const QDateTime& Latest() {
    static const QDateTime d = qv::MakeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
    return d;
}

// Now, as a naive date-time to the second.
QDateTime Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return qv::MakeDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

class InnerPicker final : public QDateTimeEdit {
public:
    InnerPicker(DTPicker* owner, QWidget* parent) : QDateTimeEdit(parent), m_owner(owner) {
        setTimeSpec(Qt::UTC);   // naive dates: no daylight-saving gaps
        setCalendarPopup(true);
        // No step buttons: with the calendar arrow, a click on the text
        // would otherwise be taken as a press on the step-down button.
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setDateTimeRange(Earliest(), Latest());
    }
    void moveFocus(bool next) { QWidget::focusNextPrevChild(next); }

protected:
    // Tab and Shift+Tab leave the picker for the next and previous control,
    // not its next date field; they end the typing too, and a refused date
    // keeps the box where it is.
    bool focusNextPrevChild(bool next) override {
        if (!endTyping()) return true;
        return QWidget::focusNextPrevChild(next);
    }
    void focusOutEvent(QFocusEvent* event) override {
        endTyping();
        QDateTimeEdit::focusOutEvent(event);
        m_owner->pickerFocusOut(event->reason());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (typeKey(event)) return;
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        // F4 and Alt+Down open the calendar; the date stays as it is.
        if ((event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
            || (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier)) {
            event->accept();
            if (endTyping()) openCalendar();
            return;
        }
        // Left and Right go from field to field: year, month, day.
        if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && modifiers == Qt::NoModifier) {
            event->accept();
            if (!endTyping()) return;
            const int index = std::clamp(currentSectionIndex() + (event->key() == Qt::Key_Right ? 1 : -1), 0,
                                         sectionCount() - 1);
            setCurrentSectionIndex(index);
            setSelectedSection(currentSection());
            return;
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // A typed date that does not exist keeps the box where it is.
        if (!endTyping() && enter) {
            event->accept();
            return;
        }
        QDateTimeEdit::keyPressEvent(event);
        if (!enter) return;
        // Enter goes on to the next control after the picker has seen it.
        event->accept();
        moveFocus(true);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QDateTimeEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_owner->pickerClicked();
    }

private:
    // As a press on the calendar arrow opens it.
    void openCalendar() {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
    }
    // Digits typed over the date text, from the cursor on, as over a mask
    // of its digits: the picker's own sections would turn 2024-02-30 into
    // some other date that exists. The typed text shows in a box over the
    // picker's own and is read when the typing ends.
    bool typeKey(QKeyEvent* event) {
        const QString typed = event->text();
        if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (!m_typing || event->key() != Qt::Key_Backspace) return false;
            // Back over the last digit typed.
            do --m_cursor;
            while (m_cursor > 0 && !m_text.at(m_cursor).isDigit());
            m_cursor = std::max(m_cursor, 0);
            m_typed->setCursorPosition(m_cursor);
            return true;
        }
        const QChar c = typed.at(0);
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit && c != u'-' && c != u'/' && c != u' ' && c != u':') return false;
        if (!m_typing) startTyping();
        if (digit) {
            while (m_cursor < m_text.size() && !m_text.at(m_cursor).isDigit()) ++m_cursor;
            if (m_cursor >= m_text.size()) {
                QApplication::beep();
                return true;
            }
            m_text[m_cursor++] = c;
        } else {
            // A separator goes on to the next part of the date.
            while (m_cursor < m_text.size() && m_text.at(m_cursor).isDigit()) ++m_cursor;
            if (m_cursor < m_text.size()) ++m_cursor;
        }
        m_typed->setText(m_text);
        m_typed->setCursorPosition(m_cursor);
        return true;
    }
    void startTyping() {
        QLineEdit* own = lineEdit();
        if (!m_typed) {
            m_typed = new QLineEdit(this);
            m_typed->setObjectName(QStringLiteral("typed"));
            m_typed->setFrame(false);
            m_typed->setReadOnly(true);
            m_typed->setFocusPolicy(Qt::NoFocus);
            m_typed->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        m_typed->setFont(own->font());
        m_typed->setPalette(own->palette());
        m_typed->setGeometry(own->geometry());
        m_typing = true;
        m_text = text();
        m_cursor = own->hasSelectedText() ? own->selectionStart() : own->cursorPosition();
        m_typed->setText(m_text);
        m_typed->show();
        m_typed->raise();
    }
    // The typed text becomes the date; one that does not exist is refused
    // with a beep and the date stays what it was. False then.
    bool endTyping() {
        if (!m_typing) return true;
        m_typing = false;
        m_typed->hide();
        const auto read = DTPicker::ReadDate(m_text);
        if (!read || *read < Earliest() || *read > Latest()) {
            QApplication::beep();
            return false;
        }
        setDateTime(displayFormat() == kDateOnly ? qv::MakeDateTime(read->date(), dateTime().time()) : *read);
        return true;
    }

    DTPicker* m_owner;
    bool m_typing = false;
    QString m_text;               // the date text as typed so far
    int m_cursor = 0;             // where the next digit goes
    QLineEdit* m_typed = nullptr; // shows it while typing
};

class DateSurface final : public qv::ui::FlatFaceSurface<DTPicker> {
public:
    explicit DateSurface(DTPicker* owner) : FlatFaceSurface(owner, kEnabledFill, kOutline), m_control(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The press passed on to the picker comes back here when the picker
        // does not want it: it goes no further round.
        if (event->spontaneous()) m_control->facePressed(*event);
        else event->ignore();
    }

private:
    DTPicker* m_control;
};

std::optional<QDateTime> DTPicker::ReadDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?: (\d{1,2}):(\d{1,2}):(\d{1,2}))?$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(4)) time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return qv::MakeDateTime(date, time);
}

DTPicker::DTPicker(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(kInterfaceId)) {
    using namespace qv::ui;
    m_surface = new DateSurface(this);
    m_surface->resize(TwipsSize(2070, 375));
    m_picker = new InnerPicker(this, m_surface);
    m_picker->setObjectName(QStringLiteral("picker"));
    m_picker->setGeometry(TwipsRect(0, 0, 2025, 255));
    m_picker->setDisplayFormat(kDateOnly);
    m_picker->hide();
    QObject::connect(m_picker, &QDateTimeEdit::dateTimeChanged, m_surface, [this] { pickerChanged(); });
    m_surface->face = new QLabel(m_surface);
    m_surface->face->setObjectName(QStringLiteral("face"));
    m_surface->face->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_surface->face->setGeometry(TwipsRect(60, 75, 1725, 210));
    m_surface->face->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout();
}

DTPicker::~DTPicker() { delete m_surface.data(); }

QWidget* DTPicker::createSurface(QWidget* parent) {
    if (m_surface) m_surface->setParent(parent);
    return m_surface.data();
}

QWidget* DTPicker::surface() const { return m_surface.data(); }

void DTPicker::layout() {
    if (!m_surface) return;
    const int w = m_surface->width();
    const int h = m_surface->height();
    m_picker->setGeometry(0, 0, w, h);
    QLabel* face = m_surface->face;
    face->setGeometry(face->x(), face->y(), w, face->height());
    m_surface->update();
}

void DTPicker::showFace(bool face) {
    m_surface->faceShown = face;
    m_surface->face->setVisible(face);
    m_picker->setVisible(!face);
    m_surface->update();
}

// ---- value ------------------------------------------------------------------

void DTPicker::letValue(const Variant& v) {
    QDateTime when;
    if (v.type() == qv::VarType::Date) {
        when = v.toDate();
    } else {
        const auto read = ReadDate(v.toText());
        if (!read) throw qv::TypeMismatch();
        when = *read;
    }
    if (when < Earliest() || when > Latest()) throw qv::com::InvalidPropertyValue();
    setPickerDate(when);
    m_surface->face->setText(v.type() == qv::VarType::Date ? value() : v.toText());
}

QString DTPicker::value() const {
    const QDateTime when = m_picker->dateTime();
    if (m_valueFormat == WwDateOnly) return when.toString(kDateOnly);
    if (m_valueFormat == WwDateAndTime) return when.toString(kDateAndTime);
    return QString();
}

void DTPicker::letValueFormat(int format) {
    const QString picture = format == WwDateOnly ? kDateOnly : kDateAndTime;
    m_quiet = true;
    m_picker->setDisplayFormat(picture);
    pickerChanged();
    m_quiet = false;
    letValue(m_picker->dateTime().toString(picture));
    m_valueFormat = format;
}

void DTPicker::setEnable(bool on) {
    m_enabled = on;
    m_surface->fill = on ? kEnabledFill : kDisabledFill;
    m_surface->setEnabled(on);
    // The face's text keeps its colour.
    QPalette pal = m_surface->face->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::WindowText));
    m_surface->face->setPalette(pal);
    m_surface->update();
}

// ---- focus and events -----------------------------------------------------------

void DTPicker::surfaceFocusIn(Qt::FocusReason reason) {
    if (reason == Qt::BacktabFocusReason && m_leavingBackwards) {
        // Shift+Tab out of the picker lands on the face before it: go on back.
        m_leavingBackwards = false;
        m_surface->focusPrevious();
        return;
    }
    m_leavingBackwards = false;
    showFace(false);
    // The caption may hold the date in another layout (as Value let left it).
    if (const auto shown = ReadDate(m_surface->face->text())) {
        if (*shown >= Earliest() && *shown <= Latest()) setPickerDate(*shown);
    }
    m_picker->setFocus(reason);
}

void DTPicker::pickerFocusOut(Qt::FocusReason reason) {
    // The picker's own calendar opening is no exit.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget())
        return;
    m_leavingBackwards = reason == Qt::BacktabFocusReason;
    showFace(true);
    letValue(m_picker->dateTime().toString(m_valueFormat != WwDateOnly ? kDateAndTime : kDateOnly));
}

void DTPicker::facePressed(const QMouseEvent& event) {
    // The press has given the control the focus, so the picker lies over the
    // face now: the press is the picker's, and one on its arrow opens the
    // calendar at once, as it would with the picker showing.
    if (!m_picker->isVisible()) return;
    const QPointF at = m_picker->mapFrom(m_surface.data(), event.position());
    QMouseEvent press(event.type(), at, event.globalPosition(), event.button(), event.buttons(), event.modifiers());
    QCoreApplication::sendEvent(m_picker, &press);
}

void DTPicker::pickerClicked() { m_events.raise(Event::Click); }

void DTPicker::setPickerDate(const QDateTime& when) {
    // The picker reports the changes its user makes, not those of the program.
    m_quiet = true;
    m_picker->setDateTime(when);
    m_quiet = false;
}

void DTPicker::pickerChanged() {
    // A change counts when it shows: the picker dropping a time its format
    // does not show (as it does when it reads its text back) is none.
    const QString shown = m_picker->dateTime().toString(m_picker->displayFormat());
    if (shown == m_shown) return;
    m_shown = shown;
    if (!m_quiet) m_events.raise(Event::Change);
}

// ---- members ----------------------------------------------------------------------

qv::DispId DTPicker::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"Value", Disp::Value}, {"Enable", Disp::Enable},
        {"ValueFormat", Disp::ValueFormat},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT DTPicker::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                             qv::ExcepInfo* error) {
    return qv::com::GuardMember(kProgId, error, [&]() -> qv::HRESULT {
        if (!m_surface) return qv::E_FAIL;
        Variant ignored;
        Variant& out = result ? *result : ignored;
        const bool get = (kind & (qv::DISPATCH_PROPERTYGET | qv::DISPATCH_METHOD)) && args.empty();
        const bool let = (kind & qv::DISPATCH_PROPERTYPUT) && args.size() == 1;
        if (!get && !let) return qv::DISP_E_BADPARAMCOUNT;
        const auto told = [&](const char* name) {
            if (m_site) m_site->propertyChanged(QString::fromLatin1(name));
        };
        switch (id) {
        case Disp::Value:
            if (get) out = value();
            else letValue(args[0]), told("Value");
            return qv::S_OK;
        case Disp::Enable:
            if (get) out = Variant(m_enabled);
            else setEnable(args[0].toBool()), told("Enable");
            return qv::S_OK;
        case Disp::ValueFormat:
            if (get) out = static_cast<std::int32_t>(m_valueFormat);
            else letValueFormat(args[0].toLong()), told("ValueFormat");
            return qv::S_OK;
        default:
            return qv::DISP_E_MEMBERNOTFOUND;
        }
    });
}

// ---- stored properties ------------------------------------------------------------

void DTPicker::initProperties() {
    letValue(Now().toString(kDateOnly));
    letValueFormat(WwDateOnly);
}

void DTPicker::readProperties(const qv::com::PropertyBag& bag) {
    setEnable(bag.read(QStringLiteral("Enable"), true).toBool());
    letValue(bag.read(QStringLiteral("Value"), Now().toString(kDateAndTime)));
    letValueFormat(bag.read(QStringLiteral("ValueFormat"), 0).toLong());
}

void DTPicker::writeProperties(qv::com::PropertyBag& bag) const {
    if (!m_surface) return;   // the host has taken the surface away
    bag.write(QStringLiteral("Enable"), Variant(m_enabled), true);
    bag.write(QStringLiteral("Value"), value(), Now().toString(kDateAndTime));
    bag.write(QStringLiteral("ValueFormat"), static_cast<std::int32_t>(m_valueFormat), 0);
}

} // namespace vkDate

namespace {

const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(vkDate::kClassId), vkDate::kProgId, "Date picker", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkDate::DTPicker(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
