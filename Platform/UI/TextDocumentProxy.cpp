/*
 * Keeps a text and a byte cursor in memory and edits them by whole grapheme clusters. Host edits
 * pass through editAsHost, which wraps the change in delegate notices; keyboard edits change the
 * state directly and are logged instead. Both setText and insertText finish in place(), which puts
 * the cursor back on a cluster boundary, and the other operations count on that.
 */
#include "Platform/UI/TextDocumentProxy.h"

#include <algorithm>

#include "Platform/Text/Text.h"

namespace ui {

HostTextField::HostTextField(std::string text) {
    place(std::move(text), std::nullopt);
}

std::vector<std::size_t> HostTextField::boundaries() const {
    std::vector<std::size_t> out{0};
    std::size_t at = 0;
    for (std::string_view g : ns::graphemes(text_)) {
        // The clusters are views into text_, so pointer distance gives the byte offset where each
        // one ends.
        at = static_cast<std::size_t>(g.data() - text_.data()) + g.size();
        out.push_back(at);
    }
    // Makes the end of the text a boundary without listing it twice; an empty text yields just 0.
    if (out.back() != text_.size()) {
        out.push_back(text_.size());
    }
    return out;
}

void HostTextField::editAsHost(bool selectionOnly, const std::function<void()> &change) {
    if (TextInputDelegate *delegate = inputDelegate.get()) {
        selectionOnly ? delegate->selectionWillChange(this) : delegate->textWillChange(this);
    }
    // Runs even when no delegate is set; only the notices depend on one.
    change();
    // Asked again: the delegate may have gone away in between.
    if (TextInputDelegate *delegate = inputDelegate.get()) {
        selectionOnly ? delegate->selectionDidChange(this) : delegate->textDidChange(this);
    }
}

void HostTextField::setText(std::string text, std::optional<std::size_t> cursor) {
    editAsHost(false, [&] { place(std::move(text), cursor); });
}

void HostTextField::setCursor(std::size_t cursor) {
    // The text is moved out and straight back in by place(), so moving the cursor copies nothing.
    editAsHost(true, [&] { place(std::move(text_), cursor); });
}

void HostTextField::setKeyboardType(std::optional<int> value) {
    editAsHost(false, [&] { keyboardTypeValue = value; });
}

void HostTextField::setReturnKeyType(std::optional<int> value) {
    editAsHost(false, [&] { returnKeyTypeValue = value; });
}

void HostTextField::setKeyboardAppearance(std::optional<int> value) {
    editAsHost(false, [&] { keyboardAppearanceValue = value; });
}

void HostTextField::setAutocapitalizationType(std::optional<int> value) {
    editAsHost(false, [&] { autocapitalizationTypeValue = value; });
}

void HostTextField::usePlatformDefaultTraits() {
    keyboardTypeValue = 0;
    returnKeyTypeValue = 0;
    keyboardAppearanceValue = 0;
    autocapitalizationTypeValue = 2;
}

void HostTextField::place(std::string text, std::optional<std::size_t> cursor) {
    // Stored first, because the boundary search must run on the new text. An offset past the end
    // is brought back into it.
    text_ = std::move(text);
    // The last boundary at or before the wanted offset, looked for around it: an insertion costs the same
    // however long the text.
    cursor_ = ns::graphemeBoundaryAtOrBefore(text_, cursor.value_or(text_.size()));
}

std::optional<std::string> HostTextField::documentContextBeforeInput() const {
    if (beforeInputAbsent) {
        return std::nullopt;
    }
    return text_.substr(0, cursor_);
}

std::optional<std::string> HostTextField::documentContextAfterInput() const {
    if (afterInputAbsent) {
        return std::nullopt;
    }
    return text_.substr(cursor_);
}

void HostTextField::insertText(const std::string &text) {
    log_.push_back("insertText:" + text);
    text_.insert(cursor_, text);
    // Counted in bytes: inserting a two-byte character at 1 asks for 3.
    const std::size_t after = cursor_ + text.size();
    // Inserted text may join the cluster before or after it; keep the cursor on a boundary.
    place(std::move(text_), after);
}

void HostTextField::deleteBackward() {
    // Logged before the check, so a delete at the start of the text leaves a log entry though it
    // changes nothing.
    log_.push_back("deleteBackward");
    if (cursor_ == 0) {
        return;
    }
    const std::string_view before(text_.data(), cursor_);
    // Byte length of what remains before the cursor. With "a" and a two-byte character before a
    // cursor at 3, keep is 1 and two bytes are erased.
    const std::size_t keep = ns::droppingLastGrapheme(before).size();
    text_.erase(keep, cursor_ - keep);
    cursor_ = keep;
}

void HostTextField::adjustTextPosition(int characterOffset) {
    log_.push_back("adjustTextPosition:" + std::to_string(characterOffset));
    const auto b = boundaries();
    const auto here = std::find(b.begin(), b.end(), cursor_);
    const auto index = static_cast<long long>(here - b.begin());
    // The sum is done in long long so a huge offset cannot overflow before clamping. With
    // boundaries 0, 1 and 3 and the cursor at 1, an offset of 5 gives index 6, clamped to 2, which
    // is byte 3.
    const long long target =
            std::clamp<long long>(index + characterOffset, 0, static_cast<long long>(b.size()) - 1);
    cursor_ = b[static_cast<std::size_t>(target)];
}

}  // namespace ui
