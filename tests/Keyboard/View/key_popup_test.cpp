#include <gtest/gtest.h>

#include "Platform/UI/Font.h"
#include "tests/Keyboard/View/KeyViewTestSupport.h"

namespace {

using nuvaro::Direction;
using nuvaro::KeyboardKey;
using nuvaro_test::RecordingPartner;

class KeyPopup : public nuvaro_test::KeyViewTest {
  protected:
    // A 40 x 50 key at (100, 100) in a board, laid out once, with the recording partner.
    void SetUp() override {
        KeyViewTest::SetUp();
        board->addSubview(key);
        key->setFrame(cg::makeRect(100, 100, 40, 50));
        key->label->font = ui::Font::systemFont(23, ui::FontWeight::Light);
        key->setText("q");
        key->setDelegate(&partner);
        board->layoutIfNeeded();
    }

    std::shared_ptr<ui::View> board = ui::make<ui::View>(cg::makeRect(0, 0, 320, 216));
    std::shared_ptr<KeyboardKey> key = ui::make<KeyboardKey>(std::nullopt);
    RecordingPartner partner;
};

TEST_F(KeyPopup, ShowTwiceMakesOneBubbleCaptionAndConnector) {
    key->showPopup();
    const auto bubble = key->popup;
    key->showPopup();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(key->popup, bubble);
    EXPECT_EQ(key->layer().zPosition, 1000);
    EXPECT_EQ(bubble->cornerRadius, 9);
    EXPECT_EQ(bubble->frame(), cg::zeroRect());
    EXPECT_EQ(bubble->subviews().size(), 1u);
    EXPECT_TRUE(key->label->isHidden());
    EXPECT_FALSE(key->popupDirection);
    EXPECT_TRUE(partner.log.empty());

    board->layoutIfNeeded();
    EXPECT_EQ(partner.log, (std::vector<std::string>{"frame", "show"}));
    EXPECT_EQ(key->popupDirection, Direction::Up);
    EXPECT_EQ(bubble->frame(), partner.popupFrame);
    EXPECT_EQ(key->popupLabel->frame(), cg::makeRect(0, 0, 66, 52));
    int connectors = 0;
    for (const auto &view : key->subviews()) {
        connectors += dynamic_cast<nuvaro::KeyboardConnector *>(view.get()) != nullptr;
    }
    EXPECT_EQ(connectors, 1);
    ASSERT_TRUE(key->connector);
    EXPECT_EQ(key->connector->layer().zPosition, -1);
    EXPECT_EQ(key->connector->cornerRadius, 4);
    EXPECT_EQ(key->connector->startDir, Direction::Up);
    EXPECT_EQ(key->connector->endDir, Direction::Down);
    EXPECT_EQ(key->background->attached(), Direction::Up);
    EXPECT_EQ(bubble->attached(), Direction::Down);
}

TEST_F(KeyPopup, CaptionCopiesTheLabelOnceAtCreation) {
    key->label->textAlignment = ui::TextAlignment::Right;
    key->showPopup();
    const auto &caption = *key->popupLabel;
    EXPECT_EQ(caption.superview(), key->popup.get());
    EXPECT_EQ(caption.text, "q");
    EXPECT_EQ(caption.font, ui::Font::systemFont(44, ui::FontWeight::Light));
    EXPECT_DOUBLE_EQ(caption.minimumScaleFactor, 0.1);
    EXPECT_TRUE(caption.adjustsFontSizeToFitWidth);
    EXPECT_EQ(caption.textAlignment, ui::TextAlignment::Right);
    EXPECT_EQ(caption.baselineAdjustment, ui::BaselineAdjustment::AlignCenters);
    EXPECT_EQ(caption.numberOfLines, 1);
    EXPECT_FALSE(caption.isUserInteractionEnabled);
    key->setText("Q");
    EXPECT_EQ(caption.text, "q");
}

TEST_F(KeyPopup, PlacedBubbleJoinsTheShapesOverTheUnionAndShowsShadowAndBorderForOnePass) {
    key->showPopup();
    board->layoutIfNeeded();
    // The box is the key's bounds joined with the bubble's frame.
    const cg::Rect box = cg::makeRect(-13, -60, 66, 110);
    EXPECT_EQ(key->oldBounds, box);
    for (ui::View *view : std::initializer_list<ui::View *>{key->displayView.get(), key->underView.get(),
                                                            key->borderView.get(), key->shadowView.get()}) {
        EXPECT_EQ(view->frame(), box);
    }
    EXPECT_FALSE(key->shadowView->isHidden());
    EXPECT_FALSE(key->borderView->isHidden());
    // The face covers bubble, neck and key in the shape views' coordinates (the key at (13, 60)).
    const cg::Rect face = key->displayView->curve()->bounds();
    EXPECT_NEAR(cg::minY(face), 0, 1e-9);  // the bubble's top
    EXPECT_NEAR(cg::maxY(face), 60 + 49, 1e-9);
    ASSERT_TRUE(key->shadowLayer->shadowPath);
    EXPECT_LT(cg::maxY(key->shadowLayer->shadowPath->bounds()), 60 + 49);  // bubble and neck only
    EXPECT_EQ(key->displayView->fillColor(), key->popupColor());

    // Any later pass hides them again, the bubble still shown.
    key->setNeedsLayout();
    board->layoutIfNeeded();
    EXPECT_TRUE(key->shadowView->isHidden());
    EXPECT_TRUE(key->borderView->isHidden());
    EXPECT_TRUE(key->popup);
}

TEST_F(KeyPopup, HideRemovesEveryPartAndTellsThePartnerFirst) {
    key->hidePopup();  // a plain key: nothing at all
    EXPECT_TRUE(partner.log.empty());

    key->showPopup();
    board->layoutIfNeeded();
    const std::weak_ptr<ui::View> bubble = key->popup, connector = key->connector, caption = key->popupLabel;
    key->hidePopup();
    EXPECT_EQ(partner.log.back(), "hide");
    EXPECT_FALSE(key->popup || key->connector || key->popupLabel || key->popupDirection);
    EXPECT_TRUE(bubble.expired() && connector.expired() && caption.expired());
    EXPECT_FALSE(key->label->isHidden());
    EXPECT_FALSE(key->background->attached());
    EXPECT_EQ(key->layer().zPosition, 0);

    // The next pass shrinks the box back to the key and rebuilds its closed outline.
    board->layoutIfNeeded();
    EXPECT_EQ(key->oldBounds, cg::makeRect(0, 0, 40, 50));
    EXPECT_EQ(key->background->edgePaths.size(), 4u);
    EXPECT_EQ(key->displayView->fillColor(), ui::Color::whiteColor());

    // A bubble hidden before it was placed still tells the partner.
    partner.log.clear();
    key->showPopup();
    key->hidePopup();
    EXPECT_EQ(partner.log, (std::vector<std::string>{"hide"}));
}

TEST_F(KeyPopup, WithoutAPartnerTheBubbleHasNoSizeAndSitsAtTheKeysCentre) {
    key->setDelegate(nullptr);
    key->showPopup();
    board->layoutIfNeeded();
    // The centre in the board's coordinates, used as it is in the key's own.
    EXPECT_EQ(key->popup->frame(), cg::makeRect(120, 125, 0, 0));
    EXPECT_TRUE(key->connector);
    EXPECT_EQ(key->background->attached(), Direction::Up);
    EXPECT_TRUE(partner.log.empty());
}

TEST_F(KeyPopup, APartnerThatHasGoneIsNotAsked) {
    {
        RecordingPartner brief;
        key->setDelegate(&brief);
    }
    EXPECT_EQ(key->delegate(), nullptr);
    key->showPopup();
    board->layoutIfNeeded();
    key->hidePopup();
    EXPECT_FALSE(key->popup);
}

// A partner that implements the partner interface and nothing else: the interface carries the lifetime the
// key follows, so such a partner is kept and asked like any other.
class InterfaceOnlyPartner : public nuvaro::KeyboardKeyProtocol {
  public:
    cg::Rect frameForPopup(KeyboardKey &, Direction) override { return cg::makeRect(-13, -60, 66, 52); }
    void willShowPopup(KeyboardKey &, Direction) override { ++shown; }
    void willHidePopup(KeyboardKey &) override {}
    int shown = 0;
};

TEST_F(KeyPopup, APartnerThatImplementsOnlyTheInterfaceIsKeptAndAsked) {
    InterfaceOnlyPartner only;
    key->setDelegate(&only);
    EXPECT_EQ(key->delegate(), &only);
    key->showPopup();
    board->layoutIfNeeded();
    EXPECT_EQ(only.shown, 1);
    EXPECT_TRUE(partner.log.empty());
    key->hidePopup();
}

TEST_F(KeyPopup, ThePartnerMayMoveTheBubbleWhenToldItShows) {
    partner.onShow = [](KeyboardKey &k) {
        k.popup->setFrame(cg::makeRect(-13, 3, 66, 52));
        k.background->attach(Direction::Down);
        k.background->setHideDirectionIsOpposite(true);
        k.connector->startDir = Direction::Down;
    };
    key->showPopup();
    board->layoutIfNeeded();
    EXPECT_EQ(key->oldBounds, cg::makeRect(-13, 0, 66, 55));
    // The key keeps only its bottom strip, so the border has two pieces from the key plus the bubble's three
    // and the neck's two.
    EXPECT_EQ(key->background->edgePaths.size(), 2u);
    EXPECT_EQ(key->connector->edgePaths.size(), 2u);
}

}  // namespace
