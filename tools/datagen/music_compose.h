// The algorithmic composer: a seed and a mood make one song (a clean loop, or a short
// fanfare for the jingles).
#pragma once

#include <cstdint>
#include <string>

#include "music_midi.h"
#include "music_styles.h"

namespace datagen::music {

Song Compose(Mood mood, uint64_t seed, const std::string& title);

} // namespace datagen::music
