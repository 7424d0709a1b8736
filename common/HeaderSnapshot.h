#pragma once
// What a window's header inputs held when its record was last loaded,
// started or saved: a change to any of them is unsaved work, as a changed
// grid line is, and the close question asks about it.

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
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
    // What the inputs changed since the last Take hold, each as shown and
    // quoted (“” for an input cleared), in the order they are watched.
    QStringList ChangedTexts() const;
    // The inputs as load fills them (the record as stored), then, over
    // them, the inputs changed since the last Take as they were typed: the
    // clerk keeps what was typed and sees the rest as stored. The inputs as
    // load filled them count as saved.
    void ShowUnderTyped(const std::function<void()>& load);
    // After a clash the clerk answered by keeping what was typed: the record
    // as stored now takes held's place and is shown under what was typed
    // (show fills the inputs from held). It is the row the next save writes
    // over, and every input not typed in holds what it holds, so the save
    // writes back nothing stored meanwhile and asks again only when the
    // record moves on again. False, held unchanged, when the record can no
    // longer be read.
    template <class Record>
    bool ShowStoredUnderTyped(std::unique_ptr<Record>& held, std::int32_t id, const std::function<void()>& show) {
        auto stored = std::make_unique<Record>();
        stored->SetSayClash(false);
        stored->GetObjById(id);
        if (stored->RecordCount() < 1) return false;
        held = std::move(stored);
        ShowUnderTyped(show);
        return true;
    }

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
