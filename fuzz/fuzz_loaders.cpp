// The loaders of the data folder's pictures, sounds and music on any bytes, one target each
// (FUZZ_LOADER: 1 pictures, BMP or JPEG by their content; 2 sounds; 3 music). What each
// promises: the file is taken, or refused with one line that names it and says why; a file taken
// in part says so in one line; nothing else is written. A taken picture is 1 to 4,096 pixels a
// side without a top byte; a taken sound holds whole frames of one or two channels; a taken
// track is read by the synthesizer without a complaint and plays, looped past two restarts, on
// one synth shared by every input in a row, without holding up the mix. The time per input and the memory are bounded by libFuzzer's limits (scripts/fuzz.sh).

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit.h"
#include "kit_data_files.h"
#include "kit_audio.h"
#include "kit_image.h"

#ifndef FUZZ_LOADER
#define FUZZ_LOADER 1
#endif

namespace {

const char* const kPath = "loaded.dat";

// Each input is a start of its own. Its time is bounded by libFuzzer, not by the start's limits
// of processor time, which hold an optimised build's work: the sanitizers make every step cost
// several times as much, and a file dropped for time is counted, not named.
void BeginInput() {
  constexpr int64_t kNoTimeLimit = int64_t(1) << 50;
  kit::SetStartTimeGraces(kNoTimeLimit, kNoTimeLimit);
  BeginFileAllowance();
}

// One line ending the text, and only one: "pokerone: <what> loaded.dat: <reason>".
bool OneLineNaming(const std::string& text, const char* what) {
  const std::string start = std::string("pokerone: ") + what + " " + kPath + ": ";
  return text.size() > start.size() + 1 && text.compare(0, start.size(), start) == 0 &&
         text.find('\n') == text.size() - 1;
}

// Accepted with nothing said or with one line saying what was kept; refused with one line
// saying why.
void CheckWhatWasSaid(bool accepted, const std::string& said) {
  if (accepted)
    FUZZ_CHECK(said.empty() || OneLineNaming(said, "loaded only part of"));
  else
    FUZZ_CHECK(OneLineNaming(said, "cannot load"));
}

void CheckPicture() {
  BeginInput();
  int handle;
  std::string said;
  {
    fuzz::CapturedStderr captured;
    handle = LoadImageFile(kPath);
    said = captured.Text();
  }
  CheckWhatWasSaid(handle >= 0, said);
  if (handle < 0) return;
  kit::ImageView view;
  FUZZ_CHECK(kit::FindImage(handle, &view));
  FUZZ_CHECK(view.width >= 1 && view.width <= kit::kMaxPictureSide && view.height >= 1 &&
             view.height <= kit::kMaxPictureSide);
  FUZZ_CHECK(kit::PictureBytesInUse() <= kit::kPictureBudgetBytes);
  // No top byte in the first and the last row (the whole of a large picture costs seconds).
  uint32_t any = 0;
  const size_t last = size_t(view.height - 1) * size_t(view.width);
  for (size_t x = 0; x < size_t(view.width); ++x) any |= view.pixels[x] | view.pixels[last + x];
  FUZZ_CHECK((any & 0xFF000000u) == 0);
  kit::ForgetImagesFrom(handle);
}

void CheckSound() {
  BeginInput();
  int handle;
  std::string said;
  {
    fuzz::CapturedStderr captured;
    handle = LoadSoundFile(kPath, 2);
    said = captured.Text();
  }
  CheckWhatWasSaid(handle >= 0, said);
  if (handle < 0) return;
  const kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
  FUZZ_CHECK(clip.channels == 1 || clip.channels == 2);
  FUZZ_CHECK(clip.frames > 0 && clip.samples.size() == size_t(clip.frames) * size_t(clip.channels));
  FUZZ_CHECK(clip.fileRate > 0);
  // It plays through the mixer to its end without harm.
  PlaySoundHandle(handle, 1, 1);
  std::vector<int16_t> out(2 * 1024);
  kit::MixAudio(out.data(), 1024);
  kit::StopAllSounds();
  kit::g_Audio.clips.pop_back();
}

// Mix blocks a track is played for at most: 1.5 s, past two loop restarts of a short track.
constexpr int kMaxMusicBlocks = 64;

void CheckMusic() {
  BeginInput();
  int handle;
  std::string said;
  {
    fuzz::CapturedStderr captured;
    handle = LoadMusicMem(kPath);
    if (handle >= 0) {
      // Looped, as the game plays its tracks (each on a synth no earlier input played on):
      // block after block until the player has started the track over twice (its tick goes
      // back) or the track has played a second and a half.
      PlayMusicHandle(handle, 3);
      std::vector<int16_t> out(2 * kit::kMixBlock);
      int restarts = 0, lastTick = -1;
      for (int block = 0; block < kMaxMusicBlocks && restarts < 2; ++block) {
        kit::MixAudio(out.data(), kit::kMixBlock);
        const int tick = kit::GetMusicSynthStatus().tick; // read through the kit, never kept
        if (tick < 0) break; // no player
        if (tick < lastTick) ++restarts;
        lastTick = tick;
      }
      StopMusicHandle(handle);
    }
    said = captured.Text();
  }
  CheckWhatWasSaid(handle >= 0, said);
  if (handle < 0) return;
  // The synth took the plain form the loader wrote.
  FUZZ_CHECK(!kit::g_Music.tracks[size_t(handle)].refused);
  kit::g_Music.tracks.pop_back();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The loaders' words are captured from the standard error output; libFuzzer's and the
  // sanitizers' reports go to a copy of it (scripts/fuzz.sh runs these with -close_fd_mask=2).
  fuzz::ReportFd() = ::dup(2);
  fuzz::PrepareProcess();
  if (FUZZ_LOADER == 3 && !kit::EnsureSynth()) {
    std::fprintf(stderr, "fuzz: no synthesizer or SoundFont for the music loader\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InWorkFolder here;
  fuzz::WriteDiskFile(kPath, data, size);
  switch (FUZZ_LOADER) {
  case 1: CheckPicture(); break;
  case 2: CheckSound(); break;
  default: CheckMusic(); break;
  }
  return 0;
}
