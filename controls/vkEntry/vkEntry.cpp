#include "controls/vkEntry/vkEntry.h"

#include "platform/com/ComModule.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/com/StdObjects.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/EntryRefusal.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/MenuPaste.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/OneLine.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <memory>

namespace vkInput {

using qv::Variant;
using qv::com::MemberError;

namespace {

constexpr std::uint32_t kFocusBack = 0xFFF7EEu;
constexpr std::uint32_t kPlainBack = 0xFFFFFFu;
constexpr std::uint32_t kDisabledBack = 0xE0E0E0u;
constexpr std::uint32_t kDisabledFore = 0x800000u;
constexpr std::uint32_t kEnabledFore = 0x000000u;

Variant Colour(std::uint32_t c) { return Variant(static_cast<std::int32_t>(c)); }
std::uint32_t ColourOf(const Variant& v) { return static_cast<std::uint32_t>(v.toLong()); }
Variant Bool(bool on) { return Variant(on); }

// "0", "0.00", " 0 ": the number zero, as a box starts with an amount.
bool IsZero(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value == 0;
}

// Whether a thousands separator typed at `caret` stands where one does in
// an amount: after the digits of its whole part, no point before it.
bool ThousandsGoHere(const QString& text, int caret) {
    const QString before = text.left(caret).trimmed();
    if (before.isEmpty() || before.contains(QLatin1Char('.'))) return false;
    for (const QChar c : before)
        if (!c.isDigit()) return false;
    return true;
}

// A key as an amount written out reads it (qv::PlainAmount): a full-width
// digit, point or comma is the plain one.
QChar PlainKey(QChar key) {
    const QString plain = qv::PlainAmount(QString(key));
    return plain.size() == 1 ? plain.at(0) : key;
}

// The keys of a figure: the digits and the point, full-width ones read as plain.
bool FigureKey(QChar key) {
    key = PlainKey(key);
    return (key >= u'0' && key <= u'9') || key == u'.';
}

// Whether a key typed at `caret` is a mark of an amount written out, which
// a number box drops without a word, as a paste of the amount does: a
// thousands separator after the first digits, a currency sign before the
// figure (or in place of a zero still to fill, `fresh`).
bool AmountMark(const QString& text, int caret, bool fresh, QChar key) {
    key = PlainKey(key);
    if (key == u',') return ThousandsGoHere(text, caret);
    const bool yuan = key == QChar(0x00A5) || key == QChar(0xFFE5);
    return yuan && (text.left(caret).trimmed().isEmpty() || (fresh && IsZero(text)));
}

// A number box holds a number: a sign, digits, one point, spaces around.
constexpr qv::NumberForm kNumber{};
// What a key brings into a number box, whichever way it came: no sign.
constexpr qv::NumberForm kKeyed{.sign = false};

void Paint(QWidget* w, std::uint32_t back, std::uint32_t fore) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, qv::ui::TranslateColor(back));
    pal.setColor(QPalette::Text, qv::ui::TranslateColor(fore));
    w->setPalette(pal);
}

// The password character of the single-line box: the style's hint is the
// only per-widget way to choose it.
class PasswordStyle : public QProxyStyle {
public:
    QChar mask = QLatin1Char('*');
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// One inner box, single-line or multi-line, as the control sees it.
class EntryBox {
public:
    virtual ~EntryBox() = default;
    virtual QWidget* widget() = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // Caret position as the control counts it: the start of the selection
    // when there is one.
    virtual int caret() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setCaret(int position) = 0;
    virtual void select(int start, int length) = 0;
    virtual void insert(const QString& text) = 0;
    virtual void setAlignment(Qt::Alignment alignment) = 0;
    virtual void setFrame(bool on) = 0;
    virtual void setPasswordChar(const QString& mask) = 0;
    virtual void moveFocus(bool next) = 0;
};

namespace {

// Forwards the box's events to the control; shared by both boxes.
template <class Base>
class BoxEvents : public Base, public EntryBox {
public:
    BoxEvents(vkEntry* owner, QWidget* parent) : Base(parent), m_owner(owner) {}
    QWidget* widget() override { return this; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!m_owner->boxKeyPress(event)) Base::keyPressEvent(event);
    }
    // The box takes a commit itself; what is still being composed is
    // shown as the input method asks.
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!m_owner->boxInputMethod(event)) return Base::inputMethodEvent(event);
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        Base::inputMethodEvent(&composing);
    }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        m_owner->boxFocusIn(event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        m_owner->boxFocusOut(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        Base::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && this->rect().contains(event->position().toPoint()))
            m_owner->boxClicked();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Base::mouseDoubleClickEvent(event);
        m_owner->boxDoubleClicked();
    }
    // Focus moves of the navigation keys go along the window's tab order,
    // whatever the box itself would do with Tab.
    void moveFocus(bool next) override { this->QWidget::focusNextPrevChild(next); }

    vkEntry* m_owner;
};

class LineBox final : public BoxEvents<QLineEdit> {
public:
    LineBox(vkEntry* owner, QWidget* parent) : BoxEvents(owner, parent) {
        connect(this, &QLineEdit::textChanged, this, [owner] { owner->boxTextChanged(); });
    }
    QString text() const override { return QLineEdit::text(); }
    void setText(const QString& text) override { QLineEdit::setText(text); }
    int caret() const override { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    int selectionLength() const override { return hasSelectedText() ? selectedText().size() : 0; }
    void setCaret(int position) override { setCursorPosition(position); }
    void select(int start, int length) override {
        if (length <= 0) setCursorPosition(start);
        else setSelection(start, length);
    }
    void insert(const QString& text) override { QLineEdit::insert(text); }
    void setAlignment(Qt::Alignment alignment) override { QLineEdit::setAlignment(alignment | Qt::AlignVCenter); }
    void setFrame(bool on) override { QLineEdit::setFrame(on); }
    void setPasswordChar(const QString& mask) override {
        if (mask.isEmpty()) {
            setEchoMode(QLineEdit::Normal);
            return;
        }
        if (!m_style) {
            m_style = std::make_unique<PasswordStyle>();
            setStyle(m_style.get());
        }
        m_style->mask = mask.at(0);
        setEchoMode(QLineEdit::Password);
        update();
    }

protected:
    // The ways a text comes in that the line box would take by itself: the
    // menu's paste, the middle button's paste of the selection, a drop.
    // Each goes to the control with what it brings and where.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = qv::ui::MenuWithOwnPaste(this, [this] { m_owner->boxPaste(QGuiApplication::clipboard()->text()); });
        menu->popup(event->globalPos());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            m_owner->boxPaste(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return;
        }
        BoxEvents::mouseReleaseEvent(event);
    }
    void dropEvent(QDropEvent* event) override {
        const QString text = event->mimeData()->text();
        if (text.isNull() || isReadOnly()) return QLineEdit::dropEvent(event);
        QDragLeaveEvent leave;   // the caret the drag showed goes
        QLineEdit::dragLeaveEvent(&leave);
        m_owner->boxPaste(text, cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
    }

private:
    std::unique_ptr<PasswordStyle> m_style;
};

class MemoBox final : public BoxEvents<QPlainTextEdit> {
public:
    MemoBox(vkEntry* owner, QWidget* parent) : BoxEvents(owner, parent) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setTabChangesFocus(true);
        setToolTip(QStringLiteral("按 Ctrl+Enter 换行"));
        connect(this, &QPlainTextEdit::textChanged, this, [owner] { owner->boxTextChanged(); });
    }
    QString text() const override { return toPlainText(); }
    void setText(const QString& text) override {
        if (text != toPlainText()) setPlainText(text);
    }
    int caret() const override { return textCursor().selectionStart(); }
    int selectionLength() const override {
        const QTextCursor c = textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    void setCaret(int position) override {
        QTextCursor c = textCursor();
        c.setPosition(std::clamp(position, 0, static_cast<int>(toPlainText().size())));
        setTextCursor(c);
    }
    void select(int start, int length) override {
        const int size = static_cast<int>(toPlainText().size());
        QTextCursor c = textCursor();
        c.setPosition(std::clamp(start, 0, size));
        c.setPosition(std::clamp(start + std::max(length, 0), 0, size), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    void insert(const QString& text) override { insertPlainText(text); }
    void setAlignment(Qt::Alignment alignment) override {
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(alignment);
        document()->setDefaultTextOption(option);
    }
    void setFrame(bool on) override { setFrameShape(on ? QFrame::Box : QFrame::NoFrame); }
    void setPasswordChar(const QString&) override {}   // a multi-line box shows its text

protected:
    // The menu's paste, the middle button's and a drop all come here, the
    // cursor where the text goes (a drop that moves text has taken it out).
    void insertFromMimeData(const QMimeData* source) override {
        if (source->hasText()) m_owner->boxPaste(source->text());
    }
};

} // namespace

// The control's own window: the background rectangle behind the boxes.
class EntrySurface final : public QWidget {
public:
    EntrySurface(vkEntry* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}
    std::uint32_t outline = 0x80000001u;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), qv::ui::TranslateColor(kFocusBack));
        p.setPen(qv::ui::TranslateColor(outline));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void resizeEvent(QResizeEvent*) override { m_owner->layout(); }

private:
    vkEntry* m_owner;
};

vkEntry::vkEntry(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(kInterfaceId)) {
    m_surface = new EntrySurface(this, nullptr);
    m_surface->resize(qv::ui::TwipsSize(1965, 390));
    auto* line = new LineBox(this, m_surface);
    line->setGeometry(qv::ui::TwipsRect(15, 30, 1950, 390));
    auto* memo = new MemoBox(this, m_surface);
    memo->setGeometry(qv::ui::TwipsRect(0, 0, 1950, 390));
    m_boxes = {line, memo};
    for (EntryBox* box : m_boxes) Paint(box->widget(), kPlainBack, kEnabledFore);
    m_programmatic = m_quiet = true;
    line->setText(QStringLiteral("Text1"));
    m_programmatic = m_quiet = false;
    m_lastText = line->text();
    setBorderStyle(WwNone);
    chooseShownBox();
}

vkEntry::~vkEntry() {
    dropFont();
    delete m_surface.data();
}

QWidget* vkEntry::createSurface(QWidget* parent) {
    if (m_surface) m_surface->setParent(parent);
    return m_surface.data();
}

QWidget* vkEntry::surface() const { return m_surface.data(); }

EntryBox* vkEntry::shown() const { return m_boxes[m_multiline ? 1 : 0]; }

void vkEntry::chooseShownBox() const {
    if (!m_surface) return;
    m_boxes[0]->widget()->setVisible(!m_multiline);
    m_boxes[1]->widget()->setVisible(m_multiline);
    m_surface->setFocusProxy(shown()->widget());
}

void vkEntry::changed(const char* name) {
    if (m_site) m_site->propertyChanged(QString::fromLatin1(name));
}

void vkEntry::layout() {
    if (!m_surface) return;
    using namespace qv::ui;
    const int w = PixelsToTwips(m_surface->width());
    const int h = PixelsToTwips(m_surface->height());
    QWidget* box = shown()->widget();
    const int left = m_multiline ? 0 : 15;
    const int top = m_multiline ? 0 : 30;
    // A control too small to hold a box keeps the box's previous size.
    int bw = PixelsToTwips(box->width());
    int bh = PixelsToTwips(box->height());
    if (h > 50) bh = h - top - 10;
    if (w > 50) bw = w - 30;
    box->setGeometry(TwipsRect(left, top, bw, bh));
    m_surface->update();
}

// ---- members ------------------------------------------------------------

void vkEntry::setText(const QString& text) {
    // A different text raises Change through the box's change signal; the
    // length limit is for typing only.
    m_programmatic = true;
    EntryBox* box = shown();
    box->setText(text);
    // A text the program puts in a box the clerk is not in shows from its
    // start, however often it is put there (a window opened on the same
    // record again): the box would otherwise keep its caret at the end.
    if (!box->widget()->hasFocus()) box->setCaret(0);
    m_programmatic = false;
    m_fresh = true;
}

void vkEntry::setDataType(int type) {
    m_dataType = type;
    if (type == WwTypeNumber) setText(QStringLiteral("0"));
}

void vkEntry::setEnabled(bool on) {
    m_enabled = on;
    m_foreColor = on ? kEnabledFore : kDisabledFore;
    Paint(shown()->widget(), on ? kPlainBack : kDisabledBack, m_foreColor);
    m_surface->setEnabled(on);
}

void vkEntry::setBackColor(std::uint32_t color) {
    m_backColor = color;
    Paint(shown()->widget(), color, m_foreColor);
}

void vkEntry::setForeColor(std::uint32_t color) {
    m_foreColor = color;
    QWidget* w = shown()->widget();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, qv::ui::TranslateColor(color));
    w->setPalette(pal);
}

void vkEntry::setBorderColor(std::uint32_t color) {
    m_surface->outline = color;
    m_surface->update();
}

void vkEntry::setAlignment(int alignment) {
    m_alignment = alignment;
    shown()->setAlignment(alignment == WwRight ? Qt::AlignRight : alignment == WwCenter ? Qt::AlignHCenter
                                                                                          : Qt::AlignLeft);
}

void vkEntry::setBorderStyle(int style) {
    m_borderStyle = style;
    shown()->setFrame(style != WwNone);
}

void vkEntry::setMultiline(bool on) {
    m_multiline = on;
    chooseShownBox();
    m_lastText = shown()->text();
    layout();
}

void vkEntry::setBoxFont(const QFont& font) {
    for (EntryBox* box : m_boxes) box->widget()->setFont(font);
}

void vkEntry::adoptFont(const qv::ComPtr<qv::IFontObject>& font) {
    dropFont();
    m_font = font;
    setBoxFont(font->font());
    // The boxes follow the font object's own changes (Font.Bold = True).
    qv::IFontObject* object = font.get();
    m_fontListener = font->addChangeListener([this, object](const QString&) {
        if (m_surface) setBoxFont(object->font());
    });
}

void vkEntry::dropFont() {
    if (m_font) m_font->removeChangeListener(m_fontListener);
    m_font.reset();
}

void vkEntry::navigate(bool next) { shown()->moveFocus(next); }

qv::DispId vkEntry::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"Text", Disp::Text}, {"SelLength", Disp::SelLength},
        {"SelStart", Disp::SelStart}, {"KeyboardOperate", Disp::KeyboardOperate},
        {"DataType", Disp::DataType}, {"IsChanged", Disp::IsChanged},
        {"BackColor", Disp::BackColor}, {"MaxLength", Disp::MaxLength},
        {"Enabled", Disp::Enabled}, {"Alignment", Disp::Alignment},
        {"BorderStyle", Disp::BorderStyle}, {"Font", Disp::Font},
        {"ForeColor", Disp::ForeColor}, {"BorderColor", Disp::BorderColor},
        {"PasswordChar", Disp::PasswordChar}, {"Multiline", Disp::Multiline},
        {"AllowSelText", Disp::AllowSelText}, {"Decimals", Disp::Decimals},
        {"FieldName", Disp::FieldName},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT vkEntry::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                            qv::ExcepInfo* error) {
    return qv::com::GuardMember(kProgId, error, [&]() -> qv::HRESULT {
        if (!m_surface) return qv::E_FAIL;
        Variant ignored;
        Variant& out = result ? *result : ignored;
        const bool get = (kind & (qv::DISPATCH_PROPERTYGET | qv::DISPATCH_METHOD)) && args.empty();
        const bool let = (kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF)) && args.size() == 1;
        if (!get && !let) return qv::DISP_E_BADPARAMCOUNT;
        const Variant value = let ? args[0] : Variant();
        EntryBox* box = shown();
        switch (id) {
        case Disp::Text:
            if (get) out = box->text();
            else setText(value.toText()), changed("Text");
            return qv::S_OK;
        case Disp::SelLength:
            if (get) out = static_cast<std::int16_t>(m_selLength);
            else {
                m_selLength = value.toInteger();
                box->select(box->caret(), m_selLength);
                changed("SelLength");
            }
            return qv::S_OK;
        case Disp::SelStart:
            if (get) out = static_cast<std::int16_t>(m_selStart);
            else {
                m_selStart = value.toInteger();
                box->setCaret(std::clamp(m_selStart, 0, static_cast<int>(box->text().size())));
                changed("SelStart");
            }
            return qv::S_OK;
        case Disp::KeyboardOperate:
            if (get) out = Bool(m_keyboardOperate);
            else m_keyboardOperate = value.toBool(), changed("KeyboardOperate");
            return qv::S_OK;
        case Disp::DataType:
            if (get) out = static_cast<std::int32_t>(m_dataType);
            else setDataType(value.toLong()), changed("DataType");
            return qv::S_OK;
        case Disp::IsChanged:
            if (get) out = Bool(box->text() != m_baseline);
            else {
                m_changedFlag = value.toBool();
                // A baseline that can never equal the text keeps it "changed".
                m_baseline = m_changedFlag ? box->text() + QLatin1Char(' ') : box->text();
                changed("IsChanged");
            }
            return qv::S_OK;
        case Disp::BackColor:
            if (get) out = Colour(m_backColor);
            else setBackColor(ColourOf(value)), changed("BackColor");
            return qv::S_OK;
        case Disp::MaxLength:
            if (get) out = static_cast<std::int16_t>(m_maxLength);
            else m_maxLength = value.toInteger(), changed("MaxLength");
            return qv::S_OK;
        case Disp::Enabled:
            if (get) out = Bool(m_enabled);
            else setEnabled(value.toBool()), changed("Enabled");
            return qv::S_OK;
        case Disp::Alignment:
            if (get) out = static_cast<std::int32_t>(m_alignment);
            else setAlignment(value.toLong()), changed("Alignment");
            return qv::S_OK;
        case Disp::BorderStyle:
            if (get) out = static_cast<std::int32_t>(m_borderStyle);
            else setBorderStyle(value.toLong()), changed("BorderStyle");
            return qv::S_OK;
        case Disp::Font:
            if (get) {
                if (!m_font) adoptFont(qv::NewFont(box->widget()->font()));
                out = Variant(qv::ComPtr<qv::IUnknown>(m_font.get()));
            } else {
                const auto font = qv::FontOf(value);
                if (!font) throw qv::com::InvalidPropertyValue();
                adoptFont(font);
                changed("Font");
            }
            return qv::S_OK;
        case Disp::ForeColor:
            if (get) out = Colour(m_foreColor);
            else setForeColor(ColourOf(value)), changed("ForeColor");
            return qv::S_OK;
        case Disp::BorderColor:
            if (get) out = Colour(m_surface->outline);
            else setBorderColor(ColourOf(value)), changed("BorderColor");
            return qv::S_OK;
        case Disp::PasswordChar:
            if (get) out = m_passwordChar;
            else {
                m_passwordChar = value.toText().left(1);
                box->setPasswordChar(m_passwordChar);
                changed("PasswordChar");
            }
            return qv::S_OK;
        case Disp::Multiline:
            if (get) out = Bool(m_multiline);
            else {
                if (m_site && m_site->ambientUserMode()) throw qv::com::NotSettableAtRunTime();
                setMultiline(value.toBool());
                changed("Multiline");
            }
            return qv::S_OK;
        case Disp::AllowSelText:
            if (get) out = Bool(m_allowSelText);
            else m_allowSelText = value.toBool(), changed("AllowSelText");
            return qv::S_OK;
        case Disp::Decimals:
            if (get) out = static_cast<std::int16_t>(m_decimals);
            else m_decimals = std::max<int>(-1, value.toInteger()), changed("Decimals");
            return qv::S_OK;
        case Disp::FieldName:
            if (get) out = m_fieldName;
            else m_fieldName = value.toText(), changed("FieldName");
            return qv::S_OK;
        default:
            return qv::DISP_E_MEMBERNOTFOUND;
        }
    });
}

// ---- stored properties --------------------------------------------------

namespace {
const QFont& DefaultFont() {
    static const QFont font = QApplication::font();
    return font;
}
} // namespace

void vkEntry::initProperties() {
    m_keyboardOperate = true;
    m_enabled = true;
    m_allowSelText = true;
    m_dataType = WwTypeChar;
    m_backColor = 0x80000005u;
    m_maxLength = 30;
    m_decimals = -1;
    m_alignment = WwLeft;
    setBorderStyle(WwNone);
    changed("BorderStyle");
}

void vkEntry::readProperties(const qv::com::PropertyBag& bag) {
    setMultiline(bag.read(QStringLiteral("Multiline"), false).toBool());
    m_dataType = bag.read(QStringLiteral("DataType"), 1).toLong();
    m_keyboardOperate = bag.read(QStringLiteral("KeyboardOperate"), static_cast<std::int16_t>(1)).toBool();
    m_programmatic = m_quiet = true;   // the loaded text is no typing: no Change, no length limit
    shown()->setText(bag.read(QStringLiteral("Text"), QString()).toText());
    m_programmatic = m_quiet = false;
    m_lastText = shown()->text();
    m_fresh = true;
    m_changedFlag = bag.read(QStringLiteral("IsChanged"), false).toBool();
    setBackColor(ColourOf(bag.read(QStringLiteral("BackColor"), Colour(0x80000005u))));
    m_maxLength = bag.read(QStringLiteral("MaxLength"), static_cast<std::int16_t>(30)).toInteger();
    setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    setAlignment(bag.read(QStringLiteral("Alignment"), 0).toLong());
    setBorderStyle(bag.read(QStringLiteral("BorderStyle"), 1).toLong());
    m_selLength = bag.read(QStringLiteral("SelLength"), static_cast<std::int16_t>(0)).toInteger();
    m_selStart = bag.read(QStringLiteral("SelStart"), static_cast<std::int16_t>(0)).toInteger();
    setForeColor(ColourOf(bag.read(QStringLiteral("ForeColor"), Colour(0))));
    const QFont stored = bag.readFont(QStringLiteral("Font"), DefaultFont());
    QFont font = shown()->widget()->font();
    font.setFamily(stored.family());
    font.setBold(stored.bold());
    font.setItalic(stored.italic());
    if (stored.pointSizeF() > 0) font.setPointSizeF(stored.pointSizeF());
    dropFont();
    setBoxFont(font);
    m_passwordChar = bag.read(QStringLiteral("PasswordChar"), QString()).toText().left(1);
    shown()->setPasswordChar(m_passwordChar);
    m_allowSelText = bag.read(QStringLiteral("AllowSelText"), true).toBool();
    setBorderColor(ColourOf(bag.read(QStringLiteral("BorderColor"), Colour(0x80000001u))));
    m_decimals = std::max<int>(-1, bag.read(QStringLiteral("Decimals"), static_cast<std::int16_t>(-1)).toInteger());
    m_fieldName = bag.read(QStringLiteral("FieldName"), QString()).toText();
}

void vkEntry::writeProperties(qv::com::PropertyBag& bag) const {
    if (!m_surface) return;   // the host has taken the surface away
    EntryBox* box = shown();
    bag.write(QStringLiteral("DataType"), static_cast<std::int32_t>(m_dataType), 1);
    // The default is the integer 1, which no Boolean equals: always written.
    bag.write(QStringLiteral("KeyboardOperate"), Bool(m_keyboardOperate), static_cast<std::int16_t>(1));
    bag.write(QStringLiteral("Text"), box->text(), QString());
    bag.write(QStringLiteral("BorderStyle"), static_cast<std::int32_t>(m_borderStyle), 1);
    bag.write(QStringLiteral("IsChanged"), Bool(m_changedFlag), false);
    bag.write(QStringLiteral("BackColor"), Colour(m_backColor), Colour(0x80000005u));
    bag.write(QStringLiteral("MaxLength"), static_cast<std::int16_t>(m_maxLength), static_cast<std::int16_t>(30));
    bag.write(QStringLiteral("Enabled"), Bool(m_enabled), true);
    bag.write(QStringLiteral("Alignment"), static_cast<std::int32_t>(m_alignment), 0);
    bag.write(QStringLiteral("SelLength"), static_cast<std::int16_t>(m_selLength), static_cast<std::int16_t>(0));
    bag.write(QStringLiteral("SelStart"), static_cast<std::int16_t>(m_selStart), static_cast<std::int16_t>(0));
    bag.write(QStringLiteral("ForeColor"), Colour(m_foreColor), Colour(0));
    bag.writeFont(QStringLiteral("Font"), box->widget()->font(), DefaultFont());
    // Its default is no text at all, so the key is always written.
    bag.write(QStringLiteral("PasswordChar"), m_passwordChar, Variant::null());
    bag.write(QStringLiteral("Multiline"), Bool(m_multiline), false);
    bag.write(QStringLiteral("AllowSelText"), Bool(m_allowSelText), true);
    bag.write(QStringLiteral("BorderColor"), Colour(m_surface ? m_surface->outline : 0x80000001u),
              Colour(0x80000001u));
    bag.write(QStringLiteral("Decimals"), static_cast<std::int16_t>(m_decimals), static_cast<std::int16_t>(-1));
    bag.write(QStringLiteral("FieldName"), m_fieldName, QString());
}

// ---- keyboard, focus and text -------------------------------------------

bool vkEntry::boxKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return false;
    EntryBox* box = shown();
    const int code = qv::ui::KeyCode(*event);
    const int shift = qv::ui::ShiftCode(event->modifiers());
    int ascii = qv::ui::KeyAscii(*event);
    // Ctrl with a letter types a control character (the clipboard keys).
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        ascii = event->key() - Qt::Key_A + 1;

    bool keyUsed = false;
    if (!m_keyboardOperate) {
        qv::Args args{static_cast<std::int16_t>(code), static_cast<std::int16_t>(shift)};
        m_events.raise(Event::KeyDown, args);
        keyUsed = code != 0 && args[0].toInteger() == 0;
    } else {
        switch (code) {
        case 13:
            // Enter moves on; a box of several lines breaks its line on
            // Ctrl+Enter, as its tooltip says.
            if (m_multiline && (event->modifiers() & Qt::ControlModifier)) {
                takeInsertion(QStringLiteral("\n"), box->caret(), box->selectionLength(), Insertion::Typed);
                return true;
            }
            navigate(true);
            return true;
        case 40:
            navigate(true);
            return true;
        case 39:
            if (box->caret() == box->text().size()) {
                navigate(true);
                return true;
            }
            break;
        case 38:
            navigate(false);
            return true;
        case 37:
            if (box->caret() == 0) {
                if (box->selectionLength() == 0) {
                    navigate(false);
                    return true;
                }
                box->setCaret(box->caret() + box->selectionLength());
            }
            break;
        default:
            break;
        }
    }

    const bool paste = event->matches(QKeySequence::Paste);
    if (ascii == 0) {
        if (!paste || keyUsed) return keyUsed;
        boxPaste(QGuiApplication::clipboard()->text());   // Shift+Insert
        return true;
    }
    // Ctrl+A (character 1) selects the whole text in a number box too, so
    // that what is typed next replaces the figure instead of joining it.
    // Ctrl+V (character 22) pastes the number the clipboard holds.
    const bool number = m_dataType == WwTypeNumber;
    // The marks of an amount written out are read as a paste reads them:
    // the box keeps the plain figure.
    const bool mark = number && AmountMark(box->text(), box->caret(), m_fresh, QChar(ascii));
    const bool refused =
        mark || ascii == 39 || ascii == 37 ||
        (number && !(FigureKey(QChar(ascii)) || ascii == 13 || ascii == 8 || ascii == 1 || ascii == 22));
    const QChar refusedKey(ascii);
    if (refused) {
        if (!mark) QApplication::beep();
        ascii = 0;
    }
    if (!m_keyboardOperate) {
        // The host sees every character, a refused one as 0, and the box
        // takes whatever the handler leaves.
        qv::Args args{static_cast<std::int16_t>(ascii)};
        m_events.raise(Event::KeyPress, args);
        const int left = static_cast<std::uint16_t>(args[0].toInteger());
        if (left == 0) return true;
        if (refused || left != ascii) {
            // The handler typed another character instead.
            if (left >= 32) takeInsertion(QString(QChar(left)), box->caret(), box->selectionLength(), Insertion::HostTyped);
            return true;
        }
    }
    if (refused) {
        // A number box says the rule the key breaks, in a paste's words.
        if (number && !mark) sayKeyRefused(refusedKey);
        return true;
    }
    if (paste) {
        boxPaste(QGuiApplication::clipboard()->text());
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    takeInsertion(typed, box->caret(), box->selectionLength(), Insertion::Typed);
    return true;
}

bool vkEntry::boxInputMethod(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) return false;
    // The commit replaces the selection, else the part of the text around
    // the caret that the input method names.
    EntryBox* box = shown();
    int start = box->caret();
    int length = box->selectionLength();
    if (length == 0) {
        start += event->replacementStart();
        length = event->replacementLength();
    }
    // Composed text passes the character filter of typing; a number box
    // takes it as its keys would.
    takeInsertion(commit, start, length, Insertion::Composed);
    return true;
}

void vkEntry::boxPaste(const QString& text, int position) {
    if (text.isEmpty()) return;
    EntryBox* box = shown();
    if (position >= 0) takeInsertion(text, position, 0, Insertion::Pasted);
    else takeInsertion(text, box->caret(), box->selectionLength(), Insertion::Pasted);
}

void vkEntry::boxTextChanged() {
    if (!m_surface) return;
    const QString text = shown()->text();
    // A change the box made by itself (a deletion, a cut, an undo) takes
    // nothing new in; it is an edit all the same.
    if (!m_programmatic && !m_inserting && text != m_lastText) m_fresh = false;
    if (text == m_lastText) return;
    m_lastText = text;
    if (!m_quiet) m_events.raise(Event::Change);
}

// Every text the user brings into the box passes here, from where it comes
// in, before the host hears of it: `start` and `length` are the part of the
// text it replaces (the selection, or none at the caret or the drop). A
// one-line box turns line breaks and tabs into spaces, as it shows them.
// A number box takes what comes in as its keys would take the same
// characters, one after another (numberKey), however it came: typed,
// pasted, dropped or composed, what the keys would keep is kept and the
// first rule broken is said once. The keys read an amount as a clerk
// writes it ("1,234.50", "¥12", full-width figures). A character the
// host's KeyPress handler typed instead passes no key filter, only the
// form of a number. Beyond
// the length limit (a text the program set longer may grow back to its
// own length only) a text box takes what fits. A refusal beeps; what is
// refused leaves the text, the selection and the zero as they were.
void vkEntry::takeInsertion(const QString& text, int start, int length, Insertion how) {
    EntryBox* box = shown();
    const QString before = box->text();
    const auto size = static_cast<int>(before.size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    const bool number = m_dataType == WwTypeNumber;
    if (number && how != Insertion::HostTyped) {
        // The blanks and line end around a copied figure are the copy's, not
        // the figure's; blanks only are no figure, and their keys say so.
        const QString keys = how == Insertion::Typed ? text : text.trimmed();
        return takeKeys(keys.isEmpty() ? text : keys, start, length);
    }
    QString kept = m_multiline ? text : qv::OneLine(text);
    // What no key types comes in by no other way: a paste, a drop or an
    // input method leaves out the apostrophe and the percent sign as their
    // keys do, with the bell; left with nothing, it changes nothing.
    bool filtered = false;
    if (how == Insertion::Pasted || how == Insertion::Composed) {
        const auto whole = kept.size();
        kept.remove(QLatin1Char('\'')).remove(QLatin1Char('%'));
        filtered = kept.size() != whole;
        if (filtered && kept.isEmpty()) {
            QApplication::beep();
            return;
        }
    }
    QString left = before.left(start);
    QString right = before.mid(start + length);
    const bool fillZero = number && m_fresh && IsZero(before);
    if (fillZero) left.clear(), right.clear();
    const auto rest = static_cast<int>(left.size() + right.size());
    bool shortened = false;
    std::optional<qv::ui::EntryRefusal> why;
    if (number) {
        const qv::NumberForm form = numberForm(false);
        const QString judged = left + kept + right;
        if (const int at = qv::NotNumberAt(judged, form, false); at >= 0) why = qv::ui::RefusalAt(judged, at, form);
    }
    if (!why && m_maxLength > 0) {
        const int room = std::max(0, std::max(m_maxLength, size) - rest);
        if (kept.size() > room) {
            if (number) why = qv::ui::EntryRefusal::TooLong;
            else {
                kept.truncate(room);
                if (!kept.isEmpty() && kept.back().isHighSurrogate()) kept.chop(1);
                shortened = true;
            }
        }
    }
    if (why || shortened || filtered) QApplication::beep();
    if (why) return sayRefused(*why);
    put(fillZero ? 0 : start, fillZero ? size : length, kept);
}

void vkEntry::takeKeys(const QString& keys, int start, int length) {
    const QString before = shown()->text();
    QString text = before;
    int caret = start;
    int selected = length;
    bool fresh = m_fresh;
    std::optional<qv::ui::EntryRefusal> first;
    for (const QChar key : keys) {
        const auto why = numberKey(text, caret, selected, fresh, key);
        if (why && !first) first = why;
    }
    if (first) {
        QApplication::beep();
        sayRefused(*first);
    }
    if (text == before && selected == length && fresh == m_fresh) return;   // no key taken
    // The keys taken stand together where the first went: in place of the
    // selection, or of a zero still to fill.
    const bool zeroFilled = m_fresh && IsZero(before);
    const int from = zeroFilled ? 0 : start;
    const int replaced = zeroFilled ? static_cast<int>(before.size()) : length;
    put(from, replaced, text.mid(from, text.size() - (before.size() - replaced)));
}

void vkEntry::put(int start, int length, const QString& text) {
    EntryBox* box = shown();
    m_fresh = false;
    m_inserting = true;
    box->select(start, length);
    box->insert(text);
    box->setCaret(static_cast<int>(start + text.size()));
    m_inserting = false;
}

std::optional<qv::ui::EntryRefusal> vkEntry::numberKey(QString& text, int& caret, int& selected, bool& fresh,
                                                       QChar key) const {
    if (AmountMark(text, caret, fresh, key)) return std::nullopt;
    key = PlainKey(key);
    QString left = text.left(caret);
    QString right = text.mid(caret + selected);
    if (fresh && IsZero(text)) left.clear(), right.clear();
    const auto why = keyRefusal(left, key, right);
    // The key filter: digits and the point only, whatever the rules say.
    if (why || !FigureKey(key)) return why.value_or(qv::ui::EntryRefusal::Illegal);
    text = left + key + right;
    caret = static_cast<int>(left.size() + 1);
    selected = 0;
    fresh = false;
    return std::nullopt;
}

void vkEntry::boxFocusIn(Qt::FocusReason reason) {
    // The window coming back to the front (or a menu closing) gives back
    // the focus the box had: no entry into it, unless it is how the focus
    // returns after a failed number check. A window that gives the box its
    // focus as it comes to the front (after a pick list) does enter it.
    const bool returning = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    if (returning && m_focusHeld && !m_refocus) return;
    m_focusHeld = true;
    m_fresh = true;
    EntryBox* box = shown();
    Paint(box->widget(), kFocusBack, m_foreColor);
    // A box holding the number zero is a blank to fill: typing replaces the 0.
    // A box of several lines keeps its text: the caret goes to its end, so
    // what is typed next adds to the lines rather than replacing them unseen.
    if ((!m_allowSelText || m_multiline) && !IsZero(box->text())) box->setCaret(static_cast<int>(box->text().size()));
    else if (m_refocus) m_refocus = false;
    else box->select(0, static_cast<int>(box->text().size()));
}

void vkEntry::boxFocusOut(QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    m_focusHeld = false;
    EntryBox* box = shown();
    QWidget* w = box->widget();
    // A box disabled while it had the focus keeps its disabled look.
    Paint(w, m_enabled ? kPlainBack : kDisabledBack, m_foreColor);
    // Only a move to another control of the same window is checked (not
    // the window closing or the focus simply being cleared).
    QWidget* next = QApplication::focusWidget();
    if (m_dataType != WwTypeNumber || !next || next == w || next->window() != w->window()) return;
    checkNumber(event->reason() == Qt::MouseFocusReason ? next : nullptr);
}

void vkEntry::checkNumber(QWidget* pressed) {
    EntryBox* box = shown();
    const int bad = qv::NotNumberAt(box->text(), numberForm(false), true);
    if (bad < 0) return;
    QPointer<QWidget> w = box->widget();
    // What moved the focus on the way to a command (an access key, Esc, a
    // press of its button) hears that it comes back: the command does not
    // run behind this refusal.
    qv::ui::LeaveRefused(pressed);
    qv::ui::SayRefused(w, qv::ui::RefusalAt(box->text(), bad, numberForm(false)), refusedField());
    if (!w) return;
    // The offending character, counted in the box's own text. A decimal
    // too many is none the keys brought (they refuse it, however they
    // came) but a figure the program put there: all of it is selected, so
    // the figure typed next replaces it.
    if (qv::ui::RefusalAt(box->text(), bad, numberForm(false)) == qv::ui::EntryRefusal::Decimals)
        box->select(0, static_cast<int>(box->text().size()));
    else
        box->select(bad, 1);
    m_refocus = true;
    // Queued, as a focus move from inside a focus change must be.
    QTimer::singleShot(0, w, [w] {
        if (!w) return;
        w->window()->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    });
}

qv::NumberForm vkEntry::numberForm(bool keyed) const {
    qv::NumberForm form = keyed ? kKeyed : kNumber;
    form.decimals = m_decimals;
    return form;
}

std::optional<qv::ui::EntryRefusal> vkEntry::keyRefusal(const QString& left, QChar key, const QString& right) const {
    // The key by itself (a minus takes no sign from the keys), then the
    // number it leaves, then the room it takes.
    const qv::NumberForm alone = numberForm(true);
    if (const int at = qv::NotNumberAt(QString(key), alone, false); at >= 0)
        return qv::ui::RefusalAt(QString(key), at, alone);
    const QString result = left + key + right;
    const qv::NumberForm form = numberForm(false);
    if (const int at = qv::NotNumberAt(result, form, false); at >= 0) return qv::ui::RefusalAt(result, at, form);
    if (m_maxLength > 0 && result.size() > std::max<qsizetype>(m_maxLength, shown()->text().size()))
        return qv::ui::EntryRefusal::TooLong;
    return std::nullopt;
}

void vkEntry::sayKeyRefused(QChar key) {
    // The rule the key breaks where it was typed, as numberKey judges it
    // for every way a key comes in.
    EntryBox* box = shown();
    QString text = box->text();
    int caret = box->caret();
    int selected = box->selectionLength();
    bool fresh = m_fresh;
    sayRefused(numberKey(text, caret, selected, fresh, key).value_or(qv::ui::EntryRefusal::Illegal));
}

qv::ui::RefusedField vkEntry::refusedField() const {
    // A number box of two decimals holds a sum of money (holdAmount): its
    // decimals are fen.
    return {m_fieldName, m_decimals, m_decimals == qv::DecimalsOf(qv::Amount::Sum)};
}

void vkEntry::sayRefused(qv::ui::EntryRefusal why) {
    QPointer<QWidget> w = shown()->widget();
    qv::ui::SayRefused(w, why, refusedField());
    // The caret stays where the text was meant to go.
    if (w) w->window()->activateWindow();
}

void vkEntry::boxClicked() {
    // A click puts the caret where it falls; on a zero still to be filled
    // the zero is shown selected, as typing will replace it.
    EntryBox* box = shown();
    if (m_dataType == WwTypeNumber && m_fresh && IsZero(box->text()) && box->selectionLength() == 0)
        box->select(0, static_cast<int>(box->text().size()));
    m_events.raise(Event::Click);
}

void vkEntry::boxDoubleClicked() { m_events.raise(Event::DblClick); }

} // namespace vkInput

namespace {

const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(vkInput::kClassId), vkInput::kProgId, "Restricted text box", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new vkInput::vkEntry(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
