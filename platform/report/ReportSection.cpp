/*
 * Finds a band's control by name, ignoring letter case. The non-const lookup runs the const one
 * and casts its answer back, so the search and its error live in one place; a miss throws
 * ErrNotFound.
 */
#include "platform/report/ReportSection.h"

#include "platform/report/ReportError.h"

namespace qrep {

ReportSection::ReportSection(QString name, SectionKind kind, int height, std::vector<ReportControl> controls)
    : m_name(std::move(name)), m_kind(kind), m_height(height), m_controls(std::move(controls)) {}

ReportControl& ReportSection::Controls(const QString& name) {
    return const_cast<ReportControl&>(std::as_const(*this).Controls(name));
}

const ReportControl& ReportSection::Controls(const QString& name) const {
    // An empty name skips the search and always throws, even when a control's name is empty.
    if (!name.isEmpty())
        for (const ReportControl& c : m_controls)
            if (c.Name().compare(name, Qt::CaseInsensitive) == 0) return c;
    throw ReportError(ErrNotFound, QStringLiteral("节 %1 中没有名为“%2”的控件。").arg(m_name, name));
}

} // namespace qrep
