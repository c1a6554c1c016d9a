#include <cmath>

#include "engine/ui/utf8.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {

namespace {
// The caret shows for the first half of every second.
bool caretShown() { return std::fmod(Time::unscaledTime(), 1.0) < 0.5; }
}  // namespace

void InputField::setText(std::string text) {
    if (characterLimit > 0)
        while (utf8::length(text) > static_cast<std::size_t>(characterLimit)) utf8::popBack(text);
    text_ = std::move(text);
}

void InputField::type(std::string_view typed) {
    for (char32_t c : utf8::decode(typed)) {
        if (c == U'\b') {
            utf8::popBack(text_);
        } else if (c < 0x20 || c == 0x7F) {
            continue;  // other control characters do not belong in a one-line field
        } else if (characterLimit <= 0 || utf8::length(text_) < static_cast<std::size_t>(characterLimit)) {
            utf8::append(text_, c);
        }
    }
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    // Ended from code: the event system must not keep typing into it.
    if (EventSystem::currentSelected() == this) EventSystem::setSelected(nullptr);
    auto listeners = endEdit_;
    for (auto& l : listeners) l(text_);
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    if (textComponent) {
        // What the player typed is shown as typed, tags and all.
        textComponent->richText = false;
        textComponent->text = focused_ && caretShown() ? text_ + "|" : text_;
    }
    if (placeholder) placeholder->setEnabled(text_.empty() && !focused_);
}

}  // namespace skid
