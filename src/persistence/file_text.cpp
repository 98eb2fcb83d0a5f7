/*
 * Reads and writes the game's text files and checks their number fields. TextCursor walks a file
 * already loaded into memory, one token at a time. TextBuilder formats a whole file into a fixed
 * buffer; its overflow flag stays set once anything fails to fit. A FieldList pairs each number's
 * location with a range: the reader refuses values outside the range, and the writer clamps values
 * into it. Typed answers are turned into single-token rows cut on CP932 character boundaries, and
 * g_FileBuffer serves every file in turn.
 */
#include "persistence/file_text.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/settings_record.h"

char g_FileBuffer[FILE_BUFFER_SIZE];

namespace {

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipSpaces(TextCursor* cursor) {
  while (cursor->pos < cursor->size && IsAsciiSpace(cursor->data[cursor->pos])) ++cursor->pos;
}

// Length of the token at the cursor (after SkipSpaces).
int TokenLength(const TextCursor* cursor) {
  int end = cursor->pos;
  while (end < cursor->size && !IsAsciiSpace(cursor->data[end])) ++end;
  // A result of 0 means only whitespace or nothing is left at the cursor, which both readers treat
  // as "no token".
  return end - cursor->pos;
}

} // namespace

// ---- Reading ----

void StartCursor(TextCursor* cursor, const char* data, int size) {
  cursor->data = data;
  // A negative size is clamped to 0, so a failed read that reports one gives a cursor already at
  // its end.
  cursor->size = size < 0 ? 0 : size;
  cursor->pos = 0;
}

bool CursorAtEnd(TextCursor* cursor) {
  // This advances pos past any whitespace as a side effect, so a later read starts at the next
  // token.
  SkipSpaces(cursor);
  return cursor->pos >= cursor->size;
}

bool ReadNumberToken(TextCursor* cursor, int* value) {
  SkipSpaces(cursor);
  const int length = TokenLength(cursor);
  if (length == 0) return false;
  const char* token = cursor->data + cursor->pos;
  int i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  // A lone "+" or "-" is refused rather than read as zero.
  if (i == length) return false;
  long long magnitude = 0;
  for (; i < length; ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    magnitude = magnitude * 10 + (token[i] - '0');
    // The cap keeps a long digit string from overflowing. 2147483648 itself is allowed so that
    // "-2147483648" can be read, while "+2147483648" is refused on the next check.
    if (magnitude > 2147483648LL) return false; // beyond int32 whatever the sign
  }
  const long long result = negative ? -magnitude : magnitude;
  if (result < INT32_LOWEST || result > INT32_HIGHEST) return false;
  *value = static_cast<int>(result);
  // The position moves only after every check has passed.
  cursor->pos += length;
  return true;
}

bool ReadTextToken(TextCursor* cursor, char* text, int capacity) {
  SkipSpaces(cursor);
  const int length = TokenLength(cursor);
  if (length == 0) return false;
  CopyTextBounded(text, capacity, cursor->data + cursor->pos, length);
  cursor->pos += length;
  return true;
}

int ReadGameFile(const char* path, char* buffer, int capacity, int* size) {
  const int result = ReadWholeFile(path, buffer, capacity, size);
  if (result == 0) return GAME_FILE_READ;
  if (result == -2) return GAME_FILE_TOO_LARGE;
  // Any other failure of ReadWholeFile is told apart by asking about the path's state.
  return GetKitFileState(path) == KIT_FILE_MISSING ? GAME_FILE_MISSING : GAME_FILE_UNREADABLE;
}

// ---- Writing ----

void StartBuilder(TextBuilder* builder, char* data, int capacity) {
  builder->data = data;
  builder->capacity = capacity;
  builder->size = 0;
  builder->overflow = false;
}

void AppendRaw(TextBuilder* builder, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  // The flag is sticky: after one append fails, every later append is skipped too. Comparing
  // against capacity - size avoids computing size + length.
  if (builder->overflow || length > builder->capacity - builder->size) {
    builder->overflow = true;
    return;
  }
  std::memcpy(builder->data + builder->size, text, static_cast<size_t>(length));
  builder->size += length;
}

void AppendNumberLine(TextBuilder* builder, int value) {
  // 16 bytes hold the longest line, "-2147483648\n" (12 bytes), plus the terminator.
  char line[16];
  std::snprintf(line, sizeof line, "%d\n", value);
  AppendRaw(builder, line);
}

void AppendTextLine(TextBuilder* builder, const char* text) {
  AppendRaw(builder, text);
  AppendRaw(builder, FULL_WIDTH_SPACE);
  AppendRaw(builder, "\n");
}

// ---- Number fields ----

void StartFieldList(FieldList* list, FileField* storage, int capacity) {
  list->fields = storage;
  list->capacity = capacity;
  list->count = 0;
}

void AddField(FieldList* list, int* value, int min, int max) {
  // Entries past the capacity are dropped without notice, so count never exceeds capacity.
  if (list->count >= list->capacity) return; // a layout larger than its table: caught by tests
  list->fields[list->count] = FileField{value, min, max};
  ++list->count;
}

void AddNonNegativeField(FieldList* list, int* value) { AddField(list, value, 0, INT32_HIGHEST); }

bool ReadFieldValues(TextCursor* cursor, const FieldList& list, int* values) {
  for (int i = 0; i < list.count; ++i) {
    int v;
    if (!ReadNumberToken(cursor, &v)) return false;
    if (v < list.fields[i].min || v > list.fields[i].max) return false;
    values[i] = v;
  }
  return true;
}

void CollectFieldValues(const FieldList& list, int* values) {
  for (int i = 0; i < list.count; ++i) values[i] = *list.fields[i].value;
}

int CollectStoredValues(const FieldList& list, int* values, const char* fileName, int firstLine) {
  int outside = 0;
  for (int i = 0; i < list.count; ++i) {
    const FileField& f = list.fields[i];
    const int live = *f.value;
    // Example: with range 0..99, a live value of 120 is stored as 99, counted, and reported at
    // line firstLine + i.
    values[i] = live < f.min ? f.min : live > f.max ? f.max : live;
    if (values[i] == live) continue;
    ++outside;
    std::fprintf(stderr, "pokerone: %s line %d: %d is outside %d..%d, stored as %d\n", fileName,
                 firstLine + i, live, f.min, f.max, values[i]);
  }
  return outside;
}

void StoreFieldValues(const FieldList& list, const int* values) {
  for (int i = 0; i < list.count; ++i) *list.fields[i].value = values[i];
}

// ---- Texts ----


void StoreTypedText(char* row, int capacity, const char* answer) {
  // With no room at all, not even the terminator is written.
  if (capacity <= 0) return;
  const int spaceLength = static_cast<int>(std::strlen(FULL_WIDTH_SPACE));
  int used = 0;
  for (int i = 0; answer[i] != '\0';) {
    if (IsAsciiSpace(answer[i])) {
      // One byte is always kept for the terminator. The first piece that does not fit ends the
      // copy, so nothing after it is stored.
      if (used + spaceLength > capacity - 1) break;
      std::memcpy(row + used, FULL_WIDTH_SPACE, static_cast<size_t>(spaceLength));
      used += spaceLength;
      ++i;
      continue;
    }
    const int step = IsCp932LeadByte(static_cast<unsigned char>(answer[i])) ? 2 : 1;
    // A lead byte at the very end of the answer has no second byte, so it is dropped.
    if (step == 2 && answer[i + 1] == '\0') break; // half a character is never kept
    if (used + step > capacity - 1) break;
    std::memcpy(row + used, answer + i, static_cast<size_t>(step));
    used += step;
    i += step;
  }
  row[used] = '\0';
}

bool AskFileTexts(int x, int y, char* const rows[], const int capacities[], const int maxBytes[],
                  int count, const char* const labels[]) {
  // The answers are kept apart until every question is done, so a closed window changes no row.
  constexpr int kMaxTexts = 5;
  constexpr int kAnswerSize = 64;
  char answers[kMaxTexts][kAnswerSize];
  // Rows past the fifth are neither asked for nor changed.
  if (count > kMaxTexts) count = kMaxTexts;
  int answered = 0;
  for (; answered < count; ++answered) {
    char* answer = answers[answered];
    // The typed length is the smaller of the row's own limit and 63, the room an answer buffer has
    // besides its terminator.
    const int limit = maxBytes[answered] < kAnswerSize - 1 ? maxBytes[answered] : kAnswerSize - 1;
    answer[0] = '\0';
    const char* label = labels != nullptr ? labels[answered] : nullptr;
    // Returning here leaves every row as it was, including those already answered.
    if (PromptTextInput(x, y, limit, answer, 0, label) == -1) return false;
    // The loop stops with answered at this question's index, so the store below blanks this row
    // and every row after it.
    if (answer[0] == '\0') break;
  }
  for (int i = 0; i < count; ++i) {
    if (i < answered) StoreTypedText(rows[i], capacities[i], answers[i]);
    else CopyTextBounded(rows[i], capacities[i], FULL_WIDTH_SPACE);
  }
  return true;
}

// ---- Sounds and notices ----

void PlayRefusalSound() {
  // Settings of 2 and above play no sound.
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[SE_REFUSED], 1, 1);
}

void DrawNoticeLine(int x, int y, const char* text) {
  DrawTextDefaultFont(x, y, text, g_ColorWhite, 0);
}
