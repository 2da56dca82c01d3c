#pragma once

// Whether an answer of the word engine is still the one the suggestion bar wants.
//
// The rule: an answer counts only while nothing that makes it old has happened since its question was put.
// Four things make answers old, and each voids its own share of the work:
// - a newer refresh (the text changed again): the main-queue steps of every older refresh change nothing,
//   neither the bar nor the permission to correct; the engine work they queued still runs, and its answer
//   is dropped when it reaches the main queue;
// - a cancel of the waiting requests (a backlog, a memory warning, the engine's release): a request queued
//   before it never asks the engine; the engine's own creation and release are never cancelled;
// - a release or a replacement of the engine: an engine made for an earlier creation answers nothing, and a
//   creation queued before it is void; until then the engine is asked for once only;
// - a newer word: a pending correction replaces only the word it was found for.
//
// Threads: the counters are atomic and may be read and advanced on any thread; whether the engine is asked
// for, and the pending correction's word, belong to the main thread.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace nuvaro {

class AnswerGate {
  public:
    // --- Refreshes ----------------------------------------------------------------------------------------

    // Numbers a new refresh; every older one stops counting.
    std::uint64_t beginRefresh() { return ++refresh_; }
    std::uint64_t latestRefresh() const { return refresh_.load(); }
    bool refreshCounts(std::uint64_t refresh) const { return refresh == refresh_.load(); }

    // --- Requests waiting on the engine's queue -----------------------------------------------------------

    // Taken when a request is queued; the request runs only while it still counts.
    std::uint64_t requestTicket() const { return requests_.load(); }
    void cancelWaitingRequests() { ++requests_; }
    bool requestRuns(std::uint64_t ticket) const { return ticket == requests_.load(); }

    // --- The engine ---------------------------------------------------------------------------------------

    // The number of the creation to queue, or none while one is queued or made already.
    std::optional<std::uint64_t> askForEngine() {
        if (engineAskedFor_) {
            return std::nullopt;
        }
        engineAskedFor_ = true;
        return ++engineWanted_;
    }
    // A release or a replacement: no engine made or queued so far counts.
    void dropEngine() {
        ++engineWanted_;
        engineAskedFor_ = false;
    }
    bool engineCounts(std::uint64_t creation) const { return creation == engineWanted_.load(); }

    // --- The pending correction ---------------------------------------------------------------------------

    // The correction found for `word`; an empty word holds none.
    void holdCorrectionFor(std::string word) { correctionFor_ = std::move(word); }
    void endCorrection() { correctionFor_.clear(); }
    const std::string &correctionWord() const { return correctionFor_; }
    bool correctionFits(const std::string &typed) const { return !typed.empty() && typed == correctionFor_; }

  private:
    std::atomic<std::uint64_t> refresh_{0};
    std::atomic<std::uint64_t> requests_{0};
    std::atomic<std::uint64_t> engineWanted_{0};
    bool engineAskedFor_ = false;
    std::string correctionFor_;
};

}  // namespace nuvaro
