// nuvaro_type: types a text through the whole keyboard, as a user would, and shows what the host gets.
//
//   nuvaro_type [--lang en|ar] [--autocorrect on|off] [--width W] [--field KIND] [--return KEY] [--steps]
//               TEXT
//
// The keyboard host stands for a phone (375 points wide, upright, unless --width names another of its
// screens) and shows the host-facing controller with the word engine of the bundled resources and its
// suggestion queues, set up as HostSetUp.h says, the set-up `./nuvaro snapshot --type` shares: the host sets
// its field up as an application does for the field's kind (--field, a plain text field by default) and
// return key (--return), which the keyboard is told of as a change of the host's document: it picks its page
// from them and, where the field asks for capitals at a sentence's start, turns shift on. For a password the
// host hands the keyboard an in-keyboard field in password mode, which takes the typing in place of the
// host's own field. Every character of TEXT is typed by a touch at its key's centre (Typist.h). Then the text
// the host gets (in double quotes, line breaks written \n), the suggestion bar's three titles (left, centre,
// right, each in brackets, line breaks in them written \n; "(idle)" while the bar shows its settings button)
// and the words the controller reported as committed (each in brackets) are printed:
//
//   text: "Hello world. The end"
//   bar: ["end"] [and] [send]
//   committed: [Hello] [world] [Teh]
//
// For a password, the text is the in-keyboard field's password, and a line "shown:" after it gives what the
// field shows (a bullet a key).
//
// With --steps, first a line per key press, tab-separated: the key, the text and the bar after it.
//
// The settings live in memory only: the user's stored keyboard settings are never read nor written. The
// typed text goes to standard output alone, never to a file. The keyboard's and the engine's own log lines
// are dropped, so that standard output holds the answer only.
//
// Exits 0 when the text was typed, 1 when it could not be (a character without a key, the engine not set
// up, the answer not written), 2 on a wrong argument (also a TEXT of more than 10,000 characters).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NuvaroKeyboardViewController.h"
#include "Platform/Text/Text.h"
#include "Platform/UI/KeyboardHost.h"
#include "tools/typist/AnswerLines.h"
#include "tools/typist/HostSetUp.h"
#include "tools/typist/StandardOutputAside.h"
#include "tools/typist/Typist.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Longer texts are refused: at a few milliseconds a key, they would keep the command busy for minutes.
constexpr std::size_t kTextLimit = 10000;

const char *const kUsage =
        "Usage: nuvaro_type [--lang en|ar] [--autocorrect on|off] [--width W] [--field KIND] [--return KEY]\n"
        "                   [--steps] TEXT\n"
        "\n"
        "Types TEXT key by key on the keyboard, as a user would (page keys, shift, space, return for a line\n"
        "break), with the word engine's suggestions and auto-correction, then prints the host's text, the\n"
        "suggestion bar's three titles and the words reported as committed.\n"
        "\n"
        "--lang         the keyboard language, en (default) or ar\n"
        "--autocorrect  on (default) or off\n"
        "--width        the screen's width in points: 320, 375 (default), 414, 667 (the 375-point phone\n"
        "               turned) or 768 (a tablet)\n"
        "--field        the host's field: text (default: capitals at each sentence's start), email or url\n"
        "               (their own pages, no capitals, no auto-correction; url's have no space bar), number\n"
        "               (a number pad: the numbers page, no capitals) or password (an in-keyboard field in\n"
        "               password mode, no capitals; also prints what it shows)\n"
        "--return       the field's return key: return (default), next, go, search, done or send\n"
        "--steps        first one line per key press: key, text, bar\n"
        "--             ends the options (before a TEXT that starts with -)\n"
        "\n"
        "TEXT holds at most 10,000 characters, each one that a key of the language's pages types.\n";

struct Options {
    nuvaro_typist::HostSetUp setUp;
    bool steps = false;
    std::optional<std::string> text;
};

constexpr std::pair<const char *, ui::HostScreen> kScreens[] = {
        {"320", ui::HostScreen::Phone320},  {"375", ui::HostScreen::Phone375},
        {"414", ui::HostScreen::Phone414},  {"667", ui::HostScreen::Phone375Landscape},
        {"768", ui::HostScreen::Tablet768},
};

// Parses the arguments after the program name; the first problem, or none.
std::optional<std::string> parse(const std::vector<std::string> &arguments, Options &options) {
    std::vector<std::string> seen;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string &argument = arguments[index];
        const bool isOption = argument.size() > 1 && argument[0] == '-';
        if (argument == "--") {
            if (index + 2 != arguments.size() || options.text) {
                return std::string("give one TEXT");
            }
            options.text = arguments[index + 1];
            break;
        }
        if (!isOption) {
            if (options.text) {
                return std::string("give one TEXT (quote a text with spaces)");
            }
            options.text = argument;
            continue;
        }
        if (argument == "--steps") {
            options.steps = true;
            continue;
        }
        if (argument != "--lang" && argument != "--autocorrect" && argument != "--width" &&
            argument != "--field" && argument != "--return") {
            return "unknown option \"" + argument + "\"";
        }
        if (index + 1 >= arguments.size()) {
            return argument + " needs a value";
        }
        for (const std::string &earlier : seen) {
            if (earlier == argument) {
                return argument + " is given twice";
            }
        }
        seen.push_back(argument);
        const std::string &value = arguments[++index];
        if (argument == "--lang") {
            if (value != "en" && value != "ar") {
                return "unknown language \"" + value + "\" (choose en or ar)";
            }
            options.setUp.language = value;
        } else if (argument == "--autocorrect") {
            if (auto problem = nuvaro_typist::setAutocorrect(options.setUp, value)) {
                return problem;
            }
        } else if (argument == "--field") {
            if (auto problem = nuvaro_typist::setField(options.setUp, value)) {
                return problem;
            }
        } else if (argument == "--return") {
            if (auto problem = nuvaro_typist::setReturnKey(options.setUp, value)) {
                return problem;
            }
        } else {
            bool known = false;
            for (const auto &[width, screen] : kScreens) {
                if (value == width) {
                    options.setUp.screen = screen;
                    known = true;
                }
            }
            if (!known) {
                return "no screen is \"" + value + "\" points wide (choose 320, 375, 414, 667 or 768)";
            }
        }
    }
    if (!options.text) {
        return std::string("no TEXT given");
    }
    if (options.text->empty()) {
        return std::string("the text is empty");
    }
    if (!ns::isValidUtf8(*options.text)) {
        return std::string("the text is not valid UTF-8");
    }
    if (ns::graphemeCount(*options.text) > kTextLimit) {
        return "the text is longer than " + std::to_string(kTextLimit) + " characters";
    }
    return std::nullopt;
}

// Types the text and prints the answer on `out`; the keyboard is gone when it returns.
int typeAndAnswer(const Options &options, FILE *out) {
    nuvaro_typist::HostedKeyboard keyboard = nuvaro_typist::showKeyboard(options.setUp);
    ui::KeyboardHost &host = *keyboard.host;
    const auto &controller = keyboard.controller;
    const auto hostText = [&] { return keyboard.text(); };

    int status = EXIT_SUCCESS;
    std::string error;
    const auto engine = controller->indicSpellChecker();
    nuvaro_typist::Typist typist(host, *controller);
    if (!engine || !engine->isReady()) {
        error = "the word engine could not be set up" +
                (engine ? ": " + engine->setUpError() : std::string(" (see the bundle's resources)"));
        status = kExitFailed;
    } else {
        if (options.steps) {
            typist.didPress = [&](const std::string &key) {
                std::fprintf(out, "%s\t%s\t%s\n", key.c_str(), nuvaro_typist::quoted(hostText()).c_str(),
                             nuvaro_typist::barText(*controller).c_str());
            };
        }
        if (!typist.type(*options.text, error)) {
            status = kExitFailed;
        }
    }
    if (status == EXIT_SUCCESS) {
        // The timers still due (the last key's pop-up) run, and what they start on the queues.
        host.advance(1);
        std::string words;
        for (const std::string &word : keyboard.committed->words) {
            words += (words.empty() ? "[" : " [") + word + "]";
        }
        std::fprintf(out, "text: %s\n", nuvaro_typist::quoted(hostText()).c_str());
        if (keyboard.passwordField) {
            std::fprintf(out, "shown: %s\n",
                         nuvaro_typist::quoted(keyboard.passwordField->textStore()).c_str());
        }
        std::fprintf(out, "bar: %s\ncommitted: %s\n", nuvaro_typist::barText(*controller).c_str(),
                     words.empty() ? "(none)" : words.c_str());
    } else {
        std::fprintf(stderr, "nuvaro_type: %s\n", error.c_str());
    }
    // The controller goes before the host that shows it.
    keyboard.controller.reset();
    keyboard.host.reset();
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string &argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "-h" || argument == "--help") {
            std::printf("%s", kUsage);
            return EXIT_SUCCESS;
        }
    }
    Options options;
    if (const auto problem = parse(arguments, options)) {
        std::fprintf(stderr, "nuvaro_type: %s\n%s", problem->c_str(), kUsage);
        return kExitUsage;
    }
    return nuvaro_typist::answerAlone("nuvaro_type",
                                      [&options](FILE *out) { return typeAndAnswer(options, out); });
}
