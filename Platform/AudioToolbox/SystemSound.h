#pragma once

// System sounds. Playing one records its id (there is no audio output yet); tests read the record.
// Any thread.

#include <cstdint>
#include <vector>

namespace audio {

using SystemSoundID = std::uint32_t;

void playSystemSound(SystemSoundID id);

// The ids played since the last clear, in order.
std::vector<SystemSoundID> playedSystemSounds();
void clearPlayedSystemSounds();

}  // namespace audio
