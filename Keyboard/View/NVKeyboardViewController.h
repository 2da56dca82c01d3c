#pragma once

// The suggestion controller: the input controller with the word engine, the suggestion bar's behaviour,
// auto-correction, the report of committed words to the host and the emoji keyboard.
//
// Typing target. Every key goes to the host's field through its proxy, or, while the user default
// "fakeTextFieldEnabled" is on (mirrored in `KTextInputMode`), to the in-keyboard `TextInputView` that the
// host handed in. With the switch on and no field there is no target: reads give nothing, edits do
// nothing. The field masks a password itself; what is typed there never reaches the engine, the bar or the
// host's commit delegate.
//
// The record of typed text (`stringToSend`): what was typed into the host's field since the last reported
// word. It lives in memory only; a key that ends a word, a "." or a first key in an empty field reports it,
// trimmed, to the host's `NuvaroWordCommitDelegate` and empties it. A backspace that deletes something takes
// its last character away, so a word the user deleted is never reported.
//
// The engine. One `NVWordSuggestions` at a time, created, asked and released only on `serialQueue` (one
// operation at a time): `setUpSpellChecker()` queues its creation once (a second call while one is queued
// or made does nothing), `removeSpellChecker()` queues its release, `wordSuggestionsOn()` queues the
// release of the old one and then the creation of a new one. A queued creation that a release or a
// replacement overtook never runs, and requests queued before a replacement find no engine. Destroying the
// controller releases the engine on the queue and waits for it. An engine that fails to set up is kept and
// answers nothing: the keyboard goes on without suggestions.
//
// Hiding and showing again. The disappearance releases the engine and ends every notification registration
// of the controller (the input controller's user-defaults observer too). The next appearance registers
// them again, once each, and, when the keys are already laid out (no layout pass may report them again),
// asks for a new engine at once: a keyboard shown again works as at its first appearance.
//
// The road of one refresh (`checkTheCurrentWord`): the main thread reads the text before the cursor and
// numbers the refresh; the global queue cuts the current and previous word (at the separators of
// `newWordTriggers()`) and chooses: the idle bar, a suggestion request for the current word, or next-word
// predictions after the previous one. Requests run on `serialQueue`; their answers come back to the main
// queue, where an answer of an older refresh than the last is dropped, so fast typing never leaves an older
// word's suggestions or permission behind. A backlog of more than two operations on the queue cancels the
// waiting requests (never an engine's creation or release). `AnswerGate` holds the rule of which answers
// count; the map of the hops heads NVKeyboardViewControllerSuggestions.cpp. Every view is touched on the main
// thread only. The cut's word ends are the separators of `newWordTriggers()` and
// `NewWordTriggers::kBeyondTheList`.
//
// Twin operations. `switchSettingsStateWithValues`, `suggestWordsFor` and `predictWordsFor` are for callers
// outside the refresh (a host, a subclass): they act for the refresh begun last. The refresh itself uses
// their private twins `switchSettings`, `suggest` and `predict`, which carry the number of the refresh they
// serve, so overriding a public one changes nothing in the refresh. To refresh the bar after a change of
// the text, call `checkTheCurrentWord`. Likewise `autoCorrectWord` replaces the typed word by the pending
// correction and types a space, for a caller that ends the word itself; a word-ending key uses the private
// `replaceByCorrection`, which types no space since the key's own output follows.
//
// Auto-correction. With `kAutoCorrection` on, one rule (`decideCorrection`, CorrectionDecision.h) decides
// both what the bar marks and what a word's end applies. A request whose answer the rule allows makes the
// centre button's word the correction of the word it was asked for (`autoCorrectCurrentSession`,
// highlighted centre button). A word-ending key asks the rule again, with that answer and where the word
// stands by then, and replaces that word, and only that word, by the correction and types its own output
// after it; the permission ends with any answer that gives nothing, predictions, the idle bar and the
// correction itself. The words the rule never corrects still get words on the bar: a word with a digit, in
// capitals on every letter or with a capital after a lower-case letter ("macOS"), a piece of something else
// (the word end before it is no blank, opening bracket or opening quotation mark: the "ll" of "I'll", the
// "txt" of "file.txt", the "P" of ":P"), a word in an address field, and a word whose correction is not
// written in ASCII (every Arabic one). A word without a letter, or with a part of an emoji in it ("ℹ️",
// "1️⃣"), is not sent to the engine.
//
// Main thread, unless an operation says otherwise. Make controllers with `ui::make<T>()`.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Keyboard/Controller/KeyboardViewController.h"
#include "Keyboard/View/AnswerGate.h"
#include "Keyboard/View/CorrectionDecision.h"
#include "Keyboard/View/NVSuggestionsBanner.h"
#include "Keyboard/View/NVSuggestionsBannerDelegate.h"
#include "Keyboard/View/NuvaroWordCommitDelegate.h"
#include "Keyboard/View/TextInputView.h"
#include "Platform/Foundation/OperationQueue.h"
#include "Platform/UIKit/TextChecker.h"
#include "SuggestionProvider/NVWordSuggestions.h"
#include "emojis/NVEmoticonKeyboardView.h"

namespace nuvaro {

// The value of "fakeTextFieldEnabled" as last read: every key, deletion, emoji, refresh and word operation
// reads the switch afresh first, so typing never goes to a field the host has left. Main thread only.
inline bool KTextInputMode = false;

class NVKeyboardViewController : public KeyboardViewController,
                                 public NVSuggestionsBannerDelegate,
                                 public NVEmoticonKeyboardViewDelegate {
  public:
    // The keys of the dictionary that `getTheCurrentAndPrevWordFromSentence` answers.
    static constexpr const char *currentKey = "currentKey";
    static constexpr const char *previousKey = "previousKey";

    explicit NVKeyboardViewController(ui::ConstructionKey key);
    ~NVKeyboardViewController() override;

    // --- State --------------------------------------------------------------------------------------------

    // The engine of the current language while one is made and not replaced or released; empty otherwise.
    // Read under a lock: the engine itself is asked only on `serialQueue`.
    std::shared_ptr<NVWordSuggestions> indicSpellChecker() const;
    // Nothing creates one; the disappearance empties it.
    std::shared_ptr<ui::TextChecker> spellChecker;
    // A deletion happened since the last key, emoji or return.
    bool backspaceTapped = false;
    const cg::Float topBarHeight = 45;
    // The engine's queue, made when the view loads; serial from the first engine creation on.
    std::unique_ptr<ns::OperationQueue> serialQueue;
    // The centre button's word replaces the typed word `autoCorrectWordFor()` at the next word end.
    bool autoCorrectCurrentSession = false;
    const std::string &autoCorrectWordFor() const { return gate().correctionWord(); }
    // The host's receiver of committed words.
    std::shared_ptr<NuvaroWordCommitDelegate> inputDelegate;
    // The host's text around the cursor, as last refreshed.
    std::string searchString;
    // The text typed into the host's field since the last report; none before the first character.
    std::optional<std::string> stringToSend;
    // The emoji keyboard while it is shown.
    std::shared_ptr<NVEmoticonKeyboardView> second_emoction_KeyboardView;
    // Nothing sets it; while true the appearance only shows the keys.
    bool appNotYetOpened = false;
    // Word-to-emoji table and emoji list of the host's, read by `setUnicodeSuggestionsOnSuggestionBar`.
    std::map<std::string, std::vector<std::string>> emojiJsonMap;
    std::vector<std::string> wordsJson;
    std::vector<std::string> emojiSymbols;

    // --- Life cycle ---------------------------------------------------------------------------------------

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransition(cg::Size size, ui::TransitionCoordinator &coordinator) override;

    // --- Hooks of the input controller --------------------------------------------------------------------

    void keyFramesValuesChanged() override;
    void returnClicked() override;
    void launchEmojiKeyboard() override;
    void resetTheUpdateAndSearchString() override;
    // Replaces the engine (see above); never posts "dictionaryReload", which this controller observes.
    void wordSuggestionsOn() override;
    void dismissOtherViewsIfOpen() override;
    void setupKeys() override;
    void backspaceDown(ns::Object *sender) override;
    void backspaceRepeatCallback() override;
    bool shouldAutoCapitalize() override;
    void keyPressed(const KeyRef &key, ns::Date firstDate, cg::Point position) override;
    std::shared_ptr<ExtraView> createBanner() override;
    void setBanner(const std::shared_ptr<ui::View> &view) override;
    void setCallBackDelegate(const std::shared_ptr<NuvaroWordCommitDelegate> &delegate) override;
    // Giving the in-keyboard field up brings back the automatic capitals it switched off (so does the next
    // start, when a keyboard ended before that), before the host's field is asked for its capitals.
    void restoreInput() override;
    void dismissCustom() override;
    void themeChangeAccordingly(const std::shared_ptr<KeyboardThemeModel> &themeObject) override;

    // --- Engine -------------------------------------------------------------------------------------------

    virtual void setUpSpellChecker();
    virtual void removeSpellChecker();

    // --- Text and words -----------------------------------------------------------------------------------

    // The host's text before and after the cursor, whatever the target.
    virtual std::string searchText();
    virtual void updateSearchString();
    virtual bool isEmoji(const std::string &word);
    virtual bool isKeyPresentInUserDefaults(const std::string &key);
    // The text after the last separator of `sentence` that ends where a character ends (`forDeletion`
    // changes nothing).
    virtual std::string getTheCurrentWordFromSentence(const std::string &sentence, bool forDeletion);
    // "currentKey" and "previousKey" of `sentence`; the previous word is empty when two separators stand
    // before the current word. Any thread.
    virtual std::map<std::string, std::string> getTheCurrentAndPrevWordFromSentence(
            const std::string &sentence);
    // The current word before the cursor of the target.
    virtual std::string getCurrentWord();

    // --- The refresh, requests and predictions ------------------------------------------------------------

    // Numbers a refresh and hands its decision to the global queue; returns at once.
    virtual void checkTheCurrentWord(cg::Point touchPoint);
    // False: the bar's word face and a suggestion request; true: the idle bar. For the twins, see above.
    virtual void switchSettingsStateWithValues(bool on, const std::string &currWord,
                                               const std::string &prevWord, cg::Point touchPoint);
    // Queues a request on `serialQueue`; any thread.
    virtual void predictWordsFor(const std::string &word, const std::string &prevWord, cg::Point touchPoint);
    virtual void suggestWordsFor(const std::string &word, const std::string &prevWord, cg::Point touchPoint);

    // --- Auto-correction and taps -------------------------------------------------------------------------

    virtual void checkPossibleUnicodesForSuggestionBar(std::vector<std::string> &among) { (void)among; }
    // The centre button's pending or plain look, set on the main queue; any thread.
    virtual void setBannerWordButtonColors(bool autoCorrect);
    virtual void setUnicodeSuggestionsOnSuggestionBar(const std::string &word, bool &wordButton2Status,
                                                      bool &wordButton3Status);
    // Replaces the typed word by the pending correction and a space.
    virtual void autoCorrectWord();
    // Deletes `word` (one deletion per character) and types `correctword` and a space.
    virtual void deleteAndEnterWord(const std::string &word, const std::string &correctword);
    virtual void insertWordForFont(const std::string &word);
    void wordTapped(const std::string &word, int tag) override;

    // --- Emoji keyboard -----------------------------------------------------------------------------------

    virtual std::shared_ptr<NVEmoticonKeyboardView> getSecondEmoction_Keyboardview();
    virtual void emojiClicked(const void *sender);
    virtual void dismissTheEmoctionKeyboard();
    void emoctionSelectedSE(const std::string &emoction) override;
    bool emoctionWentIntoPassword() const override;
    void dismissTheEmoctionKeyboardSE() override;
    void backspaceDownEmoctionSE() override;
    void backspaceUpEmoctionSE() override;
    virtual void backspaceUpEmoction();
    virtual void backspaceDownEmoction();

    // --- Bar, settings panel and host callbacks -----------------------------------------------------------

    virtual void setupInitialState();
    void toggleSettingsView(bool selected) override;
    void openKeyboardView() override;
    virtual void openSearchView();
    virtual void settingsClicked(const void *sender);
    virtual void globeClicked(ns::Object *sender);
    virtual void toggleKeyboardEnabledBoolean(bool activate);
    virtual void keyboardGotDismissed();
    virtual void removeAppNotOpenedView();
    virtual void showToastMessageForError(const std::string &message) { (void)message; }
    // Rebuilds the key frames and characters in the fixed character order, index for index.
    virtual void setOrderedKeyFrameValues();

  protected:
    void setUp() override;

  private:
    // The engine and the gate of its answers, shared with the operations on the queue, so that an operation
    // never reaches into the controller.
    struct EngineSlot {
        mutable std::mutex mutex;
        std::shared_ptr<NVWordSuggestions> engine;
        // The creation (`AnswerGate::askForEngine`) that made `engine`.
        std::uint64_t engineCreation = 0;
        AnswerGate gate;
        // The engine when the gate still counts its creation.
        std::shared_ptr<NVWordSuggestions> current() const;
    };
    // What one suggestion request decided, carried to the main queue.
    struct SuggestionAnswer;
    // A step for the main queue.
    using MainStep = std::function<void(NVKeyboardViewController &)>;

    AnswerGate &gate() const { return slot_->gate; }

    // The in-keyboard field while typing goes there (null without one, see above).
    TextInputView *inKeyboardField() const;
    // False while the switch names the in-keyboard field and the host handed none in.
    bool hasTarget() const;
    // The text before the cursor of the target, by `KTextInputMode` as it stands.
    std::optional<std::string> targetTextBeforeCursor() const;
    bool targetIsPassword() const;
    void refreshTextInputMode();
    NVSuggestionsBanner *suggestionBanner() const;
    void restoreAutoCapitalization();
    // Every layout pass and theme change gives the bar's titles the stored theme's colour (or the built-in
    // one): a pending look on the centre button is shown again over it.
    void showPendingLookAgain();
    // One backward deletion in the target, keeping the record.
    void deleteOneCharacter();
    void deleteCharacters(std::size_t count);
    void insertIntoTarget(const std::string &text);
    // Reports the trimmed record when it holds something, then empties it.
    void commitRecord(bool printLine);
    // The typing goes into a host field for a web address or an e-mail address, as the host reports it now.
    bool typingIntoAnAddress() const;
    // Where the typed `word`, the end of the target's text, stands, for the rule of auto-correction.
    WordPlace placeOf(const std::string &word) const;
    // Replaces the pending word by the correction, without a space; false when nothing was replaced.
    bool replaceByCorrection();
    void endPendingCorrection();
    void applyCenterLook(bool pending);

    // The refresh's steps, carrying its number (see the map in NVKeyboardViewControllerSuggestions.cpp).
    void decide(std::optional<std::string> text, bool passwordTarget, cg::Point touchPoint,
                std::uint64_t refresh);
    void goIdle(cg::Point touchPoint, std::uint64_t refresh);
    void switchSettings(bool on, const std::string &currWord, const std::string &prevWord,
                        cg::Point touchPoint, std::uint64_t refresh);
    void idleAnalysis(const std::optional<std::string> &text, const std::optional<std::string> &centreTitle,
                      const std::optional<std::string> &rightTitle, bool deleted, std::uint64_t refresh);
    void suggest(const std::string &word, const std::string &prevWord, cg::Point touchPoint,
                 std::uint64_t refresh);
    // Advances "wordSuggestionCount", as every suggestion request does.
    void advanceRequestCounter();
    void predict(const std::string &word, const std::string &prevWord, cg::Point touchPoint,
                 std::uint64_t refresh);
    void showSuggestions(const SuggestionAnswer &answer, std::uint64_t refresh);
    void showPredictions(const std::vector<std::string> &predictions, cg::Point touchPoint,
                         std::uint64_t refresh);
    void setTitle(ui::Button *button, const std::string &title);
    // Queues `step` on the main queue; it runs only while this controller lives.
    void onMain(MainStep step);
    // Queues `ask` on `serialQueue` as a request: it runs unless the waiting requests are cancelled first,
    // and the step it returns runs on the main queue while this controller lives.
    void queueRequest(std::function<MainStep(const EngineSlot &)> ask);
    void queueEngineOperation(std::function<void(EngineSlot &)> operation);
    void queueRelease();
    void placeEmojiKeyboard();
    // One registration each, for "open Emoji Keyboard" and "dictionaryReload".
    void observeEmojiOpening();
    void observeDictionaryReload();

    std::shared_ptr<EngineSlot> slot_ = std::make_shared<EngineSlot>();
    // The engine's answer for the word of the pending correction; empty while none is pending.
    EngineAnswer pendingAnswer_;
    // The disappearance ended the notification registrations; the next appearance makes them again.
    bool registrationsEnded_ = false;
};

}  // namespace nuvaro
