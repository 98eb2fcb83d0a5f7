/*
 * Computes the check value of a file's numbers and leaves it in g_ChecksumWork. The numbers come
 * either from the live values of a field list or from the values the save writer would store.
 */
#include "persistence/check_value.h"

#include "persistence/file_fields.h"

uint32_t g_ChecksumWork = 0;
int g_StoredChecksum = 0;

uint32_t CheckValueOf(const int* values, int count) {
  uint32_t w = CHECK_SEED;
  // With count 0 the loop is skipped and the seed 20130613 is returned without reduction.
  for (int i = 0; i < count; ++i) {
    // The arithmetic is unsigned, so the product wraps modulo 2^32.
    w = w * (static_cast<uint32_t>(values[i]) + CHECK_ADDEND);
    w = w % CHECK_MODULUS + CHECK_OFFSET;
  }
  return w;
}

void CollectLiveNumbers(const FieldList& fields, int* values) {
  CollectFieldValues(fields, values);
  g_ChecksumWork = CheckValueOf(values, fields.count);
}

void CollectStoredNumbers(const FieldList& fields, int* values, const char* fileName,
                          int firstLine) {
  CollectStoredValues(fields, values, fileName, firstLine);
  g_ChecksumWork = CheckValueOf(values, fields.count);
}

namespace {

// g_ChecksumWork = the check value of the live values of the fields `collect` lists (kCount).
template <int kCount>
void ComputeLiveCheckValue(void (*collect)(FieldList*, FileField*)) {
  // The fields and their values live on the stack for one call only; the result survives only in
  // g_ChecksumWork.
  FileField storage[kCount];
  FieldList fields;
  collect(&fields, storage);
  int values[kCount];
  CollectLiveNumbers(fields, values);
}

} // namespace

int ComputeSaveCheckValue() {
  ComputeLiveCheckValue<SAVE_NUMBER_COUNT>(CollectSaveFields);
  return 0;
}

int ComputeLoadoutCheckValue() {
  ComputeLiveCheckValue<LOADOUT_NUMBER_COUNT>(CollectLoadoutFields);
  return 0;
}
