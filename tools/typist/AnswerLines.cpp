/*
 * Turns what the keyboard shows into text that stays on one line: a quoted string, or the three
 * titles of the suggestion bar. Both go through the same escaping, which touches double quotes
 * only for the quoted form.
 */
#include "tools/typist/AnswerLines.h"

#include "Keyboard/View/NVSuggestionsBanner.h"

namespace nuvaro_typist {

namespace {

// `text` on one line: its line breaks, tabs and backslashes escaped, and its double quotes too when asked.
std::string escaped(const std::string &text, bool quotes) {
    std::string result;
    for (const char c : text) {
        switch (c) {
            case '\n':
                result += "\\n";
                break;
            case '\t':
                result += "\\t";
                break;
            case '"':
                result += quotes ? "\\\"" : "\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            default:
                result += c;
        }
    }
    return result;
}

}  // namespace

std::string quoted(const std::string &text) {
    return "\"" + escaped(text, true) + "\"";
}

std::string barText(const nuvaro::KeyboardViewController &controller) {
    const auto *bar = dynamic_cast<const nuvaro::NVSuggestionsBanner *>(controller.bannerView.get());
    if (!bar) {
        return "(none)";
    }
    // The centre label alone decides between idle and showing titles; the outer two are not asked.
    if (bar->wordLabel_2->isHidden()) {
        return "(idle)";
    }
    std::string text;
    for (const auto *button : {bar->wordLabel_1.get(), bar->wordLabel_2.get(), bar->wordLabel_3.get()}) {
        // A button without a title still gets its brackets, so places stay fixed: "a", none, "b"
        // gives "[a] [] [b]".
        text += (text.empty() ? "[" : " [") +
                escaped(button->title(ui::ControlState::Normal).value_or(""), false) + "]";
    }
    return text;
}

}  // namespace nuvaro_typist
