/*
 * Reads the field names of a SELECT and makes each grid column whose name marks money or hours a
 * right-aligned number column. FieldList cuts the text between SELECT and the outer FROM,
 * SelectFields splits it at top-level commas, and FieldName names each item, so the i-th name
 * belongs to grid column firstCol + i.
 */
#include "masterdata/ListAmounts.h"

#include "grid/SpreadCodes.h"
#include "grid/clsSpread.h"

#include <QRegularExpression>

namespace masterdata {

namespace {

constexpr int kAmountDecimals = 2;
constexpr int kUnitPriceDecimals = 4;

// The field list between SELECT (and DISTINCT) and the FROM outside any
// bracket.
QString FieldList(const QString& select) {
    static const QRegularExpression head(QStringLiteral("^\\s*select\\s+(distinct\\s+)?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(select);
    if (!m.hasMatch()) return {};
    const QString rest = select.mid(m.capturedEnd());
    static const QRegularExpression from(QStringLiteral("\\sfrom\\s"), QRegularExpression::CaseInsensitiveOption);
    // Bracket depth keeps a FROM inside a subquery from ending the list, so a FROM counts only at
    // depth 0 and only where a space starts the match. For "select distinct a, b from t" the rest
    // is "a, b from t" and the list is "a, b".
    int depth = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (depth == 0 && c.isSpace() && from.match(rest, i, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption).hasMatch())
            return rest.left(i);
    }
    // With no outer FROM, the whole rest is the list.
    return rest;
}

QString FieldName(const QString& item) {
    static const QRegularExpression alias(QStringLiteral("\\s+as\\s+\\[?(\\w+)\\]?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // An alias wins, so "sum(x) as total" gives total. Otherwise a bare column is taken, so
    // "t.[cName]" gives cName. Anything else, such as count(*), gives an empty name.
    if (const auto m = alias.match(item); m.hasMatch()) return m.captured(1);
    static const QRegularExpression column(QStringLiteral("^\\s*(?:\\w+\\.)?\\[?(\\w+)\\]?\\s*$"));
    if (const auto m = column.match(item); m.hasMatch()) return m.captured(1);
    return {};
}

} // namespace

QStringList SelectFields(const QString& select) {
    const QString list = FieldList(select);
    QStringList fields;
    if (list.trimmed().isEmpty()) return fields;
    int depth = 0;
    qsizetype start = 0;
    // Running up to list.size() flushes the last item after the final comma. Commas inside
    // brackets do not split, so "a, isnull(b,0) as c" gives a and c.
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i < list.size()) {
            const QChar c = list[i];
            if (c == u'(') ++depth;
            else if (c == u')') --depth;
            if (c != u',' || depth != 0) continue;
        }
        fields << FieldName(list.mid(start, i - start));
        start = i + 1;
    }
    return fields;
}

bool IsAmountField(const QString& field) {
    // cur… names a money type; the tax rate only shares the prefix.
    if (field.startsWith(QLatin1String("cur"), Qt::CaseInsensitive))
        return !field.contains(QLatin1String("Rate"), Qt::CaseInsensitive);
    for (const char* sum : {"dblSettSum", "dblWillPay", "dblPayed"})
        if (field.compare(QLatin1String(sum), Qt::CaseInsensitive) == 0) return true;
    return false;
}

int AmountDecimals(const QString& field) {
    if (!IsAmountField(field)) return 0;
    const bool price = field.startsWith(QLatin1String("cur"), Qt::CaseInsensitive)
                       && field.contains(QLatin1String("Pric"), Qt::CaseInsensitive);
    return price ? kUnitPriceDecimals : kAmountDecimals;
}

void ShowAmounts(clsSpread& spread, const QString& select, int firstCol) {
    const QStringList fields = SelectFields(select);
    for (int i = 0; i < fields.size(); ++i) {
        const int col = firstCol + i;
        // Hours (dbl…Time: 工时定额, 附加工时, 派工工时) show as amounts do.
        const bool hours = fields[i].startsWith(QLatin1String("dbl"), Qt::CaseInsensitive)
                           && fields[i].endsWith(QLatin1String("Time"), Qt::CaseInsensitive);
        const int decimals = hours ? kAmountDecimals : AmountDecimals(fields[i]);
        // A name past the grid's last column, or a field that is neither money nor hours, leaves
        // its column as it is.
        if (col > spread.MaxCols() || decimals == 0) continue;
        spread.SetCellType(-1, col, grid::CellTypeNumber);
        spread.SetColPrecision(col, std::int16_t(decimals));
        spread.SetHAlign(-1, col, grid::HAlignRight);
    }
}

} // namespace masterdata
