#pragma once
// A small stepper: two arrow buttons stacked, bound to a label whose
// caption shows the value. A step moves the value by one within the
// bounds (a value left outside by a moved bound comes back to it at the
// next step) and writes the caption; the arrow keys step as well, once a
// press on an arrow or on the label, or Tab, has given it the keyboard.

#include <QPointer>
#include <QWidget>
#include <cstdint>

class QToolButton;

namespace qv::ctl {
class uLabelProxy;
}

namespace reports {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    // The label whose caption shows the value.
    void setBuddy(qv::ctl::uLabelProxy* buddy);
    std::int32_t Min() const { return m_min; }
    void setMin(std::int32_t value) { m_min = value; }
    std::int32_t Max() const { return m_max; }
    void setMax(std::int32_t value) { m_max = value; }
    std::int32_t Value() const { return m_value; }
    // Sets the value and the buddy's caption; no change notice.
    void setValue(std::int32_t value);
    // One step up (+1) or down (-1), as a click on an arrow.
    void Step(int delta);

signals:
    // The value changed by a step.
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    qv::ctl::uLabelProxy* m_buddy = nullptr;
    QPointer<QWidget> m_buddyWidget;   // the label's surface, watched for a click
    std::int32_t m_min = 0;
    std::int32_t m_max = 100;
    std::int32_t m_value = 0;
};

} // namespace reports
