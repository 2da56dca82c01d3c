#pragma once

// The controller a host application programs against: its keyboard extension uses it (or a class derived
// from it) as its input view controller. It adds no keyboard behaviour of its own: each operation hands one
// request of the host to the input controller or the suggestion controller, on the object itself, so that a
// class the host derives may override the operation it reaches.
//
// With it the host places views of its own (a top bar above everything, a custom view in place of the keys,
// an overlay over the keys, a view at the left end of the suggestion bar), sends the typing into a text field
// of its own inside the keyboard and back, switches the language, changes the settings, applies or removes
// a colour theme, and receives the committed words (NuvaroWordCommitDelegate.h).
//
// Made with `ui::make<NuvaroKeyboardViewController>()`; when that returns, the view is loaded and every
// operation may be called. Every operation that changes the arrangement lays the keyboard out before it
// returns (the overlay's do not). An operation given an empty view (or an empty field) refuses it: nothing
// changes. Main thread only.

#include <memory>
#include <string>

#include "Keyboard/KeyboardThemeModel.h"
#include "Keyboard/View/NVKeyboardViewController.h"
#include "Keyboard/View/NuvaroIMESettings.h"
#include "Keyboard/View/NuvaroWordCommitDelegate.h"
#include "Keyboard/View/TextInputView.h"

namespace nuvaro {

class NuvaroKeyboardViewController : public NVKeyboardViewController {
  public:
    explicit NuvaroKeyboardViewController(ui::ConstructionKey key) : NVKeyboardViewController(key) {}

    // The view becomes the top bar, 55 points high above everything.
    virtual void setTopBar(const std::shared_ptr<ui::View> &view);
    // The view takes the place of the suggestion bar and the keys; typing then goes nowhere until a field is
    // given with `setInputTarget`.
    virtual void showCustomView(const std::shared_ptr<ui::View> &view);
    // The custom view goes; the bar and the keys come back, typing into the host's field.
    virtual void showKeyboardView();
    // The bar and the keys come back below the custom view, typing into `textView`.
    virtual void setInputTarget(const std::shared_ptr<TextInputView> &textView);
    // Back to the custom view alone, typing into the host's field.
    virtual void restoreInputTarget();
    // "ar" gives the Arabic keyboard, anything else the English one, each with its own word engine.
    virtual void setKeyboardLanguage(const std::string &value);
    virtual void setIMESettings(NuvaroIMESettings key, bool value);
    virtual void showTopBar();
    virtual void hideTopBar();
    virtual void showOverlay(const std::shared_ptr<ui::View> &view);
    virtual void hideOverlay();
    // The view shows at the left end of the current suggestion bar, until the keyboard is next shown: each
    // appearance makes a new bar, without it. Before the first appearance there is no bar, and it is dropped.
    virtual void loadSuggestionView(const std::shared_ptr<ui::View> &view);
    // The delegate replaces the earlier one and receives the committed words from now on.
    virtual void setNuvaroWordCommitDelegate(const std::shared_ptr<NuvaroWordCommitDelegate> &delegate);
    // A theme is stored and applied; none takes the stored one away.
    virtual void loadTheme(const std::shared_ptr<KeyboardThemeModel> &themeObject);
};

}  // namespace nuvaro
