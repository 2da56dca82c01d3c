#pragma once

// The text document proxy: the keyboard's only way to read and edit the host's field, and the field's
// input traits. Contexts are optional: an absent context (the host gives none) differs from an empty one.
// The traits are optional too: absent means the host's proxy does not answer that trait at all. Trait
// values are the platform's raw values (keyboard type, return-key type, appearance: 0 default, 1 dark,
// 2 light; auto-capitalisation: 0 none, 1 words, 2 sentences, 3 all characters).
//
// `HostTextField` is a proxy over a text held in memory, for tests and the command-line host. Its
// "characters" are user-perceived characters (grapheme clusters): deleting backward removes one whole
// cluster and cursor moves go by clusters, clamped to the text. Every operation of the proxy is logged in
// order ("insertText:<text>", "deleteBackward", "adjustTextPosition:<offset>").
//
// Host edits. The field's own application changes it too: `setText`, `setCursor` and the trait setters are
// those edits. Each one tells the field's input delegate (the input view controller, which the host sets)
// before and after the change: `textWillChange` and `textDidChange` around a change of the text or of a
// trait (the platform reports a field that changes its kind as a change of its document), and
// `selectionWillChange` and `selectionDidChange` around a move of the cursor alone. The keyboard's own
// edits through the proxy (insert, delete, cursor adjustment) tell the delegate nothing, as on the
// platform. The trait fields (`keyboardTypeValue` and the others) may also be written directly: that sets
// the field up quietly, as the host does before the keyboard is shown.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UI/Weak.h"

namespace ui {

class TextDocumentProxy {
  public:
    virtual ~TextDocumentProxy() = default;

    virtual std::optional<std::string> documentContextBeforeInput() const = 0;
    virtual std::optional<std::string> documentContextAfterInput() const = 0;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string &text) = 0;
    virtual void deleteBackward() = 0;
    virtual void adjustTextPosition(int characterOffset) = 0;

    virtual std::optional<int> keyboardType() const { return std::nullopt; }
    virtual std::optional<int> returnKeyType() const { return std::nullopt; }
    virtual std::optional<int> keyboardAppearance() const { return std::nullopt; }
    virtual std::optional<int> autocapitalizationType() const { return std::nullopt; }
};

// The platform's text input delegate: told before and after the host changes its document's text or
// selection. The input view controller is one; `textInput` is the document that changed.
class TextInputDelegate : public virtual ns::Object {
  public:
    virtual ~TextInputDelegate() = default;
    virtual void selectionWillChange(TextDocumentProxy *textInput) { (void)textInput; }
    virtual void selectionDidChange(TextDocumentProxy *textInput) { (void)textInput; }
    virtual void textWillChange(TextDocumentProxy *textInput) { (void)textInput; }
    virtual void textDidChange(TextDocumentProxy *textInput) { (void)textInput; }
};

class HostTextField : public TextDocumentProxy, public virtual ns::Object {
  public:
    explicit HostTextField(std::string text = {});

    // The whole text and the cursor as a byte offset (always at a cluster boundary).
    const std::string &text() const { return text_; }
    std::size_t cursor() const { return cursor_; }

    // Told of host edits; held weakly (Weak.h).
    Weak<TextInputDelegate> inputDelegate;

    // Host edits (see above). `setText` replaces the text and puts the cursor at `cursor` (clamped, then
    // moved back to a cluster boundary), none putting it at the end; `setCursor` moves the cursor alone the
    // same way. The trait setters take the platform's raw value, or none for a trait the field does not
    // answer.
    void setText(std::string text, std::optional<std::size_t> cursor = std::nullopt);
    void setCursor(std::size_t cursor);
    void setKeyboardType(std::optional<int> value);
    void setReturnKeyType(std::optional<int> value);
    void setKeyboardAppearance(std::optional<int> value);
    void setAutocapitalizationType(std::optional<int> value);

    // The traits a text field has on the platform until its application sets others: the default keyboard
    // (0), the default return key (0), the default appearance (0) and capitals at the start of each
    // sentence (2). Set quietly, as a host sets its field up before the keyboard shows; a field made
    // without them answers none of its traits.
    void usePlatformDefaultTraits();

    // Makes a context read as absent (as some hosts give none), whatever the text.
    bool beforeInputAbsent = false;
    bool afterInputAbsent = false;

    std::optional<int> keyboardTypeValue;
    std::optional<int> returnKeyTypeValue;
    std::optional<int> keyboardAppearanceValue;
    std::optional<int> autocapitalizationTypeValue;

    const std::vector<std::string> &log() const { return log_; }
    void clearLog() { log_.clear(); }

    std::optional<std::string> documentContextBeforeInput() const override;
    std::optional<std::string> documentContextAfterInput() const override;
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string &text) override;
    void deleteBackward() override;
    void adjustTextPosition(int characterOffset) override;
    std::optional<int> keyboardType() const override { return keyboardTypeValue; }
    std::optional<int> returnKeyType() const override { return returnKeyTypeValue; }
    std::optional<int> keyboardAppearance() const override { return keyboardAppearanceValue; }
    std::optional<int> autocapitalizationType() const override { return autocapitalizationTypeValue; }

  private:
    std::vector<std::size_t> boundaries() const;
    // Replaces the text and places the cursor, telling no one.
    void place(std::string text, std::optional<std::size_t> cursor);
    // Runs `change` between the delegate's text (or selection) notices.
    void editAsHost(bool selectionOnly, const std::function<void()> &change);
    std::string text_;
    std::size_t cursor_ = 0;
    std::vector<std::string> log_;
};

}  // namespace ui
