#pragma once

// The page layout: puts one page of the keyboard model on the screen as positioned, capped and coloured key
// views, pools those views from page to page, and answers the key views' pop-up questions.
//
// A page (`layoutKeys`): the frame of every key is computed from the holding view's bounds
// (`generateKeyFrames`, which sorts each row into one of three row shapes and lets the matching row layout
// place its keys), each key is placed into a key view taken from the pool (`positionKeys`), the views of
// the page are shown and the others hidden, caps and colours are set (`updateKeyCaps`,
// `updateKeyAppearance`), and the keys that produce text are reported with their frames and outputs to the
// caller's completion, synchronously.
//
// Geometry. The keyboard is laid out as landscape when its bounds' width divided by their height reaches
// the metrics' landscape ratio, whatever the device's orientation. Frame positions (and the widths the
// row layouts say) are snapped to the main screen's pixel grid by `rounded`. Every size comes from the
// metrics object; the screen's width (the portrait gap above the bottom row, the right end key of the
// landscape rows) and scale are read afresh on each call. A degenerate page (a landscape page whose longest
// row has one or two keys, a landscape row with sides of three or four keys) can give frames that are not
// finite; every consumer tolerates them (the pool files them, the renderer skips them).
//
// Pool. In pooled mode (`shouldPoolKeys`, true) one set of key views serves the whole keyboard: a placement
// hides every view, files them by frame size, gives each key a free view of its exact size first, then any
// free view, and makes a view only when none is left; `modelToView` and `viewToModel` then hold exactly the
// keys of the page placed last, and one glyph view per glyph class is shared by the keys that show it. In
// unpooled mode the first layout makes one view per key position of the whole model, and the maps
// accumulate.
//
// Colours follow the palette object in use, except while the user-defaults flag "iskeyboardTheme" is true:
// the key views then keep the theme colours they hold.
//
// Lifetimes: the layout does not own the model or the holding view; the input controller keeps both alive
// while it uses the layout, and the layout does nothing with either once it has gone. The layout owns its
// key views (they are also subviews of the holding view) and is their pop-up delegate.
//
// Diagnostic lines on standard output: "check width N" at every frame computation and the outputs of the
// reported keys, concatenated, at every placement. Nothing depends on them.
//
// Main thread only.
//
// The code stands in files by concern, named at the top of KeyboardLayout.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Keyboard/Controller/GlobalColors.h"
#include "Keyboard/Controller/LayoutConstants.h"
#include "Keyboard/Model/KeyboardModel.h"
#include "Keyboard/View/KeyboardKey.h"
#include "Keyboard/View/Shape.h"
#include "Platform/Foundation/Object.h"
#include "Platform/UI/View.h"

namespace nuvaro {

class KeyboardLayout : public virtual ns::Object, public KeyboardKeyProtocol {
  public:
    using KeyRef = std::shared_ptr<Key>;
    using Row = std::vector<KeyRef>;
    // Key to frame, in the order the keys were filed; a key filed again keeps its place and takes the new
    // frame.
    using KeyFrames = std::vector<std::pair<KeyRef, cg::Rect>>;
    // The keys that produce text, with their frames and outputs; parallel, in no meaningful order.
    using Completion =
            std::function<void(const std::vector<KeyRef> &keys, const std::vector<cg::Rect> &frames,
                               const std::vector<std::string> &outputs)>;

    // Keys by identity (their unique number), looked up by a key or a reference to one.
    struct KeyIdentityHash {
        using is_transparent = void;
        std::size_t operator()(const Key &key) const { return std::hash<Key>()(key); }
        std::size_t operator()(const KeyRef &key) const { return std::hash<Key>()(*key); }
    };
    struct KeyIdentityEqual {
        using is_transparent = void;
        static const Key &of(const Key &key) { return key; }
        static const Key &of(const KeyRef &key) { return *key; }
        template <typename A, typename B>
        bool operator()(const A &a, const B &b) const {
            return of(a) == of(b);
        }
    };
    // Sizes equal component by component, a component that is not a number equal to another such one, so
    // that views with the frames of a degenerate page are filed and found again like any others.
    struct SameSize {
        bool operator()(const cg::Size &a, const cg::Size &b) const;
    };

    KeyboardLayout(const std::shared_ptr<Keyboard> &model, ui::View *superview,
                   std::shared_ptr<const LayoutConstants> layoutConstants,
                   std::shared_ptr<const GlobalColors> globalColors, bool darkMode, bool solidColorMode);
    ~KeyboardLayout() override;
    KeyboardLayout(const KeyboardLayout &) = delete;
    KeyboardLayout &operator=(const KeyboardLayout &) = delete;

    // Pooled mode when true.
    virtual bool shouldPoolKeys() const { return true; }

    std::shared_ptr<const LayoutConstants> layoutConstants;
    std::shared_ptr<const GlobalColors> globalColors;
    std::shared_ptr<Keyboard> model() const { return model_.lock(); }
    ui::View *superview() const { return superview_.get(); }
    std::unordered_map<KeyRef, std::shared_ptr<KeyboardKey>, KeyIdentityHash, KeyIdentityEqual> modelToView;
    std::unordered_map<const KeyboardKey *, KeyRef> viewToModel;
    // Every key view ever made, in creation order; it only grows.
    std::vector<std::shared_ptr<KeyboardKey>> keyPool;
    // Unpooled mode: the view of each key position, by "p<page>r<row>k<key>".
    std::unordered_map<std::string, std::shared_ptr<KeyboardKey>> nonPooledMap;
    // Pooled mode: the views the current placement has not handed out, by the size of their frame.
    using SizeToKeyMap = std::unordered_map<cg::Size, std::vector<std::shared_ptr<KeyboardKey>>,
                                            std::hash<cg::Size>, SameSize>;
    SizeToKeyMap sizeToKeyMap;
    // Pooled mode: one glyph view per glyph class, by class name.
    std::unordered_map<std::string, std::shared_ptr<Shape>> shapePool;
    bool darkMode;
    bool solidColorMode;
    bool initialized = false;
    // The width of the end keys of the landscape rows: set once by the first landscape character row, read
    // by the other landscape rows.
    cg::Float otherTypeKeyWidth = 0;

    virtual void initialize();
    virtual std::shared_ptr<KeyboardKey> viewForKey(const Key &key) const;
    virtual KeyRef keyForView(const KeyboardKey &view) const;

    // Page placement and the key-view pool.
    virtual void layoutKeys(std::intptr_t pageNum, bool uppercase, bool characterUppercase,
                            ShiftState shiftState, const Completion &completion);
    virtual void positionKeys(std::intptr_t pageNum, const Completion &completion);

    // Caps and colours.
    virtual void updateKeyAppearance();
    virtual void updateKeyCaps(bool fullReset, bool uppercase, bool characterUppercase,
                               ShiftState shiftState);
    virtual void updateKeyCap(KeyboardKey &view, const Key &key, bool fullReset, bool uppercase,
                              bool characterUppercase, ShiftState shiftState);
    virtual void updateKeyCapText(KeyboardKey &view, const Key &key, bool uppercase, bool characterUppercase);
    virtual void setAppearanceForKey(KeyboardKey &view, const Key &key, bool darkMode, bool solidColorMode);
    // For keys of type Other; does nothing here (a hook for derived layouts).
    virtual void setAppearanceForOtherKey(KeyboardKey &view, const Key &key, bool darkMode,
                                          bool solidColorMode);

    virtual std::shared_ptr<KeyboardKey> pooledKey(const KeyRef &key, const Keyboard &model,
                                                   const cg::Rect &frame);
    virtual std::shared_ptr<KeyboardKey> createNewKey();
    virtual std::shared_ptr<KeyboardKey> generateKey();
    virtual void resetKeyPool();
    virtual std::shared_ptr<Shape> getShape(const ShapeClass &shapeClass);
    // `measurement` snapped to the main screen's pixel grid (halves away from zero).
    virtual cg::Float rounded(cg::Float measurement) const;

    // Key frames of a page; none for bounds of zero width or height, an empty map for a page index with no
    // page.
    virtual std::optional<KeyFrames> generateKeyFrames(const Keyboard &model, const cg::Rect &bounds,
                                                       std::intptr_t page);
    virtual bool characterRowHeuristic(const Row &row) const;
    virtual bool doubleSidedRowHeuristic(const Row &row) const;
    virtual bool specialRowWithoutSpaceHeuristic(const Row &row) const;
    virtual bool landscapeCharacterRowBoolean(const Row &row) const;
    virtual bool landscapeDoubleSidedRowBoolean(const Row &row) const;
    virtual bool landscapeSpecialRowWithoutSpaceBoolean(const Row &row) const;
    virtual bool landscapeSpecialKeysRowBoolean(const Row &row) const;

    // Row layouts: one frame per key of the row, in its order.
    virtual std::vector<cg::Rect> layoutCharacterRowForLandscape(const Row &row, cg::Float keyWidth,
                                                                 cg::Float gapWidth, const cg::Rect &frame);
    virtual std::vector<cg::Rect> layoutCharacterRow(const Row &row, cg::Float keyWidth, cg::Float gapWidth,
                                                     const cg::Rect &frame);
    virtual std::vector<cg::Rect> layoutCharacterWithSidesRow(const Row &row, const cg::Rect &frame,
                                                              bool isLandscape, cg::Float keyWidth,
                                                              cg::Float keyGap);
    virtual std::vector<cg::Rect> layoutCharacterWithSidesRowForLandscape(
            const Row &row, const cg::Rect &frame, bool isLandscape, cg::Float keyWidth, cg::Float keyGap);
    virtual std::vector<cg::Rect> layoutSpecialKeysRow(const Row &row, cg::Float keyWidth, cg::Float gapWidth,
                                                       cg::Float leftSideRatio, cg::Float rightSideRatio,
                                                       cg::Float micButtonRatio, bool isLandscape,
                                                       const cg::Rect &frame);
    virtual std::vector<cg::Rect> layoutSpecialKeysRowForLandscape(
            const Row &row, cg::Float keyWidth, cg::Float gapWidth, cg::Float leftSideRatio,
            cg::Float rightSideRatio, cg::Float micButtonRatio, bool isLandscape, const cg::Rect &frame);

    // Pop-up placement: centred over the key, `popupWidthIncrement` wider, `popupGap` above it, its top
    // `popupTotalHeight` above the key's bottom (by the portrait screen width); once shown, kept 3 points
    // inside the keyboard (pushed down onto the key at the top, aligned with the key's edge at the sides).
    cg::Rect frameForPopup(KeyboardKey &key, Direction direction) override;
    void willShowPopup(KeyboardKey &key, Direction direction) override;
    void willHidePopup(KeyboardKey &key) override;

    // The margin that pop-ups keep from the keyboard's top and sides, and end keys from the screen's edges.
    static constexpr cg::Float kEdgeMargin = 3.0;

  private:
    void placeKey(const KeyRef &key, const std::shared_ptr<KeyboardKey> &view, const cg::Rect &frame);
    std::shared_ptr<KeyboardKey> takeFreeView(SizeToKeyMap::iterator entry);
    // A key of `width` at the snapped `x` in the row's band.
    cg::Rect keyFrame(cg::Float x, cg::Float width, const cg::Rect &row) const;
    cg::Rect endKeyFrame(bool left, const cg::Rect &rowFrame) const;
    std::vector<cg::Rect> characterRowFrames(const Row &row, cg::Float keyWidth, cg::Float gapWidth,
                                             const cg::Rect &frame, bool framed);
    std::vector<cg::Rect> sidedRowFrames(const Row &row, const cg::Rect &frame, bool isLandscape,
                                         cg::Float keyWidth, cg::Float keyGap, bool framed);
    std::vector<cg::Rect> bottomRowFrames(const Row &row, cg::Float gap, cg::Float leftSideRatio,
                                          cg::Float rightSideRatio, cg::Float micButtonRatio,
                                          bool isLandscape, const cg::Rect &frame, bool framed);

    std::weak_ptr<Keyboard> model_;
    ui::Weak<ui::View> superview_;
};

}  // namespace nuvaro
