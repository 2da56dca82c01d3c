#include "Platform/AudioToolbox/SystemSound.h"

#include <mutex>

namespace audio {

namespace {
std::mutex soundMutex;
std::vector<SystemSoundID> played;
// A keyboard plays one click per key; a long session must not grow the record without bound.
constexpr std::size_t kMaxRecorded = 4096;
}  // namespace

void playSystemSound(SystemSoundID id) {
    std::lock_guard<std::mutex> lock(soundMutex);
    if (played.size() >= kMaxRecorded) played.erase(played.begin(), played.begin() + kMaxRecorded / 2);
    played.push_back(id);
}

std::vector<SystemSoundID> playedSystemSounds() {
    std::lock_guard<std::mutex> lock(soundMutex);
    return played;
}

void clearPlayedSystemSounds() {
    std::lock_guard<std::mutex> lock(soundMutex);
    played.clear();
}

}  // namespace audio
