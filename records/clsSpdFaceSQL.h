#pragma once
// The three writes of the table access by table name, with one difference:
// Add answers the rows inserted, not the new row's ID. Its reports name
// clsDictSQL, as the table access's own do.

#include "records/RecordSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace records {

class clsSpdFaceSQL {
public:
    std::int32_t Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                      const qv::Args& colT);
    std::int32_t Delete(const QString& sTableName, std::int32_t nId);
};

} // namespace records
