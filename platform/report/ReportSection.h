#pragma once
// One band of a report layout: a name, a kind, a height in twips and its
// controls. Controls are found by name in any letter case.

#include "platform/report/ReportControl.h"

#include <QString>
#include <vector>

namespace qrep {

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

class ReportSection {
public:
    ReportSection(QString name, SectionKind kind, int height, std::vector<ReportControl> controls = {});

    const QString& Name() const { return m_name; }
    SectionKind Kind() const { return m_kind; }
    int Height() const { return m_height; }

    // The control of that name; ErrNotFound (9) when the band has none.
    ReportControl& Controls(const QString& name);
    const ReportControl& Controls(const QString& name) const;

    const std::vector<ReportControl>& AllControls() const { return m_controls; }

    // A page header drawn from page 2 on only: a sheet's title, number and
    // column headings carried onto its later pages, under the report
    // header that page 1 has instead.
    bool LaterPagesOnly() const { return m_laterPagesOnly; }
    ReportSection& SetLaterPagesOnly(bool on = true) {
        m_laterPagesOnly = on;
        return *this;
    }

    // The detail rows' column headings at the foot of a report header or
    // page header, from `top` down: printed only where a row follows them on
    // the page. A page without rows ends such a page header at `top`; a
    // report header's headings go with the first row (to the next page,
    // where a page header with headings of its own stands in for them).
    // -1, the default: none.
    int RowHeadingsFrom() const { return m_headingsFrom; }
    ReportSection& SetRowHeadingsFrom(int top) {
        m_headingsFrom = top;
        return *this;
    }

private:
    QString m_name;
    SectionKind m_kind;
    int m_height;
    std::vector<ReportControl> m_controls;
    bool m_laterPagesOnly = false;
    int m_headingsFrom = -1;
};

} // namespace qrep
