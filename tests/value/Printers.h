#pragma once
// Readable failure messages for Qt values in the value tests.

#include <QDateTime>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QDateTime& value, std::ostream* os)
{
    *os << value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz t")).toStdString();
}
