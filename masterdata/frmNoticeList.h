#pragma once
// Come-back reminders: the days on which customers' vehicles are due back,
// listed for today, this week, this month or all, with their editor.

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class XPOptionProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmEditNotice;

class frmNoticeList : public QWidget {
    Q_OBJECT
public:
    explicit frmNoticeList(QWidget* parent = nullptr);
    ~frmNoticeList() override;

    void Form_Load();

    // The editor is shown modally through this (tests answer it here); by
    // default its exec().
    using EditorShow = std::function<void(frmEditNotice& editor)>;
    static void SetEditorShow(EditorShow show);

    // The reminder for the next FillDictListAfterSaveAdd or ...Edit.
    std::int32_t ID() const { return m_id; }
    void setID(std::int32_t value) { m_id = value; }
    // Appends the reminder ID as the row after the last one and makes it current.
    void FillDictListAfterSaveAdd();
    // Reads the reminder ID again over the current row.
    void FillDictListAfterSaveEdit();
    // A reminder found deleted elsewhere (and said so) leaves the list.
    void RowDeletedElsewhere(std::int32_t id);

    // 0 today, 1 this week (Sunday to Saturday), 2 this month, 3 all.
    void FillDictList(int filter);
    // Number of reminders in the grid + 1.
    std::int32_t m_nNextRow = 1;

    std::unique_ptr<clsSpread> m_cSpread;

    QLabel* lblTitle = nullptr;
    QLabel* Image2 = nullptr;
    QWidget* ActivateForm = nullptr;
    QWidget* fraBottom = nullptr;
    vaSpread* spdNotice = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 4> optCondition{};
    std::array<qv::ctl::vkPressProxy*, 4> cmdCommand{};

    void optCondition_Click(int index);
    void cmdCommand_Click(int index);
    void m_cSpread_DblClick(int col, int row);

    QSize sizeHint() const override;

private:
    void OpenEditor(int mode);

    std::int32_t m_id = 0;
};
