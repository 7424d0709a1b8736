#pragma once
// A placed control's stored properties: key and value pairs. A value is
// read with a default and written only when it differs from that default,
// so the defaults belong to the stored format. Fonts and pictures are kept
// beside the plain values. Keys compare without regard to case.

#include "platform/value/Variant.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv::com {

class PropertyBag {
public:
    Variant read(const QString& key, const Variant& defaultValue) const;
    // Stores the value, or removes the key when the value equals its default.
    void write(const QString& key, const Variant& value, const Variant& defaultValue);

    QFont readFont(const QString& key, const QFont& defaultFont) const;
    void writeFont(const QString& key, const QFont& font, const QFont& defaultFont);

    QImage readPicture(const QString& key) const;            // null image: none
    void writePicture(const QString& key, const QImage& picture);   // a null image removes it

    bool contains(const QString& key) const;
    QStringList keys() const;
    void clear();
    bool isEmpty() const;

private:
    static QString norm(const QString& key) { return key.toLower(); }
    QMap<QString, std::pair<QString, Variant>> m_values;   // normalised key -> (key, value)
    QMap<QString, std::pair<QString, QFont>> m_fonts;
    QMap<QString, std::pair<QString, QImage>> m_pictures;
};

// The stored properties of a control placed on a window and left at its
// defaults. A window places its controls with these (or with its own
// values), so they read as saved controls do: an empty text box, not the
// design-time text a brand-new control shows.
const PropertyBag& StoredDefaults();

} // namespace qv::com
