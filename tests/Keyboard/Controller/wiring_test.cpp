// Key wiring: which of the controller's actions each key view runs for each control event.

#include <map>

#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

namespace Event = ui::ControlEvent;
using Names = std::vector<std::string>;
// Event to the actions bound for it, in binding order; the key view's own actions are marked "key.".
using Wiring = std::map<std::string, Names>;

// Builds a view's wiring by asking it for its actions, event by event and target by target. Within
// one event the names are therefore grouped by target and then stand in the order actions() gives.
// An entry is created only when an action is found, so an event without actions is absent from the
// map, and expected tables must leave it out rather than list it empty.
Wiring wiringOf(const KeyboardKey &view) {
    Wiring wiring;
    for (const auto &[bit, name] : nuvaro_test::kControlEvents) {
        for (const ns::Object *target : view.allTargets()) {
            for (const std::string &action : view.actions(target, bit)) {
                // Targets are told apart by address: the view itself gives the "key." mark, while
                // actions of any other target go in under their bare name.
                wiring[name].push_back(target == &view ? "key." + action : action);
            }
        }
    }
    return wiring;
}

// The bindings of a key that types on a phone: pop-up, key road, highlight and click.
Wiring typingKeyOnPhone() {
    // Lists are compared element by element, so the order of names counts as much as their
    // presence. On exit and cancel the view hides its own pop-up; the three ways of lifting the
    // finger go through hidePopupDelayWithSender: instead. Only "up" holds the key press action,
    // so a finger lifted outside the key types nothing.
    return {{"down", {"showPopupWithSender:", "highlightKeyWithSender:", "playKeySound"}},
            {"repeat", {"addCharacterToListWithSender:"}},
            {"inside", {"showPopupWithSender:", "highlightKeyWithSender:"}},
            {"enter", {"showPopupWithSender:", "highlightKeyWithSender:"}},
            {"exit", {"unHighlightKeyWithSender:", "key.hidePopup"}},
            {"cancel", {"unHighlightKeyWithSender:", "key.hidePopup"}},
            {"up", {"hidePopupDelayWithSender:", "keyPressedHelperWithSender:", "unHighlightKeyWithSender:"}},
            {"upOutside", {"hidePopupDelayWithSender:", "unHighlightKeyWithSender:"}},
            {"outside", {"hidePopupDelayWithSender:", "unHighlightKeyWithSender:"}}};
}

// The same without the pop-up bindings (a tablet).
Wiring typingKeyWithoutPopup() {
    return {{"down", {"highlightKeyWithSender:", "playKeySound"}},
            {"repeat", {"addCharacterToListWithSender:"}},
            {"inside", {"highlightKeyWithSender:"}},
            {"enter", {"highlightKeyWithSender:"}},
            {"exit", {"unHighlightKeyWithSender:"}},
            {"cancel", {"unHighlightKeyWithSender:"}},
            {"up", {"keyPressedHelperWithSender:", "unHighlightKeyWithSender:"}},
            {"upOutside", {"unHighlightKeyWithSender:"}},
            {"outside", {"unHighlightKeyWithSender:"}}};
}

class WiringTest : public ControllerTest {};

// Compares the whole wiring of each key with a table, so an extra binding fails as surely as a
// missing one. The tables start from a shared base and replace only the events in which the kind
// differs.
TEST_F(WiringTest, EachKindOfKeyRunsItsActions) {
    show();
    struct Case {
        const char *name;
        std::shared_ptr<KeyboardKey> view;
        Wiring expected;
    };
    Wiring space = typingKeyWithoutPopup();
    // Assignment replaces the whole list, so the unhighlight action has to be named again.
    space["cancel"] = {"spaceKeyIdentifierFunction", "unHighlightKeyWithSender:"};
    Wiring ret = typingKeyWithoutPopup();
    // returnClicked must come before the key press action; the same two names the other way round
    // would fail.
    ret["up"] = {"returnClicked", "keyPressedHelperWithSender:", "unHighlightKeyWithSender:"};
    // Base for keys that act without typing: compared with typingKeyWithoutPopup(), the "repeat"
    // entry is gone and "up" has no key press action.
    const Wiring highlightOnly = {{"down", {"highlightKeyWithSender:", "playKeySound"}},
                                  {"inside", {"highlightKeyWithSender:"}},
                                  {"enter", {"highlightKeyWithSender:"}},
                                  {"exit", {"unHighlightKeyWithSender:"}},
                                  {"cancel", {"unHighlightKeyWithSender:"}},
                                  {"up", {"unHighlightKeyWithSender:"}},
                                  {"upOutside", {"unHighlightKeyWithSender:"}},
                                  {"outside", {"unHighlightKeyWithSender:"}}};
    Wiring globe = highlightOnly;
    globe["up"] = {"advanceTappedWithSender:", "unHighlightKeyWithSender:"};
    Wiring emoji = highlightOnly;
    emoji["up"] = {"launchEmojiKeyboard", "unHighlightKeyWithSender:"};
    const std::vector<Case> cases = {
            {"letter", key("q"), typingKeyOnPhone()},
            {"space", key(" "), space},
            {"return", key("\n"), ret},
            {"backspace",
             keyOfType(Type::Backspace),
             {{"down", {"backspaceDownWithSender:", "highlightKeyWithSender:", "playKeySound"}},
              {"inside", {"highlightKeyWithSender:"}},
              {"enter", {"highlightKeyWithSender:"}},
              {"exit", {"backspaceUpWithSender:", "unHighlightKeyWithSender:"}},
              {"cancel", {"backspaceUpWithSender:", "unHighlightKeyWithSender:"}},
              {"up", {"backspaceUpWithSender:", "unHighlightKeyWithSender:"}},
              {"upOutside", {"backspaceUpWithSender:", "unHighlightKeyWithSender:"}},
              {"outside", {"backspaceUpWithSender:", "unHighlightKeyWithSender:"}}}},
            {"shift",
             keyOfType(Type::Shift),
             {{"down", {"shiftDownWithSender:", "playKeySound"}},
              {"repeat", {"shiftDoubleTappedWithSender:"}},
              {"up", {"shiftUpWithSender:"}}}},
            {"page key", pageKey("123"), {{"down", {"modeChangeTappedWithSender:", "playKeySound"}}}},
            {"globe", keyOfType(Type::KeyboardChange), globe},
            {"emoji", keyOfType(Type::LaunchEmoji), emoji},
    };
    for (const Case &c : cases) {
        // wiringOf() needs a real view, so a key that was not found ends the test here, before the
        // dereference.
        ASSERT_TRUE(c.view) << c.name;
        EXPECT_EQ(wiringOf(*c.view), c.expected) << c.name;
    }
}

TEST_F(WiringTest, DigitsGetPopUpsLikeLettersAndTabletsGetNone) {
    show();
    // The page has to change before key("1") is looked up, since the digit is sought on the page
    // being shown.
    controller().setCurrentMode(1);
    EXPECT_EQ(wiringOf(*key("1")), typingKeyOnPhone());

    // The second half starts over on a tablet screen. show() must run again before the lookup, so
    // that "q" is a view of the new host.
    makeHost(ui::HostScreen::Tablet768);
    show();
    EXPECT_EQ(wiringOf(*key("q")), typingKeyWithoutPopup());
}

TEST_F(WiringTest, WiringAgainLeavesOneBindingPerAction) {
    show();
    // The snapshot holds copied names, not references into the view, so later wirings cannot
    // change it. Comparing with it catches a changed order as well as doubled or lost names.
    const Wiring before = wiringOf(*key("q"));
    controller().setupKeys();
    controller().setupKeys();
    EXPECT_EQ(wiringOf(*key("q")), before);
}

TEST_F(WiringTest, AReusedKeyViewKeepsNothingOfItsFormerKey) {
    show();
    // Remembers the type each view had on the first page. The type is copied because the page
    // change gives the views other keys; the pointers serve only to recognise a view again. In
    // both loops `key` is the model key and hides the fixture's key() lookup.
    std::map<const KeyboardKey *, Type> before;
    for (const auto &[view, key] : controller().layout->viewToModel) {
        before[view] = key->type;
    }
    // The numbers page is laid out from the same pool of views.
    controller().setCurrentMode(1);
    int changedKind = 0;
    for (const auto &[view, key] : controller().layout->viewToModel) {
        const auto old = before.find(view);
        // Views that were not in use before, or that still show a key of the same type, say
        // nothing about leftovers and are skipped.
        if (old == before.end() || old->second == key->type) {
            continue;
        }
        ++changedKind;
        Wiring wiring = wiringOf(*view);
        const auto has = [&](const char *event, const std::string &action) {
            // operator[] adds an empty list for an event that has no entry, so an unbound event
            // simply reads as "action not there". This is why `wiring` is not const.
            const Names &names = wiring[event];
            return std::find(names.begin(), names.end(), action) != names.end();
        };
        // Each of these lines compares two booleans and so checks both directions: the action is
        // bound when the new key needs it, and gone when only the former key did.
        EXPECT_EQ(has("up", "keyPressedHelperWithSender:"), key->hasOutput());
        EXPECT_EQ(has("down", "showPopupWithSender:"), key->isCharacter());
        EXPECT_EQ(has("down", "modeChangeTappedWithSender:"), key->type == Type::ModeChange);
        EXPECT_EQ(has("down", "shiftDownWithSender:"), key->type == Type::Shift);
        EXPECT_EQ(has("down", "highlightKeyWithSender:"),
                  key->type != Type::ModeChange && key->type != Type::Shift);
    }
    // Without this the test would pass with nothing checked if no view had changed its type.
    EXPECT_GT(changedKind, 0);
}

TEST_F(WiringTest, WithoutALayoutNothingIsBound) {
    show();
    // Two views cover both ways to go wrong: "q" is stripped and would show a binding added
    // without a layout, "w" stays wired and would show one taken away.
    const auto stripped = key("q");
    const auto bound = key("w");
    const Wiring wired = wiringOf(*bound);
    stripped->removeAllTargets();
    // Takes the layout out of the controller and leaves null there; the local keeps it so that it
    // can be put back below.
    const auto layout = std::exchange(controller().layout, nullptr);
    controller().setupKeys();
    // The views on the touch surface stay as the last wiring left them: none bound anew, none stripped.
    EXPECT_TRUE(stripped->allTargets().empty());
    EXPECT_EQ(wiringOf(*bound), wired);
    // The same call with the layout back reaches both views.
    controller().layout = layout;
    // One call now has to restore the full wiring of "q" and leave that of "w" without doubles.
    controller().setupKeys();
    EXPECT_EQ(wiringOf(*stripped), typingKeyOnPhone());
    EXPECT_EQ(wiringOf(*bound), wired);
}

// Kinds that no keyboard page has, in a small keyboard of one page.
class OddKeysController : public KeyboardViewController {
  public:
    using KeyboardViewController::KeyboardViewController;

    // Puts five keys into row 0 of page 0. The tests address them by index, so the order matters:
    // 0 period, 1 other without output, 2 character without output, 3 settings, 4 other typing
    // "*".
    static std::shared_ptr<nuvaro::Keyboard> oddKeys() {
        auto keyboard = std::make_shared<nuvaro::Keyboard>();
        auto add = [&](Type type, std::optional<std::string> output) {
            auto k = std::make_shared<Key>(type);
            // The cap is made from the type's number, so the two Other keys share one cap. They
            // can be told apart by index but not by cap.
            k->uppercaseKeyCap = std::string("cap") + std::to_string(static_cast<int>(type));
            k->lowercaseOutput = output;
            keyboard->addKey(k, 0, 0);
        };
        add(Type::Period, ".");
        add(Type::Other, std::nullopt);
        add(Type::Character, std::nullopt);
        add(Type::Settings, std::nullopt);
        add(Type::Other, "*");
        return keyboard;
    }

  protected:
    // The base class runs first, so that whatever it stores in `keyboard` is replaced by the odd
    // keys and not the other way round.
    void setUp() override {
        KeyboardViewController::setUp();
        keyboard = oddKeys();
    }
};

TEST_F(WiringTest, KindsWithoutPagesOfTheirOwnAreWiredByTheirOutputAndType) {
    auto odd = show<OddKeysController>();
    // Goes from the index to the model key and from there to its view through the layout, so it
    // works only after show().
    auto viewOf = [&](std::size_t index) {
        return odd->layout->viewForKey(*odd->keyboard->pages[0]->rows[0][index]);
    };
    // A period key is a character key: pop-ups and, with an output, the key road.
    EXPECT_EQ(wiringOf(*viewOf(0)), typingKeyOnPhone());
    // Without an output: no key road, but pop-up (for a character), highlight and click.
    Wiring characterWithoutOutput = typingKeyOnPhone();
    // The entry must be erased, not emptied: wiringOf() has no entry for an unbound event, and a
    // map with an empty list would compare unequal.
    characterWithoutOutput.erase("repeat");
    characterWithoutOutput["up"] = {"hidePopupDelayWithSender:", "unHighlightKeyWithSender:"};
    EXPECT_EQ(wiringOf(*viewOf(2)), characterWithoutOutput);
    Wiring otherWithoutOutput = typingKeyWithoutPopup();
    otherWithoutOutput.erase("repeat");
    otherWithoutOutput["up"] = {"unHighlightKeyWithSender:"};
    EXPECT_EQ(wiringOf(*viewOf(1)), otherWithoutOutput);
    EXPECT_EQ(wiringOf(*viewOf(4)), typingKeyWithoutPopup());
    // The settings key toggles, without an argument of any kind.
    EXPECT_EQ(wiringOf(*viewOf(3))["up"], (Names{"toggleSettingsFromKey", "unHighlightKeyWithSender:"}));
}

TEST_F(WiringTest, TheSettingsKeyOpensAndClosesThePanel) {
    auto odd = show<OddKeysController>();
    const auto settingsKey = odd->layout->viewForKey(*odd->keyboard->pages[0]->rows[0][3]);
    tap(settingsKey);
    // The panel has to exist after the first tap; otherwise the test stops before the pointer is
    // used.
    ASSERT_TRUE(odd->settingsView);
    EXPECT_FALSE(odd->settingsView->isHidden());
    EXPECT_TRUE(odd->forwardingView->isHidden());
    EXPECT_FALSE(odd->forwardingView->isUserInteractionEnabled);

    // The keys are hidden while the panel is open: close it as the host would.
    odd->toggleSettingsFromKey();
    EXPECT_TRUE(odd->settingsView->isHidden());
    EXPECT_FALSE(odd->forwardingView->isHidden());
    EXPECT_TRUE(odd->forwardingView->isUserInteractionEnabled);
    // Opening the panel by a tap once more shows that the touch surface takes touches again after
    // the closing.
    tap(settingsKey);
    EXPECT_FALSE(odd->settingsView->isHidden());
}

}  // namespace
}  // namespace nuvaro_test
