#pragma once
// The entry a clerk picked for a box of a header (a model from its pick
// list, the colour of a vehicle looked up, an item of a list): its ID and
// the text the box showed for it. The save names the entry by that ID
// while the box still shows the text it was picked with, so a rename or a
// new entry of the same name made meanwhile by another copy of the
// program does not move the record onto another entry or none. A box whose
// text the clerk typed names no picked entry: the save gives the ID the
// record holds as stored (0 for a new one), and the database then finds
// the entry by the text, as it always has.

#include <QString>
#include <cstdint>

namespace qv::ctl {
class uComboBoxProxy;
}

namespace common {

class PickedEntry {
public:
    void Pick(std::int32_t id, const QString& text);
    void Clear();
    std::int32_t Id() const { return m_id; }
    const QString& Text() const { return m_text; }

    // The ID to save with text. A list's selected item showing that text
    // is the clerk's pick and comes first; then this pick; else stored.
    std::int32_t IdFor(const QString& text, std::int32_t stored, qv::ctl::uComboBoxProxy* list = nullptr) const;

private:
    std::int32_t m_id = 0;
    QString m_text;
};

} // namespace common
