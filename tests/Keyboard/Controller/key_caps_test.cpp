/*
 * Checks how a keyboard layout dresses a key view: colours through setAppearanceForKey, and font,
 * inset, glyph, picture and text through updateKeyCap and updateKeyCapText. Typically a fresh view
 * gets one key type applied and is compared with the palette or a table row. The fixture supplies
 * empty picture files and points the bundles at them for the length of a test. A theme flag in the
 * user defaults switches the colouring off while caps go on changing, so tests that set it do so
 * after their unthemed steps.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Keyboard/View/BackspaceShape.h"
#include "Keyboard/View/GlobeShape.h"
#include "Keyboard/View/ImageKey.h"
#include "Keyboard/View/ShiftShape.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/Image.h"
#include "tests/Keyboard/Controller/LayoutTestSupport.h"
#include "tests/support/temp_dir.h"

namespace {

using nuvaro::ImageKey;
using nuvaro::ShiftState;
using nuvaro_test::key;
using nuvaro_test::Type;
using ui::Color;
using Opt = std::optional<Color>;

class KeyCaps : public nuvaro_test::LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Pictures found by name: empty files are enough for the lookup.
        for (const char *name : {"gear", "search_keyboard", "done", "send", "emoji-dark"}) {
            // The temporary stream creates the file when built and closes it when destroyed at the
            // end of the statement.
            std::ofstream(framework.path() / (std::string(name) + ".png"));
        }
        // This picture is looked up in the main bundle, the others in the framework bundle, so
        // both paths have to be set.
        std::ofstream(host.path() / "closekeyboard.png");
        ns::Bundle::setFrameworkBundlePath(framework.path());
        ui::Image::setMainBundlePath(host.path());
    }
    // Both paths are static state that would reach into later tests, so they are emptied; the
    // directories themselves go afterwards with the fixture's members.
    void TearDown() override {
        ns::Bundle::setFrameworkBundlePath({});
        ui::Image::setMainBundlePath({});
        LayoutTest::TearDown();
    }
    nuvaro_test::TempDir framework, host;
};

const nuvaro::GlobalColors palette;

struct Look {
    Color color;
    Opt down;
    Color text;
    Opt downText;
};

void expectLook(const nuvaro::KeyboardKey &view, const Look &look) {
    EXPECT_EQ(view.color(), look.color);
    EXPECT_EQ(view.downColor(), look.down);
    EXPECT_EQ(view.textColor(), look.text);
    EXPECT_EQ(view.downTextColor(), look.downText);
}

TEST_F(KeyCaps, AppearanceByTypeInBothLooks) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto layout = makeLayout(dark, false);
        const Color r = palette.regularKey(dark, false), s = palette.specialKey(dark, false);
        const Color t = dark ? Color::whiteColor() : Color::blackColor();
        const Color white = Color::whiteColor(), black = Color::blackColor();
        const Opt none;
        // Faces swap when pressed: space goes from regular to special, while special and blue
        // faces go to regular. Mode change is an exception with no pressed colour, like the
        // characters in this test, and shift turns white in the light look or darkModeShiftKeyDown
        // in the dark one.
        const std::pair<Type, Look> table[] = {
                {Type::Character, {r, none, t, none}},
                {Type::SpecialCharacter, {r, none, t, none}},
                {Type::Period, {r, none, t, none}},
                {Type::Space, {r, s, t, none}},
                {Type::Shift, {s, dark ? palette.darkModeShiftKeyDown() : white, white, black}},
                {Type::Backspace, {s, r, white, dark ? none : Opt(black)}},
                {Type::ModeChange, {s, none, t, none}},
                {Type::KeyboardChange, {s, r, t, none}},
                {Type::LaunchEmoji, {s, r, t, none}},
                {Type::Return, {s, r, t, none}},
                {Type::Settings, {s, r, t, none}},
                {Type::Return_II, {palette.returnKeySolidBlueColor(), r, white, none}},
                {Type::Return_Send, {palette.returnKeySolidBlueColor(), r, white, none}},
                {Type::Return_Search, {palette.returnKeySolidBlueColor(), r, white, none}},
                {Type::Return_Done, {palette.returnKeySolidBlueColor(), r, white, none}},
                {Type::adjust_Left, {s, r, t, dark ? none : Opt(black)}},
                {Type::adjust_Right, {s, r, t, dark ? none : Opt(black)}},
                {Type::dismiss_Self, {s, r, t, dark ? none : Opt(black)}},
                {Type::Other, {s, r, t, dark ? none : Opt(black)}},
        };
        for (const auto &[type, look] : table) {
            SCOPED_TRACE(static_cast<int>(type));
            auto view = ui::make<ImageKey>();
            layout->setAppearanceForKey(*view, *key(type), dark, false);
            expectLook(*view, look);
            EXPECT_EQ(view->popupColor(), palette.popup(dark, false));
            EXPECT_EQ(view->underColor(),
                      dark ? palette.darkModeUnderColor() : palette.lightModeUnderColor());
            EXPECT_EQ(view->borderColor(),
                      dark ? palette.darkModeBorderColor() : palette.lightModeBorderColor());
        }
    }
}

TEST_F(KeyCaps, TabletCharactersGetAPressedFaceAndUnderAndBorderFollowTheLayoutsLook) {
    ui::Device::current().setUserInterfaceIdiom(ui::UserInterfaceIdiom::Pad);
    auto layout = makeLayout(false, false);
    for (const Type type : {Type::Character, Type::SpecialCharacter, Type::Period}) {
        auto view = ui::make<ImageKey>();
        layout->setAppearanceForKey(*view, *key(type), false, false);
        // In the table above these three types have no pressed colour; with the Pad idiom they
        // take the special key's face.
        EXPECT_EQ(view->downColor(), palette.specialKey(false, false));
    }
    // The under-strip and border follow the layout's own look, not the argument.
    auto view = ui::make<ImageKey>();
    layout->setAppearanceForKey(*view, *key(Type::Character), true, false);
    // The layout is light and the argument dark, so the face is white at 0.3 while the strip below
    // keeps the light value.
    EXPECT_EQ(view->color(), palette.regularKey(true, false));
    EXPECT_EQ(view->underColor(), palette.lightModeUnderColor());
}

class HookedLayout : public nuvaro::KeyboardLayout {
  public:
    using KeyboardLayout::KeyboardLayout;
    // Plain red and green are not palette colours, so a test can tell at once whether what the
    // hook set has survived.
    void setAppearanceForOtherKey(nuvaro::KeyboardKey &view, const nuvaro::Key &, bool, bool) override {
        ++hookCalls;
        view.setColor(Color::rgba(1, 0, 0));
        view.setUnderColor(Color::rgba(0, 1, 0));
    }
    int hookCalls = 0;
};

TEST_F(KeyCaps, OtherKeysGoThroughTheHookWhoseFaceIsThenReplaced) {
    HookedLayout layout(model, holder.get(), std::make_shared<nuvaro::LayoutConstants>(),
                        std::make_shared<nuvaro::GlobalColors>(), false, false);
    auto view = ui::make<ImageKey>();
    layout.setAppearanceForKey(*view, *key(Type::Other), false, false);
    EXPECT_EQ(layout.hookCalls, 1);
    // The call count proves that the hook ran, and both its colours are gone: the layout sets face
    // and under-strip after it. An override cannot rely on them lasting.
    EXPECT_EQ(view->color(), palette.lightModeSpecialKey());
    EXPECT_EQ(view->underColor(), palette.lightModeUnderColor());

    // With a theme on, no colour changes and the hook is not called.
    ns::UserDefaults::standard().setBool("iskeyboardTheme", true);
    auto themed = ui::make<ImageKey>();
    themed->setColor(Color::rgba(0, 0, 1));
    layout.setAppearanceForKey(*themed, *key(Type::Other), true, false);
    EXPECT_EQ(layout.hookCalls, 1);
    EXPECT_EQ(themed->color(), Color::rgba(0, 0, 1));
    // White is what the new view carries; without the theme the dark look would have made the
    // popup 94, 88, 82.
    EXPECT_EQ(themed->popupColor(), Color::whiteColor());
}

TEST_F(KeyCaps, AFullRecapByType) {
    auto layout = makeLayout();
    struct Case {
        Type type;
        ui::Font font;
        double inset;
        std::string_view glyph;
        std::string picture;
    };
    const ui::Font light23 = ui::Font::systemFont(23, ui::FontWeight::Light);
    const ui::Font regular16 = ui::Font::systemFont(16);
    // The type decides the font: letters take 25 light; mode change, space and the plain return
    // keys 16 regular; send 16 light; and the rest 23 light. Mode change is the one type in the
    // table with an inset, 3.
    const Case cases[] = {
            {Type::Character, ui::Font::systemFont(25, ui::FontWeight::Light), 0, "", ""},
            {Type::SpecialCharacter, light23, 0, "", ""},
            {Type::Period, light23, 0, "", ""},
            {Type::adjust_Left, light23, 0, "", ""},
            {Type::Other, light23, 0, "", ""},
            {Type::Shift, light23, 0, "ShiftShape", ""},
            {Type::Backspace, light23, 0, "BackspaceShape", ""},
            {Type::KeyboardChange, light23, 0, "GlobeShape", ""},
            {Type::ModeChange, regular16, 3, "", ""},
            {Type::Space, regular16, 0, "", ""},
            {Type::Return, regular16, 0, "", ""},
            {Type::Return_II, regular16, 0, "", ""},
            {Type::Settings, light23, 0, "", "gear"},
            {Type::LaunchEmoji, light23, 0, "", "emoji-dark"},
            {Type::Return_Send, ui::Font::systemFont(16, ui::FontWeight::Light), 0, "", "send"},
            {Type::Return_Search, light23, 0, "", "search_keyboard"},
            {Type::Return_Done, light23, 0, "", "done"},
            {Type::dismiss_Self, light23, 0, "", "closekeyboard"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto view = ui::make<ImageKey>();
        // Starting from 7 shows that the inset is written for each type, with 0 where none is
        // wanted.
        view->setLabelInset(7);
        layout->updateKeyCap(*view, *key(c.type), true, false, false, ShiftState::Disabled);
        EXPECT_EQ(view->label->font, c.font);
        EXPECT_TRUE(view->label->adjustsFontSizeToFitWidth);
        EXPECT_EQ(view->label->textAlignment, ui::TextAlignment::Center);
        EXPECT_EQ(view->labelInset(), c.inset);
        if (c.glyph.empty()) {
            EXPECT_FALSE(view->shape());
        } else {
            ASSERT_TRUE(view->shape());
            EXPECT_EQ(view->shape(), layout->shapePool.at(std::string(c.glyph)));
        }
        if (c.picture.empty()) {
            EXPECT_FALSE(view->image());
        } else {
            ASSERT_TRUE(view->image());
            // The picture view and the image inside it are both checked first, because either
            // could be null and the next line reads through both.
            ASSERT_TRUE(view->image()->image) << c.picture;
            EXPECT_EQ(view->image()->image->name(), c.picture);
        }
    }
    // The emoji key's face turns white when its picture is attached.
    auto emoji = ui::make<ImageKey>();
    emoji->setColor(Color::blackColor());
    layout->updateKeyCap(*emoji, *key(Type::LaunchEmoji), true, false, false, ShiftState::Disabled);
    EXPECT_EQ(emoji->color(), Color::whiteColor());
    // Without a full reset no picture is attached.
    auto settings = ui::make<ImageKey>();
    layout->updateKeyCap(*settings, *key(Type::Settings), false, false, false, ShiftState::Disabled);
    EXPECT_FALSE(settings->image());
    // A key view that is not a picture key keeps its colour and gets no picture.
    auto plain = ui::make<nuvaro::KeyboardKey>(std::nullopt);
    plain->setColor(Color::blackColor());
    // The same key with a full reset as above, so the class of the view is what explains the kept
    // black.
    layout->updateKeyCap(*plain, *key(Type::LaunchEmoji), true, false, false, ShiftState::Disabled);
    EXPECT_EQ(plain->color(), Color::blackColor());
}

TEST_F(KeyCaps, ShiftShowsItsStateWithAndWithoutAFullReset) {
    auto layout = makeLayout();
    // One view serves all the states, so going from Locked to Disabled also proves that highlight
    // and lock are taken off again.
    auto view = ui::make<ImageKey>();
    const auto shift = key(Type::Shift);
    struct Case {
        ShiftState state;
        bool highlighted, lock;
    };
    const Case cases[] = {{ShiftState::Enabled, true, false},
                          {ShiftState::Locked, true, true},
                          {ShiftState::Disabled, false, false}};
    for (const Case &c : cases) {
        for (const bool fullReset : {true, false}) {
            // The full reset comes first and the lighter update follows with the same state, which
            // must leave highlight and lock as they were.
            layout->updateKeyCap(*view, *shift, fullReset, c.state != ShiftState::Disabled, true, c.state);
            EXPECT_EQ(view->isHighlighted(), c.highlighted);
            auto glyph = std::dynamic_pointer_cast<nuvaro::ShiftShape>(view->shape());
            ASSERT_TRUE(glyph);
            EXPECT_EQ(glyph->withLock(), c.lock);
        }
    }
}

TEST_F(KeyCaps, CharacterCapsFollowTheCaseFlags) {
    auto layout = makeLayout();
    struct Case {
        bool uppercase, characterUppercase;
        std::string text;
        double size;
    };
    // The two flags act apart: uppercase sets the size, 23 instead of 25, and characterUppercase
    // sets the letter. With false and true the cap is therefore a Q at 25.
    const Case cases[] = {
            {false, false, "q", 25}, {true, true, "Q", 23}, {false, true, "Q", 25}, {true, false, "q", 23}};
    const auto q = key(Type::Character, "q");
    for (const Case &c : cases) {
        auto view = ui::make<ImageKey>();
        // Set to None first, so finding AlignCenters shows that the update wrote it.
        view->label->baselineAdjustment = ui::BaselineAdjustment::None;
        layout->updateKeyCapText(*view, *q, c.uppercase, c.characterUppercase);
        EXPECT_EQ(view->text(), c.text);
        EXPECT_EQ(view->label->font, ui::Font::systemFont(c.size, ui::FontWeight::Light));
        EXPECT_EQ(view->label->baselineAdjustment, ui::BaselineAdjustment::AlignCenters);
    }
    // Only an upper-case cap: shown whatever is asked; other keys follow `uppercase`.
    auto onlyUpper = key(Type::Character);
    onlyUpper->uppercaseKeyCap = "Ä";
    auto view = ui::make<ImageKey>();
    layout->updateKeyCapText(*view, *onlyUpper, false, false);
    EXPECT_EQ(view->text(), "Ä");
    auto mode = nuvaro_test::modeKey("123");
    // The view still holds the text of the key before; the update must replace it.
    layout->updateKeyCapText(*view, *mode, false, false);
    EXPECT_EQ(view->text(), "123");
}

TEST_F(KeyCaps, AThemeKeepsColoursButCapsStillChange) {
    auto layout = makeLayout();
    // The layout pass gives the keys their views, so it has to come before viewForKey looks up the
    // one for q.
    layout->layoutKeys(0, false, false, ShiftState::Disabled, nullptr);
    const auto q = model->pages[0]->rows[0][0];
    auto view = layout->viewForKey(*q);
    ASSERT_TRUE(view);
    view->setColor(Color::rgba(0, 0, 1));
    ns::UserDefaults::standard().setBool("iskeyboardTheme", true);
    // Without a theme, the dark look and updateKeyAppearance would repaint the key; with it the
    // blue stays.
    layout->darkMode = true;
    layout->updateKeyAppearance();
    EXPECT_EQ(view->color(), Color::rgba(0, 0, 1));
    layout->updateKeyCaps(false, true, true, ShiftState::Enabled);
    // Caps are text and not colour, so the theme leaves them to follow the upper-case flags: q
    // turns into Q.
    EXPECT_EQ(view->text(), "Q");
}

}  // namespace
