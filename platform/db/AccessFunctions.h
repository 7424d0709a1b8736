#pragma once
// The functions and the date collation of the program's SQL dialect,
// registered on every connection: IIf, Format, Val, Year, Month, Day,
// DatePart, Left/Right (as AccLeft/AccRight, see AccessSql.h), Mid, Len,
// Trim, LTrim, RTrim, UCase, LCase, InStr, Nz, IsNull (as AccIsNull), CStr, CDbl, CLng,
// CInt, CCur, CDate, Int, Round, Abs, Date and Now; Refuse(text), by which
// a trigger refuses a write in words naming the record (DbError.h: a rule
// refusal); and the collation QDATE (ColumnTypes.h).

#include <QDateTime>
#include <QString>
#include <cstdint>

struct sqlite3;

namespace qdb {

// Registers everything on a freshly opened connection; false when the
// engine refuses.
bool RegisterAccessFunctions(sqlite3* db);

// The date forms a date column may hold: "YYYY-M-D" with "-" or "/",
// optionally followed by blanks and "h:m" or "h:m:s". Fast, for the
// collation and for typing record-set values.
struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t key() const
    {
        return ((((std::int64_t(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
    }
    QDateTime toDateTime() const;
};
bool ParseDateText(const char* text, int length, DateParts& parts);
bool ParseDateText(const QString& text, DateParts& parts);

// Compares two date texts as the collation does: blank texts first, then
// dates in time order (a date alone equals its midnight), then other texts
// without regard to letter case.
int CompareDateTexts(const char* a, int lengthA, const char* b, int lengthB);

// DatePart's week of the year: weeks start on Sunday and week 1 holds 1 January.
int WeekOfYear(const QDate& date);

} // namespace qdb
