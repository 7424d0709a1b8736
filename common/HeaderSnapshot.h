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
        (m_keepers.push_back(Keeper(inputs)), ...);
    }
    // The inputs as they are now count as saved.
    void Take();
    // An input holds other than it did at the last Take (false before it).
    bool Changed() const;
    // The inputs as load fills them (the record as stored), then, over
    // them, the inputs changed since the last Take as they were typed: the
    // clerk keeps what was typed and sees the rest as stored. The inputs as
    // load filled them count as saved.
    void ShowUnderTyped(const std::function<void()>& load);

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

    // What an input holds now, as a call that puts it back (a box's tag,
    // such as the id of what a pick list chose, with its text).
    template <class Input>
    static std::function<std::function<void()>()> Keeper(Input* input) {
        if constexpr (requires { input->Value(); })
            return [input] {
                return std::function<void()>([input, value = input->Value()] { input->setValue(value); });
            };
        else if constexpr (requires { input->ListIndex(); })
            return [input] {
                return std::function<void()>([input, index = input->ListIndex(), text = input->Text()] {
                    input->setListIndex(index);
                    if (input->Text() != text) input->setText(text);
                });
            };
        else
            return [input] {
                return std::function<void()>([input, text = input->Text(), tag = input->tag()] {
                    input->setText(text);
                    input->setTag(tag);
                });
            };
    }

    std::vector<std::function<QVariant()>> m_readers;
    std::vector<std::function<std::function<void()>()>> m_keepers;
    std::vector<QVariant> m_taken;
};

} // namespace modCommon
