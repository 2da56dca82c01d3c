#include "Keyboard/View/ImageKey.h"

#include <gtest/gtest.h>

#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using nuvaro::ImageKey;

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
