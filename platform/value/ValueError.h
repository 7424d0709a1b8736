#pragma once
// Errors of the value rules, carrying the run-time error numbers the
// system reports in its "错误号:" lines.

#include <QString>
#include <stdexcept>

namespace qv {

class ValueError : public std::runtime_error {
public:
    ValueError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

struct OverflowError : ValueError { OverflowError() : ValueError(6, QStringLiteral("溢出")) {} };
struct DivisionByZero : ValueError { DivisionByZero() : ValueError(11, QStringLiteral("除数为零")) {} };
struct TypeMismatch : ValueError { TypeMismatch() : ValueError(13, QStringLiteral("类型不匹配")) {} };
struct InvalidUseOfNull : ValueError { InvalidUseOfNull() : ValueError(94, QStringLiteral("无效使用 Null")) {} };

} // namespace qv
