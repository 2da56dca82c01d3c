/*
 * Maps a scene name to the function that builds it, and turns an unknown name into an error scene
 * instead of a crash. The option parser picks the name, makeScene looks it up in the table, and
 * the row's function returns root, background and error together.
 */
#include "tools/snapshot/Scenes.h"

#include <algorithm>

#include "tools/snapshot/BarScene.h"
#include "tools/snapshot/EmojiScene.h"
#include "tools/snapshot/KeyScene.h"
#include "tools/snapshot/KeyboardScene.h"
#include "tools/snapshot/PageScene.h"
#include "tools/snapshot/TestScene.h"

namespace nuvaro_snapshot {

// Names must match the scene names in the option table, plus the default "test". "all" has no row,
// so makeScene answers it with an error.
const std::vector<SceneMaker> &sceneTable() {
    static const std::vector<SceneMaker> table = {
            {"test",
             [](const SnapshotOptions &) {
                 return Scene{makeTestScene(), ui::Color::whiteColor(), {}};
             }},
            {"keys",
             [](const SnapshotOptions &) {
                 return Scene{makeKeyScene(), ui::Color::whiteColor(), {}};
             }},
            {"emoji",
             [](const SnapshotOptions &options) {
                 const double width = keyboardWidth(options);
                 // The emoji view gets the size a phone keyboard has at this width: 375 points
                 // wide gives 216 high, 667 gives 162.
                 return Scene{makeEmojiScene(options.setUp.dark, cg::Size{width, phoneKeyboardHeight(width)}),
                              ui::Color::whiteColor(),
                              {}};
             }},
            {"page",
             [](const SnapshotOptions &options) {
                 std::string error;
                 // Built in its own statement so that `error` is filled before it is copied into
                 // the Scene; a failed board leaves a null root.
                 auto board = makePageBoard(options, error);
                 return Scene{board, backdropColor(options.setUp.dark), error};
             }},
            {"keyboard",
             [](const SnapshotOptions &options) {
                 std::string error;
                 auto board = makeKeyboardBoard(options, error);
                 return Scene{board, backdropColor(options.setUp.dark), error};
             }},
            {"bar",
             [](const SnapshotOptions &options) {
                 std::string error;
                 auto board = makeBarScene(options, error);
                 return Scene{board, backdropColor(options.setUp.dark), error};
             }},
            {"settings",
             [](const SnapshotOptions &options) {
                 return Scene{makeSettingsScene(options), backdropColor(options.setUp.dark), {}};
             }},
    };
    return table;
}

Scene makeScene(const SnapshotOptions &options) {
    const auto &table = sceneTable();
    const auto maker = std::find_if(table.begin(), table.end(),
                                    [&](const SceneMaker &s) { return s.name == options.scene; });
    // Returning here keeps the end iterator from being dereferenced below.
    if (maker == table.end()) {
        return Scene{nullptr, ui::Color::whiteColor(), "no scene called " + options.scene};
    }
    return maker->make(options);
}

}  // namespace nuvaro_snapshot
