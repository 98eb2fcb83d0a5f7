// The scans of a JPEG file checked before any is decoded (see kit_jpeg_scans.h). The decoder
// itself only warns of a progression it cannot follow and goes on decoding scan after scan, and
// it finds a second frame header only when it reaches it: a file of a few hundred bytes made so
// cost seconds before it was refused or loaded in part. Here such a file is refused by name from
// its markers alone, and so is one whose scans would take more work than a picture may.
#include "kit_jpeg_scans.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "kit_data_files.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace kit {
namespace {

// At most this many blocks of its components' sampling make one unit of an interleaved scan.
constexpr int kMaxBlocksInUnit = 10;

// The highest bit position a progressive scan may code to.
constexpr int kMaxBitPosition = 13;

// Writes the reason; answers false, for the structure's checks.
bool Refuse(char* message, size_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, capacity, format, args);
  va_end(args);
  return false;
}

int ComponentId(const jpeg_decompress_struct& frame, int index) {
  return frame.comp_info[index].component_id;
}

// The blocks of 8 x 8 samples a scan decodes: a single component's own blocks, several
// components' blocks in whole units of their sampling over the picture, as the decoder walks
// them. Every scan costs this much however few bytes it holds (a scan of nothing but end-of-band
// runs still visits each block).
int64_t ScanBlocks(const jpeg_decompress_struct& frame, const JpegScan& scan) {
  if (scan.count == 1) {
    const jpeg_component_info& comp = frame.comp_info[scan.index[0]];
    return int64_t(comp.width_in_blocks) * int64_t(comp.height_in_blocks);
  }
  const int64_t unitWidth = int64_t(frame.max_h_samp_factor) * DCTSIZE;
  const int64_t unitHeight = int64_t(frame.max_v_samp_factor) * DCTSIZE;
  const int64_t units = (int64_t(frame.image_width) + unitWidth - 1) / unitWidth *
                        ((int64_t(frame.image_height) + unitHeight - 1) / unitHeight);
  int64_t perUnit = 0;
  for (int i = 0; i < scan.count; ++i)
    perUnit += int64_t(frame.comp_info[scan.index[i]].h_samp_factor) *
               frame.comp_info[scan.index[i]].v_samp_factor;
  return units * perUnit;
}

// A progressive scan's band and bit positions, and every coefficient it codes against what the
// scans before it coded: a first scan (Ah 0) only of coefficients no scan coded yet, a refinement
// only of coefficients coded down to the bit it refines from, AC coefficients only after their
// component's DC scan.
bool FollowsProgression(const jpeg_decompress_struct& frame, const JpegScan& scan, int number,
                        const JpegScanLedger& ledger, char* message, size_t capacity) {
  const bool dc = scan.Ss == 0;
  if (dc ? scan.Se != 0 : scan.Se < scan.Ss || scan.Se >= DCTSIZE2)
    return Refuse(message, capacity,
                  "scan %d holds coefficients %d to %d (a progressive scan holds coefficient 0 "
                  "alone or a band within 1 to 63)",
                  number, scan.Ss, scan.Se);
  if (!dc && scan.count != 1)
    return Refuse(message, capacity, "scan %d holds AC coefficients of %d components together",
                  number, scan.count);
  if (scan.Al > kMaxBitPosition || (scan.Ah != 0 && scan.Al != scan.Ah - 1))
    return Refuse(message, capacity, "scan %d refines from bit %d to bit %d", number, scan.Ah,
                  scan.Al);
  for (int i = 0; i < scan.count; ++i) {
    const signed char* bits = ledger.bits[scan.index[i]];
    const int id = ComponentId(frame, scan.index[i]);
    if (!dc && bits[0] < 0)
      return Refuse(message, capacity,
                    "scan %d codes AC coefficients of component %d before its DC coefficients",
                    number, id);
    for (int k = scan.Ss; k <= scan.Se; ++k) {
      if (scan.Ah == 0 && bits[k] >= 0)
        return Refuse(message, capacity,
                      "scan %d codes coefficient %d of component %d a second time: a progression "
                      "that cannot be followed",
                      number, k, id);
      if (scan.Ah != 0 && bits[k] != scan.Ah)
        return bits[k] < 0 ? Refuse(message, capacity,
                                    "scan %d refines coefficient %d of component %d before any "
                                    "scan coded it: a progression that cannot be followed",
                                    number, k, id)
                           : Refuse(message, capacity,
                                    "scan %d refines coefficient %d of component %d from bit %d, "
                                    "coded to bit %d: a progression that cannot be followed",
                                    number, k, id, scan.Ah, bits[k]);
    }
  }
  return true;
}

} // namespace

JpegScanLedger::JpegScanLedger() { std::memset(bits, -1, sizeof bits); }

JpegScanVerdict EnterJpegScan(const jpeg_decompress_struct& frame, const JpegScan& scan,
                              JpegScanLedger* ledger, char* message, size_t capacity) {
  const int number = ledger->scans + 1;
  if (scan.count < 1 || scan.count > MAX_COMPS_IN_SCAN) {
    Refuse(message, capacity, "scan %d holds %d components (1 to %d are read)", number,
           scan.count, MAX_COMPS_IN_SCAN);
    return JpegScanVerdict::kMalformed;
  }
  int unitBlocks = 0;
  for (int i = 0; i < scan.count; ++i) {
    if (scan.index[i] < 0 || scan.index[i] >= frame.num_components) {
      Refuse(message, capacity, "scan %d names a component the frame lacks", number);
      return JpegScanVerdict::kMalformed;
    }
    for (int j = 0; j < i; ++j)
      if (scan.index[j] == scan.index[i]) {
        Refuse(message, capacity, "scan %d names component %d twice", number,
               ComponentId(frame, scan.index[i]));
        return JpegScanVerdict::kMalformed;
      }
    unitBlocks += frame.comp_info[scan.index[i]].h_samp_factor * frame.comp_info[scan.index[i]].v_samp_factor;
  }
  if (scan.count > 1 && unitBlocks > kMaxBlocksInUnit) {
    Refuse(message, capacity, "scan %d interleaves %d blocks to a unit (at most %d)", number,
           unitBlocks, kMaxBlocksInUnit);
    return JpegScanVerdict::kMalformed;
  }
  if (frame.progressive_mode) {
    if (!FollowsProgression(frame, scan, number, *ledger, message, capacity))
      return JpegScanVerdict::kMalformed;
    for (int i = 0; i < scan.count; ++i)
      for (int k = scan.Ss; k <= scan.Se; ++k)
        ledger->bits[scan.index[i]][k] = static_cast<signed char>(scan.Al);
  } else {
    for (int i = 0; i < scan.count; ++i) {
      if (ledger->bits[scan.index[i]][0] >= 0) {
        Refuse(message, capacity,
               "scan %d holds component %d again (a sequential file scans each component once)",
               number, ComponentId(frame, scan.index[i]));
        return JpegScanVerdict::kMalformed;
      }
      ledger->bits[scan.index[i]][0] = 0;
    }
  }
  // The work: every scan counts, the bounds are judged on the sum so far.
  const int64_t blocks = ScanBlocks(frame, scan);
  ledger->scans = number;
  ledger->blocks += blocks;
  // An arithmetic-coded scan costs its coefficients, whatever its bytes: the coder can decode a
  // large coefficient from a fraction of a bit, so a few bytes can make each one cost as many
  // decisions as its magnitude has bits. A sequential scan decodes all 64 of every block.
  const int64_t band = frame.progressive_mode ? scan.Se - scan.Ss + 1 : DCTSIZE2;
  ledger->bandCoefficients += blocks * band;
  if (frame.arith_code) ledger->arithmeticCoefficients += blocks * band;
  if (ledger->scans > kMaxJpegScans) {
    Refuse(message, capacity, "more than %d scans", kMaxJpegScans);
    return JpegScanVerdict::kTooCostly;
  }
  if (ledger->blocks > kMaxJpegScanBlocks) {
    Refuse(message, capacity, "scans that decode more than %lld blocks of 8 x 8 pixels in all",
           static_cast<long long>(kMaxJpegScanBlocks));
    return JpegScanVerdict::kTooCostly;
  }
  if (ledger->arithmeticCoefficients > kMaxJpegArithmeticCoefficients) {
    Refuse(message, capacity,
           "arithmetic-coded scans that decode more than %lld coefficients in all (%lld blocks "
           "of 8 x 8 pixels of 64)",
           static_cast<long long>(kMaxJpegArithmeticCoefficients),
           static_cast<long long>(kMaxJpegArithmeticCoefficients / DCTSIZE2));
    return JpegScanVerdict::kTooCostly;
  }
  return JpegScanVerdict::kTaken;
}

JpegScan CurrentJpegScan(const jpeg_decompress_struct& cinfo) {
  JpegScan scan;
  scan.count = cinfo.comps_in_scan < MAX_COMPS_IN_SCAN ? cinfo.comps_in_scan : MAX_COMPS_IN_SCAN;
  for (int i = 0; i < scan.count; ++i) scan.index[i] = cinfo.cur_comp_info[i]->component_index;
  scan.Ss = cinfo.Ss;
  scan.Se = cinfo.Se;
  scan.Ah = cinfo.Ah;
  scan.Al = cinfo.Al;
  return scan;
}

namespace {

// A table segment after the first scan, checked as the decoder reads it: `body` is its bytes after
// the length, `length` the length less its own two bytes. False, with the reason, where the
// decoder would stop: a table of no class or number it keeps, counts that run past the segment,
// a length that does not match what the segment holds.
bool TableSegmentHolds(unsigned char marker, const unsigned char* body, size_t length, int after,
                       char* message, size_t capacity) {
  size_t at = 0;
  switch (marker) {
  case 0xC4: // Huffman tables: a class and number, 16 counts, the symbols counted
    while (length - at > 16) {
      const int index = body[at];
      int count = 0;
      for (int i = 1; i <= 16; ++i) count += body[at + size_t(i)];
      if (count > 256 || size_t(count) > length - at - 17)
        return Refuse(message, capacity,
                      "a Huffman table after scan %d whose counts run past its segment", after);
      if ((index & 0x0F) >= NUM_HUFF_TBLS || (index & ~0x1F) != 0)
        return Refuse(message, capacity, "a Huffman table numbered 0x%02X after scan %d", index,
                      after);
      at += 17 + size_t(count);
    }
    break;
  case 0xDB: // quantisation tables: a precision and number, 64 values of 1 or 2 bytes
    while (at < length) {
      const int index = body[at];
      if ((index & 0x0F) >= NUM_QUANT_TBLS)
        return Refuse(message, capacity, "a quantisation table numbered %d after scan %d",
                      index & 0x0F, after);
      at += 1 + size_t(DCTSIZE2) * ((index >> 4) != 0 ? 2 : 1);
    }
    break;
  case 0xCC: // arithmetic conditioning: a table and its value, in pairs
    while (at < length) {
      const int index = body[at];
      const int value = at + 1 < length ? body[at + 1] : 0;
      if (index >= 2 * NUM_ARITH_TBLS || (index < NUM_ARITH_TBLS && (value & 0x0F) > (value >> 4)))
        return Refuse(message, capacity,
                      "arithmetic conditioning after scan %d that the decoder cannot use", after);
      at += 2;
    }
    break;
  case 0xDD: // the restart interval: two bytes
    at = 2;
    break;
  default: return true;
  }
  if (at != length)
    return Refuse(message, capacity,
                  "a table segment (marker 0x%02X) after scan %d whose length does not match what "
                  "it holds",
                  marker, after);
  return true;
}

// Markers the decoder reads after the first scan besides the tables: restarts and TEM alone,
// APPn, COM and DNL skipped by their length, SOS, EOI. Every other one stops it, as an
// unsupported frame or an unknown marker.
bool DecoderReadsMarker(unsigned char marker) {
  return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || (marker >= 0xE0 && marker <= 0xEF) ||
         marker == 0xFE || marker == 0xDC || marker == 0xDA || marker == 0xD9 ||
         marker == 0xC4 || marker == 0xDB || marker == 0xCC || marker == 0xDD;
}

// How often the walk looks for a stop request: a walk over a quarter of a gigabyte of fill bytes
// takes about a second.
constexpr size_t kWalkStepBytes = 1024 * 1024;

// The tests' watcher of the walk's steps (WatchMarkerWalkSteps).
void (*g_WalkStepWatcher)(long long step) = nullptr;

} // namespace

// Markers are found as the decoder finds them: 0xFF followed by a byte neither 0x00 (a stuffed
// byte of coded data) nor 0xFF (fill). Restart markers and TEM stand alone; every other marker but
// the end carries its length.
bool CheckJpegScans(const jpeg_decompress_struct& cinfo, const unsigned char* bytes, size_t size,
                    size_t at, char* message, size_t capacity, JpegScanLedger* totals) {
  JpegScanLedger ledger;
  // A file too costly is refused for that only once its structure is known sound: a damaged
  // file is named for its damage.
  char costly[JMSG_LENGTH_MAX] = "";
  auto enter = [&](const JpegScan& scan) {
    char reason[JMSG_LENGTH_MAX];
    const JpegScanVerdict verdict = EnterJpegScan(cinfo, scan, &ledger, reason, sizeof reason);
    if (verdict == JpegScanVerdict::kMalformed) std::snprintf(message, capacity, "%s", reason);
    if (verdict == JpegScanVerdict::kTooCostly && costly[0] == '\0')
      std::snprintf(costly, sizeof costly, "%s", reason);
    return verdict != JpegScanVerdict::kMalformed;
  };
  if (!enter(CurrentJpegScan(cinfo))) return false;
  size_t nextStopCheck = at + kWalkStepBytes;
  long long walkSteps = 0;
  while (at + 1 < size) {
    if (at >= nextStopCheck) {
      if (g_WalkStepWatcher != nullptr) g_WalkStepWatcher(++walkSteps);
      if (const char* why = StartWorkInterrupted()) return Refuse(message, capacity, "%s", why);
      nextStopCheck = at + kWalkStepBytes;
    }
    const void* found = std::memchr(bytes + at, 0xFF, std::min(size - at - 1, kWalkStepBytes));
    if (found == nullptr) {
      at += std::min(size - at - 1, kWalkStepBytes);
      continue;
    }
    at = size_t(static_cast<const unsigned char*>(found) - bytes);
    const unsigned char marker = bytes[at + 1];
    at += marker == 0xFF ? 1 : 2;
    if (marker == 0x00 || marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
      continue;
    if (marker == 0xD9) break; // the end of the picture
    if (marker == 0xD8)
      return Refuse(message, capacity, "a second start of picture (SOI marker) after scan %d",
                    ledger.scans);
    // Every 0xCn but the Huffman tables (C4), the reserved C8 and the arithmetic conditioning
    // (CC) is a frame header.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return Refuse(message, capacity, "a second frame header (SOF marker) after scan %d",
                    ledger.scans);
    if (!DecoderReadsMarker(marker))
      return Refuse(message, capacity, "a marker the decoder does not read (0x%02X) after scan %d",
                    marker, ledger.scans);
    if (at + 2 > size) break; // the end of the file
    const size_t length = size_t(bytes[at]) << 8 | bytes[at + 1];
    if (marker == 0xDA) {
      if (at + length > size || length < 3) break; // cut short: the decoder stops there
      const int count = bytes[at + 2];
      const int number = ledger.scans + 1;
      if (length != 6 + 2 * size_t(count))
        return Refuse(message, capacity, "scan %d has a header of %d bytes for %d components",
                      number, int(length), count);
      JpegScan scan;
      scan.count = count;
      for (int i = 0; i < count && i < MAX_COMPS_IN_SCAN; ++i) {
        const int id = bytes[at + 3 + 2 * size_t(i)];
        scan.index[i] = -1;
        for (int c = 0; c < cinfo.num_components; ++c)
          if (cinfo.comp_info[c].component_id == id) scan.index[i] = c;
        if (scan.index[i] < 0)
          return Refuse(message, capacity, "scan %d names component %d, which the frame lacks",
                        number, id);
      }
      const size_t band = at + 3 + 2 * size_t(count);
      scan.Ss = bytes[band];
      scan.Se = bytes[band + 1];
      scan.Ah = bytes[band + 2] >> 4;
      scan.Al = bytes[band + 2] & 15;
      if (!enter(scan)) return false;
    } else if (length >= 2 && at + length <= size &&
               !TableSegmentHolds(marker, bytes + at + 2, length - 2, ledger.scans, message,
                                  capacity)) {
      return false;
    } else if (length < 2 && marker != 0xDC && !(marker >= 0xE0 && marker <= 0xEF) &&
               marker != 0xFE) {
      return Refuse(message, capacity,
                    "a table segment (marker 0x%02X) after scan %d of a length of %d bytes",
                    marker, ledger.scans, int(length));
    }
    at += length < 2 ? 2 : length;
  }
  *totals = ledger;
  if (costly[0] == '\0') return true;
  std::snprintf(message, capacity, "%s", costly);
  return false;
}

void WatchMarkerWalkSteps(void (*watcher)(long long step)) { g_WalkStepWatcher = watcher; }

JpegFrameHeader::JpegFrameHeader() {
  std::memset(&frame, 0, sizeof frame);
  std::memset(components, 0, sizeof components);
  frame.comp_info = components;
}

namespace {

// The frame headers the decoder reads: baseline, extended sequential and progressive, each
// Huffman or arithmetic-coded. Every other 0xCn but the tables (C4, CC) begins a frame it does
// not decode (lossless, hierarchical, JPG).
bool DecodedFrame(unsigned char marker) {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}

// Segments the decoder reads or passes over by their length before the first scan: tables, the
// restart interval, application data, comments and DNL.
bool SegmentBeforeScan(unsigned char marker) {
  return marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDD || marker == 0xDC ||
         (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

// The largest sampling and each component's blocks, from the picture's size and the components'
// sampling, as the decoder works them out.
void LayOutBlocks(JpegFrameHeader* header) {
  jpeg_decompress_struct& f = header->frame;
  f.max_h_samp_factor = f.max_v_samp_factor = 1;
  for (int c = 0; c < f.num_components; ++c) {
    f.max_h_samp_factor = std::max(f.max_h_samp_factor, header->components[c].h_samp_factor);
    f.max_v_samp_factor = std::max(f.max_v_samp_factor, header->components[c].v_samp_factor);
  }
  const int64_t across = int64_t(f.max_h_samp_factor) * DCTSIZE;
  const int64_t down = int64_t(f.max_v_samp_factor) * DCTSIZE;
  for (int c = 0; c < f.num_components; ++c) {
    jpeg_component_info& comp = header->components[c];
    comp.component_index = c;
    comp.width_in_blocks =
        JDIMENSION((int64_t(f.image_width) * comp.h_samp_factor + across - 1) / across);
    comp.height_in_blocks =
        JDIMENSION((int64_t(f.image_height) * comp.v_samp_factor + down - 1) / down);
  }
}

// The frame header's fields at `at` (its length first, `got` bytes in all), as the decoder sets
// them when it reaches the first scan.
JpegFrameSeen TakeFrame(const unsigned char* b, size_t got, size_t at, unsigned char marker,
                        JpegFrameHeader* header) {
  if (at + 8 > got) return JpegFrameSeen::kNotWithin;
  const size_t length = size_t(b[at]) << 8 | b[at + 1];
  jpeg_decompress_struct& f = header->frame;
  f.data_precision = b[at + 2];
  f.image_height = JDIMENSION(b[at + 3]) << 8 | b[at + 4];
  f.image_width = JDIMENSION(b[at + 5]) << 8 | b[at + 6];
  f.num_components = b[at + 7];
  f.progressive_mode = marker == 0xC2 || marker == 0xCA;
  f.arith_code = marker == 0xC9 || marker == 0xCA;
  if (f.image_height == 0 || f.image_width == 0 || f.num_components == 0 ||
      f.num_components > MAX_COMPONENTS || length != 8 + 3 * size_t(f.num_components) ||
      f.data_precision != BITS_IN_JSAMPLE)
    return JpegFrameSeen::kRefused;
  if (at + length > got) return JpegFrameSeen::kNotWithin;
  for (int c = 0; c < f.num_components; ++c) {
    jpeg_component_info& comp = header->components[c];
    const unsigned char* p = b + at + 8 + 3 * size_t(c);
    comp.component_id = p[0];
    comp.h_samp_factor = p[1] >> 4;
    comp.v_samp_factor = p[1] & 15;
    if (comp.h_samp_factor < 1 || comp.h_samp_factor > MAX_SAMP_FACTOR || comp.v_samp_factor < 1 ||
        comp.v_samp_factor > MAX_SAMP_FACTOR)
      return JpegFrameSeen::kRefused;
  }
  LayOutBlocks(header);
  return JpegFrameSeen::kFrame;
}

} // namespace

// Markers are found as the decoder finds them before its first scan: bytes other than 0xFF are
// passed over, fill bytes swallowed, and 0xFF 0x00 is no marker.
JpegFrameSeen ReadJpegFrameHeader(const unsigned char* b, size_t got, JpegFrameHeader* header) {
  bool framed = false;
  size_t at = 2;
  while (at < got) {
    while (at < got && b[at] != 0xFF) ++at;
    while (at < got && b[at] == 0xFF) ++at;
    if (at >= got) break;
    const unsigned char marker = b[at++];
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xDA) {
      if (!framed) return JpegFrameSeen::kRefused;
      header->firstScanHoldsAll = at + 2 < got && b[at + 2] == header->frame.num_components;
      return JpegFrameSeen::kFrame;
    }
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC) {
      if (framed || !DecodedFrame(marker)) return JpegFrameSeen::kRefused;
      const JpegFrameSeen seen = TakeFrame(b, got, at, marker, header);
      if (seen != JpegFrameSeen::kFrame) return seen;
      framed = true;
    } else if (!SegmentBeforeScan(marker)) {
      return JpegFrameSeen::kRefused; // the end, a second start, a marker the decoder does not read
    }
    if (at + 2 > got) break;
    const size_t length = size_t(b[at]) << 8 | b[at + 1];
    at += std::max<size_t>(length, 2);
  }
  return framed ? JpegFrameSeen::kFrame : JpegFrameSeen::kNotWithin;
}

namespace {

// A file's bytes as a walk by its segments' lengths meets them: the first bytes from memory, the
// rest read through the look a few at a time where the walk lands, a step a read.
class SegmentCursor {
public:
  SegmentCursor(const unsigned char* first, size_t got, DataFileLook* look)
      : first_(first), got_(got), look_(look) {}
  // The byte at `at`; false past the file's end, and once a read fails or may not be made.
  bool At(size_t at, unsigned char* byte) {
    if (at < got_) {
      *byte = first_[at];
      return true;
    }
    if (failed_ || at >= look_->length()) return false;
    if (at < from_ || at - from_ >= held_) {
      from_ = at;
      held_ = look_->ReadAt(at, buffer_, sizeof buffer_);
      if (held_ == 0) {
        failed_ = true;
        return false;
      }
    }
    *byte = buffer_[at - from_];
    return true;
  }
  bool failed() const { return failed_; }

private:
  const unsigned char* first_;
  size_t got_;
  DataFileLook* look_;
  unsigned char buffer_[kJpegWalkReadBytes];
  size_t from_ = 0, held_ = 0;
  bool failed_ = false;
};

} // namespace

JpegFrameSeen FindJpegFrameHeader(const unsigned char* first, size_t got, DataFileLook* look,
                                  JpegFrameHeader* header) {
  SegmentCursor cursor(first, got, look);
  // Where the walk stopped: the file's end (no frame header in it) or no more reads.
  auto ended = [&] { return cursor.failed() ? JpegFrameSeen::kNotWithin : JpegFrameSeen::kRefused; };
  size_t at = 2;
  unsigned char byte = 0;
  for (;;) {
    while (cursor.At(at, &byte) && byte != 0xFF) ++at;
    while (cursor.At(at, &byte) && byte == 0xFF) ++at;
    if (!cursor.At(at, &byte)) return ended();
    const unsigned char marker = byte;
    ++at;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (!SegmentBeforeScan(marker)) break; // a frame header, a scan or a marker that ends the walk
    unsigned char high = 0, low = 0;
    if (!cursor.At(at, &high) || !cursor.At(at + 1, &low)) return ended();
    at += std::max<size_t>(size_t(high) << 8 | low, 2);
  }
  // The bytes from the marker's 0xFF on, after a start of picture, walked as the file's first.
  const size_t from = at - 2;
  std::vector<unsigned char> window(2 + kFirstReadBytes);
  window[0] = 0xFF;
  window[1] = 0xD8;
  const size_t read = look->ReadAt(from, window.data() + 2, kFirstReadBytes);
  if (read == 0) return JpegFrameSeen::kNotWithin;
  const JpegFrameSeen seen = ReadJpegFrameHeader(window.data(), 2 + read, header);
  // Bytes that run to the file's end without a whole frame header: the decoder finds no picture,
  // as in a file read whole.
  if (seen == JpegFrameSeen::kNotWithin && from + read >= look->length())
    return JpegFrameSeen::kRefused;
  return seen;
}

void LargestJpegFrame(JpegFrameHeader* header) {
  jpeg_decompress_struct& f = header->frame;
  f.image_width = f.image_height = JDIMENSION(kMaxPictureSide);
  f.num_components = 4;
  f.data_precision = BITS_IN_JSAMPLE;
  f.progressive_mode = TRUE;
  f.arith_code = FALSE;
  for (int c = 0; c < f.num_components; ++c) {
    header->components[c].component_id = c + 1;
    header->components[c].h_samp_factor = header->components[c].v_samp_factor = 1;
  }
  LayOutBlocks(header);
  header->firstScanHoldsAll = false;
}

JpegScanLedger UsualJpegScans(const jpeg_decompress_struct& frame) {
  JpegScanLedger ledger;
  char ignored[JMSG_LENGTH_MAX];
  int unitBlocks = 0;
  for (int c = 0; c < frame.num_components; ++c)
    unitBlocks += frame.comp_info[c].h_samp_factor * frame.comp_info[c].v_samp_factor;
  // A scan of every component where one scan may hold them, otherwise one scan of each.
  const bool together =
      frame.num_components <= MAX_COMPS_IN_SCAN && unitBlocks <= kMaxBlocksInUnit;
  // Every scan counts, within the bounds or not.
  auto enter = [&](int count, int first, int Ss, int Se, int Ah, int Al) {
    JpegScan scan;
    scan.count = count;
    for (int i = 0; i < count; ++i) scan.index[i] = first + i;
    scan.Ss = Ss, scan.Se = Se, scan.Ah = Ah, scan.Al = Al;
    EnterJpegScan(frame, scan, &ledger, ignored, sizeof ignored);
  };
  auto everyComponent = [&](int Ss, int Se, int Ah, int Al) {
    if (together) {
      enter(frame.num_components, 0, Ss, Se, Ah, Al);
      return;
    }
    for (int c = 0; c < frame.num_components; ++c) enter(1, c, Ss, Se, Ah, Al);
  };
  if (!frame.progressive_mode) {
    everyComponent(0, DCTSIZE2 - 1, 0, 0);
    return ledger;
  }
  everyComponent(0, 0, 0, 1);
  for (int c = 0; c < frame.num_components; ++c) {
    enter(1, c, 1, 8, 0, 3);
    enter(1, c, 9, DCTSIZE2 - 1, 0, 3);
    for (int bit = 3; bit > 0; --bit) enter(1, c, 1, DCTSIZE2 - 1, bit, bit - 1);
  }
  everyComponent(0, 0, 1, 0);
  return ledger;
}

} // namespace kit
