#pragma once
// What a window's header inputs held when its record was last loaded,
// started or saved: a change to any of them is unsaved work, as a changed
// grid line is, and the close question asks about it.

#include <QVariant>
#include <functional>
#include <vector>

namespace modCommon {

class HeaderSnapshot {
public:
    // The inputs of the header, any placed control: a date picker by its
    // Value, a list by its entry and text, a text box by its Text.
    template <class... Inputs>
    void Watch(Inputs*... inputs) {
        (m_readers.push_back(Reader(inputs)), ...);
    }
    // The inputs as they are now count as saved.
    void Take();
    // An input holds other than it did at the last Take (false before it).
    bool Changed() const;

private:
    template <class Input>
    static std::function<QVariant()> Reader(Input* input) {
        if constexpr (requires { input->Value(); })
            return [input] { return QVariant(input->Value()); };
        else if constexpr (requires { input->ListIndex(); })
            return [input] { return QVariant(QVariantList{input->ListIndex(), input->Text()}); };
        else
            return [input] { return QVariant(input->Text()); };
    }

    std::vector<std::function<QVariant()>> m_readers;
    std::vector<QVariant> m_taken;
};

} // namespace modCommon
