#pragma once
// The message window: a borderless dialog with the gradient title strip,
// an icon, the message and an optional detail line, and the buttons of
// the style's button set. One window shows one message.

#include "components/msgbox/MsgLayout.h"
#include "platform/ui/TitleStripDialog.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

namespace vkNotice {

class frmMsg : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    explicit frmMsg(QWidget* parent = nullptr);

    QString Message() const { return m_message; }
    void setMessage(const QString& text);
    std::int32_t MsgStyle() const { return m_style; }
    void setMsgStyle(std::int32_t style) { m_style = style; }
    QString Detail() const { return m_detail; }
    void setDetail(const QString& text);
    void setTitle(const QString& caption);

    // Lays the window out for the current message, detail and style.
    void setFormSize();

    // The button pressed, or what closing without a button answers for
    // this button set (CloseResult).
    std::int32_t Answer() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyStyle();
    void ShowButtons(int buttonSet);
    void ShowIcon(int icon);
    void cmdButton_Click(int index);
    void Form_Activate();
    void focusDefault();

    QString m_message;
    std::int32_t m_style = 0;
    QString m_detail;
    MsgLayout m_layout;
    std::vector<QPushButton*> m_focusList;
    int m_defaultIndex = 0;
    std::int32_t m_result = 0;

    std::array<QLabel*, 4> imgInfo{};
    QLabel* lblMsg = nullptr;
    QLabel* lblAlarm = nullptr;
    std::array<QPushButton*, MsgButtonCount> cmdButton{};
};

} // namespace vkNotice
