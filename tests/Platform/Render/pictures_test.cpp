// The keyboard's pictures: the committed files are what the picture tool draws, and every name the
// keyboard loads is found with its size and, for the single-colour ones, as a template.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Render/Renderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyboardHost.h"
#include "Platform/UI/Label.h"
#include "tests/Platform/Render/PixelProbe.h"
#include "tests/support/temp_dir.h"
#include "tools/pictures/Pictures.h"

namespace {

// Built from the source directory given by the build, so the test finds the committed pictures
// from any working directory.
const std::filesystem::path kResources = std::filesystem::path(NUVARO_SOURCE_DIR) / "resources";

// Runs the picture tool through the shell with its output discarded and returns its exit code. An
// end by signal gives -1, which no exit code can equal. The arguments are not quoted, so an empty
// string means that the tool gets none.
int run(const std::string &arguments) {
    const int status =
            std::system((std::string(NUVARO_PICTURES_BIN) + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PNG's pixels, read back through an image view at the pictures' scale.
std::unique_ptr<render::Canvas> pixelsOf(const std::filesystem::path &file, cg::Size size) {
    // The size is in points and the file holds kScale pixels for each point. Taking the snapshot
    // at that same scale maps one file pixel to one canvas pixel, which the exact comparison below
    // relies on.
    auto view = ui::make<ui::ImageView>(
            std::make_shared<ui::Image>("picture", file, size, nuvaro_pictures::kScale),
            cg::Rect{{0, 0}, size});
    return render::snapshot(*view, nuvaro_pictures::kScale);
}

TEST(Pictures, TheCommittedFilesAreWhatTheToolDraws) {
    nuvaro_test::TempDir dir;
    ASSERT_EQ(run(dir.path().string()), 0);
    for (const nuvaro_pictures::Picture &picture : nuvaro_pictures::pictures()) {
        // Decoded pixels are compared, not file bytes, so a different PNG compression does not
        // count as a change.
        const auto drawn = pixelsOf(nuvaro_pictures::pathOf(picture, dir.path()), picture.size);
        const auto committed = pixelsOf(nuvaro_pictures::pathOf(picture, kResources), picture.size);
        ASSERT_EQ(drawn->pixelWidth(), picture.size.width * nuvaro_pictures::kScale) << picture.name;
        // Sizes must agree before the loops, which read both canvases over the drawn one's range.
        ASSERT_EQ(committed->pixelWidth(), drawn->pixelWidth()) << picture.name;
        ASSERT_EQ(committed->pixelHeight(), drawn->pixelHeight()) << picture.name;
        // The rendering mode is looked up by name through a bundle on the picture's own directory,
        // so this also covers the way the keyboard finds a template.
        const auto modeOf = [&](const std::filesystem::path &resources) {
            const std::filesystem::path file = nuvaro_pictures::pathOf(picture, resources);
            return ui::Image::named(picture.name, ns::Bundle(file.parent_path()))->renderingMode();
        };
        EXPECT_EQ(modeOf(dir.path()), picture.isTemplate ? ui::ImageRenderingMode::AlwaysTemplate
                                                         : ui::ImageRenderingMode::Automatic)
                << picture.name;
        EXPECT_EQ(modeOf(kResources), modeOf(dir.path())) << picture.name;
        int differing = 0, inked = 0;
        for (int y = 0; y < drawn->pixelHeight(); ++y) {
            for (int x = 0; x < drawn->pixelWidth(); ++x) {
                differing += !(drawn->pixel(x, y) == committed->pixel(x, y));
                inked += drawn->pixel(x, y).alpha > 128;
            }
        }
        EXPECT_EQ(differing, 0) << picture.name
                                << ": run nuvaro_pictures resources/ after changing a drawing";
        // A picture without a drawing function is meant to be empty, so it must skip the lower
        // bound on ink that follows.
        if (!picture.draw) {
            EXPECT_EQ(inked, 0) << picture.name << " is a clear picture";
            continue;
        }
        // Something is drawn, and not the whole square.
        EXPECT_GT(inked, drawn->pixelWidth() * drawn->pixelHeight() / 20) << picture.name;
        // For 48 x 48 pixels, 2304 in all, the inked count has to lie above 115 and below 1152.
        EXPECT_LT(inked, drawn->pixelWidth() * drawn->pixelHeight() / 2) << picture.name;
    }
    // Exit code 2 stands for a missing argument as well as for a target directory that does not
    // exist; the tool does not create one.
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run((dir.path() / "missing").string()), 2);
}

TEST(Pictures, EveryNameTheKeyboardLoadsHasASize) {
    struct Case {
        const char *name;
        bool inHostBundle;
        cg::Size size;
        // Single-colour ink, drawn in the tint of the key, bar or button that shows it; the emoji key's
        // face keeps its own colours.
        bool isTemplate;
    };
    const Case cases[] = {
            {"gear", false, {24, 24}, true},        {"search_keyboard", false, {24, 24}, true},
            {"done", false, {24, 24}, true},        {"send", false, {24, 24}, true},
            {"emoji-dark", false, {24, 24}, false}, {"ic_menu", false, {24, 24}, true},
            {"backspace", false, {24, 24}, true},   {"closekeyboard", true, {30, 24}, true},
    };
    // This path is a static setting shared by the whole process, so it is cleared again below
    // before other tests run.
    ns::Bundle::setFrameworkBundlePath(kResources);
    {
        ui::KeyboardHost host;  // sets the host application's bundle
        for (const Case &c : cases) {
            auto image = c.inHostBundle ? ui::Image::namedInMainBundle(c.name) : ui::Image::named(c.name);
            // Fatal, because the lines after it dereference the image.
            ASSERT_NE(image, nullptr) << c.name;
            EXPECT_EQ(image->size(), c.size) << c.name;
            EXPECT_EQ(image->scale(), 2) << c.name;
            EXPECT_EQ(image->renderingMode(), c.isTemplate ? ui::ImageRenderingMode::AlwaysTemplate
                                                           : ui::ImageRenderingMode::Automatic)
                    << c.name;
            // Each lives in its own bundle only.
            EXPECT_EQ(c.inHostBundle ? ui::Image::named(c.name) : ui::Image::namedInMainBundle(c.name),
                      nullptr)
                    << c.name;
        }
    }
    // Checked outside the inner block, once the host has been destroyed.
    EXPECT_EQ(ui::Image::namedInMainBundle("closekeyboard"), nullptr)
            << "the host's bundle goes with the host";
    ns::Bundle::setFrameworkBundlePath({});

    // For the eye: every picture as a template on a key-like ground, in the test's directory.
    nuvaro_test::TempDir dir;
    // One 40-point cell for each picture, eight in all, so 320 wide. Pictures start 4 points into
    // their cell, and the widest, at 30, ends at 34 and cannot touch its neighbour.
    auto sheet = ui::make<ui::View>(cg::makeRect(0, 0, 40 * double(std::size(cases)), 40));
    sheet->setBackgroundColor(ui::Color::white(0.9));
    double x = 4;
    for (const Case &c : cases) {
        auto image = ui::Image::named(c.name, ns::Bundle(c.inHostBundle ? kResources / "host" : kResources));
        // The mode is forced for every picture, so even the emoji face, not a template by itself,
        // is drawn in the black tint.
        auto view = ui::make<ui::ImageView>(image->withRenderingMode(ui::ImageRenderingMode::AlwaysTemplate),
                                            cg::makeRect(x, 8, c.size.width, c.size.height));
        view->tintColor = ui::Color::blackColor();
        sheet->addSubview(view);
        x += 40;
    }
    std::string error;
    EXPECT_TRUE(render::writeSnapshot(*sheet, 4, dir.path() / "pictures.png", &error)) << error;
}

}  // namespace
