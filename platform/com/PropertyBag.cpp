/*
 * Keeps stored properties in three maps, plain values, fonts and pictures, each keyed by the
 * lower-cased key and keeping the key's last written spelling beside its value. A write equal to
 * its default, or a null picture, removes the entry, so readers fall back to whatever default they
 * pass.
 */
#include "platform/com/PropertyBag.h"

#include <QStringList>

namespace qv::com {

namespace {

bool SameValue(const Variant& a, const Variant& b) {
    // Two values of different types where one side holds an object count as different without
    // running the comparison.
    if (a.type() != b.type() && (a.type() == VarType::Object || b.type() == VarType::Object)) return false;
    try {
        return a == b;
    } catch (...) {
        return false;   // values that cannot even be compared differ
    }
}

// The attributes a stored font keeps.
bool SameFont(const QFont& a, const QFont& b) {
    // Only these six attributes count, so two fonts that differ only in something else, such as
    // letter spacing, compare equal and the font is not stored.
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.bold() == b.bold() &&
           a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

} // namespace

Variant PropertyBag::read(const QString& key, const Variant& defaultValue) const {
    const auto it = m_values.constFind(norm(key));
    return it == m_values.cend() ? defaultValue : it->second;
}

void PropertyBag::write(const QString& key, const Variant& value, const Variant& defaultValue) {
    // Keys differing only in case share one entry; insert replaces both the value and the stored
    // spelling.
    if (SameValue(value, defaultValue)) m_values.remove(norm(key));
    else m_values.insert(norm(key), {key, value});
}

QFont PropertyBag::readFont(const QString& key, const QFont& defaultFont) const {
    const auto it = m_fonts.constFind(norm(key));
    return it == m_fonts.cend() ? defaultFont : it->second;
}

void PropertyBag::writeFont(const QString& key, const QFont& font, const QFont& defaultFont) {
    if (SameFont(font, defaultFont)) m_fonts.remove(norm(key));
    else m_fonts.insert(norm(key), {key, font});
}

QImage PropertyBag::readPicture(const QString& key) const {
    const auto it = m_pictures.constFind(norm(key));
    return it == m_pictures.cend() ? QImage() : it->second;
}

void PropertyBag::writePicture(const QString& key, const QImage& picture) {
    if (picture.isNull()) m_pictures.remove(norm(key));
    else m_pictures.insert(norm(key), {key, picture});
}

bool PropertyBag::contains(const QString& key) const {
    const QString k = norm(key);
    return m_values.contains(k) || m_fonts.contains(k) || m_pictures.contains(k);
}

QStringList PropertyBag::keys() const {
    QStringList out;
    // Values come first, then fonts, then pictures, each in lower-cased key order; a key stored in
    // two maps is listed twice.
    for (const auto& entry : m_values) out << entry.first;
    for (const auto& entry : m_fonts) out << entry.first;
    for (const auto& entry : m_pictures) out << entry.first;
    return out;
}

void PropertyBag::clear() {
    m_values.clear();
    m_fonts.clear();
    m_pictures.clear();
}

bool PropertyBag::isEmpty() const {
    return m_values.isEmpty() && m_fonts.isEmpty() && m_pictures.isEmpty();
}

const PropertyBag& StoredDefaults() {
    // One shared empty bag, so every read from it returns the caller's default.
    static const PropertyBag empty;
    return empty;
}

} // namespace qv::com
