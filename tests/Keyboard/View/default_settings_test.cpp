// The settings panel: its sections, rows and headers, the switches against the stored settings, flips
// written at once, and the choice of a language by tapping its row. The panel is shown on the keyboard host
// and touched through the window, as the user touches it.

#include "Keyboard/View/DefaultSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "Platform/UI/KeyboardHost.h"
#include "tests/Keyboard/View/BarsTestSupport.h"

namespace {

using cg::makeRect;
using nuvaro::DefaultSettings;
using nuvaro::DefaultSettingsTableViewCell;
using nuvaro_test::RecordingSettingsDelegate;

using nuvaro_test::defaults;

// Shows the settings panel on a keyboard host, taps its rows and switches, and checks what the
// rows display against what the user defaults hold. Most tests register or store defaults first
// and then call show, because rows take their state from the store when they are configured. A tap
// goes through the host to the panel, which writes the store, updates the rows on screen and, when
// word suggestions are turned on, tells the delegate, whose calls are kept in a log. Some tests
// call the panel's table methods directly, where no row on screen could be touched.
class DefaultSettingsTest : public nuvaro_test::BarsTest {
  protected:
    // The panel over a whole 320 x 500 keyboard, so that every row is on screen.
    void show(cg::Float height = 500) {
        panel = ui::make<DefaultSettings>(nullptr, false, false);
        // The panel gets the plain address of a fixture member and does not own it.
        panel->delegate = &delegate;
        host = nuvaro_test::showOnHost(panel, makeRect(0, 0, 320, height), height);
    }
    // Panel and host go before the base class cleans up. Left to the destructors, the delegate,
    // declared last, would be destroyed first while the panel still existed.
    void TearDown() override {
        panel.reset();
        host.reset();
        BarsTest::TearDown();
    }
    // Gives null when the row is off screen or its cell is of another type. tapSwitch and state
    // dereference the result unchecked, so their row must be on screen.
    DefaultSettingsTableViewCell *cell(int section, int row) const {
        return dynamic_cast<DefaultSettingsTableViewCell *>(
                panel->tableView->cellForRow(ui::IndexPath::forRow(row, section)));
    }
    // Taps a row at its left end, on its label, away from its switch.
    void tapRow(int section, int row) {
        // The rectangle is in the table's coordinates, while the host takes points in the
        // window's, hence the conversion, which also accounts for scrolling. Twenty points in from
        // the left falls just past the label's margin of 16.
        const cg::Rect rect = panel->tableView->rectForRow(ui::IndexPath::forRow(row, section));
        host->tap(
                panel->tableView->convertPointTo(cg::Point{rect.origin.x + 20, rect.origin.y + 10}, nullptr));
    }
    // Sends a touch instead of calling setOn, so a disabled or untouchable switch reacts as it
    // would under a finger.
    void tapSwitch(int section, int row) { host->tap(*cell(section, row)->sw); }

    // Enabled and touchable are separate: a language switch looks enabled but takes no touch,
    // while a greyed switch is disabled.
    struct RowState {
        bool on;
        bool enabled;
        bool touchable;
    };
    RowState state(int section, int row) const {
        const auto &sw = *cell(section, row)->sw;
        return {sw.isOn(), sw.isEnabled(), sw.isUserInteractionEnabled};
    }

    std::unique_ptr<ui::KeyboardHost> host;
    std::shared_ptr<DefaultSettings> panel;
    RecordingSettingsDelegate delegate;
};

TEST_F(DefaultSettingsTest, SectionsRowsNamesAndNotes) {
    auto p = ui::make<DefaultSettings>(nullptr, false, false);
    using List = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // The order matters, since sections and rows are addressed by their index in this list.
    // Languages serve as their own keys, and the other rows carry the keys their values are stored
    // under.
    EXPECT_EQ(p->settingsList(),
              (List{{"LANGUAGES", {"Arabic", "English"}},
                    {"DICTIONARY SETTINGS", {"kWordSuggestions", "kAutoCorrection"}},
                    {"GENERAL SETTINGS", {"kAutoCapitalization", "kKeyboardClicks", "kSmallLowercase"}}}));
    const std::map<std::string, std::string> names = {{"Arabic", "Arabic"},
                                                      {"English", "English"},
                                                      {"kWordSuggestions", "Word Suggestions"},
                                                      {"kAutoCorrection", "Auto-Correction"},
                                                      {"kAutoCapitalization", "Auto-Capitalization"},
                                                      {"kKeyboardClicks", "Keyboard Clicks"},
                                                      {"kSmallLowercase", "Allow Lowercase Key Caps"}};
    EXPECT_EQ(p->settingsNames(), names);
    const auto notes = p->settingsNotes();
    ASSERT_EQ(notes.size(), 2u);
    // rfind with position 0 can match only at the start, so this checks how the note begins and
    // not its full text.
    EXPECT_EQ(notes.at("kKeyboardClicks")
                      .rfind("Please note that keyboard clicks will work only if \u201CAllow", 0),
              0u);
    EXPECT_EQ(notes.at("kSmallLowercase"),
              "Changes your key caps to lowercase when Shift is off, making it easier to tell what mode you "
              "are in.");

    ui::TableView &table = *p->tableView;
    EXPECT_EQ(table.style(), ui::TableViewStyle::Grouped);
    // The panel is asked directly as the table's data source and delegate, so no host or layout is
    // needed.
    EXPECT_EQ(p->numberOfSections(table), 3);
    const int rows[] = {2, 2, 3};
    // Only the last section has room below it.
    const cg::Float footers[] = {0, 0, 50};
    const char *titles[] = {"   LANGUAGES", "   DICTIONARY SETTINGS", "   GENERAL SETTINGS"};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(p->numberOfRows(table, s), rows[s]);
        EXPECT_EQ(p->heightForHeader(table, s), 35);
        EXPECT_EQ(p->heightForFooter(table, s), footers[s]);
        // The label is held while a second one is made, so the two cannot share an address by
        // chance and the comparison below is reliable.
        auto header = std::dynamic_pointer_cast<ui::Label>(p->viewForHeader(table, s));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->text, titles[s]);
        EXPECT_EQ(header->font, ui::Font::systemFont(13));
        // A new label every time.
        EXPECT_NE(p->viewForHeader(table, s), header);
    }
    // Out of the list: no rows, no key, an empty title.
    EXPECT_EQ(p->numberOfRows(table, 3), 0);
    EXPECT_EQ(p->numberOfRows(table, -1), 0);
    // A section past the end keeps the three leading spaces of a title and adds nothing after
    // them.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(p->viewForHeader(table, 7))->text, "   ");
    // Section 1 has two rows, so row 5 does not exist, and the panel must not pass off a settings
    // row for it.
    auto stray = p->cellForRow(table, ui::IndexPath::forRow(5, 1));
    EXPECT_EQ(std::dynamic_pointer_cast<DefaultSettingsTableViewCell>(stray), nullptr);
}

// Only ui::make builds a panel or a row, so there is no panel without its table and no row without its
// layout.
static_assert(
        !std::is_constructible_v<DefaultSettings, std::shared_ptr<const nuvaro::GlobalColors>, bool, bool>);
// The trait is evaluated from outside the class, so a public default constructor would make this
// fail to compile.
static_assert(!std::is_default_constructible_v<DefaultSettingsTableViewCell>);

TEST_F(DefaultSettingsTest, TheTableIsBuiltOnceAndFillsThePanelOnceItHasASize) {
    auto p = ui::make<DefaultSettings>(nullptr, false, false);
    ASSERT_NE(p->tableView, nullptr);
    EXPECT_EQ(p->tableView->superview(), p.get());
    // The table exists from construction but has no size until the panel gets a frame and is laid
    // out.
    EXPECT_EQ(p->tableView->frame(), cg::zeroRect());
    EXPECT_EQ(p->tableView->dataSource.get(), p.get());
    EXPECT_EQ(p->tableView->delegate.get(), p.get());
    EXPECT_EQ(p->tableView->rowHeight, ui::kAutomaticDimension);
    EXPECT_EQ(p->tableView->estimatedRowHeight, 44);
    EXPECT_FALSE(p->tableView->translatesAutoresizingMaskIntoConstraints);
    EXPECT_EQ(p->constraints().size(), 4u);
    const auto table = p->tableView;
    // A second call must neither replace the table nor add another subview.
    p->completeConstruction();
    EXPECT_EQ(p->tableView, table);
    EXPECT_EQ(p->subviews().size(), 1u);

    p->setFrame(makeRect(0, 45, 320, 216));
    p->layoutIfNeeded();
    // The frame is relative to the panel, so its origin is zero although the panel itself sits at
    // y 45.
    EXPECT_EQ(p->tableView->frame(), makeRect(0, 0, 320, 216));
    EXPECT_TRUE(ui::layoutIssues().empty());
}

// The expected states are the registered defaults with English as the language, which other tests
// here also start from.
TEST_F(DefaultSettingsTest, TheSwitchesShowTheStoredSettings) {
    registerControllerDefaults("en");
    show();
    // Rows 47 high: the switch with 8 above and below, under 35-point headers.
    EXPECT_EQ(panel->tableView->rectForRow(ui::IndexPath::forRow(0, 0)), makeRect(0, 35, 320, 47));
    struct Expected {
        int section;
        int row;
        std::string name;
        RowState state;
    };
    // Both language switches are enabled but closed to touch. Auto-correction and keyboard clicks
    // start off, and the remaining settings start on.
    const Expected expected[] = {
            {0, 0, "Arabic", {false, true, false}},
            {0, 1, "English", {true, true, false}},
            {1, 0, "Word Suggestions", {true, true, true}},
            {1, 1, "Auto-Correction", {false, true, true}},
            {2, 0, "Auto-Capitalization", {true, true, true}},
            {2, 1, "Keyboard Clicks", {false, true, true}},
            {2, 2, "Allow Lowercase Key Caps", {true, true, true}},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        // Stops the test before the row is dereferenced if it is not on screen.
        ASSERT_NE(cell(e.section, e.row), nullptr);
        EXPECT_EQ(cell(e.section, e.row)->label->text, e.name);
        EXPECT_EQ(cell(e.section, e.row)->label->font, ui::Font::systemFont(17));
        EXPECT_FALSE(cell(e.section, e.row)->sw->isHidden());
        EXPECT_EQ(cell(e.section, e.row)->accessoryType, ui::CellAccessoryType::None);
        const RowState s = state(e.section, e.row);
        EXPECT_EQ(s.on, e.state.on);
        EXPECT_EQ(s.enabled, e.state.enabled);
        EXPECT_EQ(s.touchable, e.state.touchable);
    }
}

TEST_F(DefaultSettingsTest, AutoCorrectionShowsOffAndGreyedWhileSuggestionsAreOff) {
    registerControllerDefaults("en");
    // Stored before the panel is shown, so that the row starts on and a change to off can be seen.
    defaults().setBool(nuvaro::kAutoCorrection, true);
    show();
    EXPECT_TRUE(state(1, 1).on);

    // Word suggestions off: the row shows off and greyed, the stored value stays, nobody is told.
    tapSwitch(1, 0);
    EXPECT_FALSE(defaults().boolForKey(nuvaro::kWordSuggestions));
    EXPECT_FALSE(state(1, 0).on);
    // The second row changes although only the first was touched: the flip updates its neighbour
    // on screen. What is shown is suggestions and auto-correction together, while the store keeps
    // auto-correction's own value.
    EXPECT_FALSE(state(1, 1).on);
    EXPECT_FALSE(state(1, 1).enabled);
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kAutoCorrection));
    EXPECT_TRUE(delegate.log.empty());

    // A greyed switch takes no flip.
    tapSwitch(1, 1);
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kAutoCorrection));

    // Back on: the stored value shows again, enabled, and the delegate is told once.
    tapSwitch(1, 0);
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kWordSuggestions));
    EXPECT_TRUE(state(1, 1).on);
    EXPECT_TRUE(state(1, 1).enabled);
    // One entry for the whole test: turning suggestions off and touching the greyed switch add
    // none.
    EXPECT_EQ(delegate.log, std::vector<std::string>{"wordSuggestionsOn"});
}

// Here the row is off and greyed from its first configuration, without any flip, so the rule must
// hold in that path too.
TEST_F(DefaultSettingsTest, StoredAutoCorrectionWithoutSuggestionsShowsOffAndDisabled) {
    registerControllerDefaults("en");
    defaults().setBool(nuvaro::kAutoCorrection, true);
    defaults().setBool(nuvaro::kWordSuggestions, false);
    show();
    EXPECT_FALSE(state(1, 1).on);
    EXPECT_FALSE(state(1, 1).enabled);
}

TEST_F(DefaultSettingsTest, EachFlipIsWrittenAtOnceAndRunsItsActionOnce) {
    registerControllerDefaults("en");
    show();
    struct Flip {
        int section;
        int row;
        const char *key;
        bool after;
    };
    // Each expected value is the opposite of the one before: clicks start off, go on, and the last
    // flip turns them off again. Word suggestions are left out because turning them on writes to
    // the delegate's log, which must stay empty here.
    const Flip flips[] = {{1, 1, nuvaro::kAutoCorrection, true},
                          {2, 0, nuvaro::kAutoCapitalization, false},
                          {2, 1, nuvaro::kKeyboardClicks, true},
                          {2, 2, nuvaro::kSmallLowercase, false},
                          {2, 1, nuvaro::kKeyboardClicks, false}};
    int changes = 0;
    // Serves only as the identity under which the block is registered and later removed.
    ns::Object observer;
    ns::NotificationCenter::defaultCenter().addObserver(observer, "changed",
                                                        ns::UserDefaults::didChangeNotification, nullptr,
                                                        [&changes](const ns::Notification &) { ++changes; });
    for (const Flip &f : flips) {
        SCOPED_TRACE(f.key);
        const int before = changes;
        tapSwitch(f.section, f.row);
        EXPECT_EQ(defaults().boolForKey(f.key), f.after);
        // Exactly one change notification for a flip: an action that ran twice, or a second key
        // written along the way, would raise the count.
        EXPECT_EQ(changes - before, 1);
    }
    // The block holds a reference to a local counter, so it must be unregistered before the test
    // returns.
    ns::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_TRUE(delegate.log.empty());
    // Nothing but the flipped keys was written.
    EXPECT_FALSE(defaults().objectForKey("needtoReloadLanguage").has_value());
}

TEST_F(DefaultSettingsTest, LanguageTapsFromEachStoredValue) {
    struct Case {
        const char *label;
        std::optional<Json::Value> stored;  // under "Language"; none: missing
        int tappedRow;                      // 0 Arabic, 1 English
        bool arabicOn;
        bool englishOn;
        bool reload;
    };
    // A reload is wanted just when the chosen code differs from the stored "Language". With "en"
    // stored, tapping Arabic records "ar" and sets the flag, and tapping English leaves it false.
    // A missing value or one that is not a string equals neither code, so either choice asks for a
    // reload.
    const Case cases[] = {
            {"en, tap Arabic", Json::Value("en"), 0, true, false, true},
            {"en, tap English", Json::Value("en"), 1, false, true, false},
            {"ar, tap English", Json::Value("ar"), 1, false, true, true},
            {"ar, tap Arabic", Json::Value("ar"), 0, true, false, false},
            // A value that is neither: the chosen language is recorded as it is, not as "the other one".
            {"fr, tap English", Json::Value("fr"), 1, false, true, true},
            {"fr, tap Arabic", Json::Value("fr"), 0, true, false, true},
            {"missing, tap English", std::nullopt, 1, false, true, true},
            {"not a string, tap Arabic", Json::Value(true), 0, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        BarsTest::reset();
        // These defaults hold no "Language", so the row with nothing stored really has it missing.
        defaults().registerDefaults(nuvaro::settingDefaultsDictionary());
        if (c.stored) {
            defaults().setObject("Language", *c.stored);
        }
        show();
        tapRow(0, c.tappedRow);
        EXPECT_EQ(state(0, 0).on, c.arabicOn);
        EXPECT_EQ(state(0, 1).on, c.englishOn);
        EXPECT_EQ(defaults().boolForKey("needtoReloadLanguage"), c.reload);
        EXPECT_EQ(defaults().stringForKey("chosenLanguage"), c.tappedRow == 0 ? "ar" : "en");
        // The panel never writes "Language".
        EXPECT_EQ(defaults().objectForKey("Language"), c.stored);
        EXPECT_TRUE(delegate.log.empty());
        // The panel and host of this case go before the next pass clears the store and shows a new
        // panel.
        panel.reset();
        host.reset();
    }
}

// "Language" stays "en" throughout, so each tap is compared with that and not with the previous
// tap. Tapping Arabic twice therefore keeps the flag true, where a flag that merely toggled would
// fall back to false.
TEST_F(DefaultSettingsTest, LanguageTapsInARowFollowTheLastChoice) {
    registerControllerDefaults("en");
    show();
    tapRow(0, 0);
    EXPECT_TRUE(defaults().boolForKey("needtoReloadLanguage"));
    // Arabic again: the screen shows Arabic, and so does the record.
    tapRow(0, 0);
    EXPECT_TRUE(state(0, 0).on);
    EXPECT_FALSE(state(0, 1).on);
    EXPECT_TRUE(defaults().boolForKey("needtoReloadLanguage"));
    EXPECT_EQ(defaults().stringForKey("chosenLanguage"), "ar");
    // Back to English: nothing to reload.
    tapRow(0, 1);
    EXPECT_FALSE(state(0, 0).on);
    EXPECT_TRUE(state(0, 1).on);
    EXPECT_FALSE(defaults().boolForKey("needtoReloadLanguage"));
    EXPECT_EQ(defaults().stringForKey("chosenLanguage"), "en");
}

TEST_F(DefaultSettingsTest, ALanguageSwitchCannotBeFlippedAndOtherRowsIgnoreTaps) {
    registerControllerDefaults("en");
    show();
    // A touch on the Arabic switch goes to its row: the language is chosen, not the switch flipped.
    tapSwitch(0, 0);
    EXPECT_TRUE(state(0, 0).on);
    // "Arabic" is the row's key, so a switch handled like an ordinary setting would have left a
    // value under it.
    EXPECT_FALSE(defaults().objectForKey("Arabic").has_value());
    EXPECT_TRUE(defaults().boolForKey("needtoReloadLanguage"));

    // Clears the flag set by the language choice, so that its absence at the end proves the other
    // rows' taps did not write it.
    defaults().removeObject("needtoReloadLanguage");
    tapRow(1, 0);
    tapRow(2, 1);
    EXPECT_TRUE(state(1, 0).on);
    EXPECT_FALSE(state(2, 1).on);
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kWordSuggestions));
    EXPECT_FALSE(defaults().objectForKey("needtoReloadLanguage").has_value());
}

TEST_F(DefaultSettingsTest, ALanguageRowOffScreenIsSkippedAndConfiguredFromTheStoreWhenItReturns) {
    registerControllerDefaults("en");
    // 100 points high: the Arabic row (35 to 82) and half the English row (82 to 129).
    show(100);
    // Confirms the row is there at first, so that its absence after scrolling comes from the
    // scrolling.
    ASSERT_NE(cell(0, 0), nullptr);
    // Scroll the Arabic row out of view: the English row stays.
    panel->tableView->setContentOffset(cg::Point{0, 83});
    panel->tableView->layoutIfNeeded();
    // The Arabic row ends at 82, so an offset of 83 moves it out completely, and the table then
    // has no cell for it.
    ASSERT_EQ(cell(0, 0), nullptr);
    ASSERT_NE(cell(0, 1), nullptr);

    // The method is called directly, since a row out of view cannot be tapped. English equals the
    // stored language, so no reload is asked for.
    panel->didSelectRow(*panel->tableView, ui::IndexPath::forRow(1, 0));
    EXPECT_TRUE(state(0, 1).on);
    EXPECT_FALSE(defaults().boolForKey("needtoReloadLanguage"));

    // Choosing Arabic while its row is away records the choice and leaves the English switch alone.
    panel->didSelectRow(*panel->tableView, ui::IndexPath::forRow(0, 0));
    EXPECT_TRUE(defaults().boolForKey("needtoReloadLanguage"));
    EXPECT_EQ(defaults().stringForKey("chosenLanguage"), "ar");
    // With no Arabic cell to turn on, the English switch is not turned off either. The record and
    // the screen disagree until the rows are configured again.
    EXPECT_TRUE(state(0, 1).on);

    panel->tableView->setContentOffset(cg::Point{0, 0});
    panel->tableView->layoutIfNeeded();
    ASSERT_NE(cell(0, 0), nullptr);
    // The returning row reads "Language", which is still "en", and not "chosenLanguage", which is
    // "ar", so it shows off.
    EXPECT_FALSE(state(0, 0).on);
}

TEST_F(DefaultSettingsTest, TheDelegateIsNotOwned) {
    auto p = ui::make<DefaultSettings>(nullptr, false, false);
    auto owner = std::make_shared<RecordingSettingsDelegate>();
    std::weak_ptr<RecordingSettingsDelegate> watch = owner;
    p->delegate = owner.get();
    owner.reset();
    // The panel keeps no share in the delegate: dropping the test's only pointer destroys it.
    EXPECT_TRUE(watch.expired());
    // The field notices that its object is gone and reads as empty instead of keeping a dangling
    // address.
    EXPECT_FALSE(p->delegate);

    // A flip after the delegate went tells nobody and still stores.
    registerControllerDefaults("en");
    // Suggestions start off so that the tap turns them on, the one flip that would call the
    // delegate.
    defaults().setBool(nuvaro::kWordSuggestions, false);
    // The fixture's show is not used because it would build a new panel with a living delegate.
    // This one takes the panel whose delegate has gone.
    panel = p;
    host = nuvaro_test::showOnHost(panel, makeRect(0, 0, 320, 500), 500);
    tapSwitch(1, 0);
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kWordSuggestions));
}

// toggleSetting finds its setting through the row that holds the switch. A switch with no parent,
// one in a plain view and one in a row foreign to the table all lead to no setting, and nothing is
// stored.
TEST_F(DefaultSettingsTest, ASwitchOutsideARowIsIgnored) {
    registerControllerDefaults("en");
    show();
    ui::Switch loose;
    // On is the opposite of the defaults for clicks and auto-correction, so a value written to
    // either by mistake shows up in the checks at the end.
    loose.setOn(true);
    panel->toggleSetting(loose);
    auto holder = ui::make<ui::View>();
    auto inView = ui::make<ui::Switch>();
    holder->addSubview(inView);
    panel->toggleSetting(*inView);
    // A row that is not the table's.
    auto strayRow = ui::make<DefaultSettingsTableViewCell>();
    strayRow->sw->setOn(true);
    panel->toggleSetting(*strayRow->sw);
    EXPECT_FALSE(defaults().boolForKey(nuvaro::kKeyboardClicks));
    EXPECT_FALSE(defaults().boolForKey(nuvaro::kAutoCorrection));
    // This setting starts on, so it would reveal an off value written by mistake.
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kWordSuggestions));
}

TEST_F(DefaultSettingsTest, ReusedRowsRunTheirActionOnceAndShowTheirNewRow) {
    registerControllerDefaults("en");
    // 150 high: scrolling moves rows in and out, and their cells are reused.
    show(150);
    // The keyboard clicks row starts at 340, after three headers of 35 and five rows of 47, so it
    // is out of view at offsets 150 and 0 and in view at 300. It comes back a second time at the
    // end, when its cell may have served other rows.
    for (const cg::Float y : {150.0, 300.0, 0.0, 300.0}) {
        panel->tableView->setContentOffset(cg::Point{0, y});
        panel->tableView->layoutIfNeeded();
    }
    DefaultSettingsTableViewCell *clicks = cell(2, 1);
    ASSERT_NE(clicks, nullptr);
    EXPECT_EQ(clicks->label->text, "Keyboard Clicks");
    // Configuring a cell again must not register its action again. With two entries one touch
    // would run the toggle twice.
    EXPECT_EQ(clicks->sw->actions(panel.get(), ui::ControlEvent::ValueChanged),
              std::vector<std::string>{"toggleSettingWithSender:"});
    // The touch must reach the setting the cell shows now, not one it showed before it was reused.
    tapSwitch(2, 1);
    EXPECT_TRUE(defaults().boolForKey(nuvaro::kKeyboardClicks));
    EXPECT_TRUE(state(2, 1).on);
}

}  // namespace
