// The musical styles of the composer: one record per mood, as constant tables. Lists of
// numbers end with -1.
#pragma once

namespace datagen::music {

enum class Mood { Stage, Boss, Town, Field, Castle, Dungeon, Scene, Theme, Title, Ending, Jingle };

enum Mode { kMajor, kMinor, kHarmonicMinor, kDorian, kMixolydian, kPhrygian, kModeCount };

// Scale steps in semitones above the tonic, one row per Mode.
constexpr int kScales[kModeCount][7] = {
    {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}, {0, 2, 3, 5, 7, 8, 10},
    {0, 2, 3, 5, 7, 9, 10}, {0, 2, 4, 5, 7, 9, 10}, {0, 1, 3, 5, 7, 8, 10},
};

// Four-bar chord progressions as scale degrees (0 = tonic), per mode; no diminished triads.
// The first entries start on the tonic (the main theme takes one of those).
constexpr int kMaxProgressions = 12;
constexpr int kProgressions[kModeCount][kMaxProgressions][4] = {
    {{0, 4, 5, 3}, {0, 3, 4, 0}, {0, 5, 3, 4}, {0, 2, 3, 4}, {0, 3, 5, 4}, {0, 4, 3, 4},
     {0, 1, 3, 4}, {5, 3, 0, 4}, {3, 4, 2, 5}, {1, 4, 0, 5}, {3, 0, 4, 5}, {5, 1, 4, 0}},
    {{0, 5, 2, 6}, {0, 3, 6, 2}, {0, 5, 6, 0}, {0, 6, 5, 6}, {0, 2, 6, 3}, {0, 3, 0, 6},
     {5, 6, 0, 0}, {3, 6, 2, 5}, {5, 3, 0, 6}, {2, 6, 3, 5}, {3, 4, 0, 6}, {5, 2, 3, 6}},
    {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 5, 2, 4}, {0, 6, 5, 4}, {0, 2, 3, 4}, {0, 3, 5, 4},
     {5, 3, 4, 0}, {3, 4, 2, 5}, {5, 6, 4, 4}, {2, 5, 3, 4}, {3, 0, 5, 4}, {5, 2, 3, 4}},
    {{0, 3, 0, 3}, {0, 6, 3, 0}, {0, 2, 3, 0}, {0, 3, 6, 0}, {0, 4, 3, 6}, {0, 6, 2, 3},
     {3, 0, 6, 4}, {2, 3, 6, 0}, {6, 3, 4, 0}, {3, 6, 0, 4}, {1, 3, 6, 0}, {2, 6, 3, 4}},
    {{0, 6, 3, 0}, {0, 3, 6, 0}, {0, 6, 3, 3}, {0, 4, 6, 3}, {0, 5, 6, 0}, {0, 1, 6, 0},
     {3, 6, 0, 4}, {6, 3, 0, 0}, {5, 6, 3, 0}, {3, 4, 6, 3}, {1, 6, 3, 4}, {6, 0, 3, 6}},
    {{0, 1, 0, 6}, {0, 1, 6, 0}, {0, 6, 5, 1}, {0, 2, 1, 0}, {0, 3, 1, 0}, {0, 5, 1, 0},
     {5, 1, 0, 0}, {2, 1, 6, 0}, {3, 2, 1, 0}, {5, 6, 1, 1}, {6, 5, 1, 0}, {2, 3, 1, 6}},
};

// The chord that leads back to the start of the loop, per mode.
constexpr int kTurnaround[kModeCount] = {4, 6, 4, 6, 6, 1};

enum Groove {
  kGrooveNone, kGrooveRock, kGrooveFourFloor, kGrooveDrive, kGroovePunk, kGrooveDoubleKick,
  kGrooveGallop, kGrooveHalfTime, kGrooveLight, kGrooveShaker, kGrooveBossa, kGrooveMarch,
  kGrooveMarchTamb, kGrooveSoft, kGrooveCount
};

// Drum patterns, sixteen steps per bar: 'x' accent, 'o' normal, '-' ghost, '.' rest.
struct GrooveDef {
  const char* kick;
  const char* snare;
  int snareNote;
  const char* hat;
  int hatNote;
};
constexpr GrooveDef kGrooves[kGrooveCount] = {
    {"................", "................", 38, "................", 42},
    {"x.....o.x.o.....", "....x.......x...", 38, "o-o-o-o-o-o-o-o-", 42},
    {"x...x...x...x...", "....x.......x...", 38, "..o...o...o...o.", 46},
    {"x.o...o.x.o...o.", "....x.......x..-", 38, "o-o-o-o-o-o-o-o-", 42},
    {"x.o.x.o.x.o.x.o.", "....x.......x...", 38, "o.o.o.o.o.o.o.o.", 42},
    {"xoxoxoxoxoxoxoxo", "....x.......x...", 38, "o...o...o...o...", 51},
    {"x.oox.oox.oox.oo", "....x.......x...", 38, "o.o.o.o.o.o.o.o.", 42},
    {"x.....o.x.......", "........x.......", 38, "o-o-o-o-o-o-o-o-", 42},
    {"x.......x.......", "....o.......o...", 37, "-.-.-.-.-.-.-.-.", 42},
    {"x.....o.x.......", "....o.......o...", 39, "o-o-o-o-o-o-o-o-", 70},
    {"x..ox..ox..ox..o", "..o..o....o..o..", 37, "-.-.-.-.-.-.-.-.", 42},
    {"x.......x.......", "....o.-.....o.-o", 38, "o.o.o.o.o.o.o.o.", 42},
    {"x...x...x...x...", "..-.o.-...-.o.--", 38, "....o.......o...", 54},
    {"x...............", "................", 37, "-...-...-...-...", 51},
};
// Three-beat bars (twelve steps) share one pattern set.
constexpr GrooveDef kWaltzGroove = {"x...........", "....o...o...", 37, "o.-.o.-.o.-.", 42};

// Melody rhythms, one bar each, in sixteenths (negative = rest); rows end with 0.
constexpr int kMaxRhythm = 10;
constexpr int kRhythmsCalm[][kMaxRhythm] = {
    {8, 8, 0},     {4, 4, 8, 0},     {6, 2, 8, 0},  {4, 4, 4, 4, 0}, {12, 4, 0},
    {4, 8, 4, 0},  {-4, 4, 4, 4, 0}, {8, 4, 4, 0},  {6, 2, 4, 4, 0}, {-2, 2, 4, 8, 0},
};
constexpr int kRhythmsMedium[][kMaxRhythm] = {
    {4, 4, 4, 4, 0},    {2, 2, 4, 4, 4, 0}, {6, 2, 4, 4, 0}, {4, 2, 2, 8, 0},
    {3, 3, 2, 8, 0},    {4, 4, 2, 2, 4, 0}, {-2, 2, 4, 4, 4, 0}, {3, 3, 2, 4, 4, 0},
    {2, 2, 2, 2, 8, 0}, {4, 6, 2, 4, 0},
};
constexpr int kRhythmsDriving[][kMaxRhythm] = {
    {2, 2, 2, 2, 4, 4, 0},    {3, 3, 2, 4, 4, 0},       {2, 2, 4, 2, 2, 4, 0},
    {4, 2, 2, 2, 2, 4, 0},    {3, 3, 2, 2, 2, 4, 0},    {2, 2, 2, 2, 2, 2, 4, 0},
    {6, 2, 2, 2, 4, 0},       {-2, 2, 2, 2, 4, 4, 0},   {3, 3, 4, 2, 4, 0},
    {2, 4, 2, 4, 4, 0},
};
constexpr int kRhythmsCadence[][kMaxRhythm] = {
    {16, 0}, {4, 12, 0}, {8, 8, 0}, {2, 2, 12, 0}, {4, 4, 8, 0}, {6, 10, 0},
};
constexpr int kRhythmsWaltz[][kMaxRhythm] = {
    {4, 4, 4, 0}, {6, 2, 4, 0}, {8, 4, 0}, {4, 8, 0}, {2, 2, 4, 4, 0}, {-4, 4, 4, 0},
    {4, 2, 2, 4, 0}, {6, 6, 0},
};
constexpr int kRhythmsWaltzCadence[][kMaxRhythm] = {{12, 0}, {4, 8, 0}, {8, 4, 0}, {2, 2, 8, 0}};

enum Density { kCalm, kMedium, kDriving };

enum BassStyle {
  kBassWhole, kBassHalf, kBassPop, kBassEighths, kBassGallop, kBassWalk, kBassOctaves
};

enum CompStyle { kCompPad, kCompStabs, kCompPower, kCompBroken, kCompOffbeat };

struct StyleDef {
  int tempoLo, tempoHi;
  int waltzPercent;      // chance of three-beat bars
  int modes[6];          // candidate modes, -1 ends
  Density density;
  int leads[10];         // GM programs, -1 ends
  int basses[6];
  int pads[8];
  int comps[8];          // rhythmic accompaniment programs
  int compStyles[4];     // -1 ends
  int arps[8];
  int arpPercent;        // chance of an arpeggio part
  int bassStyles[4];     // -1 ends
  int grooves[5];        // -1 ends; kGrooveNone allowed
  int timpaniPercent;
  int reverb;
  int targetSeconds;
};

constexpr StyleDef kStyles[] = {
    // Stage: driving
    {138, 168, 0, {kMinor, kDorian, kHarmonicMinor, kMixolydian, kMajor, -1}, kDriving,
     {80, 81, 29, 30, 62, 56, 61, 17, 84, -1}, {33, 34, 38, 39, -1},
     {50, 89, 48, -1}, {30, 29, 27, 62, 4, -1}, {kCompPower, kCompStabs, kCompOffbeat, -1},
     {81, 80, 5, 11, 46, -1}, 60, {kBassEighths, kBassPop, kBassOctaves, -1},
     {kGrooveRock, kGrooveFourFloor, kGrooveDrive, kGroovePunk, -1}, 0, 35, 72},
    // Boss: intense
    {150, 182, 0, {kHarmonicMinor, kPhrygian, kMinor, kHarmonicMinor, -1}, kDriving,
     {30, 29, 81, 61, 48, 19, 56, -1}, {34, 38, 39, 33, -1},
     {48, 50, 52, -1}, {30, 48, 61, 19, -1}, {kCompPower, kCompStabs, -1},
     {45, 81, 6, 45, -1}, 60, {kBassGallop, kBassEighths, kBassOctaves, -1},
     {kGrooveDoubleKick, kGrooveGallop, kGrooveHalfTime, kGrooveDrive, -1}, 50, 35, 70},
    // Town: calm, friendly
    {92, 122, 30, {kMajor, kMajor, kMixolydian, kDorian, -1}, kMedium,
     {73, 71, 74, 68, 21, 22, 24, 12, 75, 0}, {32, 33, 35, 43, -1},
     {48, 49, 89, -1}, {24, 25, 0, 46, 21, 4, -1}, {kCompBroken, kCompOffbeat, kCompPad, -1},
     {46, 12, 24, 10, 13, -1}, 50, {kBassHalf, kBassWalk, kBassPop, -1},
     {kGrooveLight, kGrooveShaker, kGrooveBossa, kGrooveNone, -1}, 0, 55, 70},
    // Field: open, walking
    {104, 132, 15, {kMajor, kMixolydian, kMajor, kDorian, -1}, kMedium,
     {68, 60, 73, 40, 56, 71, -1}, {32, 33, 43, 58, -1},
     {48, 49, 61, -1}, {48, 24, 46, 45, -1}, {kCompPad, kCompBroken, kCompStabs, -1},
     {46, 45, 12, -1}, 50, {kBassHalf, kBassPop, kBassWalk, -1},
     {kGrooveMarch, kGrooveMarchTamb, kGrooveLight, -1}, 30, 55, 75},
    // Castle: stately
    {76, 100, 35, {kMinor, kHarmonicMinor, kMajor, kDorian, -1}, kCalm,
     {6, 19, 40, 42, 68, 60, -1}, {43, 32, 58, -1},
     {48, 19, 52, 49, -1}, {6, 48, 46, -1}, {kCompBroken, kCompPad, -1},
     {6, 46, -1}, 40, {kBassWhole, kBassHalf, -1},
     {kGrooveNone, kGrooveSoft, kGrooveMarch, -1}, 60, 70, 80},
    // Dungeon: dark, sparse
    {70, 96, 20, {kPhrygian, kMinor, kHarmonicMinor, kDorian, -1}, kCalm,
     {11, 42, 70, 75, 108, 14, -1}, {43, 39, 32, -1},
     {89, 91, 95, 49, -1}, {46, 11, 45, -1}, {kCompPad, kCompBroken, -1},
     {11, 8, 108, 46, -1}, 60, {kBassWhole, kBassHalf, -1},
     {kGrooveNone, kGrooveSoft, kGrooveSoft, -1}, 30, 75, 80},
    // Scene: gentle
    {66, 92, 35, {kMajor, kMinor, kDorian, kMajor, -1}, kCalm,
     {0, 40, 73, 71, 68, 42, -1}, {32, 43, -1},
     {48, 49, 89, 52, -1}, {0, 46, 24, -1}, {kCompBroken, kCompPad, -1},
     {0, 46, 8, -1}, 50, {kBassWhole, kBassHalf, -1},
     {kGrooveNone, kGrooveNone, kGrooveSoft, -1}, 10, 70, 80},
    // Theme: warm, a little grand
    {88, 124, 20, {kMajor, kMajor, kMinor, kMixolydian, -1}, kMedium,
     {56, 60, 40, 73, 68, 61, -1}, {32, 43, 58, 33, -1},
     {48, 49, 61, -1}, {48, 0, 46, 61, -1}, {kCompPad, kCompBroken, kCompStabs, -1},
     {46, 12, 8, -1}, 50, {kBassHalf, kBassPop, kBassWalk, -1},
     {kGrooveMarch, kGrooveLight, kGrooveRock, kGrooveNone, -1}, 50, 60, 75},
    // Title: heroic
    {118, 134, 0, {kMajor, -1}, kMedium,
     {56, 61, -1}, {33, 32, -1},
     {48, -1}, {61, 48, -1}, {kCompStabs, kCompPad, -1},
     {46, -1}, 100, {kBassPop, kBassOctaves, -1},
     {kGrooveRock, kGrooveMarch, -1}, 100, 50, 70},
    // Ending: warm and slow
    {80, 96, 0, {kMajor, -1}, kCalm,
     {0, 40, 73, -1}, {32, 43, -1},
     {48, 49, -1}, {0, 46, -1}, {kCompBroken, -1},
     {46, 8, -1}, 100, {kBassHalf, kBassWhole, -1},
     {kGrooveLight, kGrooveSoft, -1}, 40, 70, 90},
    // Jingle (the composer writes a short fanfare; tempo, modes and leads apply)
    {116, 140, 0, {kMajor, kMajor, kMixolydian, -1}, kMedium,
     {56, 61, 62, 60, 9, 8, 46, 73, -1}, {32, 33, 58, -1},
     {48, 49, -1}, {48, 61, -1}, {kCompStabs, -1},
     {46, -1}, 50, {kBassHalf, -1},
     {kGrooveMarch, -1}, 100, 55, 5},
};

// Register of each lead (MIDI note of its melodic centre); others use 72.
struct LeadRange {
  int program, centre;
};
constexpr LeadRange kLeadRanges[] = {
    {0, 74},  {6, 74},  {8, 79},  {9, 81},  {11, 76}, {12, 76}, {14, 72}, {17, 72},
    {19, 72}, {21, 72}, {22, 74}, {24, 67}, {29, 67}, {30, 67}, {40, 76}, {42, 57},
    {48, 74}, {56, 72}, {60, 65}, {61, 70}, {62, 72}, {68, 74}, {70, 57}, {71, 70},
    {73, 79}, {74, 79}, {75, 77}, {80, 74}, {81, 74}, {84, 72}, {108, 76},
};

// How the default SoundFont sounds a note of each program: the synth voices one note takes
// and the seconds they ring on after the release until the synth frees them (measured with
// track_survey --releases, a quarter-second note at key 60, velocity 100).
struct SoundCost {
  int voices;
  double tail;
};
constexpr SoundCost kProgramCosts[128] = {
    {1, 1.04}, {1, 1.04}, {2, 0.95}, {2, 1.04}, {2, 0.63}, {1, 0.46}, {1, 0.26}, {1, 0.05},  // 0-7
    {1, 3.44}, {1, 18.69}, {1, 5.99}, {1, 1.56}, {1, 1.60}, {2, 1.65}, {1, 9.73}, {2, 1.86},  // 8-15
    {1, 0.26}, {1, 0.21}, {2, 0.21}, {2, 0.72}, {2, 0.28}, {2, 0.23}, {1, 0.19}, {2, 0.16},  // 16-23
    {1, 0.63}, {1, 0.30}, {1, 0.33}, {1, 0.49}, {1, 0.26}, {1, 0.26}, {1, 0.21}, {1, 0.26},  // 24-31
    {1, 0.28}, {1, 0.19}, {1, 0.12}, {1, 0.19}, {1, 0.07}, {1, 0.16}, {1, 0.19}, {2, 0.26},  // 32-39
    {1, 0.28}, {1, 0.37}, {1, 0.53}, {1, 0.58}, {2, 0.88}, {1, 2.76}, {1, 2.53}, {1, 2.53},  // 40-47
    {5, 3.04}, {4, 3.04}, {2, 4.02}, {2, 3.09}, {3, 1.21}, {2, 0.84}, {1, 1.95}, {2, 2.30},  // 48-55
    {1, 0.56}, {1, 0.30}, {1, 0.30}, {1, 0.21}, {4, 1.39}, {1, 0.26}, {2, 0.56}, {1, 0.56},  // 56-63
    {1, 0.28}, {1, 0.28}, {1, 0.44}, {1, 0.28}, {1, 0.58}, {1, 0.37}, {1, 0.23}, {1, 0.37},  // 64-71
    {1, 0.33}, {1, 0.63}, {1, 0.14}, {1, 0.23}, {1, 0.23}, {1, 1.00}, {1, 0.49}, {1, 0.33},  // 72-79
    {2, 0.39}, {2, 0.39}, {2, 0.33}, {2, 0.23}, {2, 0.19}, {2, 0.30}, {2, 1.21}, {2, 0.05},  // 80-87
    {2, 3.23}, {1, 2.25}, {2, 1.28}, {2, 3.30}, {2, 2.76}, {2, 3.32}, {2, 1.58}, {2, 1.95},  // 88-95
    {1, 9.61}, {2, 5.62}, {2, 4.81}, {2, 3.37}, {2, 4.11}, {2, 4.53}, {2, 3.81}, {2, 3.09},  // 96-103
    {1, 4.39}, {1, 0.81}, {1, 1.04}, {1, 2.65}, {1, 1.56}, {2, 0.39}, {1, 0.39}, {1, 0.26},  // 104-111
    {1, 3.69}, {1, 1.18}, {1, 3.88}, {1, 0.05}, {1, 6.92}, {1, 3.65}, {1, 0.63}, {1, 0.26},  // 112-119
    {1, 0.05}, {1, 0.21}, {1, 9.71}, {1, 0.05}, {1, 0.05}, {1, 1.21}, {2, 1.72}, {2, 1.04},  // 120-127
};
// The drum keys that ring on (one voice each; the others are short one-shot sounds).
struct DrumTail {
  int key;
  double tail;
};
constexpr DrumTail kDrumTails[] = {
    {41, 3.3},  {43, 3.11}, {45, 2.79}, {46, 4.6},  {47, 2.46}, {48, 2.21}, {49, 7.34},
    {50, 1.95}, {51, 9.71}, {52, 4.3},  {53, 9.66}, {54, 1.0},  {55, 3.55}, {57, 6.36},
    {58, 4.55}, {59, 8.13}, {63, 2.65}, {64, 1.49}, {65, 2.23}, {66, 2.11}, {67, 1.28},
    {68, 1.63}, {72, 0.63}, {81, 2.81},
};

} // namespace datagen::music
