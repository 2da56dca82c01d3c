#pragma once

// The scenes the snapshot command draws, by name: each makes a view tree (laid out and ready to draw) from
// the options, or says why it cannot.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"
#include "tools/snapshot/SnapshotOptions.h"

namespace nuvaro_snapshot {

struct Scene {
    std::shared_ptr<ui::View> root;
    // What the canvas is cleared to under the root.
    ui::Color background = ui::Color::whiteColor();
    // Set instead of `root` when the scene cannot be made.
    std::string error;
};

struct SceneMaker {
    std::string_view name;
    std::function<Scene(const SnapshotOptions &)> make;
};

const std::vector<SceneMaker> &sceneTable();

// The scene the options choose.
Scene makeScene(const SnapshotOptions &options);

}  // namespace nuvaro_snapshot
