/*
 * Builds the controls a band declares and guards the caption of labels at run time. The free
 * builders create a control of one kind with its rectangle in twips. The chained setters each
 * change one drawing property and return the same object, so a declaration reads as one
 * expression. Caption and SetCaption pass through CheckLabel first, so only labels carry a
 * caption.
 */
#include "platform/report/ReportControl.h"

#include "platform/report/ReportError.h"

namespace qrep {

ReportControl::ReportControl(ControlKind kind, QString name, int left, int top, int width, int height)
    : m_kind(kind), m_name(std::move(name)), m_left(left), m_top(top), m_width(width), m_height(height) {}

ReportControl& ReportControl::Named(QString name) {
    m_name = std::move(name);
    return *this;
}

// Sets the face and size together; Size alone leaves the family empty, which the drawing reads as
// the report's face.
ReportControl& ReportControl::Font(QString family, double points) {
    m_family = std::move(family);
    m_size = points;
    return *this;
}

ReportControl& ReportControl::Size(double points) {
    m_size = points;
    return *this;
}

// Fills the optional, so the control is bold whatever the report's default; left unset, it follows
// the report's.
ReportControl& ReportControl::Bold() {
    m_bold = true;
    return *this;
}

ReportControl& ReportControl::Underline() {
    m_underline = true;
    return *this;
}

ReportControl& ReportControl::Border() {
    m_border = true;
    return *this;
}

ReportControl& ReportControl::MultiLine() {
    m_multiLine = true;
    return *this;
}

ReportControl& ReportControl::Centre() {
    m_align = Align::Centre;
    return *this;
}

ReportControl& ReportControl::Right() {
    m_align = Align::Right;
    return *this;
}

// Throws ErrNoSuchProperty (438) naming the control for every kind but Label, before either
// caption accessor reads or writes.
void ReportControl::CheckLabel() const {
    if (m_kind != ControlKind::Label)
        throw ReportError(ErrNoSuchProperty,
                          QStringLiteral("控件 %1 不是标签，没有标题 (Caption)。").arg(m_name));
}

const QString& ReportControl::Caption() const {
    CheckLabel();
    return m_caption;
}

void ReportControl::SetCaption(const QString& caption) {
    CheckLabel();
    m_caption = caption;
}

ReportControl Label(QString name, int left, int top, int width, int height) {
    return ReportControl(ControlKind::Label, std::move(name), left, top, width, height);
}

// Leaves the name empty and writes the caption directly through friendship, so CheckLabel is not
// involved.
ReportControl Label(int left, int top, int width, int height, QString caption) {
    ReportControl c(ControlKind::Label, QString(), left, top, width, height);
    c.m_caption = std::move(caption);
    return c;
}

ReportControl Field(QString name, QString dataField, int left, int top, int width, int height) {
    ReportControl c(ControlKind::TextField, std::move(name), left, top, width, height);
    c.m_field = std::move(dataField);
    return c;
}

ReportControl Box(int left, int top, int width, int height) {
    return ReportControl(ControlKind::Box, QString(), left, top, width, height);
}

// A horizontal rule has height 0 and a vertical one width 0; the run time draws them along the
// rectangle's top or left edge.
ReportControl HLine(int left, int top, int width) {
    return ReportControl(ControlKind::HLine, QString(), left, top, width, 0);
}

ReportControl VLine(int left, int top, int height) {
    return ReportControl(ControlKind::VLine, QString(), left, top, 0, height);
}

ReportControl Picture(int left, int top, int width, int height, QString file) {
    ReportControl c(ControlKind::Picture, QString(), left, top, width, height);
    c.m_picture = std::move(file);
    return c;
}

} // namespace qrep
