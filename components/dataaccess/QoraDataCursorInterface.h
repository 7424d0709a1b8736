#pragma once
// The second interface of the database object (QueryInterface on the
// object behind _QoraDataAccess, QoraDataAccessInterface.h): a statement
// read a block of rows at a time on the shared connection, for lists that
// show their first rows before the last one is read.

#include "components/dataaccess/QoraDataAccessInterface.h"

#include "platform/db/RowCursor.h"

#include <memory>
#include <optional>

namespace vkStore {

inline const qv::Guid IID__QoraDataCursor = qv::Guid::parse(u"{44C16855-A5CD-4280-BC1B-7F18AAFD5EE1}");

class _QoraDataCursor : public qv::IUnknown {
public:
    // The open cursor (platform/db/RowCursor.h), or none after the box
    // CreaRS shows for the same failure.
    virtual std::unique_ptr<qdb::RowCursor> CreaCursor(const QString& sSqlStr, const Params& params = {}) = 0;
    // The cursor's next rows (RowCursor::Fetch), or none after the same box:
    // a read that fails after its first rows is reported as one that fails
    // at its start.
    virtual qv::ComPtr<qdb::Recordset> Fetch(qdb::RowCursor& cursor, int maxRows) = 0;
    // The same rows as texts (RowCursor::FetchTexts), or none after the
    // same box.
    virtual std::optional<qdb::TextBlock> FetchTexts(qdb::RowCursor& cursor, int maxRows) = 0;

protected:
    ~_QoraDataCursor() override = default;
};

} // namespace vkStore
