#pragma once
// What makes one query report window what it is: the parameters the report
// frame (frmReport) is driven by. A member is a table of these values; the
// frame does the rest the same way for all.

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "grid/SpreadColumns.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class clsSpread;
class QWidget;

namespace reports {

class ColumnSums;

class frmReport;

// One text filter: a box (or the user combo) in the filter frame, the
// column it narrows, and the label beside it. A user picked from the combo
// is found by the ID the records keep (`byUser`, a condition with one ?
// for the user's ID), so that a user renamed since finds all of them; a
// text typed into the combo narrows `column` as a box does.
struct ReportFilter {
    enum Kind { Entry, UserList };
    QString control;   // "txtWorkNumb", "cboAccepter", ...
    QString label;     // "单号："
    QString column;    // "strWorkNumb"
    Kind kind = Entry;
    QString byUser{};  // "sys_user_ID = ?"
    // A box naming an entry (a labour item, a worker): rows whose entry's
    // present name holds the text, by the ID the rows keep, beside those
    // whose copied text does ("lngItemId In (Select ID From tb_dict_item
    // Where strItem like ?)").
    QString byEntry{};
};

// The statement a query sends: text with ? placeholders and the values bound to them.
struct ReportStatement {
    QString sql;
    vkStore::Params params;
};

struct ReportMember {
    QString name{};         // window name and Tag
    QString caption{};      // window caption
    QString title{};        // lblTitle
    QString printTitle{};   // centre title of the printed page header
    QString fixedSql{};     // source, columns and any fixed condition
    // The date condition with two placeholders, begin and end:
    // " And dtmAccept BETWEEN ? and ?".
    QString dateCondition{};
    QString dateCaption{};  // caption of optCondition(0)
    std::vector<ReportFilter> filters{};
    // Appended after the conditions ("" for none): the order, or the rest of
    // a statement whose conditions stand inside it (join, grouping).
    QString orderBy{};
    // The date range applies to every query and the options change nothing.
    // With no filters as well, the pane holds the date frame alone, under
    // the caption dateCaption.
    bool alwaysDated = false;
    // 复位 stands in the button bar, left of the buttons, not in the pane.
    bool resetInBar = false;
    // A search that fails shows this in the plain box (information icon)
    // and keeps the grid as it was; "" for the frame's way (grid emptied).
    QString failureText{};
    std::int32_t orientation = 2;          // 1 portrait, 2 landscape
    float margins[4] = {2, 2, 2, 2};       // top, bottom, left, right in cm
    std::vector<SpreadColumn> columns{};
    // Once the grid holds every row: the totals row from the sums of the
    // rows as read (the values are added up as each block is read, which
    // only a member with totals pays for), then any other work on the
    // cells (joined cells).
    std::function<void(clsSpread&, const ColumnSums&)> totals{};
    std::function<void(clsSpread&)> extras{};
    // Further conditions of a member whose window holds more than boxes
    // (a depot, a period): appended to the statement after the frame's own.
    std::function<void(const frmReport&, ReportStatement&)> moreConditions{};
    // A member whose window is a class of its own (a pane of its own
    // controls): its factory, which returns the window unloaded.
    std::function<QWidget*(QWidget*)> window{};
};

// The member of a window name; null when no report has that name.
const ReportMember* FindReportMember(const QString& name);
// Every member, in the order of the menu.
const std::vector<ReportMember>& ReportMembers();

} // namespace reports
