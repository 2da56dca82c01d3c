// The helper that runs the commands for their tests: the program holds its standard output and error and no
// other descriptor of their files, and a signal to the test while it waits keeps the program's status.

#include "tests/support/program_run.h"

#include <pthread.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using nuvaro_test::ProgramRun;
using nuvaro_test::runProgram;

TEST(ProgramRun, TheProgramHoldsEachOfItsFilesOnce) {
    // The shell counts its own descriptors that lead to the file of its standard output, and to that of its
    // standard error.
    const char *const script = R"(out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2); o=0; e=0
for f in /proc/$$/fd/*; do
  l=$(readlink "$f")
  if [ "$l" = "$out" ]; then o=$((o + 1)); fi
  if [ "$l" = "$err" ]; then e=$((e + 1)); fi
done
echo "$o $e"; echo said >&2)";
    const ProgramRun run = runProgram("/bin/sh", {"-c", script});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1 1\n");
    EXPECT_EQ(run.err, "said\n");
}

void ignoreSignal(int) {}

TEST(ProgramRun, ASignalWhileWaitingKeepsTheStatus) {
    // A handler installed without SA_RESTART: each signal cuts the test's wait short.
    struct sigaction quiet {};
    quiet.sa_handler = ignoreSignal;
    sigemptyset(&quiet.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &before), 0);
    const pthread_t waiter = pthread_self();
    std::atomic<bool> done{false};
    std::thread signaller([&] {
        while (!done) {
            pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const ProgramRun run = runProgram("/bin/sh", {"-c", "sleep 0.3; echo slept; exit 3"});
    done = true;
    signaller.join();
    sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "slept\n");
}

}  // namespace
