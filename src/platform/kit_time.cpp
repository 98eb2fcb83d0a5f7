// The kit's clock, sleeps and date. Headless, the clock is virtual: it starts at 0 and only
// sleeps, vertical blanks and presents move it, by exactly what they would have waited. The
// wall clock and the local date then follow it too, from a fixed start date (or the one
// POKERONE_START_DATE names), so that a headless run repeats exactly on any day.
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

long long g_VirtualMicros = 0;
// The wall-clock second (since 1970) at virtual time 0.
long long g_VirtualStartSeconds = 0;
bool g_VirtualStartSet = false;

constexpr long long kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The date of a day counted from 1970-01-01: the inverse of DaysFromCivil.
void CivilFromDays(long long days, int* year, int* month, int* day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  *day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  *month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  *year = int(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at text[*pos].
bool ReadDigits(const std::string& text, size_t* pos, int digits, int* out) {
  int value = 0;
  for (int i = 0; i < digits; ++i, ++*pos) {
    if (*pos >= text.size() || text[*pos] < '0' || text[*pos] > '9') return false;
    value = value * 10 + (text[*pos] - '0');
  }
  *out = value;
  return true;
}

bool ReadSeparator(const std::string& text, size_t* pos, const char* allowed) {
  if (*pos >= text.size()) return false;
  for (const char* c = allowed; *c != '\0'; ++c)
    if (text[*pos] == *c) {
      ++*pos;
      return true;
    }
  return false;
}

// The wall-clock second of the virtual start: the fixed default until a start date is set.
long long VirtualStartSeconds() {
  if (!g_VirtualStartSet) {
    kit::ParseStartDate(kit::kDefaultStartDate, &g_VirtualStartSeconds);
    g_VirtualStartSet = true;
  }
  return g_VirtualStartSeconds;
}

// The wall-clock second the virtual clock stands at.
long long VirtualWallSeconds() {
  return VirtualStartSeconds() + g_VirtualMicros / kit::kMicrosPerSecond;
}

long long MonotonicMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * kit::kMicrosPerSecond + ts.tv_nsec / 1000;
}

void SleepRealMicros(long long micros) {
  if (micros <= 0) return;
  timespec ts;
  ts.tv_sec = time_t(micros / kit::kMicrosPerSecond);
  ts.tv_nsec = long(micros % kit::kMicrosPerSecond) * 1000;
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

} // namespace

namespace kit {

long long ClockMicros() { return IsHeadless() ? g_VirtualMicros : MonotonicMicros(); }

void AdvanceClockMicros(long long micros) {
  if (micros > 0) g_VirtualMicros += micros;
}

void SetVirtualClockMicros(long long micros) { g_VirtualMicros = micros; }

bool ParseStartDate(const std::string& text, long long* seconds) {
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, &pos, 4, &year) || !ReadSeparator(text, &pos, "-") ||
      !ReadDigits(text, &pos, 2, &month) || !ReadSeparator(text, &pos, "-") ||
      !ReadDigits(text, &pos, 2, &day))
    return false;
  if (pos < text.size()) {
    if (!ReadSeparator(text, &pos, " T") || !ReadDigits(text, &pos, 2, &hour) ||
        !ReadSeparator(text, &pos, ":") || !ReadDigits(text, &pos, 2, &minute) ||
        !ReadSeparator(text, &pos, ":") || !ReadDigits(text, &pos, 2, &second) ||
        pos != text.size())
      return false;
  }
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return false;
  *seconds = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600LL + minute * 60LL +
             second;
  return true;
}

void SetVirtualStartSeconds(long long seconds) {
  g_VirtualStartSeconds = seconds;
  g_VirtualStartSet = true;
}

bool PrepareStartDate(std::string* error) {
  const char* text = std::getenv("POKERONE_START_DATE");
  long long seconds = 0;
  if (text == nullptr || text[0] == '\0') {
    ParseStartDate(kDefaultStartDate, &seconds);
  } else if (!ParseStartDate(text, &seconds)) {
    *error = std::string("POKERONE_START_DATE must be a date YYYY-MM-DD from 1970 on, optionally "
                         "followed by a time hh:mm:ss: ") +
             text;
    return false;
  }
  SetVirtualStartSeconds(seconds);
  return true;
}

long long NextTickMicros(long long micros) {
  // Tick k lies at ceil(k * 1e6 / 60) microseconds.
  long long tick = micros * kTicksPerSecond / kMicrosPerSecond + 1;
  return (tick * kMicrosPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
}

void WaitUntilMicros(long long micros) {
  NoteInputWait();
  if (IsHeadless()) {
    if (micros > g_VirtualMicros) g_VirtualMicros = micros;
    return;
  }
  SleepRealMicros(micros - MonotonicMicros());
}

} // namespace kit

int GetMillisecondCount() {
  // Whole milliseconds of the kit's clock, wrapping like a 32-bit tick counter.
  return int(uint32_t(uint64_t(kit::ClockMicros() / 1000)));
}

void SleepMilliseconds(int ms) {
  if (ms <= 0) {
    kit::NoteInputWait();
    return;
  }
  kit::WaitUntilMicros(kit::ClockMicros() + (long long)ms * 1000);
}

int WaitVerticalBlank(int count) {
  for (int i = 0; i < count; ++i) kit::WaitUntilMicros(kit::NextTickMicros(kit::ClockMicros()));
  return 0;
}

int GetClockSeconds() {
  const long long seconds =
      kit::IsHeadless() ? VirtualWallSeconds() : (long long)std::time(nullptr);
  return int(uint32_t(uint64_t(seconds)));
}

int GetLocalDateTime(DateTime* out) {
  if (out == nullptr) return -1;
  if (kit::IsHeadless()) {
    // The virtual clock keeps no time zone: its start date is the local date.
    const long long seconds = VirtualWallSeconds();
    const long long days = seconds / kSecondsPerDay;
    const long long inDay = seconds % kSecondsPerDay;
    CivilFromDays(days, &out->year, &out->month, &out->day);
    out->hour = int(inDay / 3600);
    out->minute = int(inDay / 60 % 60);
    out->second = int(inDay % 60);
    return 0;
  }
  std::time_t now = std::time(nullptr);
  std::tm local;
  if (localtime_r(&now, &local) == nullptr) return -1;
  out->year = local.tm_year + 1900;
  out->month = local.tm_mon + 1;
  out->day = local.tm_mday;
  out->hour = local.tm_hour;
  out->minute = local.tm_min;
  out->second = local.tm_sec;
  return 0;
}
