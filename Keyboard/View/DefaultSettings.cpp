/*
 * Fills a grouped table from constant tables of sections, names and language rows, and serves as
 * that table's data source and delegate. An index path is turned into a settings key by `keyAt`,
 * and the rest goes by that key: configuring a row reads the user defaults, flipping its switch
 * writes them, and tapping a language row records a choice. Rows share no state except those
 * defaults, so a change that affects another row shows only once that row is reloaded or set by
 * hand. Colours for new and for visible rows come from the same function.
 */
#include "Keyboard/View/DefaultSettings.h"

#include "Keyboard/NVKeyboardConstants.h"
#include "Keyboard/View/BarsTable.h"
#include "Keyboard/View/KeyboardKey.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstraint.h"

namespace nuvaro {

namespace {

// Read afresh at each use, so a changed flag counts from the next configuration or recolouring on.
bool themeInForce() {
    return defaults().boolForKey(KeyboardKey::kIsKeyboardTheme);
}

// The language a language row stands for; none for another key.
std::optional<std::string> languageOfRow(const std::string &key) {
    for (const bars::SettingsText &row : bars::kLanguageRows) {
        if (key == row.key) {
            return std::string(row.text);
        }
    }
    return std::nullopt;
}

// Has to match the position of the language rows' section in `bars::kSettingsSections`, as
// `didSelectRow` ignores taps in other sections.
constexpr int kLanguageSection = 0;

}  // namespace

DefaultSettings::DefaultSettings(ui::ConstructionKey, std::shared_ptr<const GlobalColors> globalColors,
                                 bool darkMode, bool solidColorMode)
    : ExtraView(std::move(globalColors), darkMode, solidColorMode) {}

// A second run would put another table over the first, hence the flag. The work can't move into
// the constructor, because `initalizeTableView()` calls `shared_from_this()`, which needs an
// existing owner.
void DefaultSettings::completeConstruction() {
    if (constructed_) {
        return;
    }
    constructed_ = true;
    initalizeTableView();
}

// The base stores the value first, because the recolouring is given what `darkMode()` then
// returns.
void DefaultSettings::setDarkMode(bool value) {
    ExtraView::setDarkMode(value);
    updateAppearance(darkMode());
}

// Built anew on each call. Section counts, row counts, headers and `keyAt` all go through this
// virtual method, so an override changes them together.
std::vector<std::pair<std::string, std::vector<std::string>>> DefaultSettings::settingsList() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> list;
    for (const bars::SettingsSection &section : bars::kSettingsSections) {
        list.emplace_back(section.title, std::vector<std::string>(section.keys.begin(), section.keys.end()));
    }
    return list;
}

// Should a key occur twice in the table, `emplace` keeps the first name.
std::map<std::string, std::string> DefaultSettings::settingsNames() const {
    std::map<std::string, std::string> names;
    for (const bars::SettingsText &entry : bars::kSettingsNames) {
        names.emplace(entry.key, entry.text);
    }
    return names;
}

std::map<std::string, std::string> DefaultSettings::settingsNotes() const {
    std::map<std::string, std::string> notes;
    for (const bars::SettingsText &entry : bars::kSettingsNotes) {
        notes.emplace(entry.key, entry.text);
    }
    return notes;
}

// The cell factory is registered before the data source is set, so the identifier is known by the
// time the table asks for a row. `tableView` is assigned first because `updateAppearance` returns
// at once without it.
void DefaultSettings::initalizeTableView() {
    tableView = ui::make<ui::TableView>(cg::Rect{{0, 0}, frame().size}, ui::TableViewStyle::Grouped);
    tableView->registerCell(bars::kCellIdentifier, [] { return ui::make<DefaultSettingsTableViewCell>(); });
    tableView->estimatedRowHeight = bars::kEstimatedRowHeight;
    // Rows take their height from the vertical constraints of their cell, so each layout of the
    // cell has to run unbroken from top to bottom.
    tableView->rowHeight = ui::kAutomaticDimension;
    tableView->delegate = this;
    tableView->dataSource = this;
    tableView->setBackgroundColor(KSelectedColor);
    tableView->translatesAutoresizingMaskIntoConstraints = false;
    // Comes after `KSelectedColor` so that a stored theme background replaces it.
    updateAppearance(darkMode());

    // The table has to be in the panel before the constraints that tie the two together are added.
    addSubview(tableView);
    const std::shared_ptr<ui::View> self = shared_from_this();
    ui::ConstraintList edges;
    for (const ui::LayoutAttribute edge : {ui::LayoutAttribute::Left, ui::LayoutAttribute::Right,
                                           ui::LayoutAttribute::Top, ui::LayoutAttribute::Bottom}) {
        edges.push_back(
                ui::LayoutConstraint::make(tableView, edge, ui::LayoutRelation::Equal, self, edge, 1, 0));
    }
    addConstraints(edges);
}

int DefaultSettings::numberOfSections(ui::TableView &) {
    return static_cast<int>(settingsList().size());
}

// A section outside the list has no rows; the sign is checked before the cast to an unsigned type.
int DefaultSettings::numberOfRows(ui::TableView &, int section) {
    const auto list = settingsList();
    if (section < 0 || static_cast<std::size_t>(section) >= list.size()) {
        return 0;
    }
    return static_cast<int>(list[static_cast<std::size_t>(section)].second.size());
}

std::optional<cg::Float> DefaultSettings::heightForHeader(ui::TableView &, int) {
    return bars::kHeaderHeight;
}

std::optional<cg::Float> DefaultSettings::heightForFooter(ui::TableView &table, int section) {
    // With three sections only section 2 gets the tall footer; the others get 0.
    return section == numberOfSections(table) - 1 ? bars::kLastFooterHeight : 0;
}

std::shared_ptr<ui::View> DefaultSettings::viewForHeader(ui::TableView &, int section) {
    const auto list = settingsList();
    auto header = ui::make<ui::Label>();
    // A section outside the list gets a header with the indent alone.
    const std::string title = section >= 0 && static_cast<std::size_t>(section) < list.size()
                                      ? list[static_cast<std::size_t>(section)].first
                                      : std::string();
    header->text = bars::kHeaderIndent + title;
    header->font = ui::Font::systemFont(bars::kHeaderFontSize);
    header->setBackgroundColor(KSelectedColor);
    header->textColor = darkMode() ? cellSectionIndexColorDark() : cellSectionIndexColorBright();
    return header;
}

// The one mapping from a position to a settings key, shared by configuring, tapping and toggling.
// Callers treat none as nothing to do, except `cellForRow`, which has to return some cell.
std::optional<std::string> DefaultSettings::keyAt(ui::IndexPath indexPath) const {
    const auto list = settingsList();
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= list.size()) {
        return std::nullopt;
    }
    const auto &keys = list[static_cast<std::size_t>(indexPath.section)].second;
    if (indexPath.row() < 0 || static_cast<std::size_t>(indexPath.row()) >= keys.size()) {
        return std::nullopt;
    }
    return keys[static_cast<std::size_t>(indexPath.row())];
}

// A dequeued cell may still carry the state of another row, so each property that differs between
// rows is set on every path here, not only where it departs from the default.
std::shared_ptr<ui::TableViewCell> DefaultSettings::cellForRow(ui::TableView &table,
                                                               ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<DefaultSettingsTableViewCell>(
            table.dequeueReusableCell(bars::kCellIdentifier, indexPath));
    const std::optional<std::string> key = keyAt(indexPath);
    if (!cell || !key) {
        return std::make_shared<ui::TableViewCell>();
    }
    ui::Switch &sw = *cell->sw;
    sw.addTarget(
            this, "toggleSettingWithSender:",
            [this](ui::Control &sender, const ui::Event *) {
                toggleSetting(static_cast<ui::Switch &>(sender));
            },
            ui::ControlEvent::ValueChanged);
    sw.setHidden(false);

    // With auto-correction stored as true and suggestions as false, the switch shows off and
    // disabled. Turning suggestions on again brings the stored true back.
    if (*key == kAutoCorrection) {
        const bool suggestions = defaults().boolForKey(kWordSuggestions);
        sw.setOn(defaults().boolForKey(kAutoCorrection) && suggestions);
        sw.setEnabled(suggestions);
    } else {
        // The cell may have served the Auto-Correction row before and been disabled there.
        sw.setEnabled(true);
        sw.setOn(defaults().boolForKey(*key));
    }
    cell->accessoryType = ui::CellAccessoryType::None;
    sw.isUserInteractionEnabled = true;

    // Replaces the on state set above, which read the language row's key as a boolean. If no
    // language is stored, the comparison fails for each language row and none shows on.
    if (const auto language = languageOfRow(*key)) {
        sw.setOn(defaults().stringForKey(bars::kLanguage) == *language);
        sw.isUserInteractionEnabled = false;
    }

    const auto names = settingsNames();
    const auto name = names.find(*key);
    cell->label->text = name != names.end() ? std::optional<std::string>(name->second) : std::nullopt;
    cell->label->font = ui::Font::systemFont(bars::kRowFontSize);

    colorRow(*cell);
    cell->changeConstraints();
    return cell;
}

void DefaultSettings::colorRow(DefaultSettingsTableViewCell &cell) {
    applyRowColours(cell, rowColours(darkMode(), true));
}

// Under a theme that stores a background but no text colour, a row being configured gets the
// theme's background with the look's label, while a recoloured row has its label left unset. A
// missing theme background stays unset in both cases.
DefaultSettings::RowColours DefaultSettings::rowColours(bool dark, bool configuring) const {
    const RowColours look{dark ? cellBackgroundColorDark() : cellBackgroundColorLight(),
                          dark ? cellLabelColorDark() : cellLabelColorLight(),
                          dark ? cellLongLabelColorDark() : cellLongLabelColorLight()};
    if (!themeInForce()) {
        return look;
    }
    RowColours theme;
    if (const auto background = defaults().stringForKey(bars::kKeyboardBackgroundColor)) {
        theme.background = hexStringToUIColor(*background);
    }
    // The theme's key text stands on its ground from the row's first showing on: the look's black or white
    // text would not read on a ground the host chose (black on a dark theme is about 1.4 : 1).
    if (const auto text = defaults().stringForKey(KeyboardKey::kKeyTextcolor)) {
        theme.label = theme.note = hexStringToUIColor(*text);
    } else if (configuring) {
        theme.label = look.label;
        theme.note = look.note;
    }
    return theme;
}

// Finding the label and the note by tag and cast lets this take a plain cell too: one without
// these views gets only the background.
void DefaultSettings::applyRowColours(ui::TableViewCell &cell, const RowColours &colours) {
    if (colours.background) {
        cell.setBackgroundColor(*colours.background);
    }
    if (auto *label = dynamic_cast<ui::Label *>(cell.viewWithTag(DefaultSettingsTableViewCell::kLabelTag));
        label && colours.label) {
        label->textColor = *colours.label;
    }
    if (auto *note =
                dynamic_cast<ui::TextView *>(cell.viewWithTag(DefaultSettingsTableViewCell::kLongLabelTag));
        note && colours.note) {
        note->textColor = *colours.note;
    }
}

void DefaultSettings::didSelectRow(ui::TableView &table, ui::IndexPath indexPath) {
    if (indexPath.section != kLanguageSection) {
        return;
    }
    const std::optional<std::string> key = keyAt(indexPath);
    const std::optional<std::string> chosen = key ? languageOfRow(*key) : std::nullopt;
    if (!chosen) {
        return;
    }
    // A missing language reads as an empty string here, for the comparison at the end.
    const std::string stored = defaults().stringForKey(bars::kLanguage).value_or("");

    auto *tapped = dynamic_cast<DefaultSettingsTableViewCell *>(table.cellForRow(indexPath));
    // The cell is null when the row is not on screen; the choice is still recorded below.
    if (tapped && !tapped->sw->isOn()) {
        tapped->sw->setOn(true);
        // Pairs row 0 with row 1, so it holds only while there are exactly two language rows.
        const ui::IndexPath other = ui::IndexPath::forRow(indexPath.row() == 0 ? 1 : 0, kLanguageSection);
        if (auto *otherCell = dynamic_cast<DefaultSettingsTableViewCell *>(table.cellForRow(other))) {
            otherCell->sw->setOn(false);
        }
    }
    defaults().setString(bars::kChosenLanguage, *chosen);
    // With "en" stored, tapping the "ar" row writes true, and tapping "en" again writes false, so
    // going back to the stored language cancels the reload.
    defaults().setBool(bars::kNeedToReloadLanguage, *chosen != stored);
}

ui::Color DefaultSettings::hexStringToUIColor(const std::string &hex) const {
    return ui::Color::fromHexString(hex);
}

// May be called before the table exists, and then does nothing. Rows off screen are not touched,
// as they get their colours in `cellForRow` when they appear.
void DefaultSettings::updateAppearance(bool dark) {
    if (!tableView) {
        return;
    }
    // Not configuring, so a text colour the theme does not store leaves the visible labels as they
    // are.
    const RowColours colours = rowColours(dark, false);
    for (ui::TableViewCell *cell : tableView->visibleCells()) {
        applyRowColours(*cell, colours);
    }
    if (themeInForce()) {
        if (const auto background = defaults().stringForKey(bars::kKeyboardBackgroundColor)) {
            tableView->setBackgroundColor(hexStringToUIColor(*background));
        }
    }
}

// The row is looked up at the moment of the toggle, since a reused cell may stand for another key
// than when its action was added. The lookup relies on the switch being a direct subview of its
// cell.
void DefaultSettings::toggleSetting(ui::Switch &sender) {
    auto *cell = dynamic_cast<ui::TableViewCell *>(sender.superview());
    if (!cell || !tableView) {
        return;
    }
    const std::optional<ui::IndexPath> path = tableView->indexPathForCell(cell);
    const std::optional<std::string> key = path ? keyAt(*path) : std::nullopt;
    if (!key) {
        return;
    }
    // Taken before the reload below, which configures this switch's row again.
    const bool on = sender.isOn();
    // Has to be stored before the reload, because `cellForRow` reads the word suggestions value to
    // set up the Auto-Correction row.
    defaults().setBool(*key, on);
    if (*key == kWordSuggestions) {
        // Names the first two rows of section 1 by position, so it has to follow any change to the
        // order of sections or rows.
        tableView->reloadRows({ui::IndexPath::forRow(0, 1), ui::IndexPath::forRow(1, 1)},
                              ui::RowAnimation::None);
        if (on) {
            // The receiver is held weakly and may be gone; the setting is stored all the same.
            if (auto *receiver = delegate.get()) {
                receiver->wordSuggestionsOn();
            }
        }
    }
}

}  // namespace nuvaro
