// A save state for tests and seed files: every number of the save file set to a value of its
// own within its field's range.
#pragma once

#include "persistence/file_fields.h"

// Distinct values within every save field's range, so that a field read into the wrong global
// or a value lost on the way shows.
inline void SetDistinctSaveValues() {
  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  for (int i = 0; i < fields.count; ++i) {
    const FileField& f = fields.fields[i];
    const long long span = static_cast<long long>(f.max) - f.min + 1;
    long long v = f.min + (i * 7919LL + 3) % span;
    if (f.min < 0 && f.max > 0) v = (i % 2 == 0) ? -(i + 1) * 13 : (i + 1) * 17;
    *f.value = static_cast<int>(v);
  }
}
