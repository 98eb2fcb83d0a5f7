// A preload library that makes a program's processor-time clocks read FACTOR times what they
// measure (SLOW_CLOCK, 2.5 when unset), as on a machine that many times slower; wall clocks are
// left alone. For measuring what the game's start does on a slower machine:
//   cc -shared -fPIC -O2 -o slow_clock.so bench/slow_clock.c -ldl
//   SLOW_CLOCK=2.5 LD_PRELOAD=$PWD/slow_clock.so build/pokerone
// (bench/start_slots.py --slow 2.5 --slow-lib slow_clock.so does both.)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static double Factor(void) {
  const char* text = getenv("SLOW_CLOCK");
  const double f = text != NULL ? atof(text) : 2.5;
  return f > 0 ? f : 1;
}

static long double Scaled(long double value) { return value * Factor(); }

int clock_gettime(clockid_t id, struct timespec* t) {
  static int (*real)(clockid_t, struct timespec*);
  if (real == NULL) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  const int result = real(id, t);
  // The processor-time clocks: the thread's, the process's, and those of
  // pthread_getcpuclockid and clock_getcpuclockid (negative ids).
  if (result == 0 && (id == CLOCK_THREAD_CPUTIME_ID || id == CLOCK_PROCESS_CPUTIME_ID || id < 0)) {
    const long double ns = Scaled((long double)t->tv_sec * 1e9L + t->tv_nsec);
    t->tv_sec = (time_t)(ns / 1e9L);
    t->tv_nsec = (long)(ns - (long double)t->tv_sec * 1e9L);
  }
  return result;
}

static void ScaleTimeval(struct timeval* t) {
  const long double us = Scaled((long double)t->tv_sec * 1e6L + t->tv_usec);
  t->tv_sec = (time_t)(us / 1e6L);
  t->tv_usec = (long)(us - (long double)t->tv_sec * 1e6L);
}

int getrusage(int who, struct rusage* usage) {
  static int (*real)(int, struct rusage*);
  if (real == NULL) real = (int (*)(int, struct rusage*))dlsym(RTLD_NEXT, "getrusage");
  const int result = real(who, usage);
  if (result == 0) {
    ScaleTimeval(&usage->ru_utime);
    ScaleTimeval(&usage->ru_stime);
  }
  return result;
}

clock_t clock(void) {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (clock_t)((long double)t.tv_sec * CLOCKS_PER_SEC + (long double)t.tv_nsec * CLOCKS_PER_SEC / 1e9L);
}
