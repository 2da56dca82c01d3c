// The in-keyboard text field: its frames and caret in both directions, the width at which the label stops
// growing, the first insertion, deleting whole characters, password mode, and the auto-capitalisation
// setting it switches off.

#include "Keyboard/View/TextInputView.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

#include "Platform/Text/Text.h"

#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using cg::makeRect;
using nuvaro::FieldType;
using nuvaro::TextInputView;

using nuvaro_test::defaults;

// 14-point text as the renderer draws it: "a" is 9 points wide, "w" 11, "x" and "•" 8, an Arabic letter 10.
constexpr cg::Float kA = 9, kW = 11, kX = 8, kBullet = 8, kArabicLetter = 10;

// The widths and caret positions asserted by these tests are worked out for the default 300 by 40
// field, so changing the defaults of the helper below invalidates those numbers.
class TextInputViewTest : public nuvaro_test::BarsTest {
  protected:
    static std::shared_ptr<TextInputView> field(cg::Float width = 300, cg::Float height = 40) {
        return ui::make<TextInputView>(makeRect(0, 0, width, height));
    }
    // Makes one insertText call per element. The split matters: the first call on a new field
    // replaces the text, and in password mode each call that is not empty yields its own bullet.
    static void type(TextInputView &f, const std::vector<std::string> &outputs) {
        for (const auto &output : outputs) f.insertText(output);
    }
};

TEST_F(TextInputViewTest, ANewFieldIsWhiteAndEmptyWithItsCaretAtTheStart) {
    auto f = field();
    EXPECT_EQ(f->backgroundColor(), ui::Color::whiteColor());
    EXPECT_TRUE(f->isUserInteractionEnabled);
    EXPECT_TRUE(f->firstTimeTextEntered);
    EXPECT_EQ(f->textStore(), "");
    EXPECT_FALSE(f->hasText());
    EXPECT_EQ(f->textColor, ui::Color::blackColor());
    EXPECT_FALSE(f->isPasswordProtacted());
    EXPECT_EQ(f->font, ui::Font::systemFont(14));
    EXPECT_FALSE(f->textDelegate);

    // The size must be asserted before the two elements are read, because indexing past the end
    // would be undefined behaviour.
    ASSERT_EQ(f->subviews().size(), 2u);
    EXPECT_EQ(f->subviews()[0], f->textLabel);
    EXPECT_EQ(f->subviews()[1], f->blinkButton);
    // The label is two points wider than its text, so with no text its width is 0 + 2. It starts
    // two points in from the left edge.
    EXPECT_EQ(f->textLabel->frame(), makeRect(2, 0, 2, 40));
    EXPECT_EQ(f->textLabel->textAlignment, ui::TextAlignment::Left);
    EXPECT_EQ(f->textLabel->lineBreakMode, ui::LineBreakMode::ByTruncatingHead);
    EXPECT_FALSE(f->textLabel->adjustsFontSizeToFitWidth);
    EXPECT_EQ(f->textLabel->font, ui::Font::systemFont(14));
    EXPECT_EQ(f->textLabel->textColor, ui::Color::blackColor());
    EXPECT_EQ(f->contentSize, (cg::Size{300, 40}));

    // The caret: a blue bold "|", blinking without end.
    const ui::Button &caret = *f->blinkButton;
    // The caret stands at the text width plus two, so on an empty field it shares the label's x of
    // 2.
    EXPECT_EQ(caret.frame(), makeRect(2, 0, 4, 40));
    EXPECT_FALSE(caret.isHidden());
    EXPECT_EQ(caret.title(ui::ControlState::Normal), "|");
    EXPECT_EQ(caret.titleColor(ui::ControlState::Normal), ui::Color::blueColor());
    EXPECT_TRUE(caret.titleLabel()->font.isBold());
    EXPECT_EQ(caret.titleLabel()->textAlignment, ui::TextAlignment::Center);
    const ca::BasicAnimation *blink = f->blinkButton->layer().animation("opacity");
    // A fatal assertion is needed here, since the lines below dereference the pointer.
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->keyPath, "opacity");
    EXPECT_EQ(blink->fromValue, 1);
    EXPECT_EQ(blink->toValue, 0);
    // One fade takes half a second and autoreverses plays it back, so a full blink lasts one
    // second.
    EXPECT_EQ(blink->duration, 0.5);
    EXPECT_EQ(blink->timing, ca::BasicAnimation::Timing::Linear);
    EXPECT_TRUE(blink->autoreverses);
    EXPECT_EQ(blink->repeatCount, std::numeric_limits<float>::max());

    // The inset comes off both sides: 300 - 2 * 5 = 290 wide and 40 - 2 * 5 = 30 high.
    EXPECT_EQ(f->rectForTextWithInset(5), makeRect(5, 5, 290, 30));
}

TEST_F(TextInputViewTest, ArabicPlacesTheLabelAtTheRightAndTheCaretBeforeIt) {
    // The language has to be stored before the field is made, because the two frames checked next
    // come from its first layout, before any typing.
    defaults().setString("Language", "ar");
    auto f = field();
    // Mirrored from the left-to-right case: the empty label is 2 wide and ends at the right edge,
    // 300 - 2 = 298, and the caret's x is two points less, 296.
    EXPECT_EQ(f->textLabel->frame(), makeRect(298, 0, 2, 40));
    EXPECT_EQ(f->blinkButton->frame(), makeRect(296, 0, 4, 40));
    f->insertText("\u0645\u0631\u062D\u0628\u0627");  // five characters, 50 points
    EXPECT_EQ(f->textLabel->textAlignment, ui::TextAlignment::Right);
    EXPECT_EQ(f->textLabel->frame(), makeRect(300 - 5 * kArabicLetter - 2, 0, 5 * kArabicLetter + 2, 40));
    // The label now starts at 300 - 50 - 2 = 248, and the caret again stands two points before
    // that, at 246.
    EXPECT_EQ(f->blinkButton->frame(), makeRect(246, 0, 4, 40));

    // The direction is read at every layout; a value that is not a string means left to right.
    defaults().setBool("Language", true);
    // The insertion is what triggers the new layout. The text is now 50 + 8 = 58 points wide, so
    // the label becomes 60 wide and moves back to x = 2.
    f->insertText("x");
    EXPECT_EQ(f->textLabel->frame(), makeRect(2, 0, 5 * kArabicLetter + kX + 2, 40));
    EXPECT_EQ(f->textLabel->textAlignment, ui::TextAlignment::Left);
}

TEST_F(TextInputViewTest, TheLabelGrowsUpToTheFieldLessEightThenScrolls) {
    // Expected layout after typing `characters` times "a", at 9 points each. While the text fits,
    // the caret's x equals the label's width: one character gives 9 + 2 = 11 for both. Past the
    // limit, label and caret stay put and only the content width grows, to the text width plus 8:
    // 33 * 9 + 8 = 305.
    struct Case {
        int characters;
        cg::Rect label;
        cg::Float caretX;
        cg::Float contentWidth;
    };
    // W - 8 = 292: 32 characters (288 points) fit, 33 (297) do not.
    const Case cases[] = {
            {1, makeRect(2, 0, 11, 40), 11, 300},
            {32, makeRect(2, 0, 290, 40), 290, 300},
            {33, makeRect(2, 0, 290, 40), 290, 305},
            {60, makeRect(2, 0, 290, 40), 290, 60 * kA + 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.characters);
        // Each case needs a new field, or the characters of the previous case would add to the
        // width.
        auto f = field();
        for (int i = 0; i < c.characters; ++i) f->insertText("a");
        EXPECT_EQ(f->textLabel->text, std::string(static_cast<std::size_t>(c.characters), 'a'));
        EXPECT_EQ(f->textLabel->frame(), c.label);
        EXPECT_EQ(f->blinkButton->frame(), makeRect(c.caretX, 0, 4, 40));
        EXPECT_EQ(f->contentSize, (cg::Size{c.contentWidth, 40}));
    }
    // Deleting back under the threshold lets the label follow the text again.
    auto f = field();
    // 45 characters take 405 points, well over the 292 limit. Removing 25 leaves 20, or 180
    // points, so the label shrinks to 182 and the content width returns to that of the field.
    for (int i = 0; i < 45; ++i) f->insertText("a");
    for (int i = 0; i < 25; ++i) f->deleteBackward();
    EXPECT_EQ(f->textLabel->frame(), makeRect(2, 0, 20 * kA + 2, 40));
    EXPECT_EQ(f->contentSize, (cg::Size{300, 40}));
}

TEST_F(TextInputViewTest, TheFirstInsertionReplacesAndLaterOnesAppend) {
    auto f = field();
    // "H" arrives while firstTimeTextEntered is still true and replaces the empty text. That
    // insertion clears the flag, which is why "i" is appended.
    type(*f, {"H", "i"});
    EXPECT_EQ(f->textStore(), "Hi");
    EXPECT_EQ(f->getText(), "Hi");
    EXPECT_TRUE(f->hasText());
    EXPECT_FALSE(f->firstTimeTextEntered);

    // After a reset, the next insertion starts again; so does a deletion, which then deletes nothing more.
    f->resetInitialization();
    f->insertText("new");
    EXPECT_EQ(f->textStore(), "new");
    f->resetInitialization();
    // The reset leaves "new" in the store and only marks the next edit as the first. This deletion
    // therefore empties the whole text rather than leaving "ne", and it clears the flag just as an
    // insertion would.
    f->deleteBackward();
    EXPECT_EQ(f->textStore(), "");
    EXPECT_EQ(f->textLabel->text, "");
    EXPECT_FALSE(f->firstTimeTextEntered);
}

TEST_F(TextInputViewTest, DeletingRemovesOneWholeCharacter) {
    // `text` goes in with a single insertion and `after` is what one deletion must leave. A
    // character here is a grapheme cluster: removing only the last code point would turn the skin
    // tone case into a plain thumb and leave the family without its last member.
    struct Case {
        const char *label;
        std::string text;
        std::string after;
    };
    const Case cases[] = {
            {"letters", "abc", "ab"},
            {"an emoji of two UTF-16 units", "hi\U0001F600", "hi"},
            {"a skin tone", "ok\U0001F44D\U0001F3FD", "ok"},
            {"a family joined by ZWJ", "x\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "x"},
            {"a flag", "go\U0001F1EB\U0001F1F7", "go"},
            {"a combining accent", "cafe\u0301", "caf"},
            {"CR LF", "a\r\n", "a"},
            {"Arabic with a vowel mark", "\u0628\u064E", ""},
            {"bytes that are not UTF-8", "ab\xFF", "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto f = field();
        f->insertText(c.text);
        f->deleteBackward();
        EXPECT_EQ(f->textStore(), c.after);
        EXPECT_EQ(f->textLabel->text, c.after);
    }
    // Deleting from an empty field changes nothing and lays nothing out.
    auto f = field();
    f->insertText("a");
    f->deleteBackward();
    // A frame that no layout would produce serves as a marker. If the deletion on the empty field
    // did lay out, the label would go back to (2, 0, 2, 40) and the last check would fail.
    f->textLabel->setFrame(makeRect(9, 9, 9, 9));
    f->deleteBackward();
    EXPECT_EQ(f->textStore(), "");
    EXPECT_EQ(f->textLabel->frame(), makeRect(9, 9, 9, 9));
}

TEST_F(TextInputViewTest, PasswordModeShowsOneBulletPerInsertionAndDeletesWholeParts) {
    auto f = field();
    f->setIsPasswordProtacted(true);
    // Four insertions give four bullets, although ".com" has four characters and the emoji two
    // code points. The bullets count insertions, not characters of the password.
    type(*f, {"p", ".com", "\U0001F44D\U0001F3FD", "4"});
    EXPECT_EQ(f->textStore(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(f->textLabel->text, "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(f->passwordString(), "p.com\U0001F44D\U0001F3FD4");
    EXPECT_EQ(f->getText(), "p.com\U0001F44D\U0001F3FD4");
    EXPECT_EQ(f->textLabel->frame(), makeRect(2, 0, 4 * kBullet + 2, 40));

    // Deletions undo the insertions in reverse order, so ".com" disappears in one step. Dropping a
    // single character of the password instead would leave "p.co" behind one bullet.
    const std::string steps[] = {"p.com\U0001F44D\U0001F3FD", "p.com", "p", ""};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        f->deleteBackward();
        EXPECT_EQ(f->passwordString(), steps[i]) << i;
        // The store holds only bullets, each a character of its own, so the count runs 3, 2, 1, 0.
        // With i at most 3 the unsigned subtraction cannot wrap.
        EXPECT_EQ(ns::graphemeCount(f->textStore()), 3 - i) << i;
    }
    // An empty insertion shows no bullet.
    f->insertText("");
    EXPECT_EQ(f->textStore(), "");
}

TEST_F(TextInputViewTest, PasswordAndBulletsAreEmptiedTogether) {
    // `act` runs on a password field that already holds "a" and "b" behind two bullets; `store`
    // and `password` are what must remain. Checking both shows whether one was emptied without the
    // other.
    struct Case {
        const char *label;
        std::function<void(TextInputView &)> act;
        std::string store;
        std::string password;
    };
    const Case cases[] = {
            {"the first insertion after a reset",
             [](TextInputView &f) {
                 f.resetInitialization();
                 // "z" must replace the old parts as well as the old bullets. If only the bullets
                 // were emptied, the password would read "abz" behind a single bullet.
                 f.insertText("z");
             },
             "\u2022", "z"},
            {"the first deletion after a reset",
             [](TextInputView &f) {
                 f.resetInitialization();
                 f.deleteBackward();
             },
             "", ""},
            {"back to the default", [](TextInputView &f) { f.setDefault(FieldType::email); }, "", ""},
            {"password mode off", [](TextInputView &f) { f.setIsPasswordProtacted(false); }, "", ""},
            {"password mode on again", [](TextInputView &f) { f.setIsPasswordProtacted(true); },
             "\u2022\u2022", "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto f = field();
        f->setIsPasswordProtacted(true);
        type(*f, {"a", "b"});
        c.act(*f);
        EXPECT_EQ(f->textStore(), c.store);
        EXPECT_EQ(f->passwordString(), c.password);
        EXPECT_EQ(f->textLabel->text, c.store);
    }
    // Deleting from an empty store empties the password too.
    auto f = field();
    f->setIsPasswordProtacted(true);
    f->insertText("x");
    f->deleteBackward();
    // The first deletion has already emptied the store, so this one takes the path for an empty
    // field.
    f->deleteBackward();
    EXPECT_EQ(f->passwordString(), "");
    // Out of password mode the text is the label's.
    f->setIsPasswordProtacted(false);
    f->insertText("plain");
    EXPECT_EQ(f->getText(), "plain");
    EXPECT_EQ(f->passwordString(), "");
}

// What the field should hold: the characters shown and, in password mode, the part behind each bullet.
struct FieldModel {
    bool password = false;
    // Stands for firstTimeTextEntered: true at the start and after a reset, until an edit clears
    // it.
    bool fresh = true;
    std::string store;
    // In password mode this holds exactly one entry per bullet in `store`; otherwise it stays
    // empty. Every edit below keeps the two in step.
    std::vector<std::string> parts;

    void insert(const std::string &text) {
        // The old text goes before the new is added. An empty insertion also gets here, so on a
        // fresh field it wipes the text and ends the fresh state.
        if (fresh) clear();
        fresh = false;
        if (!password) {
            store += text;
        } else if (!text.empty()) {
            // Skipping empty text keeps bullets and parts equal in number; a part without a bullet
            // would make later deletions remove the wrong one.
            store += "\u2022";
            parts.push_back(text);
        }
    }
    void deleteBackward() {
        // This test comes before the one for `fresh`, so a deletion on an empty field leaves that
        // flag as it was. The next insertion then clears a store that is empty anyway.
        if (store.empty()) {
            parts.clear();
            return;
        }
        if (fresh) {
            clear();
            fresh = false;
            return;
        }
        // Characters are found anew in the whole store, because a later insertion can join an
        // earlier one: "a" followed by U+0301 is one character, and one deletion removes both. In
        // password mode the last character is always a single bullet.
        const auto characters = ns::graphemes(store);
        std::string shorter;
        for (std::size_t i = 0; i + 1 < characters.size(); ++i) shorter += characters[i];
        store = shorter;
        // Outside password mode there are no parts, and pop_back on an empty vector is undefined.
        if (!parts.empty()) parts.pop_back();
    }
    void clear() {
        store.clear();
        parts.clear();
    }
    std::string secret() const {
        std::string all;
        for (const std::string &part : parts) all += part;
        return all;
    }
};

TEST_F(TextInputViewTest, RandomEditsAgreeWithAModel) {
    // Outputs as keys send them: several characters, several code units, marks that join the character
    // before, nothing, and a byte that is not UTF-8.
    const std::vector<std::string> outputs = {"a",
                                              "Z",
                                              " ",
                                              ".com",
                                              "\U0001F44D\U0001F3FD",
                                              "\u0628\u064E",
                                              "\u0301",
                                              "\u200D\U0001F466",
                                              "\U0001F1EB",
                                              "",
                                              "\xC3"};
    // The fixed seed makes every run repeat the same edits. The raw output is reduced with %
    // because the standard fixes the sequence of mt19937 but not the results of its distributions.
    std::mt19937 random(20);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        auto f = field();
        FieldModel model;
        // Even rounds run in password mode and odd rounds in plain mode, twenty of each.
        model.password = round % 2 == 0;
        f->setIsPasswordProtacted(model.password);
        for (int step = 0; step < 80; ++step) {
            // Of ten values, 0 to 5 insert, 6 to 8 delete and 9 resets. Insertions outnumber
            // deletions, so the text tends to grow and deletions usually have something to remove.
            const unsigned action = random() % 10;
            if (action < 6) {
                const std::string &output = outputs[random() % outputs.size()];
                f->insertText(output);
                model.insert(output);
            } else if (action < 9) {
                f->deleteBackward();
                model.deleteBackward();
            } else {
                f->resetInitialization();
                // A reset changes only the flag in the model; the comparison below thus also
                // checks that the field keeps its text until the next edit.
                model.fresh = true;
            }
            // Comparing after every step with fatal assertions stops at the first difference, so
            // the reported step is the edit that caused it.
            ASSERT_EQ(f->textStore(), model.store) << step;
            ASSERT_EQ(f->textLabel->text, model.store) << step;
            ASSERT_EQ(f->passwordString(), model.secret()) << step;
            ASSERT_EQ(f->getText(), model.password ? model.secret() : model.store) << step;
        }
    }
}

TEST_F(TextInputViewTest, BothKindsOfDefaultLeaveTheSameEmptyField) {
    for (const FieldType type : {FieldType::feedBack, FieldType::email}) {
        auto f = field();
        f->insertText("some text");
        f->setDefault(type);
        EXPECT_EQ(f->textStore(), "");
        EXPECT_EQ(f->textLabel->text, "");
        EXPECT_EQ(f->textColor, ui::Color::lightGrayColor());
        EXPECT_EQ(f->textLabel->frame(), makeRect(2, 0, 2, 40));
        EXPECT_EQ(f->blinkButton->frame(), makeRect(2, 0, 4, 40));
        // The default state does not count as a fresh start: unlike resetInitialization,
        // setDefault leaves the flag cleared after the earlier insertion.
        EXPECT_FALSE(f->firstTimeTextEntered);
        // Only the colour is checked after this call: it goes from the light gray of the default
        // state to the black used for typed text.
        f->setTextState();
        EXPECT_EQ(f->textColor, ui::Color::blackColor());
    }
}

TEST_F(TextInputViewTest, TheFieldSwitchesAutoCapitalisationOffAndRemembersItWasOn) {
    struct Case {
        const char *label;
        std::optional<bool> stored;  // none: only the registered default (true)
        bool previous;
    };
    for (const Case &c : {Case{"stored on", true, true}, Case{"stored off", false, false},
                          Case{"registered default", std::nullopt, true}}) {
        SCOPED_TRACE(c.label);
        // The third case needs a key without a stored value, since a stored value takes precedence
        // over a registered default and the earlier fields have stored "off". The settings must
        // also be in place before field(), which reads and changes them.
        BarsTest::reset();
        defaults().registerDefaults(nuvaro::settingDefaultsDictionary());
        if (c.stored) defaults().setBool(nuvaro::kAutoCapitalization, *c.stored);
        auto f = field();
        EXPECT_FALSE(defaults().boolForKey(nuvaro::kAutoCapitalization));
        EXPECT_EQ(nuvaro::previousAutoCapMode, c.previous);
        // The record is also stored, for a keyboard that ends before the field is given up.
        EXPECT_EQ(defaults().boolForKey(nuvaro::kPreviousAutoCapMode), c.previous);
        // Showing the caret again puts the field back into typing: the record of the user's setting stays.
        f->toggleBlinkState();
        EXPECT_TRUE(f->blinkButton->isHidden());
        f->toggleBlinkState();
        EXPECT_FALSE(f->blinkButton->isHidden());
        EXPECT_FALSE(defaults().boolForKey(nuvaro::kAutoCapitalization));
        EXPECT_EQ(nuvaro::previousAutoCapMode, c.previous);
    }
    // The user turns it on again while the caret is hidden; showing the caret switches it off once more.
    auto f = field();
    // A new field shows its caret, so this call hides it, and the toggle after the two changes is
    // the one that shows it.
    f->toggleBlinkState();
    defaults().setBool(nuvaro::kAutoCapitalization, true);
    // The record is set to false by hand so that the true expected at the end can only come from
    // showing the caret.
    nuvaro::previousAutoCapMode = false;
    f->toggleBlinkState();
    EXPECT_FALSE(defaults().boolForKey(nuvaro::kAutoCapitalization));
    EXPECT_TRUE(nuvaro::previousAutoCapMode);
}

TEST_F(TextInputViewTest, WithoutACaretEveryCaretStepIsSkipped) {
    auto f = field();
    f->blinkButton->removeFromSuperview();
    // The field's own pointer is cleared as well as the subview entry, so code that uses the caret
    // now meets null.
    f->blinkButton.reset();
    for (int i = 0; i < 50; ++i) f->insertText("w");
    EXPECT_EQ(f->contentSize, (cg::Size{50 * kW + 8, 40}));
    // 550 points of text are far past the limit and the content size follows, yet the view does
    // not scroll, since scrolling is one of the steps that depend on the caret.
    EXPECT_EQ(f->contentOffset(), (cg::Point{0, 0}));
    f->toggleBlinkState();
    f->deleteBackward();
    EXPECT_EQ(f->textStore(), std::string(49, 'w'));
}

TEST_F(TextInputViewTest, TheDelegateIsNotOwned) {
    auto f = field();
    auto delegate = std::make_unique<nuvaro_test::NullTextDelegate>();
    // The field is given a plain pointer while the unique_ptr keeps ownership. Once the object is
    // destroyed, textDelegate must test as empty instead of dangling, and typing must go on
    // without it.
    f->textDelegate = delegate.get();
    EXPECT_TRUE(f->textDelegate);
    delegate.reset();
    EXPECT_FALSE(f->textDelegate);
    f->insertText("still types");
    EXPECT_EQ(f->getText(), "still types");
}

}  // namespace
