/*
 * Tests ns::UserDefaults on real files in temporary directories: typed values, registered
 * fallbacks, change notifications, damaged or blocked files, writing threads and other processes.
 * The usual pattern is to write through one store and open a second one on the same directory,
 * whose answers can then only come from disk. The fixture supplies the directory and a
 * notification centre whose observer counts each change in Counter. Two tests reach outside the
 * store itself: one spawns a helper program, the other alters environment variables and puts them
 * back.
 */
#include "Platform/Foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/temp_dir.h"

// POSIX leaves it to the program to declare this; runHelper copies the child's environment from
// it.
extern char **environ;

namespace {

using nuvaro_test::readFile;
using nuvaro_test::TempDir;
using nuvaro_test::writeFile;

// Keys such as "n3" or "t1.7".
std::string key(const char *prefix, int a, int b = -1) {
    std::string result(prefix);
    result += std::to_string(a);
    // A negative b means there is no second part, so 0 is a valid one: key("t", 1, 0) gives
    // "t1.0".
    if (b >= 0) {
        result += '.';
        result += std::to_string(b);
    }
    return result;
}

class Counter : public ns::Object {
  public:
    // Atomic because ConcurrentWritersLoseNothing changes settings from four threads, and the
    // observer may run on any of them.
    std::atomic<int> count{0};
    const void *lastSender = nullptr;
};

class UserDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // directory.
        ASSERT_FALSE(dir.path().empty());
        // The null sender means posts from any store are counted, so a test with several stores on
        // this centre sees the sum of their changes.
        center.addObserver(counter, "defaultsChanged:", ns::UserDefaults::didChangeNotification, nullptr,
                           [this](const ns::Notification &n) {
                               counter.lastSender = n.sender;
                               ++counter.count;
                           });
    }
    std::filesystem::path file() const { return dir.path() / ns::UserDefaults::kFileName; }

    TempDir dir;
    ns::NotificationCenter center;
    Counter counter;
};

TEST_F(UserDefaultsTest, TypedValuesRoundTripInMemoryAndOnDisk) {
    Json::Value dictionary(Json::objectValue);
    dictionary["colour"] = "#FF0000";
    dictionary["dark"] = true;
    ns::UserDefaults store(dir.path(), center);
    EXPECT_TRUE(store.setBool("kAutoCorrection", true));
    // This is -(2^53 + 1), which a double cannot hold: a store that passed integers through double
    // would return a value ending in 992.
    EXPECT_TRUE(store.setInteger("count", -9007199254740993));
    // The sum is not the double nearest to 0.3, so it comes back equal only if the file keeps all
    // 17 significant digits.
    EXPECT_TRUE(store.setDouble("ratio", 0.1 + 0.2));
    EXPECT_TRUE(store.setString("Language", "ar"));
    // Four-byte UTF-8 sequences and an empty element have to survive the file unchanged.
    EXPECT_TRUE(store.setStringArray("recent", {"\xF0\x9F\x98\x80", "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3", ""}));
    EXPECT_TRUE(store.setDictionary("theme", dictionary));
    // The second store knows only what the first one wrote to disk.
    ns::UserDefaults reopened(dir.path(), center);
    for (ns::UserDefaults *s : {&store, &reopened}) {
        EXPECT_TRUE(s->boolForKey("kAutoCorrection"));
        EXPECT_EQ(s->integerForKey("count"), -9007199254740993);
        EXPECT_EQ(s->doubleForKey("ratio"), 0.1 + 0.2);
        EXPECT_EQ(s->stringForKey("Language"), "ar");
        EXPECT_EQ(s->stringArrayForKey("recent"),
                  (std::vector<std::string>{"\xF0\x9F\x98\x80", "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3", ""}));
        EXPECT_EQ(s->dictionaryForKey("theme"), dictionary);
    }
}

TEST_F(UserDefaultsTest, RegisteredValuesFallBackAndNeverOverrideStoredOnes) {
    ns::UserDefaults store(dir.path(), center);
    Json::Value defaults(Json::objectValue);
    defaults["kAutoCapitalization"] = true;
    defaults["kKeyboardClicks"] = false;
    store.registerDefaults(defaults);
    EXPECT_TRUE(store.boolForKey("kAutoCapitalization"));
    EXPECT_FALSE(store.boolForKey("kIsNumberType"));  // neither stored nor registered

    store.setBool("kKeyboardClicks", true);
    // A stored false has to beat a registered true. A lookup that took false for "not stored"
    // would fail here.
    store.setBool("kAutoCapitalization", false);
    store.registerDefaults(defaults);  // a controller made again registers again
    EXPECT_TRUE(store.boolForKey("kKeyboardClicks"));
    EXPECT_FALSE(store.boolForKey("kAutoCapitalization"));

    // Removing the stored value uncovers the registered one again; it does not make the key
    // absent.
    store.removeObject("kAutoCapitalization");
    EXPECT_TRUE(store.boolForKey("kAutoCapitalization"));
    // Registered values are not written to disk.
    ns::UserDefaults reopened(dir.path(), center);
    // Nothing was registered on this store, so the key could only be found if the first store had
    // written its registered value to the file.
    EXPECT_FALSE(reopened.objectForKey("kAutoCapitalization").has_value());
    EXPECT_TRUE(reopened.boolForKey("kKeyboardClicks"));
}

TEST_F(UserDefaultsTest, TypedReadsConvertLikeThePlatform) {
    struct Case {
        const char *name;
        Json::Value value;
        bool asBool;
        std::int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    };
    // Reals are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, and 1e300 is clamped to
    // INT64_MAX. NaN counts as true because it is not zero, but gives the integer 0. Strings are
    // not parsed, so "YES" is false, and numbers are not turned into strings.
    const Case cases[] = {
            {"true", Json::Value(true), true, 1, 1.0, std::nullopt},
            {"zero", Json::Value(0), false, 0, 0.0, std::nullopt},
            {"real", Json::Value(2.9), true, 2, 2.9, std::nullopt},
            {"negative real", Json::Value(-2.9), true, -2, -2.9, std::nullopt},
            {"huge", Json::Value(1e300), true, INT64_MAX, 1e300, std::nullopt},
            {"nan", Json::Value(std::nan("")), true, 0, std::nan(""), std::nullopt},
            {"string", Json::Value("YES"), false, 0, 0.0, std::string("YES")},
            {"array", Json::Value(Json::arrayValue), false, 0, 0.0, std::nullopt},
    };
    ns::UserDefaults store(dir.path(), center);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.setObject("key", c.value));
        // Each value is also read back from disk, and that includes NaN, for which standard JSON
        // has no notation.
        ns::UserDefaults reopened(dir.path(), center);
        for (ns::UserDefaults *s : {&store, &reopened}) {
            EXPECT_EQ(s->boolForKey("key"), c.asBool);
            EXPECT_EQ(s->integerForKey("key"), c.asInteger);
            // NaN is not equal to itself, so EXPECT_EQ would fail even on the right result.
            if (std::isnan(c.asDouble)) {
                EXPECT_TRUE(std::isnan(s->doubleForKey("key")));
            } else {
                EXPECT_EQ(s->doubleForKey("key"), c.asDouble);
            }
            EXPECT_EQ(s->stringForKey("key"), c.asString);
        }
    }
    store.setObject("mixed", Json::Value(Json::arrayValue));
    Json::Value mixed(Json::arrayValue);
    mixed.append("a");
    mixed.append(1);
    store.setObject("mixed", mixed);
    // One element that is not a string makes the whole array unavailable, rather than giving a
    // shorter list.
    EXPECT_FALSE(store.stringArrayForKey("mixed").has_value());
    EXPECT_FALSE(store.dictionaryForKey("mixed").has_value());
}

TEST_F(UserDefaultsTest, EveryChangePostsTheNotificationAndRegistrationDoesNot) {
    ns::UserDefaults store(dir.path(), center);
    store.setBool("k", true);
    store.setBool("k", true);  // unchanged value: still a change
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.lastSender, &store);
    store.removeObject("k");
    // Removing a key that is not there counts as a change too, which takes the total from 2 to 4.
    store.removeObject("absent");
    EXPECT_EQ(counter.count, 4);
    Json::Value defaults(Json::objectValue);
    defaults["k"] = false;
    store.registerDefaults(defaults);
    EXPECT_EQ(counter.count, 4);
}

TEST_F(UserDefaultsTest, BadKeysAndStringsAreRefusedWithoutAChange) {
    ns::UserDefaults store(dir.path(), center);
    // In order: an overlong form, an encoded surrogate, a byte that never occurs in UTF-8, and a
    // three-byte sequence cut short.
    const std::string bad[] = {"\xC0\xAF", "\xED\xA0\x80", "abc\xFF", "\xE2\x82"};
    for (const auto &text : bad) {
        EXPECT_FALSE(store.setString("key", text));
        EXPECT_FALSE(store.setString(text, "value"));
        // A single bad element refuses the whole array, although "ok" on its own would be
        // accepted.
        EXPECT_FALSE(store.setStringArray("key", {"ok", text}));
    }
    EXPECT_FALSE(store.setDictionary("key", Json::Value("not a dictionary")));
    EXPECT_FALSE(store.objectForKey("key").has_value());
    EXPECT_EQ(counter.count, 0);
    // Refused calls must stop before the write, so not even an empty settings file appears.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(UserDefaultsTest, DamagedFileIsKeptAsideAndReadingStartsEmpty) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The binary case passes its length of 5 because a plain C string would end at the zero byte
    // inside it and lose the closing brace.
    const std::string cases[] = {
            "{\"Language\": \"en\"",         // cut short
            "[\"Language\", \"en\"]",        // not an object
            "",                              // empty
            "{\"a\": 1} {\"b\": 2}",         // trailing data
            "{\"a\": 1, \"a\": 2}",          // duplicate key
            std::string("\xFF\xFE{\0}", 5),  // binary
            "{\"a\": " + deep + "}",         // nesting beyond any settings value
    };
    for (const auto &contents : cases) {
        SCOPED_TRACE(contents.substr(0, 40));
        // A new directory for each case keeps the plain ".damaged" name free; a second damaged
        // file in the same place gets a suffix, as the end of the test shows.
        TempDir local;
        const auto path = local.path() / ns::UserDefaults::kFileName;
        writeFile(path, contents);
        ns::UserDefaults store(local.path(), center);
        EXPECT_FALSE(store.objectForKey("Language").has_value());
        // Two of the cases begin with a readable "a": 1. Nothing may be taken from a file that is
        // damaged further on.
        EXPECT_FALSE(store.objectForKey("a").has_value());
        // The same bytes under the new name, with the old path gone, show that the file was moved
        // whole and not rewritten.
        EXPECT_EQ(readFile(local.path() / "defaults.json.damaged"), contents);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The store works on: the next change writes a fresh file, and the damaged one stays.
        EXPECT_TRUE(store.setString("Language", "en"));
        EXPECT_EQ(ns::UserDefaults(local.path(), center).stringForKey("Language"), "en");
        EXPECT_EQ(readFile(local.path() / "defaults.json.damaged"), contents);
    }
    // A second damaged file does not replace the first one kept aside.
    writeFile(file(), "junk 1");
    { ns::UserDefaults store(dir.path(), center); }
    // Making and destroying a store is enough to move the damaged file aside; no read or change is
    // needed.
    writeFile(file(), "junk 2");
    { ns::UserDefaults store(dir.path(), center); }
    EXPECT_EQ(readFile(dir.path() / "defaults.json.damaged"), "junk 1");
    EXPECT_EQ(readFile(dir.path() / "defaults.json.damaged-1"), "junk 2");
}

TEST_F(UserDefaultsTest, WritesLeaveOneCompleteFileAndIgnoreLeftoversOfACrash) {
    // What a crash in the middle of a write leaves behind: a partial temporary file beside the real one.
    {
        ns::UserDefaults store(dir.path(), center);
        store.setString("Language", "ar");
    }
    writeFile(dir.path() / "defaults.json.tmp-99999-0", "{\"Language\": \"e");
    ns::UserDefaults store(dir.path(), center);
    EXPECT_EQ(store.stringForKey("Language"), "ar");
    // Each of these calls writes the file anew, so a temporary file left by any of them would show
    // up in the listing below.
    for (int i = 0; i < 20; ++i) store.setInteger(key("n", i), i);
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives the entries in no particular order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"defaults.json", "defaults.json.tmp-99999-0"}));
    ns::UserDefaults reopened(dir.path(), center);
    EXPECT_EQ(reopened.integerForKey(key("n", 19)), 19);
    EXPECT_EQ(reopened.stringForKey("Language"), "ar");
}

TEST_F(UserDefaultsTest, AFileThatCannotBeWrittenOrReadIsReportedAndNeverReplaced) {
    // The store's directory is a file: nothing can be written, but the process still sees its changes.
    writeFile(dir.path() / "blocked", "x");
    ns::UserDefaults unwritable(dir.path() / "blocked", center);
    // The result tells whether the change reached the disk. The value is kept in memory even when
    // it is false, as the next line shows.
    EXPECT_FALSE(unwritable.setBool("k", true));
    EXPECT_TRUE(unwritable.boolForKey("k"));

    // The settings "file" cannot be read (here it is a directory): it is neither moved nor written over.
    TempDir local;
    // A directory cannot be read as a file even by root, whom missing read permission would not
    // stop.
    std::filesystem::create_directory(local.path() / ns::UserDefaults::kFileName);
    writeFile(local.path() / ns::UserDefaults::kFileName / "keep", "data");
    ns::UserDefaults unreadable(local.path(), center);
    // A store that could not read its file must not write either, or it would replace settings it
    // has never seen.
    EXPECT_FALSE(unreadable.setBool("k", true));
    EXPECT_EQ(readFile(local.path() / ns::UserDefaults::kFileName / "keep"), "data");
}

// Every change is already on disk, so synchronising only reports that, or writes again after a failure.
TEST_F(UserDefaultsTest, SynchronizeReportsTheFileAndRetriesAFailedWrite) {
    // make builds a store in a fresh directory, setWritten is what setBool should return, and
    // synchronized is what synchronize() should return after it.
    struct Case {
        const char *what;
        std::function<std::unique_ptr<ns::UserDefaults>(const std::filesystem::path &)> make;
        bool setWritten;
        bool synchronized;
    };
    // A store without a directory has nothing that can fail and reports success. The "store"
    // directory does not exist yet, so the second case also needs the store to create it.
    const std::vector<Case> cases = {
            {"memory only", [&](const auto &) { return std::make_unique<ns::UserDefaults>(center); }, true,
             true},
            {"on disk",
             [&](const auto &p) { return std::make_unique<ns::UserDefaults>(p / "store", center); }, true,
             true},
            {"a directory that is a file",
             [&](const auto &p) {
                 writeFile(p / "blocked", "x");
                 return std::make_unique<ns::UserDefaults>(p / "blocked", center);
             },
             false, false},
    };
    for (const Case &c : cases) {
        TempDir local;
        auto store = c.make(local.path());
        // True even for the blocked directory, because no change is waiting to be written.
        EXPECT_TRUE(store->synchronize()) << c.what << ": nothing changed yet";
        EXPECT_EQ(store->setBool("k", true), c.setWritten) << c.what;
        EXPECT_EQ(store->synchronize(), c.synchronized) << c.what;
    }

    // A write that failed (a file stood where the directory goes) is retried once the way is clear.
    TempDir local;
    ns::UserDefaults store(local.path() / "later", center);
    // This works only because making the store did not create its directory: the name is still
    // free for a plain file.
    writeFile(local.path() / "later", "x");
    EXPECT_FALSE(store.setString("Language", "ar"));
    EXPECT_FALSE(store.synchronize());
    std::filesystem::remove(local.path() / "later");
    // The value has been in memory since the failed setString, and this call has to create the
    // directory as well as write the file.
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(ns::UserDefaults(local.path() / "later", center).stringForKey("Language"), "ar");
    EXPECT_TRUE(store.synchronize());
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    ns::UserDefaults store(dir.path(), center);
    std::vector<std::thread> threads;
    // Four threads write 25 keys each, none of them shared, so exactly 100 notifications are due.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 25; ++i) {
                store.setInteger(key("t", t, i), i);
                (void)store.integerForKey("t0.0");
            }
        });
    }
    for (auto &thread : threads) thread.join();
    EXPECT_EQ(counter.count, 100);
    // Reading from disk catches what memory would hide: a thread that saved an older state over a
    // newer one would leave keys missing here.
    ns::UserDefaults reopened(dir.path(), center);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i) EXPECT_EQ(reopened.integerForKey(key("t", t, i)), i);
    }
}

// Runs the helper with NUVARO_CONFIG_DIR pointing at `configDir`; returns its standard output.
std::string runHelper(const std::filesystem::path &configDir, const std::vector<std::string> &args,
                      int &status) {
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        // An inherited NUVARO_CONFIG_DIR is left out, because with two entries of that name the
        // child might find the wrong one.
        if (std::string(*entry).rfind("NUVARO_CONFIG_DIR=", 0) != 0) environment.emplace_back(*entry);
    }
    environment.push_back("NUVARO_CONFIG_DIR=" + configDir.string());
    std::vector<char *> envp;
    // These pointers lead into the strings of environment, so nothing may be added to it from here
    // on: growth could move the strings. The same holds for argvStrings below.
    for (auto &entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvStrings{NUVARO_DEFAULTS_HELPER};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &arg : argvStrings) argv.push_back(arg.data());
    // The spawned program finds the end of both arrays by their null pointer.
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, and the child closes its copy
    // of the read end.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end has to be closed by now. While any copy is open, read() waits for
    // more and never reports the end of the output.
    std::string output;
    char buffer[256];
    ssize_t got;
    // All output is read before waitpid(), since a child that had filled the pipe would block and
    // never exit.
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    status = -1;
    // When the spawn failed, status stays -1 and there is nothing to wait for: waitpid() with a
    // pid of 0 would wait for any child in the process group.
    if (spawned == 0) ::waitpid(pid, &status, 0);
    return output;
}

TEST_F(UserDefaultsTest, SettingsOutliveTheProcessThatWroteThem) {
    int status = -1;
    runHelper(dir.path(), {"set", "Language", "ar"}, status);
    // Fatal, because the reads below mean nothing if the helper did not write its value.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        // Settings cross between processes both ways: this store reads what the helper wrote, and
        // the next helper run reads what this store writes.
        ns::UserDefaults store(dir.path(), center);
        EXPECT_EQ(store.stringForKey("Language"), "ar");
        store.setString("recent", "\xF0\x9F\x98\x80");
    }
    EXPECT_EQ(runHelper(dir.path(), {"get", "recent"}, status), "\xF0\x9F\x98\x80");
    EXPECT_EQ(runHelper(dir.path(), {"get", "missing"}, status), "<absent>");
    // A fresh directory holds nothing: the helper really reads the directory it was given.
    TempDir other;
    EXPECT_EQ(runHelper(other.path(), {"get", "Language"}, status), "<absent>");
}

TEST(UserDefaultsDirectory, StandardDirectoryComesFromTheEnvironment) {
    struct Case {
        const char *override;
        const char *xdg;
        const char *home;
        std::optional<std::string> expected;
    };
    // The first variable is used as it stands, the second gets "/nuvaro" added and the third
    // "/.config/nuvaro". An empty value counts as not set, as the third case shows, and with none
    // of them there is no directory.
    const Case cases[] = {
            {"/o", "/x", "/h", "/o"},
            {nullptr, "/x", "/h", "/x/nuvaro"},
            {"", "", "/h", "/h/.config/nuvaro"},
            {nullptr, nullptr, nullptr, std::nullopt},
    };
    const char *names[] = {"NUVARO_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        // The value is copied into a string because the setenv and unsetenv calls below may
        // invalidate what getenv returned.
        if (const char *value = std::getenv(names[i])) saved[i] = value;
    }
    for (const auto &c : cases) {
        const char *values[] = {c.override, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) {
            // A null entry removes the variable while "" sets it to an empty value, so the two
            // states are tested apart.
            if (values[i] == nullptr) {
                ::unsetenv(names[i]);
            } else {
                ::setenv(names[i], values[i], 1);
            }
        }
        const auto directory = ns::UserDefaults::standardDirectory();
        // EXPECT rather than ASSERT matters here: a fatal failure would leave the test before the
        // variables are put back.
        EXPECT_EQ(directory ? std::optional<std::string>(directory->string()) : std::nullopt, c.expected);
    }
    for (int i = 0; i < 3; ++i) {
        // A variable that was not set before is removed again rather than left behind empty.
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

TEST_F(UserDefaultsTest, ResetGivesAnIsolatedStore) {
    ns::UserDefaults store(dir.path(), center);
    store.setBool("k", true);
    Json::Value defaults(Json::objectValue);
    defaults["r"] = true;
    store.registerDefaults(defaults);
    TempDir other;
    // The store now reads the empty directory, so k is gone although its old file still exists,
    // and registered values are dropped as well.
    store.reset(other.path());
    EXPECT_FALSE(store.objectForKey("k").has_value());
    EXPECT_FALSE(store.objectForKey("r").has_value());
    // Without a directory the store lives in memory only: the change succeeds, there is no file
    // path, and the directory used before stays empty.
    store.reset(std::nullopt);
    EXPECT_TRUE(store.setBool("m", true));
    EXPECT_FALSE(store.filePath().has_value());
    EXPECT_TRUE(std::filesystem::is_empty(other.path()));
}

}  // namespace
