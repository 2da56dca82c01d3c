/*
 * One mutex spans each write and its flush, and writing by size lets views without a terminating
 * null pass unchanged.
 */
#include "Platform/Foundation/Log.h"

#include <cstdio>
#include <mutex>

namespace ns {

namespace {
std::mutex logMutex;
}

void logWrite(std::string_view text) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void logLine(std::string_view text) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace ns
