#pragma once
// The row editor of the stock settings (配件库存信息-[修改]): the prices,
// shelf, stock limits and in-use flag of one stock row. It never creates
// or deletes a row; the purchase price is shown read-only and written
// back as shown.

#include "common/HeaderSnapshot.h"
#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <QPointer>
#include <cstdint>

namespace qv::ctl {
class vkEntryProxy;
class vkFlagProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace masterdata {

class frmSetStorStru;

class frmEditStorStru : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmEditStorStru(QWidget* parent = nullptr);

    QPointer<frmSetStorStru> m_frmList;
    std::int32_t ID() const { return m_id; }
    // Sets the stock row and loads it.
    void setID(std::int32_t value);

    // Writes the row over it as read; true when a row was changed.
    bool SaveData();
    void cmdSave_Click();
    // 关闭 and every way of closing ask first about values typed and not saved.
    void reject() override;

    qv::ctl::vkEntryProxy* txtCode = nullptr;
    qv::ctl::vkEntryProxy* txtName = nullptr;
    qv::ctl::vkEntryProxy* txtInPrice = nullptr;
    qv::ctl::vkEntryProxy* txtOutPrice = nullptr;
    qv::ctl::vkEntryProxy* txtSalePrice = nullptr;
    qv::ctl::vkEntryProxy* txtShelf = nullptr;
    qv::ctl::vkEntryProxy* txtMax = nullptr;
    qv::ctl::vkEntryProxy* txtMin = nullptr;
    qv::ctl::vkFlagProxy* chkIsUse = nullptr;
    qv::ctl::vkFlagProxy* chkClose = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

private:
    void Form_Load();
    // The list shows the row as stored.
    void ListShowsRow();

    std::int32_t m_id = 0;
    // The columns this editor writes, as it read them: an audit that moved
    // the purchase price on, or another clerk's edit, is not written over.
    records::RowAsRead m_asRead;
    modCommon::HeaderSnapshot m_boxes;
};

} // namespace masterdata
