// Standard output set aside for an answer: the keyboard's and the engine's lines are dropped meanwhile, the
// answer reaches the real standard output, and the process's standard output is the real one afterwards; a
// failure changes nothing and leaves no descriptor open, and a standard output that cannot be put back is
// said.
//
// The program is linked with --wrap=dup2: every dup2 in it passes through __wrap_dup2 below, which fails
// the ones onto standard output while a test asks it to, as the kernel may fail them.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>

#include "Platform/Foundation/Log.h"
#include "libDict/utils/output_line_sink.h"
#include "tests/support/temp_dir.h"
#include "tools/typist/StandardOutputAside.h"

namespace {

// The error the next dup2 calls onto standard output fail with, and how many of them fail (-1: all).
std::atomic<int> dup2Error{0};
std::atomic<int> dup2Failures{0};

}  // namespace

extern "C" int __real_dup2(int from, int to);
extern "C" int __wrap_dup2(int from, int to) {
    if (to == STDOUT_FILENO && dup2Failures.load() != 0) {
        if (dup2Failures.load() > 0) {
            --dup2Failures;
        }
        errno = dup2Error.load();
        return -1;
    }
    return __real_dup2(from, to);
}

namespace nuvaro_typist {
// Names an end of finish() in a failed expectation.
void PrintTo(StandardOutputAside::Finish finish, std::ostream *out) {
    constexpr const char *kNames[] = {"Done", "Unwritten", "NotPutBack", "NeverSetAside"};
    *out << kNames[static_cast<int>(finish)];
}
}  // namespace nuvaro_typist

namespace {

using nuvaro_typist::StandardOutputAside;
using Finish = StandardOutputAside::Finish;

// While it lives, the next `times` dup2 calls onto standard output (every one for -1) fail with `error`.
class FailingDup2 {
  public:
    FailingDup2(int error, int times) {
        dup2Error = error;
        dup2Failures = times;
    }
    ~FailingDup2() { dup2Failures = 0; }
    FailingDup2(const FailingDup2 &) = delete;
    FailingDup2 &operator=(const FailingDup2 &) = delete;
};

// The process's standard output goes to a file while it lives, then back where it went before.
class StandardOutputInFile {
  public:
    explicit StandardOutputInFile(const std::string &path) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(file, 0);
        EXPECT_GE(dup2(file, STDOUT_FILENO), 0);
        close(file);
    }
    ~StandardOutputInFile() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    StandardOutputInFile(const StandardOutputInFile &) = delete;
    StandardOutputInFile &operator=(const StandardOutputInFile &) = delete;

  private:
    int saved_ = -1;
};

// The lowest descriptor free now: the one the next descriptor made takes.
int lowestFreeDescriptor() {
    const int free = dup(STDIN_FILENO);
    close(free);
    return free;
}

bool isOpen(int descriptor) {
    return fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF;
}

// What standard output is: the device and the file it writes to.
std::pair<dev_t, ino_t> standardOutputFile() {
    struct stat status {};
    EXPECT_EQ(fstat(STDOUT_FILENO, &status), 0);
    return {status.st_dev, status.st_ino};
}

TEST(StandardOutputAside, OnlyTheAnswerReachesStandardOutputUntilItIsFinished) {
    nuvaro_test::TempDir dir;
    const std::string path = dir.file("out");
    {
        const StandardOutputInFile inFile(path);
        const int free = lowestFreeDescriptor();
        std::printf("before\n");
        StandardOutputAside aside;
        ASSERT_NE(aside.answer(), nullptr);
        ns::logLine("viewDidAppear called");
        std::printf("word request\n");
        vocabrix::OutputLineSink::current().write("isGestureBool: 0\n");
        vocabrix::OutputLineSink::current().flush();
        std::fprintf(aside.answer(), "answer\n");
        EXPECT_EQ(aside.finish(), Finish::Done);
        // Once finished, standard output and the engine's lines are the real ones again.
        std::printf("after\n");
        vocabrix::OutputLineSink::current().write("engine after\n");
        vocabrix::OutputLineSink::current().flush();
        EXPECT_EQ(lowestFreeDescriptor(), free);
        EXPECT_EQ(aside.finish(), Finish::NeverSetAside);
    }
    EXPECT_EQ(nuvaro_test::readFile(path), "before\nanswer\nafter\nengine after\n");
}

TEST(StandardOutputAside, AnAnswerThatCannotBeWrittenIsSaid) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    const StandardOutputInFile full("/dev/full");
    StandardOutputAside aside;
    ASSERT_NE(aside.answer(), nullptr);
    std::fprintf(aside.answer(), "answer\n");
    EXPECT_EQ(aside.finish(), Finish::Unwritten);
}

// Putting standard output back is tried again after a signal; when it cannot be done, what the process
// writes afterwards is lost, and finish() and a command say so.
TEST(StandardOutputAside, StandardOutputThatCannotBePutBackIsSaid) {
    struct Case {
        const char *name;
        int error;
        int failures;
        Finish finish;
        const char *inFile;
    };
    const Case cases[] = {
            {"a signal on the way", EINTR, 1, Finish::Done, "answer\nafter\n"},
            {"a lasting failure", EBADF, -1, Finish::NotPutBack, "answer\n"},
    };
    nuvaro_test::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("out");
        Finish finish = Finish::NeverSetAside;
        {
            const StandardOutputInFile inFile(path);
            const int free = lowestFreeDescriptor();
            {
                StandardOutputAside aside;
                ASSERT_NE(aside.answer(), nullptr);
                std::fprintf(aside.answer(), "answer\n");
                const FailingDup2 failing(c.error, c.failures);
                finish = aside.finish();
            }
            std::printf("after\n");
            std::fflush(stdout);
            EXPECT_EQ(lowestFreeDescriptor(), free);
        }
        EXPECT_EQ(finish, c.finish);
        EXPECT_EQ(nuvaro_test::readFile(path), c.inFile);
    }

    int status = -1;
    testing::internal::CaptureStderr();
    {
        const StandardOutputInFile inFile(dir.file("out"));
        status = nuvaro_typist::answerAlone("prog", [](FILE *out) {
            std::fprintf(out, "answer\n");
            dup2Error = EBADF;
            dup2Failures = -1;
            return 0;
        });
        dup2Failures = 0;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "prog: cannot put standard output back after the answer\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(nuvaro_test::readFile(dir.file("out")), "answer\n");
}

// The commands answer through answerAlone: the answer alone reaches standard output, the status comes back,
// and an answer that cannot be written is said and never ends as a success.
TEST(StandardOutputAside, ACommandsAnswerComesAloneWithItsStatus) {
    struct Case {
        const char *standardOutput;
        int status;
        int expected;
        const char *said;
    };
    const Case cases[] = {
            {"out", 0, 0, ""},
            {"out", 3, 3, ""},
            {"/dev/full", 0, 1, "prog: cannot write the answer to standard output\n"},
            {"/dev/full", 2, 2, "prog: cannot write the answer to standard output\n"},
    };
    nuvaro_test::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.standardOutput) + " " + std::to_string(c.status));
        const std::string path = c.standardOutput == std::string("out") ? dir.file("out") : c.standardOutput;
        int status = -1;
        testing::internal::CaptureStderr();
        {
            const StandardOutputInFile inFile(path);
            status = nuvaro_typist::answerAlone("prog", [&c](FILE *out) {
                ns::logLine("viewDidAppear called");
                std::fprintf(out, "answer\n");
                return c.status;
            });
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(status, c.expected);
        if (path != "/dev/full") {
            EXPECT_EQ(nuvaro_test::readFile(path), "answer\n");
        }
    }
}

TEST(StandardOutputAside, WithoutDescriptorsNothingChangesAndNoneIsLeftOpen) {
    // With no descriptor free, standard output cannot be kept aside; with one, /dev/null cannot be opened
    // once it is.
    for (const int freeDescriptors : {0, 1}) {
        SCOPED_TRACE(freeDescriptors);
        const int free = lowestFreeDescriptor();
        const auto before = standardOutputFile();
        rlimit limits{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
        rlimit lowered = limits;
        lowered.rlim_cur = static_cast<rlim_t>(free + freeDescriptors);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
        bool setAside = false;
        Finish finished = Finish::Done;
        {
            StandardOutputAside aside;
            setAside = aside.answer() != nullptr;
            finished = aside.finish();
        }
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);
        EXPECT_FALSE(setAside);
        EXPECT_EQ(finished, Finish::NeverSetAside);
        EXPECT_FALSE(isOpen(free));
        EXPECT_EQ(standardOutputFile(), before);
    }
}

}  // namespace
