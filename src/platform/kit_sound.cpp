// Sound effects: WAV files decoded by SDL and turned once, at load, into the int16 clips the
// mixer (kit_mixer.cpp) plays, and the handle operations of kit.h.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"
#include "kit_riff.h"

namespace kit {
namespace {

constexpr int kMaxPlayRate = 1000000;

bool IsSoundHandle(int handle) { return handle >= 0 && size_t(handle) < g_Audio.clips.size(); }

// One sample of SDL's decoded data as int16. 8 and 16 bits are exact, wider integers are
// rounded to the nearest step, floats are scaled by 32768 and rounded: a file written from
// 16-bit samples in any of these gives the same samples back.
int16_t SampleToInt16(const unsigned char* p, SDL_AudioFormat format) {
  const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
  uint32_t raw = 0;
  for (int i = 0; i < bytes; ++i) {
    const int at = SDL_AUDIO_ISBIGENDIAN(format) ? i : bytes - 1 - i;
    raw = (raw << 8) | p[at];
  }
  int64_t value;
  if (SDL_AUDIO_ISFLOAT(format)) {
    float f;
    std::memcpy(&f, &raw, sizeof f);
    value = std::isfinite(f) ? std::llround(double(f) * 32768.0) : 0;
  } else {
    const int64_t half = int64_t(1) << (8 * bytes - 1);
    value = SDL_AUDIO_ISSIGNED(format) ? (int64_t(raw) ^ half) - half : int64_t(raw) - half;
    const int shift = 8 * bytes - 16;
    if (shift < 0) value *= int64_t(1) << -shift;
    if (shift > 0) value = (value + (int64_t(1) << (shift - 1))) >> shift;
  }
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The bytes of sound a file's data chunk says it holds beyond the end of the file: 0 when it is
// whole, or when the length is left unknown (all ones, as streaming writers leave it).
size_t MissingDataBytes(const unsigned char* data, size_t size) {
  RiffWalk walk(data, size, size);
  for (RiffChunk chunk; walk.Next(&chunk);)
    if (IsRiffChunk(chunk, "data"))
      return chunk.overran && chunk.stated != 0xFFFFFFFFu ? chunk.stated - chunk.length : 0;
  return 0;
}

uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// A format tag as it is written: 0x0055.
std::string HexTag(unsigned tag) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(tag >> shift) & 15];
  return hex;
}

void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

bool IsRiffWave(const unsigned char* first, size_t got) {
  return got >= 12 && std::memcmp(first, "RIFF", 4) == 0 && std::memcmp(first + 8, "WAVE", 4) == 0;
}

std::string NotRiffWaveReason(const unsigned char* first, size_t got) {
  return ForeignFormatReason(std::vector<unsigned char>(first, first + std::min<size_t>(got, 12)), "WAV");
}

// ---- The layout of a WAV file, read as SDL reads it ----
//
// SDL walks the chunks from the 12th byte on (its RIFF length hint set to "maximum": to the end
// of the file), at most this many of them, takes the first "fmt " chunk and the first "data"
// chunk after it, and stops there; a "fmt " chunk after the data is an error, and so is a file
// without either. So a data chunk before any format tells that SDL refuses the file, whatever
// follows it: the loader's walk stops there, and the loader refuses the file itself.
size_t SdlChunkLimit() {
  unsigned limit = 10000;
  if (const char* given = SDL_getenv("SDL_WAVE_CHUNK_LIMIT")) SDL_sscanf(given, "%u", &limit);
  return limit;
}

// The codings SDL decodes, by format tag, and the tag of the extensible format, whose sub-format
// names its coding.
constexpr unsigned kPcmCoding = 1, kMsAdpcmCoding = 2, kFloatCoding = 3, kALawCoding = 6,
                   kMuLawCoding = 7, kImaAdpcmCoding = 0x11, kExtensibleTag = 0xFFFE;

// What SDL puts out for a coding: int16 samples, 32-bit floats, or integers of the file's own
// width (8-bit ones unsigned, 16-bit as they stand, wider ones as 32 bits).
enum class SdlOutput { kInt16, kFloat32, kFileWidth };

// Everything the loader's plan knows of a coding SDL decodes, one row a coding. ReadWavFormat
// takes no coding without a row, and the plan of a file whose format its first bytes do not hold
// takes the most of every row (MostWorkPerSample, kMostSamplesPerDataByte, kMostSdlSampleBytes):
// a coding SDL comes to decode is one row here, with its weight in kit_audio.h, and nothing else
// to keep in step.
struct WavCoding {
  unsigned tag;
  int64_t decodePerSample; // SDL's decoding, per sample it puts out
  SdlOutput output;
  // A block of ADPCM: its header's bytes a channel and the frames that header gives; both 0 for
  // the codings whose blocks are frames of plain samples.
  unsigned headerBytes, headerFrames;
};
constexpr WavCoding kWavCodings[] = {
    // Plain samples are passed on as they stand, but for 24-bit ones, which SDL widens to 32 bits
    // (kWorkPerWidenedSample, in WorkPerSample).
    {kPcmCoding, 0, SdlOutput::kFileWidth, 0, 0},
    {kFloatCoding, 0, SdlOutput::kFloat32, 0, 0},
    {kALawCoding, kWorkPerCompandedSample, SdlOutput::kInt16, 0, 0},
    {kMuLawCoding, kWorkPerCompandedSample, SdlOutput::kInt16, 0, 0},
    {kImaAdpcmCoding, kWorkPerImaAdpcmSample, SdlOutput::kInt16, 4, 1},
    {kMsAdpcmCoding, kWorkPerMsAdpcmSample, SdlOutput::kInt16, 7, 2},
};

// The row of a format tag; null for a coding SDL does not decode.
constexpr const WavCoding* CodingOf(unsigned tag) {
  for (const WavCoding& coding : kWavCodings)
    if (coding.tag == tag) return &coding;
  return nullptr;
}

struct WavLayout {
  size_t chunks = 0; // chunk headers walked
  // The chunk whose length runs past the end of the file (its header's offset): SDL reads it to
  // the end of the file, and the loader cuts its length to that before SDL sees it.
  bool overrun = false;
  size_t overrunAt = 0;
  // The first "fmt " chunk and the first "data" chunk met, their headers' offsets and their
  // lengths, cut to the file. SDL takes them when the format comes first (`found`); a data chunk
  // met before any format is a sound SDL refuses (SoundBeforeFormat).
  bool fmtSeen = false, dataSeen = false, found = false;
  size_t fmtAt = 0, fmtLength = 0, dataAt = 0, dataLength = 0;
  // Where the walk stopped (the next header's offset), and whether it stopped for want of bytes
  // alone (the first bytes of a file whose chunks go on past them): the rest of the file may then
  // hold the chunks it did not find. `formatCut`: the format chunk's fields run past those bytes.
  // `stopped`: at the first data chunk, or at SDL's chunk limit: nothing past walkedTo is read
  // then (SDL, given a sound before any format, would look on for one, and the loader refuses
  // that file itself).
  size_t walkedTo = 0;
  bool cut = false, formatCut = false, stopped = false;
  // The format, when it names a coding SDL decodes and passes the checks SDL makes of every
  // format (`decodable`; SDL may still refuse the fields of the coding, floats of 16 bits say);
  // otherwise, but where the fields run past the bytes walked, SDL refuses the file from its
  // format chunk before it reads any sound, whatever chunks follow, and `formatFault` says why
  // in the loader's words. `known`: found, and decodable.
  bool decodable = false, known = false;
  std::string formatFault;
  const WavCoding* coding = nullptr; // its row, when decodable
  unsigned channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  // The blocks SDL decodes whole: the file's block of ADPCM; a frame of the other codings (SDL
  // takes a block align that divides a frame and gives whole frames all the same), but for 24-bit
  // samples, which it widens as if each block were a frame.
  unsigned blockBytes = 0;
  uint64_t framesPerBlock = 1; // frames each block decodes to
};

// The format chunk's fields, as SDL reads them; false when they run past the `available` bytes
// (formatCut), or when SDL refuses them, with why in layout->formatFault. SDL reads them once it
// holds a format and a data chunk and refuses the file for any of these before it reads a byte of
// the sound; a file without a data chunk, or with more chunks than its limit, it refuses anyway.
bool ReadWavFormat(const unsigned char* data, size_t available, WavLayout* layout) {
  const size_t body = layout->fmtAt + 8, length = layout->fmtLength;
  std::string& fault = layout->formatFault;
  if (length < 14) {
    fault = "WAV: a format chunk of " + std::to_string(length) + " bytes";
    return false;
  }
  if (available - body < std::min<size_t>(length, 40)) {
    layout->formatCut = true;
    return false;
  }
  const unsigned char* f = data + body;
  const unsigned tag = ReadU16(f);
  unsigned codingTag = tag;
  layout->channels = ReadU16(f + 2);
  layout->rate = ReadRiffU32(f + 4);
  layout->blockAlign = ReadU16(f + 12);
  layout->bits = length >= 16 ? ReadU16(f + 14) : 0;
  const unsigned extra = length >= 18 ? ReadU16(f + 16) : 0;
  unsigned perBlock = 0; // wSamplesPerBlock of ADPCM, where the chunk holds it
  bool namedByGuid = false; // an extensible format's sub-format is one of SDL's GUIDs
  if (tag == kExtensibleTag) {
    if (length < 40 || extra < 22) {
      fault = "WAV: an extensible format without its sub-format";
      return false;
    }
    perBlock = ReadU16(f + 18);
    // The sub-format: one of SDL's GUIDs, the coding's tag followed by the common tail.
    static const unsigned char kTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    namedByGuid = std::memcmp(f + 26, kTail, sizeof kTail) == 0;
    codingTag = namedByGuid ? ReadU16(f + 24) : 0;
  } else if (length >= 20 && extra >= 2) {
    perBlock = ReadU16(f + 18);
  }
  const unsigned channels = layout->channels, align = layout->blockAlign;
  const WavCoding* coding = CodingOf(codingTag);
  // In the order SDL looks at them, but a coding it does not decode, which it refuses whatever
  // its bits and blocks (some codings set their bits to 0).
  if (channels == 0 || channels > 255)
    fault = "WAV: " + std::to_string(channels) + " channels";
  else if (layout->rate == 0 || layout->rate > uint32_t(INT_MAX))
    fault = "WAV: sample rate " + std::to_string(layout->rate) + " Hz";
  else if (coding == nullptr && tag == kExtensibleTag && !namedByGuid)
    fault = "WAV: an extensible sub-format SDL does not decode";
  else if (coding == nullptr)
    fault = "WAV: format tag " + HexTag(codingTag) + ", a coding SDL does not decode";
  else if (layout->bits == 0)
    fault = "WAV: samples of 0 bits";
  else if (align == 0)
    fault = "WAV: blocks of 0 bytes";
  if (!fault.empty()) return false;
  if (coding->headerBytes == 0) {
    const unsigned frameBytes =
        coding->tag == kPcmCoding && layout->bits == 24 ? align : channels * layout->bits / 8;
    layout->blockBytes = frameBytes > 0 && frameBytes % align == 0 ? frameBytes : align;
    layout->framesPerBlock = 1;
  } else {
    // A block: a header of coding->headerBytes a channel, which gives coding->headerFrames
    // frames, then the coded frames; SDL takes wSamplesPerBlock, or works it out when it is 0,
    // and refuses it when more than the block holds.
    const size_t header = size_t(channels) * coding->headerBytes;
    const uint64_t coded = align > header ? (align - header) * 8 / (size_t(layout->bits) * channels) : 0;
    const uint64_t most = coded + coding->headerFrames;
    layout->framesPerBlock = std::min<uint64_t>(perBlock != 0 ? perBlock : most, most);
    layout->blockBytes = align;
  }
  layout->coding = coding;
  return true;
}

// Takes a chunk the walk meets into the layout, as SDL takes it; true once the walk stops there,
// at the first data chunk: after a format, SDL holds the format and the sound; before any, SDL
// refuses the file whatever follows (a format after the sound, or none).
bool TakeChunk(const RiffChunk& chunk, WavLayout* layout) {
  if (chunk.overran) { // the last chunk: nothing follows it
    layout->overrun = true;
    layout->overrunAt = chunk.at;
  }
  if (IsRiffChunk(chunk, "fmt ") && !layout->fmtSeen) {
    layout->fmtSeen = true;
    layout->fmtAt = chunk.at;
    layout->fmtLength = chunk.length;
    return false;
  }
  if (!IsRiffChunk(chunk, "data")) return false; // a second format too: SDL ignores it
  layout->dataSeen = true;
  layout->dataAt = chunk.at;
  layout->dataLength = chunk.length;
  layout->found = layout->fmtSeen;
  return true;
}

// A sound met before any format: SDL refuses the file, and the loader refuses it first, in its
// own words (kSoundBeforeFormatReason), without reading the sound.
bool SoundBeforeFormat(const WavLayout& l) { return l.dataSeen && !l.fmtSeen; }
constexpr char kSoundBeforeFormatReason[] = "WAV: no format before its sound";

// Walks the chunk headers among the first `available` bytes of a file of `fileSize` bytes.
WavLayout ReadWavLayout(const unsigned char* data, size_t available, size_t fileSize) {
  WavLayout layout;
  RiffWalk walk(data, available, fileSize, SdlChunkLimit());
  bool stopped = false;
  for (RiffChunk chunk; !stopped && walk.Next(&chunk);) stopped = TakeChunk(chunk, &layout);
  layout.chunks = walk.walked;
  layout.walkedTo = walk.offset;
  layout.stopped = stopped || walk.walked >= walk.chunkLimit;
  layout.cut = !layout.stopped && fileSize >= 8 && walk.offset <= fileSize - 8;
  if (layout.fmtSeen) layout.decodable = ReadWavFormat(data, available, &layout);
  layout.known = layout.found && layout.decodable;
  return layout;
}

// What loading a WAV file of a given layout takes: its work in units, the memory its clip keeps
// and the most it holds at once (the clip's samples and a piece in hand), and how SDL's decoding
// of it is cut. `onceWork`: the first use of the memory a piece takes, which the loads of a start
// share (SDL's buffers come back from the allocator, the mix-down's buffer is kept), so that the
// first of them pays for it, up to the largest.
struct WavPlan {
  uint64_t blocks = 0, frames = 0, samples = 0; // frames at most; samples: of every channel
  uint64_t blocksPerPiece = 1, pieces = 1;
  int outChannels = 1;
  int64_t work = 0, onceWork = 0, keptBytes = 0, peakBytes = 0;
};

// The bytes of SDL's output a sample of the coding takes, and what decoding and converting it
// costs (with the mix-down, from a file of more than two channels).
constexpr int SdlSampleBytes(const WavCoding& coding, unsigned bits) {
  switch (coding.output) {
  case SdlOutput::kInt16: return 2;
  case SdlOutput::kFloat32: return 4;
  case SdlOutput::kFileWidth: break;
  }
  return bits == 8 ? 1 : bits == 16 ? 2 : 4;
}
constexpr int64_t WorkPerSample(const WavCoding& coding, unsigned bits, unsigned channels) {
  const int64_t decode =
      coding.decodePerSample + (coding.tag == kPcmCoding && bits == 24 ? kWorkPerWidenedSample : 0);
  const int64_t convert = coding.output == SdlOutput::kFloat32 ? kWorkPerFloatSample
                          : SdlSampleBytes(coding, bits) == 2  ? kWorkPerCopiedSample
                                                               : kWorkPerConvertedSample;
  return decode + convert + (channels > 2 ? kWorkPerMixedDownSample : 0);
}
int SdlSampleBytes(const WavLayout& l) { return SdlSampleBytes(*l.coding, l.bits); }
int64_t WorkPerSample(const WavLayout& l) { return WorkPerSample(*l.coding, l.bits, l.channels); }

// The blocks of a piece: whole blocks whose samples, as SDL gives them, take about
// kSoundPieceBytes, and four blocks at least and a multiple of four: SDL's mix-down ends in a loop
// that converts eight samples at a time from the start of its buffer and the rest one by one,
// which give -32767 and -32768 for a full-scale negative sample. Pieces of a multiple of four
// frames are converted sample for sample as the whole file was. A piece but the last gives half
// of kSoundPieceBytes at the least.
uint64_t BlocksPerPiece(const WavLayout& l) {
  const uint64_t blockOut = l.framesPerBlock * l.channels * uint64_t(SdlSampleBytes(l));
  return std::max<uint64_t>(4, (uint64_t(kSoundPieceBytes) / blockOut) & ~uint64_t(3));
}

// The work of a load but its reading: SDL's walk of the chunks, the pieces, the data bytes SDL
// copies, the samples decoded and converted, and the clip's memory, used for the first time.
int64_t LoadWork(uint64_t chunks, uint64_t pieces, uint64_t dataBytes, uint64_t samples, int64_t perSample,
                 int64_t keptBytes) {
  return int64_t(chunks) * kWorkPerSoundChunk + int64_t(pieces) * kWorkPerSoundPiece +
         int64_t(dataBytes) * kWorkPerSoundDataByte + int64_t(samples) * perSample +
         keptBytes * kWorkPerFreshSoundByte;
}

WavPlan PlanOf(const WavLayout& l) {
  WavPlan plan;
  if (SoundBeforeFormat(l)) return plan; // refused before SDL sees it (DecodeWav)
  plan.work = LoadWork(l.chunks, 1, 0, 0, 0, 0);
  if (!l.known) return plan; // SDL refuses it from its chunks or format
  plan.blocks = l.dataLength / l.blockBytes;
  plan.frames = plan.blocks * l.framesPerBlock;
  plan.samples = plan.frames * l.channels;
  plan.outChannels = std::min<int>(int(l.channels), 2);
  plan.blocksPerPiece = BlocksPerPiece(l);
  plan.pieces = std::max<uint64_t>(1, (plan.blocks + plan.blocksPerPiece - 1) / plan.blocksPerPiece);
  plan.keptBytes = int64_t(plan.frames * uint64_t(plan.outChannels) * sizeof(int16_t));
  plan.work = LoadWork(l.chunks, plan.pieces, l.dataLength, plan.samples, WorkPerSample(l), plan.keptBytes);
  // A piece in hand: its bytes copied by SDL, SDL's samples, and the mix-down's buffer (SDL 2
  // wants it twice the piece's int16 samples long, for its floats; four times is allowed for).
  const uint64_t pieceSamples =
      std::min(plan.blocksPerPiece, std::max<uint64_t>(plan.blocks, 1)) * l.framesPerBlock * l.channels;
  const uint64_t pieceBytes = std::min<uint64_t>(plan.blocksPerPiece * l.blockBytes, l.dataLength);
  plan.peakBytes = plan.keptBytes +
                   int64_t(pieceBytes + pieceSamples * uint64_t(SdlSampleBytes(l) + (l.channels > 2 ? 8 : 0)));
  plan.onceWork = (plan.peakBytes - plan.keptBytes) * kWorkPerFreshSoundByte;
  return plan;
}

// The most of every coding's row, whatever the fields of its format chunk.
//
// The most samples a byte of a data chunk can decode to: the frames a block's header gives (two
// of MS ADPCM), in 255 channels from a block of one byte. Plain samples give no more than a frame
// of 255 channels a byte (24-bit ones in blocks of one byte, which SDL widens as frames), coded
// ones no more than 8 a byte (1-bit codes).
constexpr uint64_t MostSamplesPerDataByte() {
  uint64_t most = 1;
  for (const WavCoding& coding : kWavCodings) most = std::max<uint64_t>(most, coding.headerFrames);
  return 255 * most;
}
constexpr uint64_t kMostSamplesPerDataByte = MostSamplesPerDataByte();

// The most bytes of SDL's output a sample takes, and the most WorkPerSample gives.
constexpr int MostSdlSampleBytes() {
  int most = 0;
  for (const WavCoding& coding : kWavCodings)
    for (unsigned bits : {8u, 16u, 24u, 32u}) most = std::max(most, SdlSampleBytes(coding, bits));
  return most;
}
constexpr uint64_t kMostSdlSampleBytes = uint64_t(MostSdlSampleBytes());
constexpr int64_t MostWorkPerSample() {
  int64_t most = 0;
  for (const WavCoding& coding : kWavCodings)
    for (unsigned bits : {8u, 16u, 24u, 32u}) most = std::max(most, WorkPerSample(coding, bits, 3));
  return most;
}

// The costliest plan of a file whose first bytes end before its data chunk (judged usable, so
// that a format among them is one SDL decodes, or one whose fields run past them): the chunks the
// walk may still meet, up to SDL's limit, then a data chunk of every byte left, in the format the
// first bytes hold when they hold it whole, otherwise in the costliest any format chunk can name.
WavPlan CostliestPlan(const WavLayout& seen, size_t fileSize) {
  const uint64_t rest = fileSize - seen.walkedTo; // at least a chunk header
  WavLayout l = seen;
  l.chunks = size_t(std::min<uint64_t>(SdlChunkLimit(), seen.chunks + rest / 8));
  l.found = true;
  l.dataLength = size_t(rest - 8);
  l.known = seen.fmtSeen && seen.decodable;
  if (l.known) return PlanOf(l);
  // Every piece but the last gives half of kSoundPieceBytes at the least, of kMostSdlSampleBytes
  // a sample at the most; a clip keeps 2 bytes of every sample at the most.
  WavPlan plan;
  plan.samples = plan.frames = kMostSamplesPerDataByte * l.dataLength;
  plan.pieces = 1 + plan.samples / (uint64_t(kSoundPieceBytes / 2) / kMostSdlSampleBytes);
  plan.keptBytes = int64_t(plan.samples * sizeof(int16_t));
  plan.work = LoadWork(l.chunks, plan.pieces, l.dataLength, plan.samples, MostWorkPerSample(), plan.keptBytes);
  plan.peakBytes = plan.keptBytes + int64_t(l.dataLength + plan.samples * (kMostSdlSampleBytes + 8));
  plan.onceWork = (plan.peakBytes - plan.keptBytes) * kWorkPerFreshSoundByte;
  return plan;
}

// ---- The parts of a WAV file the load reads ----
//
// SDL's hints (SetWaveHints) make it walk the chunks to the first data chunk after the first
// format, stop there, take no other chunk into account (a "fact" chunk is ignored wherever it
// lies, a second format too) and read nothing past the data chunk; a format after the data, or
// SDL's chunk limit, stops it as well, with a refusal. So the load reads only what SDL would read
// of the whole file:
//
// - Where those chunks lie among the file's first bytes but the file runs on past them (a "LIST"
//   or a "JUNK" pad after the sound, which may run to hundreds of megabytes), the file from its
//   start to where SDL stops, the data chunk's pad byte kept: the same bytes up to there, so SDL
//   judges and decodes them as the whole file. The first bytes are kept rather than read again
//   (PartBytesAlreadyRead), so the chunks after the sound are left unread however short.
// - A recorder's "bext" and "iXML" chunks or an editor's "LIST" may come before the format and
//   run to megabytes. Such a file is walked on from its first bytes by the lengths its chunk
//   headers state, as SDL walks it (TakeChunk, SDL's chunk limit, a chunk that runs past the end
//   ending the walk), reading each header alone and seeking past the bodies. The file's RIFF
//   header, the first format chunk and the first data chunk, one after the other, are judged and
//   decoded as the whole file is; a format without sound keeps the format, which SDL refuses
//   alike. A sound before any format keeps the data chunk's header alone: the loader refuses it
//   from there (SoundBeforeFormat), without reading the sound, and SDL would refuse the whole
//   file whatever follows.

// How a WAV file is read, from what the walk of its first bytes (and past them) found.
enum class WavRead {
  // Less than a chunk header lies past where the first bytes' walk ended (they hold the whole
  // file, or its last chunk, its data chunk say, runs to its end or past it): read whole.
  kWhole,
  // The first bytes' walk stopped where SDL stops (its sound, its chunk limit) and the file runs
  // on past there: read from its start to there (one part), the first bytes kept.
  kToWhereSdlStops,
  // Past the first bytes: the RIFF header and the chunks SDL judges, read alone.
  kParts,
  // The walk past the first bytes came to SDL's chunk limit: read whole, refused there; the walk
  // tells its plan.
  kWholeAtChunkLimit,
  // The walk did not end within the reads it may make, or met a file shorter than its length:
  // read whole, told its most.
  kWholeWalkUnended,
  // A format chunk longer than the parts' first bytes (no genuine one is): read whole, told its
  // most.
  kWholeFormatTooLong,
};

// The reads the plan's estimate keeps for the parts' first bytes (the format's and the data's
// headers, where they lie past the file's first bytes): the walk ends that many reads short of
// the look's bound, so that a sound's walk reads at most kMostLayoutSteps - kPartsHeadReads.
constexpr int64_t kPartsHeadReads = 2;

// Walks on from where the first bytes' walk stopped (`layout->cut`) through `look`, taking each
// chunk into *layout as ReadWavLayout takes the whole file's (its format's fields unread). False
// when the walk does not end within the look's reads, or a header the file's length holds cannot
// be read. *atLimit: it stopped at SDL's chunk limit.
bool WalkOn(WavLayout* layout, size_t fileSize, DataFileLook* look, bool* atLimit) {
  const size_t limit = SdlChunkLimit();
  size_t offset = layout->walkedTo, walked = layout->chunks;
  bool stopped = false;
  while (!stopped && walked < limit && offset <= fileSize - 8) {
    unsigned char header[8];
    if (look->steps() >= kMostLayoutSteps - kPartsHeadReads || look->ReadAt(offset, header, 8) != 8)
      return false;
    ++walked;
    RiffChunk chunk;
    offset = RiffChunkAt(header, offset, fileSize, &chunk);
    stopped = TakeChunk(chunk, layout);
  }
  layout->chunks = walked;
  layout->walkedTo = offset;
  layout->cut = false;
  *atLimit = !stopped && walked >= limit;
  layout->stopped = stopped || *atLimit;
  return true;
}

// A chunk of a file of `fileSize` bytes as a part: its header, its body as the walk cut it, and
// its pad byte when the file holds it.
FileSpan ChunkSpan(size_t at, size_t length, size_t fileSize) {
  return {at, std::min(fileSize - at, 8 + length + (length & 1))};
}

// How a WAV file of `length` bytes whose first `got` bytes' walk is `firstLayout` (judged usable)
// is read: for kToWhereSdlStops and kParts, the parts in *spans; *layout is the walk of the whole
// file as far as it went: WalkOn's past the first bytes (its format's fields unread), otherwise
// the first bytes' own. `look` is only read from, and may be null, when the first bytes' walk was
// not cut.
WavRead WalkToSound(const WavLayout& firstLayout, size_t got, size_t length, DataFileLook* look,
                    WavLayout* layout, std::vector<FileSpan>* spans) {
  *layout = firstLayout;
  spans->clear();
  if (!firstLayout.cut) {
    // Where the file holds more past where SDL stops, the part up to there is read alone, the
    // first bytes kept. (A chunk that runs past the end takes the walk to the end: nothing
    // follows.)
    const size_t end = firstLayout.walkedTo;
    if (!firstLayout.stopped || got >= length || end >= length) return WavRead::kWhole;
    spans->push_back({0, end});
    return WavRead::kToWhereSdlStops;
  }
  bool atLimit = false;
  if (!WalkOn(layout, length, look, &atLimit)) return WavRead::kWholeWalkUnended;
  if (atLimit) return WavRead::kWholeAtChunkLimit; // SDL refuses the file for its count of chunks
  // The RIFF header, then the chunks SDL judges, in the file's order (the walk stops at the
  // first data chunk): of a sound before any format, the data chunk's header alone.
  spans->push_back({0, 12});
  if (SoundBeforeFormat(*layout)) {
    spans->push_back({layout->dataAt, 8});
    return WavRead::kParts;
  }
  if (layout->fmtSeen) spans->push_back(ChunkSpan(layout->fmtAt, layout->fmtLength, length));
  if (layout->dataSeen) spans->push_back(ChunkSpan(layout->dataAt, layout->dataLength, length));
  // The parts' own layout is told from their first kFirstReadBytes, which must hold the last
  // part's header. Where they do not (a format chunk longer than those bytes, which no genuine
  // one is), the file is read whole and told its most.
  size_t lastAt = 0;
  for (size_t i = 0; i + 1 < spans->size(); ++i) lastAt += (*spans)[i].length;
  if (lastAt + 8 <= kFirstReadBytes) return WavRead::kParts;
  spans->clear();
  return WavRead::kWholeFormatTooLong;
}

// ---- The memory the decoded sounds take ----

int64_t g_SoundBudget = kSoundBudgetBytes;

int64_t Megabytes(int64_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

// Whether a load may take `bytes` more at its peak; the reason when it may not.
bool SoundWithinBudget(int64_t bytes, std::string* reason) {
  const int64_t inUse = SoundBytesInUse();
  if (inUse + bytes <= g_SoundBudget) return true;
  *reason = "the sounds would take more than the " + std::to_string(Megabytes(g_SoundBudget)) +
            " MB they may (" + std::to_string(Megabytes(inUse)) + " MB in use, this one " +
            std::to_string(Megabytes(bytes)) + " MB more)";
  return false;
}

// ---- SDL's decoder, fed a piece at a time ----
//
// SDL decodes a WAV file in one call. The loader hands it instead, one after another, files
// made of the real file's chunks and a piece of whole blocks of its data chunk: the first with
// every chunk up to the data (so that SDL walks and judges them as it would the file's), the
// later ones with only the file's RIFF header and format chunk. Blocks decode alone (an ADPCM
// block starts from its own header) and SDL decodes no part of a block it cannot decode whole,
// so the pieces put together give the samples the whole file gives.

// The bytes of such a file: spans of the file and of the loader's own (a chunk length), read
// as SDL_RWFromConstMem reads memory (a seek past either end stops at it).
struct PieceFile {
  const unsigned char* at[5] = {};
  size_t length[5] = {};
  int count = 0;
  unsigned char dataLength[4] = {};
  size_t size = 0, position = 0;
  void Add(const unsigned char* p, size_t n) {
    at[count] = p;
    length[count++] = n;
    size += n;
  }
};

PieceFile* PieceFileOf(SDL_RWops* rw) { return static_cast<PieceFile*>(rw->hidden.unknown.data1); }

Sint64 PieceFileSize(SDL_RWops* rw) { return Sint64(PieceFileOf(rw)->size); }

Sint64 PieceFileSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  PieceFile* file = PieceFileOf(rw);
  Sint64 base;
  switch (whence) {
  case RW_SEEK_SET: base = 0; break;
  case RW_SEEK_CUR: base = Sint64(file->position); break;
  case RW_SEEK_END: base = Sint64(file->size); break;
  default: return SDL_SetError("Unknown value for 'whence'");
  }
  const Sint64 to = std::clamp<Sint64>(base + offset, 0, Sint64(file->size));
  file->position = size_t(to);
  return to;
}

size_t PieceFileRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  PieceFile* file = PieceFileOf(rw);
  if (size == 0 || count == 0 || (size * count) / count != size) return 0;
  size_t want = std::min(size * count, file->size - file->position);
  const size_t total = want;
  unsigned char* to = static_cast<unsigned char*>(out);
  size_t skip = file->position;
  for (int i = 0; i < file->count && want > 0; ++i) {
    if (skip >= file->length[i]) {
      skip -= file->length[i];
      continue;
    }
    const size_t n = std::min(want, file->length[i] - skip);
    std::memcpy(to, file->at[i] + skip, n);
    to += n;
    want -= n;
    skip = 0;
  }
  file->position += total;
  return total / size;
}

size_t PieceFileWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("Can't write to read-only memory");
  return 0;
}

int PieceFileClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// SDL's decoding of a made file; false with SDL's reason.
bool LoadPiece(PieceFile* file, SDL_AudioSpec* spec, Uint8** buffer, Uint32* length,
               std::string* reason) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw != nullptr) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = PieceFileSize;
    rw->seek = PieceFileSeek;
    rw->read = PieceFileRead;
    rw->write = PieceFileWrite;
    rw->close = PieceFileClose;
    rw->hidden.unknown.data1 = file;
  }
  *buffer = nullptr;
  *length = 0;
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, spec, buffer, length) == nullptr) {
    *reason = std::string("WAV: ") + SDL_GetError();
    return false;
  }
  return true;
}

// SDL's hints on WAV files: chunks looked for to the end of the file (the RIFF length is not
// trusted: writers get it wrong; without the hint SDL stops at a RIFF length other than 0), and,
// as SDL does without their hints, a cut last block dropped and the "fact" chunk's length
// ignored. Set over the environment's, since the layout the loader reads and the pieces rely on
// them.
void SetWaveHints() {
  SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "maximum", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "dropblock", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_WAVE_FACT_CHUNK, "ignore", SDL_HINT_OVERRIDE);
}

// Appends `count` samples of SDL's output in `format` as int16 (SampleToInt16's values, a loop
// for each format SDL gives).
void AppendAsInt16(const Uint8* from, size_t count, SDL_AudioFormat format, int16_t* out) {
  switch (format) {
  case AUDIO_S16SYS:
    std::memcpy(out, from, count * sizeof(int16_t));
    break;
  case AUDIO_U8:
    for (size_t i = 0; i < count; ++i) out[i] = int16_t((int(from[i]) - 128) * 256);
    break;
  case AUDIO_S32SYS: // SDL gives little-endian samples: these two loops read them on such a machine
    for (size_t i = 0; i < count; ++i) {
      int32_t v;
      std::memcpy(&v, from + 4 * i, 4);
      out[i] = int16_t(std::min<int64_t>((int64_t(v) + 32768) >> 16, INT16_MAX));
    }
    break;
  case AUDIO_F32SYS:
    for (size_t i = 0; i < count; ++i) {
      float f;
      std::memcpy(&f, from + 4 * i, 4);
      const int64_t v = std::isfinite(f) ? std::llround(double(f) * 32768.0) : 0;
      out[i] = int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
    }
    break;
  default:
    for (size_t i = 0; i < count; ++i) out[i] = SampleToInt16(from + i * size_t(SDL_AUDIO_BITSIZE(format) / 8), format);
    break;
  }
}

} // namespace

void SetSoundBudget(int64_t bytes) { g_SoundBudget = bytes > 0 ? bytes : kSoundBudgetBytes; }

int64_t SoundBytesInUse() {
  int64_t bytes = 0;
  for (const SoundClip& clip : g_Audio.clips) bytes += int64_t(clip.samples.capacity() * sizeof(int16_t));
  return bytes;
}

namespace {

// ---- The loader's steps ----

int64_t SoundWorkPerByte(const unsigned char*, size_t) { return kWorkPerSoundByte; }

// Refuses a WAV file from its first bytes where they show that it cannot be used, whatever the
// rest of the file holds: one that is no RIFF WAVE; one whose sound comes before any format, and
// one whose format chunk has fields SDL refuses (ReadWavFormat), both of which SDL refuses before
// it reads any sound; and one whose format and data chunks are among them with a sample rate the
// mixer cannot play. What the file costs and takes is for the load to hold to the allowance and
// the budget, once it is read. The layout of the chunks among those bytes in *layout, for the
// plan's estimate (left empty for a file that is no RIFF WAVE).
bool JudgeFirstBytes(const unsigned char* first, size_t got, size_t length, WavLayout* layout,
                     std::string* reason) {
  if (!IsRiffWave(first, got)) {
    *reason = NotRiffWaveReason(first, got);
    return false;
  }
  *layout = ReadWavLayout(first, got, length);
  if (SoundBeforeFormat(*layout)) {
    *reason = kSoundBeforeFormatReason;
    return false;
  }
  if (!layout->formatFault.empty()) {
    *reason = layout->formatFault;
    return false;
  }
  if (layout->known && layout->rate > uint32_t(kMaxPlayRate)) {
    *reason = "WAV: sample rate " + std::to_string(layout->rate) + " Hz";
    return false;
  }
  return true;
}

bool CheckWavHeader(const unsigned char* first, size_t got, size_t length, std::string* reason) {
  WavLayout layout;
  return JudgeFirstBytes(first, got, length, &layout, reason);
}

// The parts of a WAV file the load reads (DataFileRead::parts): those WalkToSound finds, when it
// finds them.
bool SoundParts(const unsigned char* first, size_t got, DataFileLook* look, std::vector<FileSpan>* spans) {
  WavLayout walked;
  const size_t length = look->length();
  const WavRead how = WalkToSound(ReadWavLayout(first, got, length), got, length, look, &walked, spans);
  return how == WavRead::kToWhereSdlStops || how == WavRead::kParts;
}

// The first bytes of the parts put together (at most kFirstReadBytes), taken from the file's
// first bytes where they hold them and otherwise read through `look`, a part a step; false when a
// read falls short, or is wanted without a look.
bool ReadPartsHead(const unsigned char* first, size_t got, const std::vector<FileSpan>& spans,
                   DataFileLook* look, std::vector<unsigned char>* head) {
  head->clear();
  for (const FileSpan& span : spans) {
    const size_t n = std::min(span.length, kFirstReadBytes - head->size());
    if (n == 0) break;
    const size_t at = head->size();
    head->resize(at + n);
    if (span.at + n <= got)
      std::memcpy(head->data() + at, first + span.at, n);
    else if (look == nullptr || look->ReadAt(span.at, head->data() + at, n) != n)
      return false;
  }
  return true;
}

// The load's one look at the sounds' memory budget and its one charge for the decoding, both
// before anything is decoded.
bool ChargeWavLoad(const WavPlan& plan, std::string* reason) {
  if (!SoundWithinBudget(plan.peakBytes, reason)) return false;
  if (!ChargeStartWork(DataShare::kSounds, plan.work, plan.onceWork)) {
    *reason = kLeftUnreadReason;
    return false;
  }
  return true;
}

// SDL's reason for refusing a file from its chunks or its format, before it reads any sound: it
// is given the whole file, a chunk that runs past its end cut to it.
std::string SdlRefusal(const unsigned char* data, size_t size, const WavLayout& layout) {
  PieceFile file;
  if (layout.overrun) {
    PutU32(file.dataLength, uint32_t(size - layout.overrunAt - 8));
    file.Add(data, layout.overrunAt + 4);
    file.Add(file.dataLength, 4);
    file.Add(data + layout.overrunAt + 8, size - layout.overrunAt - 8);
  } else {
    file.Add(data, size);
  }
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  std::string reason;
  if (!LoadPiece(&file, &spec, &buffer, &length, &reason)) return reason;
  SDL_FreeWAV(buffer); // not reached with the layouts SDL refuses
  return "WAV: no sound in it";
}

// The piece of `bytes` bytes of the data chunk from `from` as a file of its own (see "SDL's
// decoder, fed a piece at a time").
void MakePieceFile(const unsigned char* data, const WavLayout& layout, bool first, size_t from,
                   size_t bytes, PieceFile* file) {
  if (first) {
    file->Add(data, layout.dataAt + 4);
  } else {
    file->Add(data, 12);
    file->Add(data + layout.fmtAt, 8 + layout.fmtLength + (layout.fmtLength & 1));
    file->Add(data + layout.dataAt, 4);
  }
  PutU32(file->dataLength, uint32_t(bytes));
  file->Add(file->dataLength, 4);
  file->Add(data + from, bytes);
}

// The buffer a piece goes through SDL's mix-down in: one for every load, so that only the first
// surround file uses its memory afresh.
std::vector<int16_t>& MixDownBuffer() {
  static std::vector<int16_t> buffer;
  return buffer;
}

// The clip's samples, built a piece of SDL's output at a time: turned into int16 and, from a file
// of more than two channels, mixed down to stereo by SDL a piece at a time (it mixes each frame
// alone).
struct ClipSamples {
  int channels = 1; // the file's
  SDL_AudioCVT cvt;
  std::vector<int16_t> samples;
  std::vector<int16_t>& mixed = MixDownBuffer(); // a piece on its way through the mix-down

  // Makes room for `count` samples; false with SDL's reason when it cannot mix the file's
  // channels down.
  bool Begin(int fileChannels, int rate, uint64_t count, std::string* reason) {
    channels = fileChannels;
    if (channels > 2 && SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(channels), rate, AUDIO_S16SYS, 2, rate) < 0) {
      *reason = std::string("WAV: ") + SDL_GetError();
      return false;
    }
    samples.reserve(size_t(count));
    return true;
  }

  // Appends `count` samples of SDL's output in `format`; false with SDL's reason.
  bool Append(const Uint8* from, size_t count, SDL_AudioFormat format, std::string* reason) {
    if (channels <= 2) {
      const size_t at = samples.size();
      samples.resize(at + count);
      AppendAsInt16(from, count, format, samples.data() + at);
      return true;
    }
    const size_t wideBytes = count * sizeof(int16_t);
    mixed.resize((wideBytes * size_t(cvt.len_mult) + 1) / 2);
    AppendAsInt16(from, count, format, mixed.data());
    cvt.buf = reinterpret_cast<Uint8*>(mixed.data());
    cvt.len = int(wideBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      *reason = std::string("WAV: ") + SDL_GetError();
      return false;
    }
    const int16_t* mixedSamples = mixed.data();
    samples.insert(samples.end(), mixedSamples, mixedSamples + size_t(cvt.len_cvt) / sizeof(int16_t));
    return true;
  }
};

// What the whole file is held to, told by its first piece: some sound, a rate the mixer plays,
// a length a clip can count, channels SDL can mix down.
bool TakeFirstPiece(const SDL_AudioSpec& spec, size_t frames, const WavLayout& layout, const WavPlan& plan,
                    ClipSamples* out, std::string* reason) {
  if (frames == 0) {
    *reason = "WAV: no sound in it";
    return false;
  }
  if (spec.freq <= 0 || spec.freq > kMaxPlayRate) {
    *reason = "WAV: sample rate " + std::to_string(spec.freq) + " Hz";
    return false;
  }
  if (plan.samples > uint64_t(INT_MAX)) {
    *reason = "WAV: too long";
    return false;
  }
  return out->Begin(int(layout.channels), spec.freq, plan.frames * uint64_t(plan.outChannels), reason);
}

// Decodes the data chunk of a file SDL takes into the clip, a piece of whole blocks at a time,
// looking between pieces whether the start must drop the file.
bool DecodePieces(const unsigned char* data, const WavLayout& layout, const WavPlan& plan, SoundClip* clip,
                  std::string* reason) {
  const size_t dataBody = layout.dataAt + 8;
  ClipSamples out;
  SDL_AudioSpec first = {};
  uint64_t block = 0;
  for (uint64_t piece = 0;; ++piece) {
    if (const char* why = StartWorkInterrupted()) {
      *reason = why;
      return false;
    }
    const uint64_t blocks = std::min(plan.blocksPerPiece, plan.blocks - block);
    // A data chunk of less than a block is handed over whole, as the file gives it.
    const size_t from = dataBody + size_t(block) * layout.blockBytes;
    const size_t bytes = plan.blocks == 0 ? layout.dataLength : size_t(blocks) * layout.blockBytes;
    PieceFile file;
    MakePieceFile(data, layout, piece == 0, from, bytes, &file);
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!LoadPiece(&file, &spec, &buffer, &length, reason)) return false;
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const size_t frames = frameBytes > 0 ? length / frameBytes : 0;
    if (piece == 0) first = spec;
    bool ok = piece > 0 || TakeFirstPiece(spec, frames, layout, plan, &out, reason);
    if (ok && (spec.format != first.format || spec.channels != layout.channels || spec.freq != first.freq)) {
      *reason = "WAV: its pieces decode unlike";
      ok = false;
    }
    if (ok && frames > 0) ok = out.Append(buffer, frames * layout.channels, spec.format, reason);
    SDL_FreeWAV(buffer);
    if (!ok) return false;
    block += blocks;
    // SDL stops at a block it cannot decode whole, and so does the whole file's decoding.
    if (block >= plan.blocks || frames < blocks * layout.framesPerBlock) break;
  }
  std::vector<int16_t>& samples = out.samples;
  if (samples.size() < samples.capacity()) samples.shrink_to_fit();
  clip->channels = plan.outChannels;
  clip->frames = int(samples.size() / size_t(plan.outChannels));
  clip->fileRate = clip->playRate = first.freq;
  clip->samples = std::move(samples);
  return true;
}

} // namespace

bool DecodeWav(const unsigned char* data, size_t size, SoundClip* clip, std::string* reason) {
  if (!IsRiffWave(data, size)) {
    *reason = NotRiffWaveReason(data, size);
    return false;
  }
  SetWaveHints();
  const WavLayout layout = ReadWavLayout(data, size, size);
  // A file read in parts holds only the data chunk's header of such a sound, nothing SDL would
  // name as it names the whole file: the loader's own words, the same as from the first bytes.
  if (SoundBeforeFormat(layout)) {
    *reason = kSoundBeforeFormatReason;
    return false;
  }
  const WavPlan plan = PlanOf(layout);
  if (!ChargeWavLoad(plan, reason)) return false;
  if (!layout.known) {
    *reason = SdlRefusal(data, size, layout);
    return false;
  }
  return DecodePieces(data, layout, plan, clip, reason);
}

// What a WAV file's load charges and takes, told from its first bytes: the reading of them alone
// for one they refuse (JudgeFirstBytes); otherwise the reading of what the load reads and the
// decoding its plan charges, as WalkToSound tells the load to read it. Where its chunks up to
// where SDL stops lie among those bytes, the file is planned from them, and read whole or, where
// it runs on past them, to there alone. Where they lie past them, `look` walks on to the sound as
// the load does: the parts the load reads are charged with the walk's reads, and planned from
// their own first bytes, as the load lays them out (a sound before any format: its data chunk's
// header, refused with nothing more charged); a file the walk finds read whole (SDL refuses it at
// its chunk limit) is charged the walk's reads with its bytes and planned from the walk. A file whose walk does not end within its reads, or whose parts' layout
// does not lie among their first bytes, is told the most a file of its length could cost, the
// walk's reads with it; without a look, the most any walk reads (kMostLayoutSteps).
void EstimateSoundFile(const unsigned char* first, size_t got, size_t length, FileCost* cost,
                       DataFileLook* look) {
  *cost = FileCost();
  if (length > kMaxDataFileBytes) return; // refused unread
  // The first bytes' chunks walked once, for the check the load makes of them and the plan.
  WavLayout layout;
  std::string reason;
  if (!JudgeFirstBytes(first, got, length, &layout, &reason)) {
    cost->work = int64_t(got) * kWorkPerSoundByte;
    return;
  }
  int64_t read = int64_t(length) * kWorkPerSoundByte;
  WavPlan plan = layout.cut ? CostliestPlan(layout, length) : PlanOf(layout);
  if (layout.cut && look == nullptr) {
    read += kMostLayoutSteps * kWorkPerLayoutStep;
  } else {
    WavLayout walked;
    std::vector<FileSpan> spans;
    const int64_t before = look != nullptr ? look->steps() : 0;
    const WavRead how = WalkToSound(layout, got, length, look, &walked, &spans);
    // The walk's reads, which the load charges however it then reads the file.
    const int64_t walk = (look != nullptr ? look->steps() - before : 0) * kWorkPerLayoutStep;
    std::vector<unsigned char> head;
    switch (how) {
    case WavRead::kWhole: break;
    case WavRead::kToWhereSdlStops:
    case WavRead::kParts:
      if (ReadPartsHead(first, got, spans, look, &head)) {
        size_t image = 0;
        for (const FileSpan& span : spans) image += span.length;
        plan = PlanOf(ReadWavLayout(head.data(), head.size(), image));
        read = int64_t(got) * kWorkPerSoundByte + walk +
               int64_t(image - PartBytesAlreadyRead(spans, got)) * kWorkPerSoundByte;
      } else { // the file shrank since its length was taken: told its most
        read += walk;
      }
      break;
    case WavRead::kWholeAtChunkLimit:
      plan = PlanOf(walked);
      read += walk;
      break;
    case WavRead::kWholeWalkUnended:
    case WavRead::kWholeFormatTooLong:
      read += walk;
      break;
    }
  }
  cost->work = read + plan.work;
  cost->onceWork = plan.onceWork;
  cost->keptBytes = plan.keptBytes;
  cost->peakBytes = plan.peakBytes - plan.keptBytes;
}

int64_t SoundMemoryLeft() { return g_SoundBudget - SoundBytesInUse(); }

} // namespace kit

// Decodes every WAV encoding SDL reads (8 to 32-bit integer and 32-bit float PCM, IMA and MS
// ADPCM, mu-law and A-law) once, at load, into the mixer's int16 at the file's own rate, which
// the mixer resamples as it plays (SetSoundFrequency changes that rate). A file cut short keeps
// the whole frames it holds. A file whose first bytes show that it cannot be used (no RIFF WAVE, a
// sound before any format, a format SDL refuses, a rate the mixer cannot play: JudgeFirstBytes)
// is read no further than them. Of any other, what SDL reads of the whole file is read
// (WalkToSound): of one whose sound is followed by other chunks, the file to the end of its sound
// alone, the first bytes kept; of one whose format and data chunks lie past its first bytes,
// behind chunks of metadata, only the parts SDL judges and decodes (of a sound before any format
// there, its data chunk's header, which refuses it).
int LoadSoundFile(const char* path, int copies) {
  std::vector<unsigned char> bytes;
  std::string reason;
  kit::SoundClip clip;
  kit::DataFileRead how;
  how.share = kit::DataShare::kSounds;
  how.workPerByte = kit::SoundWorkPerByte;
  how.checkFirstBytes = kit::CheckWavHeader;
  how.parts = kit::SoundParts;
  if (!kit::ReadDataFile(path, &bytes, &reason, how) ||
      !kit::DecodeWav(bytes.data(), bytes.size(), &clip, &reason)) {
    kit::ReportUnusableFile(path, reason);
    return -1;
  }
  if (const size_t missing = kit::MissingDataBytes(bytes.data(), bytes.size()))
    kit::ReportPartlyLoadedFile(path, "cut short, " + std::to_string(missing) +
                                          " bytes of its sound missing");
  clip.voices.resize(size_t(std::clamp(copies, 1, kit::kMaxSoundCopies)));
  kit::LockAudio();
  kit::g_Audio.clips.push_back(std::move(clip));
  const int handle = int(kit::g_Audio.clips.size()) - 1;
  kit::UnlockAudio();
  return handle;
}

int SetSoundVolume(int volume, int handle) {
  if (!kit::IsSoundHandle(handle)) return -1;
  kit::LockAudio();
  kit::g_Audio.clips[size_t(handle)].volume = std::clamp(volume, 0, 255);
  kit::UnlockAudio();
  return 0;
}

// A rate of 0 or below returns the sound to its file's own rate.
int SetSoundFrequency(int hertz, int handle) {
  if (!kit::IsSoundHandle(handle)) return -1;
  kit::LockAudio();
  kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
  clip.playRate = hertz <= 0 ? clip.fileRate : std::min(hertz, kit::kMaxPlayRate);
  kit::UnlockAudio();
  return 0;
}

// Starts one instance of the sound: on an idle copy when there is one, otherwise by restarting
// the copy that started longest ago. Every play type plays in the background. With fromStart
// 0 a sound that is already playing is left as it is.
int PlaySoundHandle(int handle, int playType, int fromStart) {
  if (!kit::IsSoundHandle(handle)) return -1;
  kit::LockAudio();
  kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
  kit::SoundVoice* chosen = nullptr;
  bool anyPlaying = false;
  for (kit::SoundVoice& voice : clip.voices) {
    if (voice.playing) {
      anyPlaying = true;
      if (chosen == nullptr || (chosen->playing && voice.startSerial < chosen->startSerial))
        chosen = &voice;
    } else if (chosen == nullptr || chosen->playing) {
      chosen = &voice;
    }
  }
  if (fromStart != 0 || !anyPlaying) {
    chosen->playing = true;
    chosen->position = 0;
    chosen->startSerial = ++kit::g_Audio.startCounter;
  }
  kit::UnlockAudio();
  return 0;
}
