#include "Keyboard/Controller/KeyboardLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "Keyboard/View/ActionlessTransaction.h"
#include "Keyboard/View/BackspaceShape.h"
#include "Keyboard/View/GlobeShape.h"
#include "Keyboard/View/ImageKey.h"
#include "Keyboard/View/ShiftShape.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Image.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {

using Type = Key::KeyType;

// The glyph of each glyph key.
const ShapeClass *glyphClass(Type type) {
    switch (type) {
        case Type::Shift:
            return &ShiftShape::shapeClass();
        case Type::Backspace:
            return &BackspaceShape::shapeClass();
        case Type::KeyboardChange:
            return &GlobeShape::shapeClass();
        default:
            return nullptr;
    }
}

// The picture of each picture key, and whether it comes from the host application's bundle rather than the
// framework's.
struct Picture {
    Type type;
    const char *name;
    bool inMainBundle;
};
constexpr Picture kPictures[] = {
        {Type::Settings, "gear", false},          {Type::Return_Search, "search_keyboard", false},
        {Type::Return_Done, "done", false},       {Type::Return_Send, "send", false},
        {Type::LaunchEmoji, "emoji-dark", false}, {Type::dismiss_Self, "closekeyboard", true},
};

const Picture *pictureFor(Type type) {
    for (const Picture &picture : kPictures) {
        if (picture.type == type) {
            return &picture;
        }
    }
    return nullptr;
}

// The key at `index` of the row, or null when the row has no such position.
const Key *at(const KeyboardLayout::Row &row, std::size_t index) {
    return index < row.size() ? row[index].get() : nullptr;
}

bool isCharacterAt(const KeyboardLayout::Row &row, std::size_t index) {
    const Key *key = at(row, index);
    return key && key->isCharacter();
}

bool isNotCharacterAt(const KeyboardLayout::Row &row, std::size_t index) {
    const Key *key = at(row, index);
    return key && !key->isCharacter();
}

bool isLandscapeSpecificAt(const KeyboardLayout::Row &row, std::size_t index) {
    const Key *key = at(row, index);
    return key && key->isLandscapeSpecific();
}

bool hasSpace(const KeyboardLayout::Row &row) {
    return std::any_of(row.begin(), row.end(),
                       [](const KeyboardLayout::KeyRef &key) { return key->isSpace(); });
}

// The screen's width in points in portrait, whatever the orientation.
cg::Float portraitScreenWidth() {
    const ui::Screen &screen = ui::Screen::main();
    return screen.nativeBounds().size.width / screen.nativeScale();
}

void fileFrame(KeyboardLayout::KeyFrames &frames, const KeyboardLayout::KeyRef &key, const cg::Rect &frame) {
    const auto same = std::find_if(frames.begin(), frames.end(),
                                   [&](const auto &entry) { return *entry.first == *key; });
    if (same != frames.end()) {
        same->second = frame;
        return;
    }
    frames.emplace_back(key, frame);
}

// The groups of a bottom row: the keys before its first space bar, and the keys after it that are not
// space bars themselves.
struct BottomRowGroups {
    std::size_t left = 0;
    std::size_t right = 0;
};

BottomRowGroups bottomRowGroups(const KeyboardLayout::Row &row) {
    BottomRowGroups groups;
    bool afterSpace = false;
    for (const auto &key : row) {
        if (key->type == Type::Space) {
            afterSpace = true;
        } else if (afterSpace) {
            ++groups.right;
        } else {
            ++groups.left;
        }
    }
    return groups;
}

}  // namespace

bool KeyboardLayout::SameSize::operator()(const cg::Size &a, const cg::Size &b) const {
    const auto same = [](cg::Float x, cg::Float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.width, b.width) && same(a.height, b.height);
}

KeyboardLayout::KeyboardLayout(const std::shared_ptr<Keyboard> &model, ui::View *superview,
                               std::shared_ptr<const LayoutConstants> layoutConstants,
                               std::shared_ptr<const GlobalColors> globalColors, bool darkMode,
                               bool solidColorMode)
    : layoutConstants(std::move(layoutConstants)),
      globalColors(std::move(globalColors)),
      darkMode(darkMode),
      solidColorMode(solidColorMode),
      model_(model),
      superview_(superview) {}

KeyboardLayout::~KeyboardLayout() = default;

void KeyboardLayout::initialize() {
    initialized = true;
}

std::shared_ptr<KeyboardKey> KeyboardLayout::viewForKey(const Key &key) const {
    const auto found = modelToView.find(key);
    return found == modelToView.end() ? nullptr : found->second;
}

KeyboardLayout::KeyRef KeyboardLayout::keyForView(const KeyboardKey &view) const {
    const auto found = viewToModel.find(&view);
    return found == viewToModel.end() ? nullptr : found->second;
}

// Pixel grid.

cg::Float KeyboardLayout::rounded(cg::Float measurement) const {
    const double scale = ui::Screen::main().scale();
    return std::round(measurement * scale) / scale;
}

// Page placement.

void KeyboardLayout::layoutKeys(std::intptr_t pageNum, bool uppercase, bool characterUppercase,
                                ShiftState shiftState, const Completion &completion) {
    std::vector<KeyRef> keys;
    std::vector<cg::Rect> frames;
    std::vector<std::string> outputs;
    {
        const ActionlessTransaction transaction;
        if (!shouldPoolKeys() && keyPool.empty()) {
            if (const auto keyboard = model()) {
                for (std::size_t page = 0; page < keyboard->pages.size(); ++page) {
                    positionKeys(static_cast<std::intptr_t>(page), nullptr);
                }
            }
            updateKeyAppearance();
            updateKeyCaps(true, uppercase, characterUppercase, shiftState);
        }
        positionKeys(pageNum, [&](const std::vector<KeyRef> &k, const std::vector<cg::Rect> &f,
                                  const std::vector<std::string> &o) {
            keys = k;
            frames = f;
            outputs = o;
        });

        // Shows the views of the page's keys and hides the others. A key counts as on the page wherever else
        // the model also holds it.
        if (const auto keyboard = model()) {
            std::unordered_set<std::intptr_t> onPage;
            if (pageNum >= 0 && static_cast<std::size_t>(pageNum) < keyboard->pages.size() &&
                keyboard->pages[static_cast<std::size_t>(pageNum)]) {
                for (const auto &row : keyboard->pages[static_cast<std::size_t>(pageNum)]->rows) {
                    for (const auto &key : row) {
                        onPage.insert(key->hashValue());
                    }
                }
            }
            for (const auto &page : keyboard->pages) {
                if (!page) {
                    continue;
                }
                for (const auto &row : page->rows) {
                    for (const auto &key : row) {
                        if (const auto view = viewForKey(*key)) {
                            view->hidePopup();
                            view->setHighlighted(false);
                            view->setHidden(onPage.count(key->hashValue()) == 0);
                        }
                    }
                }
            }
        }
        if (shouldPoolKeys()) {
            updateKeyAppearance();
            updateKeyCaps(true, uppercase, characterUppercase, shiftState);
        }
    }
    if (completion) {
        completion(keys, frames, outputs);
    }
}

void KeyboardLayout::positionKeys(std::intptr_t pageNum, const Completion &completion) {
    std::vector<KeyRef> keys;
    std::vector<cg::Rect> frames;
    std::vector<std::string> outputs;
    {
        const ActionlessTransaction transaction;
        const auto keyboard = model();
        ui::View *holder = superview();
        std::optional<KeyFrames> frameMap;
        if (keyboard && holder) {
            frameMap = generateKeyFrames(*keyboard, holder->bounds(), pageNum);
        }
        if (frameMap) {
            std::string line;
            for (const auto &[key, frame] : *frameMap) {
                if (!key->hasOutput()) {
                    continue;
                }
                std::string output = key->outputForCase(false);
                if (output == "\n") {
                    continue;
                }
                line += output;
                keys.push_back(key);
                frames.push_back(frame);
                outputs.push_back(std::move(output));
            }
            ns::logLine(line);

            if (!shouldPoolKeys()) {
                for (const auto &[key, frame] : *frameMap) {
                    placeKey(key, pooledKey(key, *keyboard, frame), frame);
                }
            } else {
                modelToView.clear();
                viewToModel.clear();
                resetKeyPool();
                KeyFrames rest;
                for (const auto &[key, frame] : *frameMap) {
                    if (auto view = pooledKey(key, *keyboard, frame)) {
                        placeKey(key, view, frame);
                    } else {
                        rest.emplace_back(key, frame);
                    }
                }
                for (const auto &[key, frame] : rest) {
                    placeKey(key, generateKey(), frame);
                }
            }
        }
    }
    if (completion) {
        completion(keys, frames, outputs);
    }
}

void KeyboardLayout::placeKey(const KeyRef &key, const std::shared_ptr<KeyboardKey> &view,
                              const cg::Rect &frame) {
    if (!view) {
        return;
    }
    view->setFrame(frame);
    modelToView[key] = view;
    viewToModel[view.get()] = key;
}

std::shared_ptr<KeyboardKey> KeyboardLayout::pooledKey(const KeyRef &key, const Keyboard &keyboard,
                                                       const cg::Rect &frame) {
    if (shouldPoolKeys()) {
        const auto entry = sizeToKeyMap.find(frame.size);
        if (entry == sizeToKeyMap.end() || entry->second.empty()) {
            return nullptr;
        }
        return takeFreeView(entry);
    }
    for (std::size_t p = 0; p < keyboard.pages.size(); ++p) {
        if (!keyboard.pages[p]) {
            continue;
        }
        const auto &rows = keyboard.pages[p]->rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t k = 0; k < rows[r].size(); ++k) {
                if (!(*rows[r][k] == *key)) {
                    continue;
                }
                const std::string position =
                        "p" + std::to_string(p) + "r" + std::to_string(r) + "k" + std::to_string(k);
                if (const auto found = nonPooledMap.find(position); found != nonPooledMap.end()) {
                    return found->second;
                }
                auto view = generateKey();
                nonPooledMap[position] = view;
                return view;
            }
        }
    }
    return generateKey();
}

std::shared_ptr<KeyboardKey> KeyboardLayout::takeFreeView(SizeToKeyMap::iterator entry) {
    // Among equal sizes the view made last goes first; an emptied entry goes.
    std::shared_ptr<KeyboardKey> view = entry->second.back();
    if (entry->second.size() == 1) {
        sizeToKeyMap.erase(entry);
    } else {
        entry->second.pop_back();
    }
    return view;
}

std::shared_ptr<KeyboardKey> KeyboardLayout::createNewKey() {
    return ui::make<ImageKey>(std::nullopt);
}

std::shared_ptr<KeyboardKey> KeyboardLayout::generateKey() {
    if (shouldPoolKeys() && !sizeToKeyMap.empty()) {
        const auto entry = sizeToKeyMap.begin();
        if (!entry->second.empty()) {
            return takeFreeView(entry);
        }
    }
    auto view = createNewKey();
    view->setEnabled(true);
    view->setDelegate(this);
    if (ui::View *holder = superview()) {
        holder->addSubview(view);
    }
    keyPool.push_back(view);
    return view;
}

void KeyboardLayout::resetKeyPool() {
    if (!shouldPoolKeys()) {
        return;
    }
    sizeToKeyMap.clear();
    for (const auto &view : keyPool) {
        sizeToKeyMap[view->frame().size].push_back(view);
        view->setHidden(true);
    }
}

std::shared_ptr<Shape> KeyboardLayout::getShape(const ShapeClass &shapeClass) {
    if (!shouldPoolKeys()) {
        return shapeClass.make(cg::zeroRect());
    }
    const std::string name(shapeClass.name);
    auto &shape = shapePool[name];
    if (!shape) {
        shape = shapeClass.make(cg::zeroRect());
    }
    return shape;
}

// Key frames.

std::optional<KeyboardLayout::KeyFrames> KeyboardLayout::generateKeyFrames(const Keyboard &keyboard,
                                                                           const cg::Rect &bounds,
                                                                           std::intptr_t page) {
    const cg::Float width = bounds.size.width;
    const cg::Float height = bounds.size.height;
    if (height == 0 || width == 0) {
        return std::nullopt;
    }
    KeyFrames map;
    const LayoutConstants &lc = *layoutConstants;
    const bool landscape = width / height >= lc.landscapeRatio();
    const cg::Float baseEdge = landscape ? lc.sideEdgesLandscape() : lc.sideEdgesPortrait(width);
    const cg::Float bottomEdge = baseEdge;
    const cg::Float area = width - 2 * baseEdge;
    const cg::Float sideEdge = baseEdge + (area - lc.keyboardShrunkSize(area)) / 2;
    const cg::Float topEdge = landscape ? lc.topEdgeLandscape() : lc.topEdgePortrait(width);
    const cg::Float rowGap = landscape ? lc.rowGapLandscape() : lc.rowGapPortrait(width);
    const cg::Float portraitLastRowGap = lastRowGapForScreenWidth();
    const cg::Float lastRowGap = landscape ? rowGap : portraitLastRowGap;
    const cg::Float leftShare = landscape ? lc.lastRowLandscapeFirstTwoButtonAreaWidthToKeyboardAreaWidth()
                                          : lc.lastRowPortraitFirstTwoButtonAreaWidthToKeyboardAreaWidth();
    const cg::Float rightShare = landscape ? lc.lastRowLandscapeLastButtonAreaWidthToKeyboardAreaWidth()
                                           : lc.lastRowPortraitLastButtonAreaWidthToKeyboardAreaWidth();
    const cg::Float lastRowKeyGap = landscape ? lc.lastRowKeyGapLandscape(width) : lc.lastRowKeyGapPortrait();

    if (page < 0 || static_cast<std::size_t>(page) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(page)]) {
        return map;
    }
    const auto &rows = keyboard.pages[static_cast<std::size_t>(page)]->rows;
    const auto rowCount = static_cast<std::intptr_t>(rows.size());
    std::intptr_t longest = 0;
    for (const auto &row : rows) {
        longest = std::max(longest, static_cast<std::intptr_t>(row.size()));
    }
    if (page >= 100) {
        longest -= 2;
    }
    const auto r = static_cast<cg::Float>(rowCount);
    const auto k = static_cast<cg::Float>(longest);
    const cg::Float totalRowGap = (r - 2) * rowGap + lastRowGap;
    const cg::Float keyGap =
            landscape ? lc.keyGapLandscape(width, longest) : lc.keyGapPortrait(width, longest);
    const cg::Float keyHeight = rounded((height - (bottomEdge + topEdge + totalRowGap)) / r);
    const cg::Float keyWidth = rounded((width - (2 * sideEdge + keyGap * (k - 1))) / k);

    for (std::intptr_t index = 0; index < rowCount; ++index) {
        const Row &row = rows[static_cast<std::size_t>(index)];
        const auto i = static_cast<cg::Float>(index);
        const cg::Float gapsAbove = index == rowCount - 1 ? totalRowGap : i * rowGap;
        const cg::Rect frame = cg::makeRect(rounded(sideEdge), rounded(topEdge + i * keyHeight + gapsAbove),
                                            rounded(width - 2 * sideEdge), rounded(keyHeight));
        std::vector<cg::Rect> frames;
        if (characterRowHeuristic(row)) {
            frames = layoutCharacterRow(row, keyWidth, keyGap, frame);
        } else if (doubleSidedRowHeuristic(row) || specialRowWithoutSpaceHeuristic(row)) {
            frames = layoutCharacterWithSidesRow(row, frame, landscape, keyWidth, keyGap);
        } else if (landscapeCharacterRowBoolean(row)) {
            frames = layoutCharacterRowForLandscape(row, keyWidth, keyGap, frame);
        } else if (landscapeDoubleSidedRowBoolean(row) || landscapeSpecialRowWithoutSpaceBoolean(row)) {
            frames = layoutCharacterWithSidesRowForLandscape(row, frame, landscape, keyWidth, keyGap);
        } else if (landscapeSpecialKeysRowBoolean(row)) {
            frames = layoutSpecialKeysRowForLandscape(row, keyWidth, lastRowKeyGap, leftShare, rightShare,
                                                      lc.micButtonPortraitWidthRatioToOtherSpecialButtons(),
                                                      landscape, frame);
        } else {
            frames = layoutSpecialKeysRow(row, keyWidth, lastRowKeyGap, leftShare, rightShare,
                                          lc.micButtonPortraitWidthRatioToOtherSpecialButtons(), landscape,
                                          frame);
        }
        // A layout that gives fewer frames than keys leaves the rest of the row unplaced.
        for (std::size_t key = 0; key < std::min(row.size(), frames.size()); ++key) {
            fileFrame(map, row[key], frames[key]);
        }
    }
    return map;
}

bool KeyboardLayout::characterRowHeuristic(const Row &row) const {
    return isCharacterAt(row, 0);
}

bool KeyboardLayout::doubleSidedRowHeuristic(const Row &row) const {
    return row.size() >= 3 && !row[0]->isCharacter() && row[1]->isCharacter() &&
           !row[0]->isLandscapeSpecific();
}

bool KeyboardLayout::specialRowWithoutSpaceHeuristic(const Row &row) const {
    return row.size() >= 3 && !row[0]->isCharacter() && !hasSpace(row) && !row[0]->isLandscapeSpecific();
}

bool KeyboardLayout::landscapeCharacterRowBoolean(const Row &row) const {
    return isLandscapeSpecificAt(row, 0) && isCharacterAt(row, 1);
}

bool KeyboardLayout::landscapeDoubleSidedRowBoolean(const Row &row) const {
    return isLandscapeSpecificAt(row, 0) && isNotCharacterAt(row, 1) && isCharacterAt(row, 2);
}

bool KeyboardLayout::landscapeSpecialRowWithoutSpaceBoolean(const Row &row) const {
    return row.size() >= 3 && !row[1]->isCharacter() && !hasSpace(row) && row[0]->isLandscapeSpecific();
}

bool KeyboardLayout::landscapeSpecialKeysRowBoolean(const Row &row) const {
    return row.size() >= 3 && row[0]->isLandscapeSpecific() && row[1]->isSpecial() && row[2]->isSpecial();
}

// Row layouts.

cg::Rect KeyboardLayout::endKeyFrame(bool left, const cg::Rect &rowFrame) const {
    const cg::Float x =
            left ? kEdgeMargin : ui::Screen::main().bounds().size.width - otherTypeKeyWidth - kEdgeMargin;
    return cg::makeRect(x, rowFrame.origin.y, otherTypeKeyWidth, rowFrame.size.height);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterRow(const Row &row, cg::Float keyWidth,
                                                         cg::Float gapWidth, const cg::Rect &frame) {
    return characterRowFrames(row, keyWidth, gapWidth, frame, false);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterRowForLandscape(const Row &row, cg::Float keyWidth,
                                                                     cg::Float gapWidth,
                                                                     const cg::Rect &frame) {
    return characterRowFrames(row, keyWidth, gapWidth, frame, true);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterWithSidesRow(const Row &row, const cg::Rect &frame,
                                                                  bool isLandscape, cg::Float keyWidth,
                                                                  cg::Float keyGap) {
    return sidedRowFrames(row, frame, isLandscape, keyWidth, keyGap, false);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterWithSidesRowForLandscape(
        const Row &row, const cg::Rect &frame, bool isLandscape, cg::Float keyWidth, cg::Float keyGap) {
    return sidedRowFrames(row, frame, isLandscape, keyWidth, keyGap, true);
}

std::vector<cg::Rect> KeyboardLayout::layoutSpecialKeysRow(const Row &row, cg::Float, cg::Float gapWidth,
                                                           cg::Float leftSideRatio, cg::Float rightSideRatio,
                                                           cg::Float micButtonRatio, bool isLandscape,
                                                           const cg::Rect &frame) {
    return bottomRowFrames(row, gapWidth, leftSideRatio, rightSideRatio, micButtonRatio, isLandscape, frame,
                           false);
}

std::vector<cg::Rect> KeyboardLayout::layoutSpecialKeysRowForLandscape(
        const Row &row, cg::Float, cg::Float gapWidth, cg::Float leftSideRatio, cg::Float rightSideRatio,
        cg::Float micButtonRatio, bool isLandscape, const cg::Rect &frame) {
    return bottomRowFrames(row, gapWidth, leftSideRatio, rightSideRatio, micButtonRatio, isLandscape, frame,
                           true);
}

// The shared steps of each row layout and its landscape twin. A framed row carries an end key at each end,
// placed by the screen (`endKeyFrame`) and left out of the row's arithmetic.

cg::Rect KeyboardLayout::keyFrame(cg::Float x, cg::Float width, const cg::Rect &row) const {
    return cg::makeRect(rounded(x), row.origin.y, width, row.size.height);
}

std::vector<cg::Rect> KeyboardLayout::characterRowFrames(const Row &row, cg::Float keyWidth,
                                                         cg::Float gapWidth, const cg::Rect &frame,
                                                         bool framed) {
    const std::size_t n = row.size();
    const cg::Float middle = static_cast<cg::Float>(n) - (framed ? 2 : 0);
    const cg::Float total = middle * keyWidth + (middle - 1) * gapWidth;
    cg::Float gap = gapWidth;
    cg::Float side = (frame.size.width - total) / 2.0;
    if (side < 0) {
        side = 0;
        // A single key has no gap to narrow.
        if (middle - 1 != 0) {
            gap = (frame.size.width - middle * keyWidth) / (middle - 1);
        }
    }
    cg::Float cursor = frame.origin.x + side;
    if (framed && otherTypeKeyWidth == 0) {
        // An end key spans from the screen's margin to one gap before the first middle key.
        const cg::Float width = (cursor - kEdgeMargin) - gap;
        if (std::isfinite(width)) {
            otherTypeKeyWidth = width;
        }
    }
    const cg::Float right = frame.origin.x + frame.size.width;
    std::vector<cg::Rect> frames;
    for (std::size_t i = 0; i < n; ++i) {
        if (framed && (i == 0 || i == n - 1)) {
            frames.push_back(endKeyFrame(i == 0, frame));
            continue;
        }
        const cg::Float x = rounded(cursor);
        frames.push_back(x + keyWidth > right ? keyFrame(right - keyWidth, keyWidth, frame)
                                              : cg::makeRect(x, frame.origin.y, keyWidth, frame.size.height));
        cursor = keyWidth + gap + cursor;
    }
    return frames;
}

std::vector<cg::Rect> KeyboardLayout::sidedRowFrames(const Row &row, const cg::Rect &frame, bool isLandscape,
                                                     cg::Float keyWidth, cg::Float keyGap, bool framed) {
    const std::size_t n = row.size();
    const std::size_t end = framed ? 1 : 0;
    const cg::Float characters = static_cast<cg::Float>(n) - 2 - 2 * static_cast<cg::Float>(end);

    // The character area: what the page's key width needs, or at least the minimum number of standard keys
    // of a reference row of this frame.
    const LayoutConstants &lc = *layoutConstants;
    const std::intptr_t reference = lc.keyCompressedThreshhold() - 1;
    const auto m = static_cast<cg::Float>(reference);
    const cg::Float w = frame.size.width;
    const cg::Float referenceGap =
            isLandscape ? lc.keyGapLandscape(w, reference) : lc.keyGapPortrait(w, reference);
    const cg::Float edge = isLandscape ? lc.sideEdgesLandscape() : lc.sideEdgesPortrait(w);
    const cg::Float standard = (w - edge - referenceGap * (m - 1) - edge) / m;
    const cg::Float minimumKeys = lc.flexibleEndRowMinimumStandardCharacterWidth();
    const cg::Float minimumArea = standard * minimumKeys + referenceGap * (minimumKeys - 1.0);
    const cg::Float pageArea = characters * keyWidth + (characters - 1) * keyGap;
    const bool minimumApplies = minimumArea > pageArea;
    const cg::Float area = minimumApplies ? minimumArea : pageArea;
    const cg::Float areaGap = minimumApplies ? referenceGap : keyGap;
    const cg::Float characterWidth = (area - (characters - 1) * areaGap) / characters;
    const cg::Float space = (w - area) / 2.0;
    const cg::Float slope = isLandscape ? lc.flexibleEndRowTotalWidthToKeyWidthMLandscape()
                                        : lc.flexibleEndRowTotalWidthToKeyWidthMPortrait();
    const cg::Float offset = isLandscape ? lc.flexibleEndRowTotalWidthToKeyWidthCLandscape()
                                         : lc.flexibleEndRowTotalWidthToKeyWidthCPortrait();
    // Never narrower than a standard key.
    const cg::Float sideWidth = rounded(std::max(space * slope + offset, keyWidth));
    const cg::Float sideGap = space - sideWidth;

    // The character keys advance by the page's gap, whichever gap sized the area.
    cg::Float cursor = frame.origin.x;
    std::vector<cg::Rect> frames;
    for (std::size_t i = 0; i < n; ++i) {
        if (framed && i == 0) {
            frames.push_back(endKeyFrame(true, frame));
        } else if (i == end) {
            frames.push_back(keyFrame(cursor, sideWidth, frame));
            cursor = sideWidth + sideGap + cursor;
        } else if (framed && i == n - 1) {
            frames.push_back(endKeyFrame(false, frame));
        } else if (i == n - 1 - end) {
            cursor = sideGap + cursor;
            frames.push_back(keyFrame(cursor, sideWidth, frame));
            cursor = cursor + sideWidth;
        } else {
            frames.push_back(keyFrame(cursor, characterWidth, frame));
            cursor = i == n - 2 - end ? cursor + characterWidth : cursor + characterWidth + keyGap;
        }
    }
    return frames;
}

std::vector<cg::Rect> KeyboardLayout::bottomRowFrames(const Row &row, cg::Float gap, cg::Float leftSideRatio,
                                                      cg::Float rightSideRatio, cg::Float micButtonRatio,
                                                      bool isLandscape, const cg::Rect &frame, bool framed) {
    // A framed row counts its end keys in its groups; they take no share of the group areas.
    const std::size_t end = framed ? 1 : 0;
    const BottomRowGroups groups = bottomRowGroups(row);
    const bool hasMicSlot = groups.left == 3 + end;
    cg::Float leftArea = frame.size.width * leftSideRatio;
    const cg::Float rightArea = frame.size.width * rightSideRatio;
    const cg::Float leftWidth = rounded((leftArea - gap * 1.0) / 2.0);
    // Without a right-group key the right width is never used, so it is not computed.
    cg::Float rightWidth = 0;
    if (groups.right > end) {
        const auto keys = static_cast<cg::Float>(groups.right - end);
        rightWidth = rounded((rightArea - gap * (keys - 1)) / keys);
    }
    const cg::Float micWidth = isLandscape ? leftWidth : leftWidth * micButtonRatio;
    if (hasMicSlot) {
        leftArea = leftArea + gap + micWidth;
    }
    const cg::Float spaceWidth = rounded(frame.size.width - leftArea - rightArea - gap * 2.0);

    cg::Float cursor = frame.origin.x;
    bool rightGroup = false;
    std::vector<cg::Rect> frames;
    const auto place = [&](cg::Float width) {
        frames.push_back(keyFrame(cursor, width, frame));
        cursor = width + gap + cursor;
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i]->type == Type::Space) {
            place(spaceWidth);
            rightGroup = true;
        } else if (framed && i == (rightGroup ? row.size() - 1 : 0)) {
            frames.push_back(endKeyFrame(!rightGroup, frame));
        } else if (rightGroup) {
            place(rightWidth);
        } else {
            // In the landscape twin the slot key keeps the left width; only the area counts the slot.
            place(hasMicSlot && !framed && i == 2 ? micWidth : leftWidth);
        }
    }
    return frames;
}

// Caps and colours.

void KeyboardLayout::updateKeyAppearance() {
    const ActionlessTransaction transaction;
    for (const auto &[key, view] : modelToView) {
        setAppearanceForKey(*view, *key, darkMode, solidColorMode);
    }
}

void KeyboardLayout::setAppearanceForKey(KeyboardKey &view, const Key &key, bool dark, bool solid) {
    if (ns::UserDefaults::standard().boolForKey(KeyboardKey::kIsKeyboardTheme)) {
        return;
    }
    if (key.type == Type::Other) {
        setAppearanceForOtherKey(view, key, dark, solid);
    }
    const GlobalColors &colors = *globalColors;
    const ui::Color regular = colors.regularKey(dark, solid);
    const ui::Color special = colors.specialKey(dark, solid);
    const ui::Color text = dark ? colors.darkModeTextColor() : colors.lightModeTextColor();
    const std::optional<ui::Color> none;

    struct Look {
        ui::Color color;
        std::optional<ui::Color> downColor;
        ui::Color textColor;
        std::optional<ui::Color> downTextColor;
    };
    const Look look = [&]() -> Look {
        switch (key.type) {
            case Type::Character:
            case Type::SpecialCharacter:
            case Type::Period:
                return {regular, isTablet() ? std::optional(special) : none, text, none};
            case Type::Space:
                return {regular, special, text, none};
            case Type::Shift:
                return {special, dark ? colors.darkModeShiftKeyDown() : colors.lightModeRegularKey(),
                        colors.darkModeTextColor(), colors.lightModeTextColor()};
            case Type::Backspace:
                return {special, regular, colors.darkModeTextColor(),
                        dark ? none : std::optional(colors.lightModeTextColor())};
            case Type::ModeChange:
                return {special, none, text, none};
            case Type::KeyboardChange:
            case Type::LaunchEmoji:
            case Type::Return:
            case Type::Settings:
                return {special, regular, text, none};
            case Type::Return_II:
            case Type::Return_Send:
            case Type::Return_Search:
            case Type::Return_Done:
                return {colors.returnKeySolidBlueColor(), regular, ui::Color::whiteColor(), none};
            case Type::adjust_Left:
            case Type::adjust_Right:
            case Type::dismiss_Self:
            case Type::Other:
                break;
        }
        return {special, regular, text, dark ? none : std::optional(colors.lightModeTextColor())};
    }();
    view.setColor(look.color);
    view.setDownColor(look.downColor);
    view.setTextColor(look.textColor);
    view.setDownTextColor(look.downTextColor);
    view.setPopupColor(colors.popup(dark, solid));
    view.setUnderColor(darkMode ? colors.darkModeUnderColor() : colors.lightModeUnderColor());
    view.setBorderColor(darkMode ? colors.darkModeBorderColor() : colors.lightModeBorderColor());
}

void KeyboardLayout::setAppearanceForOtherKey(KeyboardKey &, const Key &, bool, bool) {}

void KeyboardLayout::updateKeyCaps(bool fullReset, bool uppercase, bool characterUppercase,
                                   ShiftState shiftState) {
    const ActionlessTransaction transaction;
    if (fullReset) {
        for (const auto &[key, view] : modelToView) {
            view->setShape(nullptr);
            if (auto *picture = dynamic_cast<ImageKey *>(view.get())) {
                picture->setImage(nullptr);
            }
        }
    }
    for (const auto &[key, view] : modelToView) {
        updateKeyCap(*view, *key, fullReset, uppercase, characterUppercase, shiftState);
    }
}

void KeyboardLayout::updateKeyCap(KeyboardKey &view, const Key &key, bool fullReset, bool uppercase,
                                  bool characterUppercase, ShiftState shiftState) {
    const Type type = key.type;
    if (fullReset) {
        ui::Label &label = *view.label;
        if (type == Type::ModeChange || type == Type::Space || type == Type::Return ||
            type == Type::Return_II) {
            label.adjustsFontSizeToFitWidth = true;
            label.font = ui::Font::systemFont(16);
        } else {
            label.font = ui::Font::systemFont(23, ui::FontWeight::Light);
            label.adjustsFontSizeToFitWidth = true;
            label.textAlignment = ui::TextAlignment::Center;
            label.baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
        }
        view.setLabelInset(type == Type::ModeChange ? 3 : 0);
        if (const ShapeClass *glyph = glyphClass(type); glyph && !view.shape()) {
            view.setShape(getShape(*glyph));
        }
        auto *pictureKey = dynamic_cast<ImageKey *>(&view);
        if (const Picture *picture = pictureFor(type); picture && pictureKey && !pictureKey->image()) {
            if (type == Type::LaunchEmoji) {
                view.setColor(ui::Color::whiteColor());
            }
            std::shared_ptr<ui::Image> image = picture->inMainBundle
                                                       ? ui::Image::namedInMainBundle(picture->name)
                                                       : ui::Image::named(picture->name);
            pictureKey->setImage(ui::make<ui::ImageView>(std::move(image)));
            if (type == Type::Return_Send) {
                label.baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
                label.font = ui::Font::systemFont(16, ui::FontWeight::Light);
                label.adjustsFontSizeToFitWidth = true;
            }
        }
    }
    if (type == Type::Shift) {
        if (!view.shape()) {
            view.setShape(getShape(ShiftShape::shapeClass()));
        }
        view.setHighlighted(shiftState != ShiftState::Disabled);
        if (auto *shift = dynamic_cast<ShiftShape *>(view.shape().get())) {
            shift->setWithLock(shiftState == ShiftState::Locked);
        }
    }
    updateKeyCapText(view, key, uppercase, characterUppercase);
}

void KeyboardLayout::updateKeyCapText(KeyboardKey &view, const Key &key, bool uppercase,
                                      bool characterUppercase) {
    ui::Label &label = *view.label;
    if (key.type == Type::Character) {
        view.setText(key.keyCapForCase(characterUppercase));
        if (uppercase) {
            label.baselineAdjustment = ui::BaselineAdjustment::AlignCenters;
            label.font = ui::Font::systemFont(23, ui::FontWeight::Light);
        } else {
            label.font = ui::Font::systemFont(25, ui::FontWeight::Light);
        }
        label.adjustsFontSizeToFitWidth = true;
        label.textAlignment = ui::TextAlignment::Center;
        return;
    }
    view.setText(key.keyCapForCase(uppercase));
    label.textAlignment = ui::TextAlignment::Center;
}

// Pop-up placement.

cg::Rect KeyboardLayout::frameForPopup(KeyboardKey &key, Direction) {
    const LayoutConstants &lc = *layoutConstants;
    const cg::Size keySize = key.bounds().size;
    const cg::Float total = lc.popupTotalHeight(portraitScreenWidth());
    const cg::Float width = keySize.width + lc.popupWidthIncrement();
    const cg::Float height = (total - lc.popupGap()) - keySize.height;
    return cg::makeRect((keySize.width - width) / 2, -height - lc.popupGap(), width, height);
}

void KeyboardLayout::willShowPopup(KeyboardKey &key, Direction) {
    const std::shared_ptr<KeyboardKeyBackground> bubble = key.popup;
    ui::View *holder = superview();
    if (!bubble || !holder) {
        return;
    }
    ui::View *reference = holder->superview() ? holder->superview() : holder;
    ui::View *bubbleParent = bubble->superview() ? bubble->superview() : &key;
    cg::Rect r = bubbleParent->convertRectTo(bubble->frame(), reference);
    if (r.origin.y < kEdgeMargin) {
        r.origin.y = kEdgeMargin;
        key.background->attach(Direction::Down);
        if (key.connector) {
            key.connector->startDir = Direction::Down;
        }
        key.background->setHideDirectionIsOpposite(true);
    } else {
        key.background->setHideDirectionIsOpposite(false);
    }
    const cg::Rect keyFrame = key.frame();
    if (r.origin.x < kEdgeMargin) {
        r.origin.x = keyFrame.origin.x;
    }
    if (r.origin.x + r.size.width > holder->bounds().size.width - kEdgeMargin) {
        r.origin.x = keyFrame.origin.x + keyFrame.size.width - r.size.width;
    }
    bubble->setFrame(bubbleParent->convertRectFrom(r, reference));
}

void KeyboardLayout::willHidePopup(KeyboardKey &) {}

}  // namespace nuvaro
