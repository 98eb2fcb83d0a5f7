// Reading the files of the data folder for the loaders of pictures, sounds and music, and naming
// on the standard error output every file that cannot be used. Nothing outside src/platform/
// includes this, except the kit's own tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kit {

// Largest picture, sound or music file read: far above any asset, low enough to refuse a wild
// file before it is read.
constexpr size_t kMaxDataFileBytes = 256u * 1024 * 1024;

// Reads the whole regular file at a CP932 path. False when it cannot be used, with the reason
// in a few words in *reason ("missing", "empty file", "a folder, not a file", the system's
// words). Nothing stands and waits on a FIFO in a file's place.
bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason);

// Names a file that the loader refused: "pokerone: cannot load <path>: <reason>", the path as
// the game gave it, in UTF-8. A null path writes nothing.
void ReportUnusableFile(const char* path, const std::string& reason);

// Names a damaged file of which the loader kept what it could read: "pokerone: loaded only part
// of <path>: <reason>".
void ReportPartlyLoadedFile(const char* path, const std::string& reason);

// The reason for a file in a format the loader does not read: "a PNG picture, not <wanted>"
// for the common formats, told by their first bytes, otherwise "not <wanted>".
std::string ForeignFormatReason(const std::vector<unsigned char>& bytes, const char* wanted);

} // namespace kit
