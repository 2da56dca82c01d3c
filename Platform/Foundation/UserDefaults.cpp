/*
 * Holds settings as two JSON objects: stored values, kept in a file when there is a directory, and
 * registered defaults, which live in memory only and answer for keys that are not stored. A setter
 * checks the value, changes the stored object and rewrites the whole file under `mutex_`, then
 * posts the change notification after unlocking. Methods ending in `Locked` expect the caller to
 * hold that mutex. Two flags link loading with saving: `writeBlocked_` keeps a file that could not
 * be read from being replaced, and `unsaved_` marks changes that `synchronize()` must try to write
 * again.
 */
#include "Platform/Foundation/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <json/reader.h>
#include <json/writer.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <sstream>

#include "Platform/Text/Text.h"

namespace ns {

namespace {

// A settings file is a few kilobytes; anything past this is not one of ours.
constexpr std::size_t kMaxFileSize = 16u * 1024u * 1024u;
// Deep enough for any settings value, shallow enough that reading cannot exhaust the stack.
constexpr int kMaxNesting = 64;

std::atomic<unsigned> temporaryCounter{0};

void report(const std::string &message) {
    std::fprintf(stderr, "nuvaro: %s\n", message.c_str());
}

// `write()` may take fewer bytes than offered, so the cursor moves on by what was accepted; a call
// broken off by a signal is repeated. On failure `errno` still holds the cause for the caller.
bool writeAll(int fd, const std::string &data) {
    const char *cursor = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes `contents` to `file` so that the file holds either its old or its new contents at every moment.
bool writeAtomically(const std::filesystem::path &file, const std::string &contents, std::string &error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        error = "cannot create " + file.parent_path().string() + ": " + code.message();
        return false;
    }
    // In the same directory as the target, because a rename replaces a file atomically only within
    // one file system.
    const std::filesystem::path temporary =
            file.parent_path() / (file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(temporaryCounter.fetch_add(1)));
    // `O_EXCL` refuses a name that already exists instead of writing into it; mode 0600 leaves the
    // settings readable to their owner only.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    // The data is flushed before the rename; otherwise a power loss could leave the new name on an
    // incomplete file.
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // `close()` may overwrite `errno`, so the value from a failed write or flush is kept for the
    // message.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(written ? errno : savedErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk too; a failure here leaves a complete file either way.
    const int directory = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

// What `loadLocked()` does next depends on this: `Missing` starts empty, `TooLarge` counts as
// damaged and is moved aside, `Failed` leaves the file alone and blocks saving.
enum class ReadResult { Missing, Read, TooLarge, Failed };

ReadResult readFile(const std::filesystem::path &file, std::string &contents, std::string &error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    contents.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (got == 0) break;
        // Counts the bytes really read, since the file may grow meanwhile; exactly 16,777,216
        // bytes still pass.
        if (contents.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
            ::close(fd);
            return ReadResult::TooLarge;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadResult::Read;
}

bool parseSettings(const std::string &contents, Json::Value &root, std::string &error) {
    Json::CharReaderBuilder builder;
    // Comes first, because it sets these options too and the two lines below must override it.
    // Special floats have to be allowed because `persistLocked()` writes NaN and infinity that
    // way.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["allowSpecialFloats"] = true;
    builder["stackLimit"] = kMaxNesting;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (!reader->parse(contents.data(), contents.data() + contents.size(), &root, &error)) return false;
    } catch (const std::exception &exception) {  // the reader throws when nesting passes its limit
        error = exception.what();
        return false;
    }
    // Strict mode also accepts an array as the root, but look-ups by key need an object.
    if (!root.isObject()) {
        error = "the settings are not a JSON object";
        return false;
    }
    return true;
}

bool isValidValue(const Json::Value &value, int depth) {
    if (depth > kMaxNesting) return false;
    switch (value.type()) {
        case Json::stringValue: {
            const char *begin = nullptr;
            const char *end = nullptr;
            if (!value.getString(&begin, &end)) return true;
            return isValidUtf8(std::string_view(begin, static_cast<std::size_t>(end - begin)));
        }
        case Json::arrayValue:
            for (const auto &element : value) {
                if (!isValidValue(element, depth + 1)) return false;
            }
            return true;
        case Json::objectValue:
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!isValidUtf8(it.name()) || !isValidValue(*it, depth + 1)) return false;
            }
            return true;
        default:
            return true;
    }
}

}  // namespace

UserDefaults::UserDefaults(NotificationCenter &center) : center_(center) {}

UserDefaults::UserDefaults(std::filesystem::path directory, NotificationCenter &center)
    : center_(center), directory_(std::move(directory)) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

namespace {
// Set before the standard store's first use by standardInMemory(), so that the store never opens a file.
std::atomic<bool> standardStartsInMemory{false};
}  // namespace

UserDefaults &UserDefaults::standard() {
    // Never destroyed: work still running on other threads at exit may read or write settings.
    static UserDefaults *store = [] {
        if (standardStartsInMemory) {
            return new UserDefaults();
        }
        auto directory = standardDirectory();
        if (!directory) {
            report("no configuration directory (neither NUVARO_CONFIG_DIR, XDG_CONFIG_HOME nor HOME is set); "
                   "settings are kept in memory only");
            return new UserDefaults();
        }
        return new UserDefaults(*directory);
    }();
    return *store;
}

UserDefaults &UserDefaults::standardInMemory() {
    // Set before `standard()`, so a store created by this call never opens the file. If the store
    // already exists, `reset()` detaches it from its directory and drops its values.
    standardStartsInMemory = true;
    UserDefaults &store = standard();
    store.reset(std::nullopt);
    return store;
}

// The first variable that is set wins, and an empty one counts as unset. `NUVARO_CONFIG_DIR` is
// used as it stands, while the other two get a subdirectory: a HOME of /home/me gives
// /home/me/.config/nuvaro.
std::optional<std::filesystem::path> UserDefaults::standardDirectory() {
    auto variable = [](const char *name) -> std::optional<std::string> {
        const char *value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
    if (auto dir = variable("NUVARO_CONFIG_DIR")) return std::filesystem::path(*dir);
    if (auto dir = variable("XDG_CONFIG_HOME")) return std::filesystem::path(*dir) / "nuvaro";
    if (auto dir = variable("HOME")) return std::filesystem::path(*dir) / ".config" / "nuvaro";
    return std::nullopt;
}

// Registered defaults are dropped too, so callers must register them again; unsaved changes are
// lost and no notification is posted.
void UserDefaults::reset(std::optional<std::filesystem::path> directory) {
    std::lock_guard<std::mutex> lock(mutex_);
    stored_ = Json::Value(Json::objectValue);
    registered_ = Json::Value(Json::objectValue);
    directory_ = std::move(directory);
    writeBlocked_ = false;
    unsaved_ = false;
    loadLocked();
}

std::optional<std::filesystem::path> UserDefaults::filePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!directory_) return std::nullopt;
    return *directory_ / kFileName;
}

// Expects `stored_` to be empty already: only a successful parse replaces it, and the other
// outcomes leave it as it was.
void UserDefaults::loadLocked() {
    if (!directory_) return;
    const std::filesystem::path file = *directory_ / kFileName;
    std::string contents;
    std::string error;
    switch (readFile(file, contents, error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Read: {
            Json::Value root;
            if (parseSettings(contents, root, error)) {
                stored_ = std::move(root);
                return;
            }
            break;
        }
        case ReadResult::TooLarge:
            error = "larger than " + std::to_string(kMaxFileSize) + " bytes";
            break;
        case ReadResult::Failed:
            report("cannot read the settings file " + file.string() + " (" + error +
                   "); settings changes are kept in memory only");
            // Without this the next change would replace an existing file with little more than
            // that change.
            writeBlocked_ = true;
            return;
    }
    // Keep the damaged file for whoever wants to look at it, under a name that nothing else uses.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path aside = file;
        aside += attempt == 0 ? ".damaged" : ".damaged-" + std::to_string(attempt);
        std::error_code code;
        // A rename would silently replace an existing file, so a taken name, or one that cannot be
        // checked, is passed over.
        if (std::filesystem::exists(aside, code) || code) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) {
            report("the settings file " + file.string() + " is damaged (" + error + "); kept as " +
                   aside.string() + ", starting with empty settings");
            return;
        }
        break;
    }
    report("the settings file " + file.string() + " is damaged (" + error +
           ") and cannot be moved aside; starting with empty settings, changes are kept in memory only");
    writeBlocked_ = true;
}

bool UserDefaults::persistLocked() {
    if (!directory_) return true;
    const std::filesystem::path file = *directory_ / kFileName;
    // Set before the attempt and cleared only after a complete write, so each failure below leaves
    // it for `synchronize()`.
    unsaved_ = true;
    if (writeBlocked_) {
        report("settings not written: " + file.string() + " could not be read and is left as it is");
        return false;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    builder["useSpecialFloats"] = true;
    // Seventeen significant digits bring every finite double back exactly: 0.1 is written as
    // 0.10000000000000001.
    builder["precision"] = 17;
    std::string contents = Json::writeString(builder, stored_);
    contents += '\n';
    std::string error;
    if (!writeAtomically(file, contents, error)) {
        report("settings not written: " + error);
        return false;
    }
    unsaved_ = false;
    return true;
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Writes only when an earlier attempt failed; while `writeBlocked_` is set the new attempt
    // fails and is reported again.
    return !unsaved_ || persistLocked();
}

// The pointer leads into one of the two objects and may dangle after the next change, so callers
// copy what they need before unlocking.
const Json::Value *UserDefaults::lookupLocked(const std::string &key) const {
    if (const Json::Value *value = stored_.find(key.data(), key.data() + key.size())) return value;
    return registered_.find(key.data(), key.data() + key.size());
}

// Call without `mutex_` held: an observer that reads a setting during the post would otherwise
// lock it twice.
void UserDefaults::postChange() {
    center_.post(didChangeNotification, this);
}

void UserDefaults::registerDefaults(const Json::Value &values) {
    if (!values.isObject()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!isValidUtf8(it.name()) || !isValidValue(*it, 0)) continue;
        registered_[it.name()] = *it;
    }
}

std::optional<Json::Value> UserDefaults::objectForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr) return std::nullopt;
    return *value;
}

bool UserDefaults::boolForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr) return false;
    if (value->isBool()) return value->asBool();
    // An unsigned number above the signed 64-bit range fails `isInt64()` and so counts as true
    // without a conversion that would throw. Zero gives false; 0.5 goes on to the next test.
    if (value->isIntegral()) return !(value->isInt64() && value->asInt64() == 0);
    if (value->isDouble()) return value->asDouble() != 0.0;
    return false;
}

std::int64_t UserDefaults::integerForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr) return 0;
    if (value->isBool()) return value->asBool() ? 1 : 0;
    if (value->isInt64()) return value->asInt64();
    // Reached only by whole numbers too large for `int64_t`, which are held at its maximum.
    if (value->isUInt64()) return std::numeric_limits<std::int64_t>::max();
    if (value->isDouble()) {
        const double number = value->asDouble();
        // NaN fails both comparisons below and would reach the cast, whose result is undefined for
        // it.
        if (std::isnan(number)) return 0;
        // The bounds lie just inside the range of about 9.22e18, since casting a double outside it
        // is undefined. Fractions are cut toward zero: 3.7 gives 3, -3.7 gives -3.
        if (number >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (number <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(number);
    }
    return 0;
}

double UserDefaults::doubleForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr) return 0.0;
    if (value->isBool()) return value->asBool() ? 1.0 : 0.0;
    if (value->isNumeric()) return value->asDouble();
    return 0.0;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr || !value->isString()) return std::nullopt;
    return value->asString();
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr || !value->isArray()) return std::nullopt;
    std::vector<std::string> result;
    result.reserve(value->size());
    for (const auto &element : *value) {
        // One element of another type rejects the whole array; an empty array gives an empty
        // vector, not none.
        if (!element.isString()) return std::nullopt;
        result.push_back(element.asString());
    }
    return result;
}

std::optional<Json::Value> UserDefaults::dictionaryForKey(const std::string &key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Json::Value *value = lookupLocked(key);
    if (value == nullptr || !value->isObject()) return std::nullopt;
    return *value;
}

bool UserDefaults::setObject(const std::string &key, const Json::Value &value) {
    // Rejected input changes nothing and posts nothing.
    if (!isValidUtf8(key) || !isValidValue(value, 0)) return false;
    // Must come before the lock, because `removeObject()` takes the same non-recursive mutex.
    if (value.isNull()) return removeObject(key);
    bool written;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stored_[key] = value;
        // Under the same lock as the change, so files are written in the order of the changes.
        written = persistLocked();
    }
    // Posted even when saving failed, because the new value is in force in memory; false then
    // means not saved, not refused.
    postChange();
    return written;
}

bool UserDefaults::setBool(const std::string &key, bool value) {
    return setObject(key, Json::Value(value));
}

bool UserDefaults::setInteger(const std::string &key, std::int64_t value) {
    return setObject(key, Json::Value(static_cast<Json::Int64>(value)));
}

bool UserDefaults::setDouble(const std::string &key, double value) {
    return setObject(key, Json::Value(value));
}

bool UserDefaults::setString(const std::string &key, const std::string &value) {
    return setObject(key, Json::Value(value));
}

bool UserDefaults::setStringArray(const std::string &key, const std::vector<std::string> &value) {
    // Typed as an array from the start: with no elements a plain `Json::Value` would stay null,
    // and `setObject()` would remove the key.
    Json::Value array(Json::arrayValue);
    for (const auto &element : value) array.append(Json::Value(element));
    return setObject(key, array);
}

bool UserDefaults::setDictionary(const std::string &key, const Json::Value &value) {
    // Null is refused here, whereas `setObject()` takes it as a removal.
    if (!value.isObject()) return false;
    return setObject(key, value);
}

bool UserDefaults::removeObject(const std::string &key) {
    bool written = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An absent key causes no write and returns true, but the notification is still posted.
        // After a removal a registered default shows through again.
        if (stored_.isMember(key)) {
            stored_.removeMember(key);
            written = persistLocked();
        }
    }
    postChange();
    return written;
}

}  // namespace ns
