/*
 * Walks language, look and page number in nested loops, turns each page that has a name and keys
 * into a scene, and hands it to one shared write step, which the two panels then use as well. The
 * page number drives everything: its decoded address gives both the words of the file name and the
 * choice of landscape. The first failure ends the run, and pictures already written stay in the
 * directory.
 */
#include "tools/snapshot/AllPictures.h"

#include <array>
#include <cstdio>

#include "Keyboard/Model/ArabicKeyboard.h"
#include "Keyboard/Model/DefaultKeyboard.h"
#include "Keyboard/Model/PageAddress.h"
#include "Platform/Render/Renderer.h"
#include "tools/snapshot/PageScene.h"
#include "tools/snapshot/Scenes.h"

namespace nuvaro_snapshot {
namespace {

// These tables are indexed by the numeric values of the page address's fields, so their order must
// follow those enumerations; a mismatch would misname files without any error.
constexpr std::array<const char *, 2> kForms = {"narrow", "wide"};
// In the order of the return blocks.
constexpr std::array<const char *, 6> kReturnKeys = {"return", "next", "go", "search", "done", "send"};
constexpr std::array<const char *, 3> kFields = {"plain", "email", "url"};
constexpr std::array<const char *, 3> kKinds = {"letters", "numbers", "symbols"};

const char *look(bool dark) {
    return dark ? "dark" : "light";
}

// A scene without a root failed while being made: its own reason is passed on and no file is
// written.
bool write(const Scene &scene, const SnapshotOptions &options, const std::filesystem::path &path,
           std::string &error) {
    if (!scene.root) {
        error = scene.error;
        return false;
    }
    return render::writeSnapshot(*scene.root, options.scale, path, &error, scene.background);
}

}  // namespace

std::optional<std::string> pageFileName(const std::string &lang, std::intptr_t page, bool dark) {
    const auto address = nuvaro::pageAddress(page);
    if (!address) {
        return std::nullopt;
    }
    // Padding to three digits keeps names in page order: page 7 gives "007", which sorts before
    // "010".
    char number[8];
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(page));
    return lang + "-page-" + number + "-" + kForms[static_cast<std::size_t>(address->form)] + "-" +
           kReturnKeys[static_cast<std::size_t>(address->returnBlock)] + "-" +
           kFields[static_cast<std::size_t>(address->field)] + "-" +
           kKinds[static_cast<std::size_t>(address->kind)] + "-" + look(dark) + ".png";
}

std::optional<int> writeAllPictures(const SnapshotOptions &options, const std::filesystem::path &directory,
                                    std::string &error) {
    std::vector<std::string> languages = {"en", "ar"};
    if (options.langGiven) {
        languages = {options.setUp.language};
    }
    int written = 0;
    for (const std::string &lang : languages) {
        // One keyboard for all of its pages: building it is the slow part of a page.
        const auto keyboard = lang == "ar" ? nuvaro::arabicKeyboard(0, 0) : nuvaro::defaultKeyboard(0, 0);
        for (const bool dark : {false, true}) {
            for (std::intptr_t page = 0; page < nuvaro::PageAddress::pageEntryCount; ++page) {
                const auto name = pageFileName(lang, page, dark);
                // The name is tested first, so past this line the page has an address and the
                // dereference for the landscape choice below holds.
                if (!name || !pageHasKeys(*keyboard, page)) {
                    continue;
                }
                // Fresh options for each page: only the scale comes from the caller, so a typed
                // text or pressed key given there cannot change the picture.
                SnapshotOptions pageOptions;
                pageOptions.scale = options.scale;
                pageOptions.page = static_cast<int>(page);
                pageOptions.setUp.language = lang;
                pageOptions.setUp.dark = dark;
                pageOptions.landscape = nuvaro::pageAddress(page)->form == nuvaro::KeyboardForm::Wide;
                Scene scene;
                scene.root = makePageBoard(pageOptions, keyboard, scene.error);
                scene.background = backdropColor(dark);
                if (!write(scene, pageOptions, directory / *name, error)) {
                    return std::nullopt;
                }
                ++written;
            }
        }
    }
    // The panels are drawn once per look in the options' language, not once for each language
    // above.
    for (const char *panel : {"emoji", "settings"}) {
        for (const bool dark : {false, true}) {
            SnapshotOptions panelOptions;
            panelOptions.scale = options.scale;
            panelOptions.scene = panel;
            panelOptions.setUp.language = options.setUp.language;
            panelOptions.setUp.dark = dark;
            const std::string name = std::string(panel) + "-" + look(dark) + ".png";
            if (!write(makeScene(panelOptions), panelOptions, directory / name, error)) {
                return std::nullopt;
            }
            ++written;
        }
    }
    return written;
}

}  // namespace nuvaro_snapshot
