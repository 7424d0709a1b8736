#pragma once
// Column types of the Qorvane database, and what a record set makes of them.
//
// Whoever writes table or view definitions (the database creation tool)
// declares every column with one of the type names below; the record set
// types its values by the declared name, and the comparisons the program's
// SQL relies on come from the collation written beside the type:
//
//   declared as                      value in a record set   stored as
//   -------------------------------  ----------------------  -----------------------------------
//   INTEGER  (also COUNTER, LONG)    Long (32-bit)           integer; "ID INTEGER PRIMARY KEY
//                                                            AUTOINCREMENT" for the identity
//   SMALLINT                         Integer (16-bit)        integer
//   DOUBLE   (also REAL, FLOAT)      Double                  real
//   CURRENCY (also MONEY)            Currency                a number: a whole amount as an
//                                                            integer, any other as the nearest
//                                                            real; read back rounded to four
//                                                            decimals, so every amount below
//                                                            100 billion comes back exactly
//   BIT      (also BOOLEAN, YESNO)   Boolean                 0 or 1 (the SQL words True/False
//                                                            are written 1/0)
//   DATETIME (also DATE)             Date                    text "YYYY-MM-DD hh:mm:ss" or
//                                                            "YYYY-MM-DD"; declare it
//                                                            "DATETIME COLLATE QDATE" so that it
//                                                            compares and sorts as a date whatever
//                                                            text form was written (a date alone
//                                                            equals its midnight). An empty text
//                                                            reads as Null.
//   TEXT, VARCHAR(n), CHAR(n), MEMO  Text                    text; declare it "... COLLATE NOCASE"
//                                                            (text compares without regard to case)
//
// Why CURRENCY is kept as a number and not as text or as ten-thousandths:
// the program's SQL adds, multiplies, sums and compares money columns
// (Sum(curSum), curCostPric*dblAmount, curPrice>0) and has to get the
// same figures the program shows; a text column would compare as text and
// a scaled integer would be 10000 times too large in every such expression.
// Values cross into the program only as qv::Currency, rounded once.
//
// Example:  CREATE TABLE tb_sys_Depot (ID INTEGER PRIMARY KEY AUTOINCREMENT,
//             strCode VARCHAR(20) COLLATE NOCASE, curPrice CURRENCY,
//             blnIsUse BIT DEFAULT 1, dtmCrtDate DATETIME COLLATE QDATE)
//
// Only a connection opened through qdb::Connection knows the QDATE
// collation and the functions of the program's SQL dialect, so the database
// is created and read through it.

#include <QString>

namespace qdb {

enum class FieldType {
    Unknown,    // no declared type (an expression): typed by the stored value
    Long,
    Integer,
    Double,
    Currency,
    Boolean,
    Date,
    Text,
};

// Name of the collation that compares date texts as dates.
inline constexpr const char* DateCollation = "QDATE";

// The field type of a declared column type ("VARCHAR(50)", "datetime", ...).
// Matching ignores case and anything from the first "(" or blank on.
FieldType FieldTypeOfDeclared(const QString& declared);

// The declared type name a record set built in memory reports for a type.
QString DeclaredNameOf(FieldType type);

} // namespace qdb
