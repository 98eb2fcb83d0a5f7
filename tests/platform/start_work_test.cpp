// The start's ledger of file work: each kind of file spends what is left of the allowance but for
// the shares kept for the kinds read after it, so costly pictures leave the music and the sounds
// their shares, and costly tracks leave the sounds theirs; a charge a kind cannot afford changes
// nothing, and a cheaper one after it still goes through.
#include <gtest/gtest.h>

#include <cstdint>

#include "kit.h"
#include "kit_data_files.h"

namespace {

using kit::DataShare;

TEST(StartWork, EachKindKeepsTheSharesOfTheKindsReadAfterIt) {
  constexpr int64_t kExtra = 1000;
  const int64_t allowance = kit::kMusicShare + kit::kSoundShare + kExtra;
  const struct {
    const char* name;
    DataShare kind;
    int64_t units;
    bool taken;
    int64_t chargedAfter;
  } steps[] = {
      {"pictures past their part", DataShare::kPictures, kExtra + 1, false, 0},
      {"pictures within it", DataShare::kPictures, kExtra - 10, true, kExtra - 10},
      {"a cheaper picture after the costly one", DataShare::kPictures, 10, true, kExtra},
      {"pictures once their part is spent", DataShare::kPictures, 1, false, kExtra},
      {"tracks past the music's share", DataShare::kMusic, kit::kMusicShare + 1, false, kExtra},
      {"tracks within it", DataShare::kMusic, kit::kMusicShare, true, kExtra + kit::kMusicShare},
      {"tracks into the sounds' share", DataShare::kMusic, 1, false, kExtra + kit::kMusicShare},
      {"the sounds' whole share", DataShare::kSounds, kit::kSoundShare, true, allowance},
      {"a sound past the allowance", DataShare::kSounds, 1, false, allowance},
  };
  kit::SetStartWorkAllowance(allowance);
  BeginFileAllowance();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(kit::ChargeStartWork(s.kind, s.units), s.taken);
    EXPECT_EQ(kit::StartWorkCharged(), s.chargedAfter);
  }
  // Left over by the pictures, the music may spend it too: a fresh ledger where the pictures
  // charge nothing.
  BeginFileAllowance();
  EXPECT_TRUE(kit::ChargeStartWork(DataShare::kMusic, kit::kMusicShare + kExtra));
  EXPECT_FALSE(kit::ChargeStartWork(DataShare::kMusic, 1));
  EXPECT_TRUE(kit::ChargeStartWork(DataShare::kSounds, kit::kSoundShare));
  kit::SetStartWorkAllowance(0);
  BeginFileAllowance();
  EndFileAllowance();
}

} // namespace
