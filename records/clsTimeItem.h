#pragma once
// A second, older record class over the labour-item table: plain property
// names over columns of its own naming, two loaders (GetItemByID, GetItems),
// paging of the loaded rows, the price as text at the interface and the item
// type's name by lookup. Nothing in the program creates it.

#include "records/RecordBase.h"

namespace records {

class clsTimeItem : public RecordBase {
public:
    clsTimeItem();

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString ItemCode() const { return strAt(c_ItemCode); }
    void setItemCode(const QString& value) { setStrAt(c_ItemCode, value); }
    QString ItemName() const { return strAt(c_ItemName); }
    void setItemName(const QString& value) { setStrAt(c_ItemName, value); }
    QString Abbr() const { return strAt(c_Abbr); }
    void setAbbr(const QString& value) { setStrAt(c_Abbr, value); }
    std::int32_t TypeId() const { return lngAt(c_TypeId); }
    void setTypeId(std::int32_t value) { setLngAt(c_TypeId, value); }
    double DiscRatio() const { return dblAt(c_DiscRatio); }
    void setDiscRatio(double value) { setDblAt(c_DiscRatio, value); }
    QString Desc() const { return strAt(c_Desc); }
    void setDesc(const QString& value) { setStrAt(c_Desc, value); }

    // The price as text: the stored amount in its general form ("12.5");
    // a text that is no number is a type mismatch that keeps the old price.
    QString Price() const { return curAt(c_Price).toText(); }
    void setPrice(const QString& value);
    // Name of the item type: strName of tb_Sys_itty for TypeId, read anew on
    // every access; the empty text when there is no such row. Errors reach
    // the caller.
    QString TypeName() const;

    // Rows per page that GetItems applies (0 on a new object; the record set
    // refuses a size below 1, which GetItems then reports).
    std::int16_t PageSize() const { return m_pageSize; }
    void setPageSize(std::int16_t value) { m_pageSize = value; }
    // Pages of the loaded rows, and the page of the current row; errors
    // (no rows loaded yet) reach the caller.
    std::int16_t PageCount() const;
    std::int16_t NowPage() const;

    // The row with that id, as GetObjById of the pattern (no page size).
    void GetItemByID(std::int32_t nId) { GetObjById(nId); }
    // The rows meeting the condition, paged by PageSize, sorted by ID.
    void GetItems(const QString& sSql, const qdb::Params& params = {});

protected:
    QString PlaceLine(const QString& member) const override;

private:
    enum Column {
        c_ID,
        c_ItemCode,
        c_ItemName,
        c_Abbr,
        c_TypeId,
        c_Price,
        c_DiscRatio,
        c_Desc,
    };
    using RecordBase::GetObjById;
    std::int16_t m_pageSize = 0;
};

} // namespace records
