// The game's only door to the machine: window, drawing, text, sound, music, input, time,
// files and random numbers. Everything here is implemented in src/platform/ on SDL2,
// FreeType/fontconfig, FluidSynth and libjpeg-turbo, with our own software renderer and mixer.
//
// Conventions of every operation:
// - Strings that cross this header (texts, paths, captions, typed text) are CP932 bytes.
// - Handles are int; a failed load yields -1 and every operation on -1 does nothing.
// - Colours are 0x00RRGGBB as made by MakeColor; pure black (0, 0, 0) is the key colour.
// - Unless stated otherwise an operation returns 0 on success and -1 on failure.
#pragma once

#include <cstdint>

// The drawing state the game sets many times a frame lives here, so that those calls and the
// draws a replay check skips are a few instructions in place instead of calls.
namespace kit {
// Blend mode and tint as set by SetBlendMode / SetDrawTint, already clamped.
struct DrawState {
  int blendMode = 0;    // 0 opaque, 1 alpha, 2 additive, 3 subtractive
  int blendParam = 255; // 0..255
  int tintR = 255, tintG = 255, tintB = 255;
};
extern DrawState g_DrawState;

// When set, every drawing operation returns at once and leaves the back buffer alone. Headless
// replay verification sets it: the game's state never depends on what was drawn.
extern bool g_SkipDrawing;

inline int ClampToByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The draws themselves, called by the operations below while drawing is on.
int DrawImageStretchedNow(int x1, int y1, int x2, int y2, int handle, int transparent);
int DrawImageRotatedNow(int x, int y, double scale, double angle, int handle, int transparent, int mirror);
int DrawImageRowsNow(int x, int y, int handle, int transparent, bool mirror);
int DrawLineSegmentNow(int x1, int y1, int x2, int y2, int color);
int DrawRectangleNow(int x1, int y1, int x2, int y2, int color, int filled);
} // namespace kit

// ---- Lifetime and window -------------------------------------------------------------------
int SetRunInBackground(int flag);
int SetWindowTitle(const char* title);
int SetHardwareDrawing(int flag);   // only 0 (software drawing) exists here
int ChangeWindowMode(int windowed); // 1: a 640 x 480 window; otherwise desktop full screen
int InitializeKit();                // -1 when the kit cannot start
int ShutdownKit();
int SetDrawTarget(int target);      // -2: the back buffer (the only target)
int ProcessMessage();               // -1 once the window was closed (sticky)
// 1 once SIGTERM or SIGINT has asked the program to end, without pumping anything: the start
// asks it after loading, since the loaders stop reading files at such a request. (ProcessMessage
// answers -1 from then on as well.)
int StopRequested();
[[noreturn]] void ExitProgram(int code);

// ---- Frame presentation ----------------------------------------------------------------------
int ClearDrawTarget();              // back buffer to black
int PresentBackBuffer();            // show the back buffer unchanged, wait for the next 60 Hz tick
int WaitVerticalBlank(int count);   // wait that many 60 Hz ticks
// 1 while drawing is switched off (a headless replay check): every drawing operation then
// returns at once, and the game may leave out the work that only prepares a draw.
inline int DrawingSkipped() { return kit::g_SkipDrawing ? 1 : 0; }

// ---- Images -----------------------------------------------------------------------------------
// The loaders of pictures, sounds and music write one line "pokerone: cannot load <path>:
// <reason>" to the standard error output for every file they cannot use (missing, empty, cut
// short, of a format they do not read), and "pokerone: loaded only part of <path>: <reason>"
// for a damaged file of which they keep what they can read.
int LoadImageFile(const char* path); // BMP or JPEG, told by the content
// The files of the data folder read by the start share one allowance of work (reading and
// decoding, counted, not timed); the pictures may spend all of it but what the music and the sounds,
// read after them, ask (each what its files cost, up to a share of its own), and the music all
// but what the sounds ask. Before loading, the start lists each kind's files
// (PlanStartFiles, in the order LEFT_UNREAD_PICTURES, LEFT_UNREAD_TRACKS, LEFT_UNREAD_SOUNDS): the
// kit tells each file's cost from its first bytes, and when a kind's files cost more than its part
// of the allowance or its memory budget, its costliest files are left out, whatever their order.
// A file left out for the allowance is left unread, as if missing, and is not named on its own:
// FilesLeftUnread answers how many of a kind were left, and writes the first one's path (CP932,
// cut to `capacity` bytes with its end) when a buffer is given; LeftUnreadForEarlierKinds answers
// 1 when they would all have loaded had the kinds planned before it taken none of the allowance.
// Files left out for their kind's memory budget are counted the same way (FilesLeftForMemory).
// The processor time of the loading is held to the work charged, a file at a time: files it
// drops are counted apart (FilesLeftForTime), and never take the time of the files read after
// them.
enum { LEFT_UNREAD_PICTURES = 0, LEFT_UNREAD_TRACKS = 1, LEFT_UNREAD_SOUNDS = 2 };
// A file named by several slots is planned once, at what its loads together cost, and every slot
// gets the same answer. `favouredSlot`, the index of one of the paths, names the file the kind
// favours above all (the title's track): it is looked at first, and admitted before the others
// whenever it fits alone (-1: none).
void PlanStartFiles(int kind, const char* const* paths, int count, int favouredSlot = -1);
int FilesLeftUnread(int kind, char* firstPath, int capacity);
int FilesLeftForTime(int kind, char* firstPath, int capacity);
int FilesLeftForMemory(int kind, char* firstPath, int capacity);
int LeftUnreadForEarlierKinds(int kind);
// The memory a kind's files would hold together (its files loaded and the most one of them takes
// while it loads or plays) and the memory its budget had left for them, in bytes, as its plan
// counted them. Answers the part of their size, in hundredths, at which all of them would be
// admitted, by their memory and by their part of the allowance (100: as they are; -1: no such
// kind).
int FilesMemoryAsked(int kind, long long* asked, long long* had);
// A fresh allowance for the files of a start (LoadAssetTables begins with it): nothing charged or
// planned, no file left unread, the processor time counted from here. The time limits hold until
// EndFileAllowance (LoadAssetTables ends with it).
void BeginFileAllowance();
void EndFileAllowance();
// One file cut row by row into `count` equal cells; handles[0..count-1] are filled (-1 each on
// failure). Returns 0 or -1.
int LoadImageCells(const char* path, int count, int across, int down, int cellWidth,
                   int cellHeight, int* handles);
int GetImageSize(int handle, int* width, int* height);
// Stretched into the rectangle (x1, y1)-(x2, y2), right and bottom exclusive; reversed corners
// mirror the image along that axis.
inline int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
  return kit::g_SkipDrawing ? 0 : kit::DrawImageStretchedNow(x1, y1, x2, y2, handle, transparent);
}
// Centred on (x, y), uniform scale, angle in radians clockwise on screen, optional mirror.
inline int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                            int mirror) {
  return kit::g_SkipDrawing ? 0 : kit::DrawImageRotatedNow(x, y, scale, angle, handle, transparent, mirror);
}
// Top-left corner at (x, y); mirrored: the same, left-right mirrored.
inline int DrawImageAt(int x, int y, int handle, int transparent) {
  return kit::g_SkipDrawing ? 0 : kit::DrawImageRowsNow(x, y, handle, transparent, false);
}
inline int DrawImageMirrored(int x, int y, int handle, int transparent) {
  return kit::g_SkipDrawing ? 0 : kit::DrawImageRowsNow(x, y, handle, transparent, true);
}

// ---- Shapes and blending ------------------------------------------------------------------------
inline int DrawLineSegment(int x1, int y1, int x2, int y2, int color) {
  return kit::g_SkipDrawing ? 0 : kit::DrawLineSegmentNow(x1, y1, x2, y2, color);
}
// Filled or outlined rectangle (x1, y1)-(x2, y2), right and bottom exclusive; an empty or
// reversed rectangle draws nothing.
inline int DrawRectangle(int x1, int y1, int x2, int y2, int color, int filled) {
  return kit::g_SkipDrawing ? 0 : kit::DrawRectangleNow(x1, y1, x2, y2, color, filled);
}
int MakeColor(int r, int g, int b);
// 0 opaque, 1 alpha with param as opacity, 2 additive, 3 subtractive; param clamped to 0..255.
// Applies to images, shapes and text.
inline int SetBlendMode(int mode, int param) {
  kit::g_DrawState.blendMode = mode >= 0 && mode <= 3 ? mode : 0;
  kit::g_DrawState.blendParam = kit::ClampToByte(param);
  return 0;
}
// Per-channel brightness, each clamped to 0..255.
inline int SetDrawTint(int r, int g, int b) {
  kit::g_DrawState.tintR = kit::ClampToByte(r);
  kit::g_DrawState.tintG = kit::ClampToByte(g);
  kit::g_DrawState.tintB = kit::ClampToByte(b);
  return 0;
}

// ---- Fonts and text ------------------------------------------------------------------------------
int SetDefaultFontFace(const char* face);
int SetDefaultFontSize(int size);
int SetDefaultFontThickness(int thickness);
int SetDefaultFontType(int type); // 3: anti-aliased with an edge
int CreateFontToHandle(const char* face, int size, int thickness, int type);
int DrawTextDefaultFont(int x, int y, const char* text, int color, int edgeColor);
int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor);
// printf-style into 1,024 bytes (longer output is cut on a character boundary).
int DrawFormattedText(int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int DrawFormattedTextWithFont(int x, int y, int color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int MeasureFormattedText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Moves on whenever the default font (face, size, thickness, type) or the text system changes:
// a width measured with the default font holds while this stays the same.
int DefaultFontGeneration();
// Modal one-line text entry over the current screen. At most maxBytes CP932 bytes, cut on a
// character boundary; buffer always terminated (it must hold maxBytes + 1 bytes).
// Returns 1 when entered, 2 when cancelled (only when cancel is 1), -1 when the window closed.
// A label (CP932; '\n' starts another line) is shown under the entry while it is open, the
// two on an opaque black band as wide as they are.
int PromptTextInput(int x, int y, int maxBytes, char* buffer, int cancel,
                    const char* label = nullptr);

// ---- Sound effects --------------------------------------------------------------------------------
int LoadSoundFile(const char* path, int copies); // WAV (any encoding); copies may overlap
int SetSoundVolume(int volume, int handle);      // 0..255, linear
int SetSoundFrequency(int hertz, int handle);    // play at that sample rate
int PlaySoundHandle(int handle, int playType, int fromStart); // playType 1: background

// ---- Music -------------------------------------------------------------------------------------------
int LoadMusicMem(const char* path);             // MIDI, plain or RIFF-wrapped
int PlayMusicHandle(int handle, int playType);  // 3: loop, 1: once; replaces the playing track
int StopMusicHandle(int handle);

// ---- Input ---------------------------------------------------------------------------------------------
int IsKeyDown(int keyCode);                     // DirectInput key code; unknown codes give 0
int GetPadButtons(int pad);                     // bits 1 down, 2 left, 4 right, 8 up, 16 << n
int GetPadStick(int* x, int* y, int pad);       // -1000..1000 per axis, y grows downward
// 0 when no key is down or tapped, no pad is open and no input script runs: every IsKeyDown,
// GetPadButtons and GetPadStick would then answer nothing. Refreshes the devices as they do.
int AnyDeviceInput();

// DirectInput key codes the game names.
enum : int {
  KEY_ESCAPE = 0x01, KEY_1 = 0x02, KEY_2 = 0x03, KEY_3 = 0x04, KEY_4 = 0x05, KEY_5 = 0x06,
  KEY_6 = 0x07, KEY_7 = 0x08, KEY_8 = 0x09, KEY_9 = 0x0A, KEY_0 = 0x0B,
  KEY_BACK = 0x0E, KEY_TAB = 0x0F, KEY_Q = 0x10, KEY_W = 0x11, KEY_E = 0x12, KEY_R = 0x13,
  KEY_T = 0x14, KEY_Y = 0x15, KEY_U = 0x16, KEY_I = 0x17, KEY_O = 0x18, KEY_P = 0x19,
  KEY_RETURN = 0x1C, KEY_LCONTROL = 0x1D, KEY_A = 0x1E, KEY_S = 0x1F, KEY_D = 0x20,
  KEY_F = 0x21, KEY_G = 0x22, KEY_H = 0x23, KEY_J = 0x24, KEY_K = 0x25, KEY_L = 0x26,
  KEY_LSHIFT = 0x2A, KEY_Z = 0x2C, KEY_X = 0x2D, KEY_C = 0x2E, KEY_V = 0x2F, KEY_B = 0x30,
  KEY_N = 0x31, KEY_M = 0x32, KEY_RSHIFT = 0x36, KEY_SPACE = 0x39,
  KEY_F1 = 0x3B, KEY_F2 = 0x3C, KEY_F3 = 0x3D, KEY_F4 = 0x3E, KEY_F5 = 0x3F, KEY_F6 = 0x40,
  KEY_F7 = 0x41, KEY_F8 = 0x42, KEY_F9 = 0x43, KEY_F10 = 0x44, KEY_F11 = 0x57, KEY_F12 = 0x58,
  KEY_UP = 0xC8, KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD, KEY_DOWN = 0xD0,
};

// ---- Time -------------------------------------------------------------------------------------------------
struct DateTime {
  int year, month, day, hour, minute, second;
};
// Headless, every clock here is the kit's virtual clock: the wall clock and the local date
// start at a fixed date (POKERONE_START_DATE sets another) and move with the virtual time.
int GetMillisecondCount();
int GetLocalDateTime(DateTime* out);
void SleepMilliseconds(int ms);
int GetClockSeconds(); // the C clock (seconds since 1970, truncated to 32 bits), for seeding

// ---- Random numbers ----------------------------------------------------------------------------------------
int SeedRandom(int seed);
int RandomUpTo(int max); // 0..max inclusive

// ---- Files ----------------------------------------------------------------------------------------------------
// Only regular files open; nothing here waits on a FIFO or a device in a file's place.
int GetKitFileSize(const char* path); // -1 when the file cannot be opened
int OpenKitFile(const char* path);    // 0 when the file cannot be opened
int CloseKitFile(int handle);
// What stands at a path. Only "no such file" (nothing there, or a folder on the way missing) is
// KIT_FILE_MISSING. KIT_FILE_UNREADABLE is anything else that cannot be opened for reading as a
// regular file (no permission, a folder, FIFO or device in the file's place, an I/O error): such
// a file is not missing and must never be replaced.
constexpr int KIT_FILE_MISSING = 0;
constexpr int KIT_FILE_READABLE = 1;
constexpr int KIT_FILE_UNREADABLE = 2;
int GetKitFileState(const char* path);
// The screen rectangle (x1, y1)-(x2, y2) of the back buffer as drawn so far, as a 24-bit BMP.
int SaveScreenToBmp(int x1, int y1, int x2, int y2, const char* path);
// Whole-file access for the game's own text files. ReadWholeFile reads at most `capacity`
// bytes and stores the length in *size; it fails with -1 when the file is missing or cannot be
// read (GetKitFileState tells which) and with -2 when it is larger than `capacity`.
// WriteWholeFile writes a temporary file in the same folder, checks, flushes and syncs it, then
// renames it over `path`; it refuses (-1) to replace anything but a regular file it can read,
// and on any failure the old file is untouched (-1).
// A path that is a symbolic link is written through: the file the link leads to is replaced
// (its temporary file in that file's folder) and the link stays.
int ReadWholeFile(const char* path, char* buffer, int capacity, int* size);
int WriteWholeFile(const char* path, const char* data, int size);
// Writes like WriteWholeFile, but only to a name where nothing stands (not even a link): the
// finished file claims the name in one step, so two writers of one name never replace each
// other. Returns 0 when written, 1 when the name is taken (nothing changed), -1 on failure.
int WriteNewWholeFile(const char* path, const char* data, int size);
// Takes an advisory lock on the folder `folder` itself (opened for reading only; no file is made)
// and holds it for the rest of the process; the system lets it go when the process ends, however
// it ends. Returns 0 when held (also when this process holds it already, by any path), 1 when
// another process holds it, -1 when it cannot be taken (the reason for ReportKitFileFailure and
// GetKitFileFailure).
int HoldKitFolderLock(const char* folder);
// When `path` is a symbolic link, locks as HoldKitFolderLock the folder of the file it leads to
// (through every link of a chain): 0 when held or not a link, 1, -1 as there.
int HoldKitLinkTargetLock(const char* path);
// When `path` is a symbolic link, the folder of the file it leads to (through every link of a
// chain), absolute and as the system names it, into buffer (CP932, cut on a character boundary
// to fit, always terminated). Returns 0, or -1 (buffer empty) when `path` is not a link.
int GetKitLinkTargetFolder(const char* path, char* buffer, int capacity);
// Removes from `folder` the temporary files that interrupted writes left: a regular file whose
// name is a name `isOwnName` accepts (CP932), the writes' own mark ".pokerone-write-" and the six
// characters a write adds. A name `isOwnName` accepts that is a symbolic link has its writes'
// temporary files removed beside the file it leads to, when this process holds the lock of that
// file's folder. Nothing else is touched. Returns how many were removed.
int RemoveKitWriteLeftovers(const char* folder, bool (*isOwnName)(const char* name));
// The system's reason of the last file operation here that failed, in its words (the text that
// ReportKitFileFailure writes after the path).
const char* GetKitFileFailure();
// Writes "pokerone: <what> <path>: <reason>" to the standard error output: the path from the
// root as it is on disk and the system's reason of the last file operation here that failed.
void ReportKitFileFailure(const char* what, const char* path);
// Writes "pokerone: <text>" and a line end to the standard error output (the text in CP932,
// written in UTF-8).
void WriteKitMessage(const char* text);
// The path made absolute from the working folder, into buffer (CP932, cut on a character
// boundary to fit, always terminated). Returns 0, or -1 when the working folder is unknown.
int GetKitAbsolutePath(const char* path, char* buffer, int capacity);
// For tests: every later open of `path` by the operations above (reads, existence tests, the old
// file of a write, and for a folder the new file a write makes in it) fails with the error
// number `error` as if the system refused it. Error 0 lifts it for that path; a null path lifts
// it for every path. Paths are compared as given, without the folder of a relative path.
int SetKitFileOpenFailure(const char* path, int error);
