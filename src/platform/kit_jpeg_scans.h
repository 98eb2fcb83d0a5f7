// The scans of a JPEG file, checked before the decoder reads any of them: whether the decoder can
// follow them (each names components of the frame, and a progressive file refines every
// coefficient in order, once a bit), and whether they cost more work than a picture may take.
// Used by the picture loader (kit_image.cpp), once over the file's markers and again as the
// decoder begins each scan; and the frame a file's first bytes tell, for the start's plan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace kit {

// One scan as its header gives it: the positions in the frame's comp_info of the components it
// holds, its band of coefficients (Ss to Se) and its bit positions (Ah, the one it refines from,
// and Al, the one it codes to).
struct JpegScan {
  int count = 0;
  int index[MAX_COMPS_IN_SCAN] = {};
  int Ss = 0, Se = 0, Ah = 0, Al = 0;
};

// What the scans entered so far take, and where each coefficient of a progressive file stands.
struct JpegScanLedger {
  int scans = 0;
  int64_t blocks = 0;                 // blocks of 8 x 8 pixels the scans visit, scan by scan
  int64_t bandCoefficients = 0;       // coefficients of the scans' bands, block by block
  int64_t arithmeticCoefficients = 0; // of them, those of arithmetic-coded scans
  // Progressive: the bit position each coefficient of each component was coded to, -1 before
  // its first scan. Sequential: whether a scan held the component (entry 0).
  signed char bits[MAX_COMPONENTS][DCTSIZE2];
  JpegScanLedger();
};

enum class JpegScanVerdict {
  kTaken,     // the scan can be decoded, and the scans so far within every bound
  kMalformed, // the decoder could not follow it: not entered
  kTooCostly, // entered, but the scans so far pass a bound
};

// Enters the next scan of the file whose frame header `frame` holds, with the reason in
// `message` (at most `capacity` bytes) unless it is taken. Malformed: it names no component, a
// component twice, too many blocks to a unit, a band or bit positions a progressive scan cannot
// have, or a coefficient out of the order of refinement (a first scan of a coefficient already
// coded, a refinement of one not coded down to the bit it refines from, AC coefficients before
// their component's DC scan), or, in a sequential file, a component already scanned. Too
// costly: more than kMaxJpegScans scans, kMaxJpegScanBlocks blocks or
// kMaxJpegArithmeticCoefficients coefficients of arithmetic coding in all.
JpegScanVerdict EnterJpegScan(const jpeg_decompress_struct& frame, const JpegScan& scan,
                              JpegScanLedger* ledger, char* message, size_t capacity);

// The scan whose header the decoder has just read (its first, or the one it begins).
JpegScan CurrentJpegScan(const jpeg_decompress_struct& cinfo);

// Every scan of the file `bytes`, entered in order from its markers before the first is decoded:
// `at` is where the data of the first scan begins, its header already read into `cinfo`. False,
// with the reason, for the first malformed scan, a second frame header or start of picture, a
// marker the decoder does not read, a table segment it would stop at (a length that does not
// match what it holds, a table it does not keep), a scan header of the wrong length or one
// naming a component the frame lacks; failing those, for the first bound the scans pass; and
// with StartWorkInterrupted's reason at a stop request or once the file took more processor time
// than it may, looked at every megabyte of the walk. The scans' work goes into *totals.
bool CheckJpegScans(const jpeg_decompress_struct& cinfo, const unsigned char* bytes, size_t size,
                    size_t at, char* message, size_t capacity, JpegScanLedger* totals);

// ---- What a file's first bytes tell, before it is read ----

// A JPEG file's frame as the decoder lays it out once it has read the header: `frame` holds the
// picture's size, its components (comp_info points into `components`) with their sampling and
// blocks, the largest sampling and the coding; nothing else of it is set.
struct JpegFrameHeader {
  jpeg_decompress_struct frame;
  jpeg_component_info components[MAX_COMPONENTS];
  bool firstScanHoldsAll = false; // a scan header within the bytes names every component
  JpegFrameHeader();
  JpegFrameHeader(const JpegFrameHeader&) = delete;
  JpegFrameHeader& operator=(const JpegFrameHeader&) = delete;
};

enum class JpegFrameSeen {
  kFrame,     // a frame header of a kind the decoder reads, with sampling it takes
  kRefused,   // the decoder stops at the header: the end of the picture, a scan, a second start
              // or a marker it does not read before any frame header, a frame of a kind it does
              // not decode, of no pixels or components, a precision or sampling it does not take
  kNotWithin, // the bytes end before the frame header
};

// Walks the markers of a JPEG file's first `got` bytes as the decoder reads them, up to its first
// scan header.
JpegFrameSeen ReadJpegFrameHeader(const unsigned char* bytes, size_t got, JpegFrameHeader* header);

class DataFileLook;

// The same for a file whose first `got` bytes end before its frame header (a photo's EXIF, XMP
// and ICC profile, an editor's history, a camera's maker notes before it): the segments the
// decoder passes over by their lengths (application data, comments, tables, the restart interval)
// are walked from the start as the decoder meets them, the bytes past the first ones read through
// `look` kJpegWalkReadBytes at a time where the walk lands and the rest of each segment passed
// over unread; from the first other marker, the next kFirstReadBytes are read and told as the
// first bytes of the file would be. kRefused also for a file that ends before any frame header
// (the decoder meets its end, and finds no picture); kNotWithin only once the look may read no
// more (kMostLayoutSteps) or a read fails.
JpegFrameSeen FindJpegFrameHeader(const unsigned char* first, size_t got, DataFileLook* look,
                                  JpegFrameHeader* header);
constexpr size_t kJpegWalkReadBytes = 256;

// The costliest frame the picture loader takes: kMaxPictureSide pixels on a side, four components
// at full resolution, progressive.
void LargestJpegFrame(JpegFrameHeader* header);

// The scans of a usual file of the frame, at their most. Sequential: one pass over every block
// with all 64 coefficients (each component in one interleaved scan where the decoder allows it).
// Progressive: the DC coefficients in two passes, then each component's AC coefficients in two
// bands to bit 3 and refined bit by bit to 0 (five passes, each coefficient coded four times):
// above the encoders' usual scripts (libjpeg's default, which jpegtran writes, six passes over
// the luminance and four over each chroma channel; mozjpeg's, with luminance refined from bit 3
// at most and chroma from bit 2).
JpegScanLedger UsualJpegScans(const jpeg_decompress_struct& frame);

// For tests: a routine the walk of CheckJpegScans calls before each look for a stop request,
// with the count of those looks so far in the walk; null for none.
void WatchMarkerWalkSteps(void (*watcher)(long long step));

} // namespace kit
