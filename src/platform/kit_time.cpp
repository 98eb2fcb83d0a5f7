// The kit's clock, sleeps and date. Headless, the clock is virtual: it starts at 0 and only
// sleeps, vertical blanks and presents move it, by exactly what they would have waited.
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

long long g_VirtualMicros = 0;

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

int GetClockSeconds() { return int(uint32_t(uint64_t(std::time(nullptr)))); }

int GetLocalDateTime(DateTime* out) {
  if (out == nullptr) return -1;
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
