#pragma once

// A one-line text field inside the keyboard, for hosts that let the user type into the keyboard itself
// (feedback, an e-mail address). The host makes it and hands it to the host-facing controller; while typing
// goes there, the controllers send each typed output to `insertText` and each backspace to
// `deleteBackward` (the platform's key-input protocol), and read the text back from `textLabel`.
//
// Content. `textStore` is what the field shows and the label draws. The first insertion or deletion after
// construction, `setDefault` or `resetInitialization` (`firstTimeTextEntered`) first empties the store.
// Deleting removes one user-perceived character, however many code units it takes (an emoji, a ZWJ
// sequence, a flag).
//
// Password mode (`isPasswordProtacted`). Each insertion shows one bullet "•" and keeps the inserted text,
// whole, as that bullet's part of `passwordString`; deleting removes the last bullet and the whole part it
// stands for (".com" is one bullet and four characters). Whenever the store is emptied (the first-time
// rule, `setDefault`, deleting from an empty field) the password is emptied with it, and switching the mode
// empties both, so the bullets and the password never drift apart. `getText()` gives the password in this
// mode, the label's text otherwise.
//
// Geometry, with W x H the field's size and w the width of the store in `font`: while w < W - 8 the label
// is (2, 0, w + 2, H), left-aligned, or right-aligned at x W - w - 2 when the user default "Language" holds
// "ar" (read at every layout); from W - 8 on, the label keeps its last frame and shows the text's end,
// its head truncated. The caret (a blue, blinking "|") is 4 wide, at the label's width, or 2 before the
// label's x right to left. The content grows to w + 8 once the text is wider than W - 8, and the caret is
// then scrolled into view.
//
// Auto-capitalisation. Putting the field into the typing state (`setTextState`, also at construction)
// switches the user's `kAutoCapitalization` off; when it finds it on, it first records that in the
// module-wide `previousAutoCapMode` and in the stored `kPreviousAutoCapMode`, from which the controller
// restores it when the field is given up or, after a keyboard that ended first, at its next start.
//
// Construction runs this class's own steps: a subclass's overrides are not reached from the constructor.
// The delegate is not owned. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "Keyboard/View/TextInputDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Weak.h"

namespace nuvaro {

// The kinds of field a host foresees; `setDefault` treats them alike.
enum class FieldType { feedBack, email };

class TextInputView : public ui::ScrollView {
  public:
    // A white, empty field of this frame, its caret blinking, in the typing state.
    explicit TextInputView(cg::Rect frame);

    // The colour of the text as the field reports it: light grey after `setDefault`, black after
    // `setTextState`. The label keeps its own colour.
    ui::Color textColor = ui::Color::blackColor();
    const std::string &textStore() const { return textStore_; }
    // The caret; none skips every caret step.
    std::shared_ptr<ui::Button> blinkButton;
    bool isPasswordProtacted() const { return isPasswordProtacted_; }
    // A change of mode empties the field (see above).
    virtual void setIsPasswordProtacted(bool value);
    const std::string &passwordString() const { return passwordString_; }
    const ui::Font font;
    bool firstTimeTextEntered = true;
    const std::shared_ptr<ui::Label> textLabel;
    ui::Weak<TextInputDelegate> textDelegate;

    virtual void resetInitialization();
    virtual void setDefault(FieldType type);
    // Hides the caret if shown; shows it if hidden, and then puts the field into the typing state.
    virtual void toggleBlinkState();
    virtual bool hasText() const;
    virtual void insertText(const std::string &text);
    virtual void deleteBackward();
    // Puts the text into the label and places it (see above).
    virtual void updateLabelFrame(const std::string &withText);
    virtual void updateBlinkFrame();
    // A new caret, blinking, not yet placed.
    virtual std::shared_ptr<ui::Button> blinkView();
    // Adds the endless opacity blink to the target's layer and returns it.
    virtual ca::BasicAnimation blinkAnimation(ui::View &target);
    virtual void setTextState();
    virtual std::string getText() const;
    virtual cg::Rect rectForTextWithInset(cg::Float inset) const;

  private:
    bool isRightToLeft() const;
    cg::Float storeWidth() const;
    void emptyStore();

    std::string textStore_;
    bool isPasswordProtacted_ = false;
    std::string passwordString_;
    // In password mode, the text each bullet stands for, in order; one per bullet in the store.
    std::vector<std::string> passwordParts_;
};

}  // namespace nuvaro
