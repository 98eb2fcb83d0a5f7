// Reading a MIDI file of the data folder into the plain form the synth's player reads, and what
// that costs the start (see kit_data_files.h). Nothing outside src/platform/ includes this,
// except the kit's own tests.
#pragma once

#include <cstdint>

namespace kit {

// Rewriting a track, a byte of the file (7 ns seen), and merging the tracks beyond what the
// synth's player holds into its last, a byte of them as rewritten (up to 120 ns seen), charged
// before the merge.
constexpr int64_t kWorkPerMusicByte = 24;
constexpr int64_t kWorkPerMergedMusicByte = 128;

} // namespace kit
