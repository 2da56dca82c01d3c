// Arbitrary bytes as the settings file that the store reads when it is made. The store either takes
// them (a JSON object) and leaves the file as it was, or keeps the file aside, byte for byte, under its
// ".damaged" name and starts empty. Every member then answers every typed read; a change is written back,
// and a second store made on the written file must read it whole, with the same values. Nothing else may
// come out: no crash, no hang, no file lost or rewritten behind the store's back, no value lost.
#include <fcntl.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "fuzz/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// The store tells standard error about every damaged file, that is about nearly every input: those lines
// go nowhere, while the sanitizers keep reporting to the real standard error.
class QuietStandardError {
  public:
    QuietStandardError() {
        static const int realStandardError = [] {
            const int copy = dup(2);
            if (copy < 0) abort();
            __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<std::intptr_t>(copy)));
            return copy;
        }();
        static const int nowhere = [] {
            const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (fd < 0) abort();
            return fd;
        }();
        std::fflush(stderr);
        real_ = realStandardError;
        dup2(nowhere, 2);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        dup2(real_, 2);
    }

  private:
    int real_;
};

std::optional<std::string> readFile(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A settings text parsed as the store parses it, but to any depth: the model the store is checked against.
std::optional<Json::Value> parseObject(const std::string &text) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["allowSpecialFloats"] = true;
    builder["stackLimit"] = 100000;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &error) || !root.isObject()) {
            return std::nullopt;
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return root;
}

// A value as text, so that a stored NaN equals itself.
std::string shown(const std::optional<Json::Value> &value) {
    if (!value) return "<none>";
    Json::StreamWriterBuilder builder;
    builder["useSpecialFloats"] = true;
    builder["precision"] = 17;
    builder["emitUTF8"] = true;
    return Json::writeString(builder, *value);
}

volatile std::uint64_t gSink;

void readEveryWay(const ns::UserDefaults &store, const std::string &key) {
    std::uint64_t sum = store.boolForKey(key) + static_cast<std::uint64_t>(store.integerForKey(key));
    const double number = store.doubleForKey(key);
    sum += number == number ? 1 : 0;
    if (const auto text = store.stringForKey(key)) sum += text->size();
    if (const auto texts = store.stringArrayForKey(key)) sum += texts->size();
    if (const auto dictionary = store.dictionaryForKey(key)) sum += dictionary->size();
    gSink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::emptyScratch();
    const fs::path &directory = fuzz::scratchDirectory();
    const fs::path file = directory / ns::UserDefaults::kFileName;
    const fs::path aside = directory / "defaults.json.damaged";
    const std::string contents(reinterpret_cast<const char *>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << contents;
        if (!out) abort();
    }

    ns::NotificationCenter center;
    std::optional<ns::UserDefaults> store;
    {
        QuietStandardError quiet;
        store.emplace(directory, center);
    }
    // Taken and left alone, or kept aside whole: never both, never neither.
    const std::optional<std::string> kept = readFile(file);
    const std::optional<std::string> damaged = readFile(aside);
    if (kept.has_value() == damaged.has_value()) abort();
    if ((kept ? *kept : *damaged) != contents) abort();
    // What the store took holds every member of the file, as the file gives it.
    if (kept) {
        const std::optional<Json::Value> model = parseObject(contents);
        if (!model) abort();
        for (const std::string &name : model->getMemberNames()) {
            if (shown((*model)[name]) != shown(store->objectForKey(name))) abort();
        }
    }

    // A change writes every stored value back, and a second store reads the written file whole.
    const std::string marker = "settings fuzz marker";
    if (!store->setBool(marker, true)) abort();
    const std::optional<std::string> written = readFile(file);
    if (!written) abort();
    const std::optional<Json::Value> members = parseObject(*written);
    if (!members) abort();
    std::optional<ns::UserDefaults> reread;
    {
        QuietStandardError quiet;
        reread.emplace(directory, center);
    }
    if (readFile(file) != written || readFile(aside) != damaged) abort();
    if (!reread->boolForKey(marker)) abort();
    for (const std::string &name : members->getMemberNames()) {
        readEveryWay(*store, name);
        if (shown(store->objectForKey(name)) != shown(reread->objectForKey(name))) abort();
    }
    if (damaged && members->size() != 1) abort();
    return 0;
}
