#include "persistence/check_value.h"

#include "persistence/file_fields.h"

uint32_t g_ChecksumWork = 0;
int g_StoredChecksum = 0;

uint32_t CheckValueOf(const int* values, int count) {
  uint32_t w = CHECK_SEED;
  for (int i = 0; i < count; ++i) {
    w = w * (static_cast<uint32_t>(values[i]) + CHECK_ADDEND);
    w = w % CHECK_MODULUS + CHECK_OFFSET;
  }
  return w;
}

int ComputeSaveCheckValue() {
  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  int values[SAVE_NUMBER_COUNT];
  CollectFieldValues(fields, values);
  g_ChecksumWork = CheckValueOf(values, fields.count);
  return 0;
}

int ComputeLoadoutCheckValue() {
  FileField storage[LOADOUT_NUMBER_COUNT];
  FieldList fields;
  CollectLoadoutFields(&fields, storage);
  int values[LOADOUT_NUMBER_COUNT];
  CollectFieldValues(fields, values);
  g_ChecksumWork = CheckValueOf(values, fields.count);
  return 0;
}
