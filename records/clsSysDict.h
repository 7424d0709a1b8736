#pragma once
// Record class of the dictionary-list definitions (tb_sys_dict, one row per
// dictionary number 1 to 9): window title, the SELECT that fills the list,
// its table, and the column titles and widths as texts joined by "|".

#include "records/RecordBase.h"

namespace records {

class clsSysDict : public RecordBase {
public:
    clsSysDict();

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strColTitle() const { return strAt(c_strColTitle); }
    void setStrColTitle(const QString& value) { setStrAt(c_strColTitle, value); }
    QString strColWidth() const { return strAt(c_strColWidth); }
    void setStrColWidth(const QString& value) { setStrAt(c_strColWidth, value); }
    QString strDictTitle() const { return strAt(c_strDictTitle); }
    void setStrDictTitle(const QString& value) { setStrAt(c_strDictTitle, value); }
    QString strSQL() const { return strAt(c_strSQL); }
    void setStrSQL(const QString& value) { setStrAt(c_strSQL, value); }
    QString strTableName() const { return strAt(c_strTableName); }
    void setStrTableName(const QString& value) { setStrAt(c_strTableName, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    // Save(1) answers the object's own ID when the add succeeded (the new
    // row's identity is neither returned nor stored), -1 when it failed.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }

private:
    enum Column {
        c_ID,
        c_strColTitle,
        c_strColWidth,
        c_strDictTitle,
        c_strSQL,
        c_strTableName,
    };
};

} // namespace records
