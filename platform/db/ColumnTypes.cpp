/*
 * Maps a column's declared type text to the field type a record set uses, and maps a field type
 * back to one declared name. The two are not inverses: several names give one type, but each type
 * gives back a single name, so "LONG" returns as "INTEGER".
 */
#include "platform/db/ColumnTypes.h"


namespace qdb {

FieldType FieldTypeOfDeclared(const QString& declared)
{
    // Trimmed and upper-cased first, so " varchar(50)" compares as "VARCHAR(50)".
    QString name = declared.trimmed().toUpper();
    // The name ends at the first blank or bracket ("VARCHAR(50)"); found by
    // hand, as every column of every record set asks.
    qsizetype cut = 0;
    while (cut < name.size() && name[cut] != u' ' && name[cut] != u'(') ++cut;
    name.truncate(cut);
    // A declaration that is empty, blank or starts with "(" leaves nothing to match and reads as
    // Unknown.
    if (name.isEmpty()) return FieldType::Unknown;
    if (name == u"INTEGER" || name == u"INT" || name == u"LONG" || name == u"COUNTER" || name == u"AUTOINCREMENT")
        return FieldType::Long;
    if (name == u"SMALLINT" || name == u"SHORT") return FieldType::Integer;
    if (name == u"DOUBLE" || name == u"REAL" || name == u"FLOAT" || name == u"SINGLE" || name == u"NUMERIC"
        || name == u"DECIMAL")
        return FieldType::Double;
    if (name == u"CURRENCY" || name == u"MONEY") return FieldType::Currency;
    if (name == u"BIT" || name == u"BOOLEAN" || name == u"YESNO" || name == u"LOGICAL") return FieldType::Boolean;
    if (name == u"DATETIME" || name == u"DATE" || name == u"TIMESTAMP") return FieldType::Date;
    if (name == u"TEXT" || name == u"VARCHAR" || name == u"CHAR" || name == u"MEMO" || name == u"NVARCHAR"
        || name == u"LONGTEXT")
        return FieldType::Text;
    // Any other name, such as "BLOB", is Unknown, so its values are typed by what is stored.
    return FieldType::Unknown;
}

QString DeclaredNameOf(FieldType type)
{
    switch (type) {
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Boolean: return QStringLiteral("BIT");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Text: return QStringLiteral("TEXT");
    case FieldType::Unknown: break;
    }
    // Unknown has no declared name and gives an empty string.
    return QString();
}

} // namespace qdb
