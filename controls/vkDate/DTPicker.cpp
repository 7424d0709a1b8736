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
#include <vector>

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

// One part of the date text (year, month, day, hour, minute, second): where
// it stands, its digits and the largest value it takes.
struct DatePart {
    int start;
    int width;
    int max;
};

std::vector<DatePart> PartsOf(const QString& format) {
    std::vector<DatePart> parts;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        int end = i;
        while (end < format.size() && format.at(end) == c) ++end;
        int max = -1;
        switch (c.unicode()) {
        case u'y': max = 9999; break;
        case u'M': max = 12; break;
        case u'd': max = 31; break;
        case u'H': max = 23; break;
        case u'm':
        case u's': max = 59; break;
        default: break;
        }
        if (max > 0) parts.push_back({i, end - i, max});
        i = end;
    }
    return parts;
}

class InnerPicker final : public QDateTimeEdit {
public:
    InnerPicker(DTPicker* owner, QWidget* parent) : QDateTimeEdit(parent), m_owner(owner) {
        setTimeSpec(Qt::UTC);   // naive dates: no daylight-saving gaps
        setCalendarPopup(true);
        // No step buttons: with the calendar arrow, a click on the text
        // would otherwise be taken as a press on the step-down button.
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setDateTimeRange(Earliest(), Latest());
        // A text refused by validate() (a paste, a drop) says so.
        connect(lineEdit(), &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    }
    void moveFocus(bool next) { QWidget::focusNextPrevChild(next); }

protected:
    // The box only ever holds a whole date that exists: typing goes through
    // typeKey, which keeps a part being typed aside until it is whole, so
    // anything less came in another way (a paste, a cut, a drop) and is
    // refused, never mended into another date.
    QValidator::State validate(QString& input, int& pos) const override {
        // Read as it stands: the platform's own reading would mend a day
        // beyond the month's end into its last day.
        const auto read = DTPicker::ReadDate(input);
        if (!read || *read < Earliest() || *read > Latest() || read->toString(displayFormat()) != input)
            return QValidator::Invalid;
        const QValidator::State state = QDateTimeEdit::validate(input, pos);
        return state == QValidator::Acceptable ? state : QValidator::Invalid;
    }
    // Tab and Shift+Tab leave the picker for the next and previous control,
    // not its next date field; they end the typing too, and a refused date
    // keeps the box where it is.
    bool focusNextPrevChild(bool next) override {
        if (!endTyping()) return true;
        return QWidget::focusNextPrevChild(next);
    }
    void focusOutEvent(QFocusEvent* event) override {
        endTyping();
        m_advanced = false;
        QDateTimeEdit::focusOutEvent(event);
        m_owner->pickerFocusOut(event->reason());
    }
    void mousePressEvent(QMouseEvent* event) override {
        endTyping();
        m_advanced = false;
        QDateTimeEdit::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (typeKey(event)) return;
        m_advanced = false;
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        // Esc takes back the digits of a part not yet whole.
        if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && !m_digits.isEmpty()) {
            event->accept();
            m_digits.clear();
            showTyping();
            return;
        }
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
            selectPart(std::clamp(currentSectionIndex() + (event->key() == Qt::Key_Right ? 1 : -1), 0,
                                  sectionCount() - 1));
            return;
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // A typed part refused keeps the box where it is.
        if (!endTyping()) {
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
    // Typing, as a desktop date picker takes it: the digits go to the part
    // that holds the caret (year, month, day, hour, minute, second); a part
    // is whole when it has all its digits or when no further digit could
    // make a value it takes (a 2 in the month), and then the caret moves on
    // to the next part. A separator ends the part early; one right after a
    // part filled up belongs to it. A whole part becomes the date at once,
    // or, when the date would not exist (2024-02-30, month 13, a year
    // before 1601), is refused with a beep where it was typed: the part
    // shows its old value again, selected for the next try.
    bool typeKey(QKeyEvent* event) {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            // Back over the last digit typed; a date is never emptied.
            if (event->key() == Qt::Key_Backspace && !m_digits.isEmpty()) {
                m_digits.chop(1);
                showTyping();
            } else {
                QApplication::beep();
            }
            return true;
        }
        const QString typed = event->text();
        if (typed.size() != 1) return false;
        const QChar c = typed.at(0);
        if (c >= u'0' && c <= u'9') {
            typeDigit(c);
            return true;
        }
        if (c == u'-' || c == u'/' || c == u'.' || c == u' ' || c == u':') {
            if (!m_digits.isEmpty()) {
                if (endTyping()) selectPart(std::min(m_part + 1, sectionCount() - 1));
            } else if (!m_advanced) {
                selectPart(std::min(currentSectionIndex() + 1, sectionCount() - 1));
            }
            m_advanced = false;
            return true;
        }
        if (!c.isPrint()) return false;
        QApplication::beep();   // a date holds no other character
        return true;
    }
    void typeDigit(QChar c) {
        const std::vector<DatePart> parts = PartsOf(displayFormat());
        if (parts.empty()) return;
        if (m_digits.isEmpty()) m_part = std::clamp(currentSectionIndex(), 0, static_cast<int>(parts.size()) - 1);
        m_advanced = false;
        m_digits += c;
        const DatePart& part = parts[m_part];
        if (m_digits.size() < part.width && m_digits.toInt() * 10 <= part.max) {
            showTyping();
            return;
        }
        if (endTyping() && m_part + 1 < static_cast<int>(parts.size())) {
            selectPart(m_part + 1);
            m_advanced = true;
        }
    }
    // The part being typed shows its digits so far in a box over the
    // picker's own, which keeps the date as it is until the part is whole.
    void showTyping() {
        if (m_digits.isEmpty()) {
            if (m_typed) m_typed->hide();
            selectPart(m_part);
            return;
        }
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
        const DatePart part = PartsOf(displayFormat())[m_part];
        QString text = this->text();
        text.replace(part.start, part.width, m_digits.rightJustified(part.width, u'0'));
        m_typed->setText(text);
        m_typed->setSelection(part.start, part.width);
        m_typed->show();
        m_typed->raise();
    }
    // The part typed so far becomes the date when the date exists; else it
    // is refused with a beep and shows its value again. False then.
    bool endTyping() {
        if (m_digits.isEmpty()) return true;
        const std::vector<DatePart> parts = PartsOf(displayFormat());
        QString text = this->text();
        const DatePart part = parts[m_part];
        text.replace(part.start, part.width, m_digits.rightJustified(part.width, u'0'));
        m_digits.clear();
        if (m_typed) m_typed->hide();
        const auto read = DTPicker::ReadDate(text);
        const bool taken = read && *read >= Earliest() && *read <= Latest();
        if (taken)
            setDateTime(displayFormat() == kDateOnly ? qv::MakeDateTime(read->date(), dateTime().time()) : *read);
        else
            QApplication::beep();
        selectPart(m_part);
        return taken;
    }
    void selectPart(int index) {
        setCurrentSectionIndex(index);
        setSelectedSection(currentSection());
    }

    DTPicker* m_owner;
    QString m_digits;             // the digits typed into the part so far
    int m_part = 0;               // the part they go to
    bool m_advanced = false;      // the caret came to its part by the one before filling up
    QLineEdit* m_typed = nullptr; // shows the part being typed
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
