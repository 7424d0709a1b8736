#include "controls/vkDate/DTPicker.h"

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/Registry.h"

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
#include <QTimer>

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
    // To the next (previous) control, past the box's own parts.
    void moveFocus(bool next) { qv::ui::FocusPastControl(parentWidget(), next); }

protected:
    // Esc while a date is being typed takes the typing back: the picker
    // claims it before anything that closes the window on Esc.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && !m_typing.isEmpty()) {
                event->accept();
                return true;
            }
        }
        return QDateTimeEdit::event(event);
    }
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
        moveFocus(next);
        return true;
    }
    void focusOutEvent(QFocusEvent* event) override {
        // The focus leaving by a click elsewhere or a key of the window takes
        // the typed date; one refused is told as soon as the focus has gone.
        endTyping(false);
        QDateTimeEdit::focusOutEvent(event);
        m_owner->pickerFocusOut(event->reason());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!endTyping()) {
            event->accept();
            return;
        }
        QDateTimeEdit::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (typeKey(event)) return;
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        // Esc takes back what was typed.
        if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && !m_typing.isEmpty()) {
            event->accept();
            m_typing.clear();
            m_owner->showTyped(m_before);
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
        // A typed date refused keeps the box where it is.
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
    // Typing, as a clerk writes a date: what is typed is kept aside, shown
    // as typed, until Tab, Enter, an arrow, a click or the focus leaving
    // ends it, wherever the caret was when it began. Then it is read whole:
    // a date (2025-01-01, 2025/1/1, 2025.1.1, 20250101; a date and time
    // picker takes a time after it) or the digits of the field the caret
    // was in (a year, a month, a day). A date that exists within the
    // picker's years becomes the date; anything else is refused aloud,
    // naming the box and the rule, and the box keeps its date.
    bool typeKey(QKeyEvent* event) {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            // Back over the last character typed; a date is never emptied.
            if (event->key() == Qt::Key_Backspace && !m_typing.isEmpty()) {
                m_typing.chop(1);
                showTyping();
                takeSoFar();
            } else {
                QApplication::beep();
            }
            return true;
        }
        const QString typed = event->text();
        if (typed.size() != 1) return false;
        const QChar c = typed.at(0);
        const bool separator = c == u'-' || c == u'/' || c == u'.' || c == u' ' || c == u':';
        if (c >= u'0' && c <= u'9') {
            if (m_typing.isEmpty()) {
                m_part = caretPart();
                m_before = dateTime();
            }
            m_typing += c;
            showTyping();
            takeSoFar();
            return true;
        }
        if (separator) {
            // Nothing typed yet: the caret goes on to the next field.
            if (m_typing.isEmpty()) selectPart(std::min(currentSectionIndex() + 1, sectionCount() - 1));
            else {
                m_typing += c;
                showTyping();
                takeSoFar();
            }
            return true;
        }
        if (!c.isPrint()) return false;
        QApplication::beep();   // a date holds no other character
        return true;
    }
    // The field the caret is in, as the clerk sees it: a click puts the
    // caret into a field without the picker always making it the current one.
    int caretPart() const {
        const std::vector<DatePart> parts = PartsOf(displayFormat());
        const int caret = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
        for (int i = 0; i < static_cast<int>(parts.size()); ++i)
            if (caret >= parts[i].start && caret <= parts[i].start + parts[i].width) return i;
        return std::clamp(currentSectionIndex(), 0, std::max(0, static_cast<int>(parts.size()) - 1));
    }
    // What is typed shows in a box over the picker's own, which keeps the
    // date as it is until the typing ends.
    void showTyping() {
        if (m_typing.isEmpty()) {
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
        m_typed->setText(m_typing);
        m_typed->setCursorPosition(static_cast<int>(m_typing.size()));
        m_typed->show();
        m_typed->raise();
    }
    // The date the typed text names, or none.
    std::optional<QDateTime> readTyped(const QString& typed) const {
        const bool withTime = displayFormat() != kDateOnly;
        const QTime kept = dateTime().time();
        static const QRegularExpression whole(QStringLiteral(
            R"(^(\d{4})([-/.])(\d{1,2})\2(\d{1,2})(?: +(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
        static const QRegularExpression digits(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})(?:(\d{2})(\d{2})(\d{2})?)?$)"));
        QDate date;
        QTime time = kept;
        if (const auto m = whole.match(typed); m.hasMatch()) {
            date = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
            if (m.hasCaptured(5)) {
                if (!withTime) return std::nullopt;
                time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
            }
        } else if (const auto d = digits.match(typed); d.hasMatch()) {
            date = QDate(d.captured(1).toInt(), d.captured(2).toInt(), d.captured(3).toInt());
            if (d.hasCaptured(4)) {
                if (!withTime) return std::nullopt;
                time = QTime(d.captured(4).toInt(), d.captured(5).toInt(), d.captured(6).toInt());
            }
        } else {
            // The digits of the one field the caret was in.
            const std::vector<DatePart> parts = PartsOf(displayFormat());
            if (m_part >= static_cast<int>(parts.size())) return std::nullopt;
            const DatePart part = parts[m_part];
            static const QRegularExpression number(QStringLiteral(R"(^\d+$)"));
            if (typed.size() > part.width || !number.match(typed).hasMatch()) return std::nullopt;
            QString text = this->text();
            text.replace(part.start, part.width, typed.rightJustified(part.width, u'0'));
            const auto read = DTPicker::ReadDate(text);
            if (!read) return std::nullopt;
            date = read->date();
            if (withTime) time = read->time();
        }
        if (!date.isValid() || !time.isValid()) return std::nullopt;
        const QDateTime when = qv::MakeDateTime(date, time);
        if (when < Earliest() || when > Latest()) return std::nullopt;
        return when;
    }
    // What is typed so far is the date meanwhile whenever it names one (a
    // year typed at once is the box's year); the end of the typing decides.
    void takeSoFar() {
        if (const auto when = readTyped(m_typing)) m_owner->showTyped(*when);
    }
    // The typed text becomes the date when it names one; else it is
    // refused aloud, at once or (the focus leaving) once the focus has
    // gone, and the box shows its date again. False then.
    bool endTyping(bool sayNow = true) {
        if (m_typing.isEmpty()) return true;
        const QString typed = m_typing;
        m_typing.clear();
        if (m_typed) m_typed->hide();
        const auto when = readTyped(typed);
        m_owner->showTyped(when ? *when : m_before);
        m_owner->typingEnded(m_before);
        selectPart(m_part);
        if (when) return true;
        if (sayNow) m_owner->sayRefused();
        else QTimer::singleShot(0, this, [this] {
            if (window()->isVisible()) m_owner->sayRefused();
        });
        return false;
    }
    void selectPart(int index) {
        setCurrentSectionIndex(index);
        setSelectedSection(currentSection());
    }

    DTPicker* m_owner;
    QString m_typing;             // typed since the typing began
    int m_part = 0;               // the field the caret was in then
    QDateTime m_before;           // the date before it
    QLineEdit* m_typed = nullptr; // shows what is typed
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
    // To the control's right edge and not past it: a long text cut at the
    // face's edge is not cut again by the control's.
    face->setGeometry(face->x(), face->y(), std::max(0, w - face->x()), face->height());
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
    showFace(true);
    letValue(m_picker->dateTime().toString(m_valueFormat != WwDateOnly ? kDateAndTime : kDateOnly));
}

void DTPicker::facePressed(const QMouseEvent& event) {
    // The press has given the control the focus, so the picker lies over the
    // face now: the press is the picker's, and one on its arrow opens the
    // calendar at once, as it would with the picker showing.
    // A press on the text goes to the text itself, which puts the caret into
    // the field clicked (year, month, day), as a click on the picker showing does.
    if (!m_picker->isVisible()) return;
    const QPointF at = m_picker->mapFrom(m_surface.data(), event.position());
    QWidget* target = m_picker->childAt(at.toPoint());
    if (!target || target->isHidden()) target = m_picker;
    const QPointF local = target->mapFrom(m_picker, at);
    QMouseEvent press(event.type(), local, event.globalPosition(), event.button(), event.buttons(), event.modifiers());
    QCoreApplication::sendEvent(target, &press);
}

void DTPicker::pickerClicked() { m_events.raise(Event::Click); }

namespace {

// The caption the clerk reads the box by: the nearest label on its left on
// the same line, passing by a word of one character ("到" between two
// dates); its colon and access key dropped. Empty when there is none.
QString CaptionOf(const QWidget* box) {
    const QWidget* parent = box ? box->parentWidget() : nullptr;
    if (!parent) return QString();
    const QRect at = box->geometry();
    const QLabel* nearest = nullptr;
    QString caption;
    for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->isHidden()) continue;
        const QRect g = label->geometry();
        const int middle = g.center().y();
        if (middle < at.top() || middle > at.bottom() || g.left() >= at.left()) continue;
        QString text = label->text();
        text.remove(u'&');
        text = text.trimmed();
        while (text.endsWith(u'：') || text.endsWith(u':')) text.chop(1);
        text = text.trimmed();
        if (text.size() < 2) continue;
        if (nearest && nearest->geometry().right() >= g.right()) continue;
        nearest = label;
        caption = text;
    }
    return caption;
}

} // namespace

void DTPicker::sayRefused() {
    QApplication::beep();
    const QString caption = CaptionOf(m_surface.data());
    const QString text = (caption.isEmpty() ? QStringLiteral("日期") : caption)
                         + QStringLiteral("必须是1601-01-01至9999-12-31之间存在的日期（如2025-01-01），请重新输入。");
    // Through the program's message box, as every refusal of a window.
    qv::ComPtr<vkNotice::_QoraMsgBox> box;
    const qv::HRESULT created =
        qv::com::CreateInstance(vkNotice::ProgId_QoraMsgBox, vkNotice::IID__QoraMsgBox, box.putVoid());
    if (qv::Failed(created) || !box) return;   // the beep has told it
    std::int32_t result = 0;
    box->MsgInfo(text, 48, QStringLiteral("提示"), QString(), &result);
    // The keyboard is back in the box, at the field the typing went to.
    if (m_picker && m_picker->isVisible()) m_picker->setFocus(Qt::OtherFocusReason);
}

void DTPicker::setPickerDate(const QDateTime& when) {
    // The picker reports the changes its user makes, not those of the program.
    m_quiet = true;
    m_picker->setDateTime(when);
    m_quiet = false;
}

void DTPicker::showTyped(const QDateTime& when) { setPickerDate(when); }

void DTPicker::typingEnded(const QDateTime& before) {
    const QString format = m_picker->displayFormat();
    if (m_picker->dateTime().toString(format) != before.toString(format)) m_events.raise(Event::Change);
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
