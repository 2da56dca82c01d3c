// Standard output set aside for an answer: the keyboard's and the engine's lines are dropped meanwhile, the
// answer reaches the real standard output, and the process's standard output is the real one afterwards; a
// failure changes nothing and leaves no descriptor open.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Platform/Foundation/Log.h"
#include "libDict/utils/output_line_sink.h"
#include "tests/support/temp_dir.h"
#include "tools/typist/StandardOutputAside.h"

namespace {

using nuvaro_typist::StandardOutputAside;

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
        EXPECT_TRUE(aside.finish());
        // Once finished, standard output and the engine's lines are the real ones again.
        std::printf("after\n");
        vocabrix::OutputLineSink::current().write("engine after\n");
        vocabrix::OutputLineSink::current().flush();
        EXPECT_EQ(lowestFreeDescriptor(), free);
        EXPECT_FALSE(aside.finish());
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
    EXPECT_FALSE(aside.finish());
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
        bool finished = false;
        {
            StandardOutputAside aside;
            setAside = aside.answer() != nullptr;
            finished = aside.finish();
        }
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);
        EXPECT_FALSE(setAside);
        EXPECT_FALSE(finished);
        EXPECT_FALSE(isOpen(free));
        EXPECT_EQ(standardOutputFile(), before);
    }
}

}  // namespace
