// The text form shared by the game's own files: a bounded tokenizer over a file held in memory,
// a formatter that builds a whole file in a fixed buffer, tables of the number fields a file
// holds with the range each must meet, and the text rules (CP932 cut, typed answers).
#pragma once

#include "common/cp932_text.h"

constexpr int INT32_LOWEST = -2147483647 - 1;
constexpr int INT32_HIGHEST = 2147483647;

// ---- Reading ----
// A file held in memory, read token by token. Tokens are split on ASCII whitespace only, so
// the full-width space (0x81 0x40) stays inside a token.
struct TextCursor {
  const char* data;
  int size;
  int pos;
};
void StartCursor(TextCursor* cursor, const char* data, int size);
// True when only whitespace is left.
bool CursorAtEnd(TextCursor* cursor);
// One decimal number: an optional sign and digits forming a whole token, within the int32
// range. On failure the cursor stays before the token.
bool ReadNumberToken(TextCursor* cursor, int* value);
// One token copied into `text`, cut to capacity - 1 bytes on a CP932 character boundary and
// terminated. False (text untouched) when no token is left.
bool ReadTextToken(TextCursor* cursor, char* text, int capacity);

// One of the game's own files read whole into `buffer` (its length in *size). Only "no such
// file" is GAME_FILE_MISSING; something that stands at the path and cannot be read is
// GAME_FILE_UNREADABLE and must never be replaced; a file larger than the buffer is damaged.
constexpr int GAME_FILE_READ = 0;
constexpr int GAME_FILE_MISSING = 1;
constexpr int GAME_FILE_UNREADABLE = 2;
constexpr int GAME_FILE_TOO_LARGE = 3;
int ReadGameFile(const char* path, char* buffer, int capacity, int* size);

// ---- Writing ----
// A whole file formatted into a caller's buffer before one write.
struct TextBuilder {
  char* data;
  int capacity;
  int size;
  bool overflow; // something did not fit: the file must not be written
};
void StartBuilder(TextBuilder* builder, char* data, int capacity);
void AppendNumberLine(TextBuilder* builder, int value);  // "%d\n"
void AppendTextLine(TextBuilder* builder, const char* text); // the text, "　", "\n"
void AppendRaw(TextBuilder* builder, const char* text);

// ---- Number fields ----
// One number of a file: where it lives and the range a loaded value must meet.
struct FileField {
  int* value;
  int min;
  int max;
};
struct FieldList {
  FileField* fields;
  int capacity;
  int count;
};
void StartFieldList(FieldList* list, FileField* storage, int capacity);
void AddField(FieldList* list, int* value, int min = INT32_LOWEST, int max = INT32_HIGHEST);
void AddNonNegativeField(FieldList* list, int* value);
// Reads list->count numbers into values[], each within its field's range. False on a missing,
// malformed or out-of-range number (values[] is then partly filled; no field is touched).
bool ReadFieldValues(TextCursor* cursor, const FieldList& list, int* values);
// The live values of the fields, in order.
void CollectFieldValues(const FieldList& list, int* values);
// The live values as a writer stores them: each brought within its field's range, so that the
// reader of the same table never refuses a file the game wrote. A value outside is stored at the
// nearest bound and reported on the standard error output with its position (`fileName`, line
// `firstLine` for field 0). Returns how many were outside.
int CollectStoredValues(const FieldList& list, int* values, const char* fileName, int firstLine);
// values[] into the fields.
void StoreFieldValues(const FieldList& list, const int* values);

// ---- Texts ----
// The full-width space a stored text ends with, and what stands for an empty answer.
constexpr const char* FULL_WIDTH_SPACE = "　";
// A typed answer as stored: every ASCII whitespace byte becomes "　" (so that a text is always
// one token), the whole cut to the row on a character boundary.
void StoreTypedText(char* row, int capacity, const char* answer);

// Asks for the texts of a file in order with PromptTextInput at (x, y), not cancellable, each
// under its label when labels are given. The first empty answer sets that text and every later
// one to "　" and ends the questions. False when the window was closed during a question: the
// caller then writes nothing.
bool AskFileTexts(int x, int y, char* const rows[], const int capacities[], const int maxBytes[],
                  int count, const char* const labels[] = nullptr);

// ---- Sounds and notices ----
// The refusal sound, when the sound setting allows sounds.
void PlayRefusalSound();
// One line of a notice: white text with a black edge at (x, y); the caller clears and presents.
void DrawNoticeLine(int x, int y, const char* text);

// One buffer for the largest file (a replay of 200,000 words); the files are never open at
// the same time.
constexpr int FILE_BUFFER_SIZE = 3 * 1024 * 1024;
extern char g_FileBuffer[FILE_BUFFER_SIZE];
