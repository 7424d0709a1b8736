#pragma once
// The program writes its SQL in the Access dialect; the engine runs SQLite's.
// TranslateAccessSql rewrites the few places where the two differ, leaving
// everything inside text literals and ? placeholders alone:
//
//   #2024-03-05#, # 2024-03-05 14:07:09#   ->  '2024-03-05', '2024-03-05 14:07:09'
//   True, False                            ->  1, 0
//   "text"                                 ->  'text'  (Access reads double quotes as text)
//   Select Top 10 ...                      ->  Select ... LIMIT 10
//   a & b                                  ->  a || b
//   @@IDENTITY                             ->  last_insert_rowid()
//   Left(x, n), Right(x, n), IsNull(x)     ->  AccLeft(x, n), AccRight(x, n), AccIsNull(x)
//                                              (LEFT, RIGHT and ISNULL are key words to SQLite)
//   DatePart('d', x) = '15'                ->  CAST(DatePart('d', x) AS NUMERIC) = '15'
//                                              (whole-number functions: a quoted number beside
//                                              them compares as a number, as in Access)
//   INSERT INTO t SELECT a AS x, b AS y …  ->  INSERT INTO t (x, y) SELECT …  (the Access
//                                              engine matches such a select by its aliases)
//   UPDATE t SET t.a=1, t.b=2 WHERE …      ->  UPDATE t SET a=1, b=2 WHERE …
//
// The functions of the dialect (IIf, Format, Val, DatePart, …) are
// registered on every connection (AccessFunctions.h).

#include <QString>

namespace qdb {

QString TranslateAccessSql(const QString& sql);

// The canonical text of a date literal's content ("2024-3-5" gives
// "2024-03-05", "2024-3-5 8:07" gives "2024-03-05 08:07:00"); empty when the
// content is no date.
QString CanonicalDateText(const QString& content);

} // namespace qdb
