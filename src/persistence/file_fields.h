// The number fields of the save file and of the loadout files in file order, each with the
// range a loaded value must meet and a written value is stored within: the one table that the
// readers, the writers and the check values share, so that they cannot drift apart.
#pragma once

#include "persistence/file_text.h"

constexpr int SAVE_NUMBER_COUNT = 1193;   // save file lines 1..1193, covered by the check value
constexpr int LOADOUT_NUMBER_COUNT = 105; // loadout file lines 5..109, covered by the check value

// The fields of save file lines 1..1193; `storage` holds SAVE_NUMBER_COUNT entries.
void CollectSaveFields(FieldList* fields, FileField* storage);
// The fields of loadout file lines 5..109; `storage` holds LOADOUT_NUMBER_COUNT entries.
void CollectLoadoutFields(FieldList* fields, FileField* storage);
