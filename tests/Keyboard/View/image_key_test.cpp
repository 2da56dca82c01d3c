#include "Keyboard/View/ImageKey.h"

#include <gtest/gtest.h>

#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using nuvaro::ImageKey;
using nuvaro_test::expectColor;

class ImageKeyTest : public nuvaro_test::KeyViewTest {};

class CountingImageKey : public ImageKey {
  public:
    void updateColors() override {
        ++colorUpdates;
        ImageKey::updateColors();
    }
    int colorUpdates = 0;
};

TEST_F(ImageKeyTest, PictureIsATwentyPointSquareCentredOnTheKey) {
    struct Case {
        cg::Size key;
        cg::Point origin;
    };
    const Case cases[] = {{{40, 50}, {10, 15}}, {{16, 16}, {-2, -2}}, {{31.5, 43}, {5.75, 11.5}}};
    for (const Case &c : cases) {
        auto key = ui::make<ImageKey>();
        key->setFrame(cg::Rect{{7, 9}, c.key});
        auto picture = ui::make<ui::ImageView>();
        key->setImage(picture);
        EXPECT_EQ(picture->frame(), (cg::Rect{c.origin, {20, 20}}));
        EXPECT_EQ(picture->contentMode, ui::ContentMode::ScaleAspectFit);
        EXPECT_EQ(key->subviews().back(), picture);
    }

    // A new size: the next layout pass centres it again.
    auto key = ui::make<ImageKey>();
    key->setFrame(cg::makeRect(0, 0, 40, 50));
    auto picture = ui::make<ui::ImageView>();
    key->setImage(picture);
    key->setFrame(cg::makeRect(0, 0, 60, 30));
    EXPECT_EQ(picture->frame(), cg::makeRect(10, 15, 20, 20));
    key->layoutIfNeeded();
    EXPECT_EQ(picture->frame(), cg::makeRect(20, 5, 20, 20));
}

TEST_F(ImageKeyTest, WritingNoneOnlyRemovesAndWritingTheSameViewPutsItOnTop) {
    auto key = ui::make<CountingImageKey>();
    auto picture = ui::make<ui::ImageView>();
    key->setImage(picture);
    EXPECT_EQ(key->colorUpdates, 1);
    key->setText("x");
    key->setShape(ui::make<nuvaro::Shape>());  // now in front of the picture
    EXPECT_NE(key->subviews().back(), picture);
    key->colorUpdates = 0;
    key->setImage(picture);
    EXPECT_EQ(key->subviews().back(), picture);
    EXPECT_EQ(key->colorUpdates, 1);

    key->colorUpdates = 0;
    key->setImage(nullptr);
    EXPECT_EQ(picture->superview(), nullptr);
    EXPECT_EQ(key->colorUpdates, 0);
    key->setImage(nullptr);
    EXPECT_EQ(key->colorUpdates, 0);
}

TEST_F(ImageKeyTest, TintFollowsTheKeysOwnTextColours) {
    auto key = ui::make<ImageKey>();
    auto picture = ui::make<ui::ImageView>();
    key->setImage(picture);
    key->setTextColor(ui::Color::blackColor());
    EXPECT_EQ(picture->tintColor, ui::Color::blackColor());
    key->setHighlighted(true);
    EXPECT_EQ(picture->tintColor, ui::Color::blackColor());  // no down text colour: the text colour
    key->setDownTextColor(ui::Color::whiteColor());
    EXPECT_EQ(picture->tintColor, ui::Color::whiteColor());
    key->setHighlighted(false);
    EXPECT_EQ(picture->tintColor, ui::Color::blackColor());

    // In the theme state the label takes the stored text colour, the picture keeps the key's own.
    ns::UserDefaults::standard().setBool("iskeyboardTheme", true);
    ns::UserDefaults::standard().setString("keyTextcolor", "#FF0000");
    key->updateColors();
    EXPECT_EQ(key->label->textColor, ui::Color::rgba(1, 0, 0));
    EXPECT_EQ(picture->tintColor, ui::Color::blackColor());
}

// A picture in its own colours (the emoji key's dark ink) keeps them on the light, opaque face it is drawn
// for; on any other face it is drawn in the colour the key's text is shown in: a theme's text colour on the
// theme's key colour, the look's text colour on the translucent face an appearance change gives the key.
TEST_F(ImageKeyTest, APictureInItsOwnColoursIsDrawnInTheTextColourOffItsLightFace) {
    const auto emoji = std::make_shared<ui::Image>("emoji-dark", "emoji-dark@2x.png", cg::Size{24, 24}, 2);
    const ui::Color white = ui::Color::whiteColor();
    const ui::Color black = ui::Color::blackColor();
    const ui::Color themeText = ui::Color::rgba(0xE8 / 255.0, 0xEE / 255.0, 0xF4 / 255.0);
    struct Case {
        const char *name;
        ui::Color face;
        ui::Color text;
        bool theme;  // "iskeyboardTheme" true, with the theme's key and text colours stored
        std::optional<ui::Color> drawnIn;  // none: its own colours
    };
    const Case cases[] = {
            {"light look, white face", white, black, false, std::nullopt},
            {"dark look, white face", white, white, false, std::nullopt},
            {"dark look's special-key face", white.withAlphaComponent(0.13), white, false, white},
            {"light look's special-key face", ui::Color::rgba(131 / 255.0, 144 / 255.0, 161 / 255.0, 0.5),
             black, false, black},
            {"an opaque dark face", ui::Color::rgba(0.1, 0.1, 0.2), white, false, white},
            {"a theme's key colour", white, black, true, themeText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.theme) {
            ns::UserDefaults::standard().setBool("iskeyboardTheme", true);
            ns::UserDefaults::standard().setString("keyColor", "#2E4057");
            ns::UserDefaults::standard().setString("keyTextcolor", "#E8EEF4");
        }
        auto key = ui::make<ImageKey>();
        key->setColor(c.face);
        key->setTextColor(c.text);
        auto picture = ui::make<ui::ImageView>(emoji);
        key->setImage(picture);
        ASSERT_TRUE(picture->image);
        if (!c.drawnIn) {
            EXPECT_EQ(picture->image, emoji);
            continue;
        }
        EXPECT_EQ(picture->image->renderingMode(), ui::ImageRenderingMode::AlwaysTemplate);
        EXPECT_EQ(picture->image->path(), emoji->path());
        expectColor(picture->tintColor, *c.drawnIn);
        expectColor(key->label->textColor, *c.drawnIn);

        // Back on a light face outside a theme, the picture takes its own colours again; an image view taken
        // off the key keeps the picture it was given.
        ns::UserDefaults::standard().reset(std::nullopt);
        key->setColor(white);
        EXPECT_EQ(picture->image, emoji);
        key->setColor(white.withAlphaComponent(0.13));
        EXPECT_NE(picture->image, emoji);
        key->setImage(nullptr);
        EXPECT_EQ(picture->image, emoji);
    }

    // A single-colour picture keeps the tint of the key's own text colours.
    auto key = ui::make<ImageKey>();
    key->setColor(white.withAlphaComponent(0.13));
    key->setTextColor(white);
    const auto gear = emoji->withRenderingMode(ui::ImageRenderingMode::AlwaysTemplate);
    auto picture = ui::make<ui::ImageView>(gear);
    key->setImage(picture);
    EXPECT_EQ(picture->image, gear);
    expectColor(picture->tintColor, white);
}

TEST_F(ImageKeyTest, WithoutAPictureItBehavesLikeAPlainKey) {
    auto plain = ui::make<nuvaro::KeyboardKey>(std::nullopt);
    auto image = ui::make<ImageKey>();
    for (nuvaro::KeyboardKey *key : {plain.get(), static_cast<nuvaro::KeyboardKey *>(image.get())}) {
        key->setFrame(cg::makeRect(0, 0, 40, 50));
        key->setDownColor(ui::Color::grayColor());
        key->setHighlighted(true);
        key->layoutIfNeeded();
    }
    EXPECT_EQ(plain->displayView->fillColor(), image->displayView->fillColor());
    EXPECT_EQ(plain->displayView->curve()->elements(), image->displayView->curve()->elements());
    EXPECT_EQ(plain->subviews().size(), image->subviews().size());
}

}  // namespace
