// Check values: one 32-bit number over every number of a file, in file order, which refuses a
// file whose numbers were edited by hand. The save file and the loadout files share the rule.
#pragma once

#include <cstdint>

struct FieldList;

// The running value while a check value is computed, and the finished value afterwards.
extern uint32_t g_ChecksumWork;
// The last line of a file as its reader read it.
extern int g_StoredChecksum;

// The rule's constants. Every step ends in (W mod modulus) + offset, so a check value lies in
// offset .. offset + modulus - 1: never 0 and always a plain non-negative int32.
constexpr uint32_t CHECK_SEED = 20130613u;
constexpr uint32_t CHECK_ADDEND = 7919u;
constexpr uint32_t CHECK_MODULUS = 2000000011u;
constexpr uint32_t CHECK_OFFSET = 104729u;
static_assert(CHECK_MODULUS >= 1 && CHECK_OFFSET >= 1, "a check value is never 0");
static_assert(uint64_t(CHECK_MODULUS) + CHECK_OFFSET < (uint64_t(1) << 31),
              "a check value is a non-negative int32");

// The CP line value under which a save file is accepted whatever its check value says.
constexpr int SAVE_CHECK_OVERRIDE_CP = 77777;

// The check value of `count` numbers in file order: W = seed; for each n, W = W * (n + addend)
// in 32 bits, then W = (W mod modulus) + offset.
uint32_t CheckValueOf(const int* values, int count);

// The live values of `fields`, with their check value in g_ChecksumWork.
void CollectLiveNumbers(const FieldList& fields, int* values);
// The numbers the save file's writer stores for `fields` (each within its field's range:
// CollectStoredValues stores a live value outside at the nearest bound and reports it as line
// `firstLine` + i of `fileName`), with their check value in g_ChecksumWork.
void CollectStoredNumbers(const FieldList& fields, int* values, const char* fileName,
                          int firstLine);

// g_ChecksumWork = the check value of the live values the save file holds in its lines 1..1193.
int ComputeSaveCheckValue();
// g_ChecksumWork = the check value of the live values a loadout file holds in its lines 5..109.
int ComputeLoadoutCheckValue();
