#pragma once

// The in-keyboard text field seen as a text document, so that typing, backspace, the double-space period,
// the automatic capitals and the cursor keys act on it through the same operations as on the host's field.
//
// The text before the cursor is what the field shows (its bullets in password mode), empty while the field
// still shows what it will drop at the first edit; the cursor is always at the end, so the text after it is
// empty and cursor moves do nothing. The field answers none of the traits: no keyboard or return-key type,
// no appearance, no capitalisation type (so no automatic capitals).
//
// The proxy holds its field; the controller makes a new proxy for each field it is given. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "Keyboard/View/TextInputView.h"
#include "Platform/UI/TextDocumentProxy.h"

namespace nuvaro {

class InKeyboardFieldProxy : public ui::TextDocumentProxy {
  public:
    explicit InKeyboardFieldProxy(std::shared_ptr<TextInputView> field) : field_(std::move(field)) {}

    const std::shared_ptr<TextInputView> &field() const { return field_; }

    std::optional<std::string> documentContextBeforeInput() const override;
    std::optional<std::string> documentContextAfterInput() const override { return std::string(); }
    bool hasText() const override { return field_->hasText(); }
    void insertText(const std::string &text) override { field_->insertText(text); }
    void deleteBackward() override { field_->deleteBackward(); }
    void adjustTextPosition(int) override {}

  private:
    std::shared_ptr<TextInputView> field_;
};

}  // namespace nuvaro
