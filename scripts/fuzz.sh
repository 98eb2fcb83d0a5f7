#!/usr/bin/env bash
# Builds the fuzz targets of the game's file readers (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/) and runs each for a given time, in parallel:
#   scripts/fuzz.sh [seconds] [target...]        (default 180 seconds, every target)
#   scripts/fuzz.sh 3600 save                     (one target for an hour)
# Targets: save save_raw loadout loadout_raw replay config input_script (the _raw ones read the
# check value as given; the others put the matching one in place so that the fuzzer gets past it),
# and the loaders of the data folder: bmp jpeg (pictures), wav (sounds), midi (music).
# A reader's run starts from a copy of fuzz/corpus/<format>, a loader's from the files of its kind
# in the default data folder (build/データ, or the fuzz build's own) and the damaged files of
# tests/platform/damaged, in its own work folder,
# build-fuzz/work/<target> (FUZZ_WORK_ROOT moves the root), so that runs of different targets
# never collide and the committed corpus never grows. Prints per target the executions, the
# coverage (cov: edges, ft: features) and the findings; exits non-zero on any crash, leak,
# timeout or memory limit, with the path of the file that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-180}
shift || true
all=(save save_raw loadout loadout_raw replay config input_script bmp jpeg wav midi)
loaders=" bmp jpeg wav midi "
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: unknown target $t (${all[*]})" >&2; exit 2; }
done
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz: the time is a number of seconds, got '$seconds'" >&2
  exit 2
fi

bash scripts/setup.sh
if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: libFuzzer's library is missing (package libclang-rt-dev)" >&2
  exit 1
fi

# One build at a time: runs of single targets started together share the build folder.
build=build-fuzz
mkdir -p "$build"
(
  flock 9
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DPOKERONE_FUZZ=ON -DPOKERONE_TESTS=OFF -DPOKERONE_BENCH=OFF \
    >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
    --target $(printf 'fuzz_%s ' "${targets[@]}")
  # The loaders' seeds come from the default data folder; without the normal build's, the fuzz
  # build makes its own.
  if [[ " ${targets[*]} " =~ \ (bmp|jpeg|wav|midi)\  ]] && ! [ -d build/データ ]; then
    cmake --build "$build" --target data >/dev/null
  fi
) 9>"$build/.build.lock"
data=build/データ
[ -d "$data" ] || data=$build/データ

work_root=${FUZZ_WORK_ROOT:-$root/$build/work}
format_of() { echo "${1%_raw}"; }

# The seeds of a loader: the files of its kind in the data folder (pictures up to 64 KB: the
# larger ones only slow the mutations down) and the damaged files the tests keep.
loader_seeds() {
  local t=$1 into=$2 pattern size=+0
  case "$t" in
    bmp) pattern='*.bmp'; size=-65537c ;;
    jpeg) pattern='*.jpg' ;;
    wav) pattern='*.wav' ;;
    midi) pattern='*.mid' ;;
  esac
  # -L: the data folder may be a link (to another build's), and so may the files in it.
  find -L "$data" tests/platform/damaged -type f -iname "$pattern" -size "$size" \
    -exec cp -t "$into" {} +
}

# Time and memory per input: a picture takes at most 64 MB in one allocation (4,096 pixels a
# side, four bytes each; the costliest, a JPEG whose scans reach the loader's bound on decoded
# blocks at that size, takes a few seconds under the sanitizers); a sound or a track never needs
# more than a few times its file. The loaders' targets capture the standard error output (what
# a loader says is part of what it promises): libFuzzer and the sanitizers report on a copy of
# it (-close_fd_mask=2).
limits_of() {
  case "$1" in
    bmp|jpeg) echo "-timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=128 -close_fd_mask=2" ;;
    wav|midi) echo "-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 -close_fd_mask=2" ;;
    *) echo "-timeout=10 -rss_limit_mb=2048" ;;
  esac
}

run_one() {
  local t=$1 work=$work_root/$1 format
  format=$(format_of "$t")
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
  if [[ "$loaders" == *" $t "* ]]; then
    loader_seeds "$t" "$work/corpus"
  else
    cp "fuzz/corpus/$format/"* "$work/corpus/"
  fi
  local rc=0
  # shellcheck disable=SC2046 # the limits are separate words
  TMPDIR="$work/tmp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/$build/fuzz/fuzz_$t" -max_total_time="$seconds" $(limits_of "$t") \
    -dict="fuzz/$format.dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
    "$work/corpus" >"$work/log" 2>&1 || rc=$?
  echo "$rc" >"$work/rc"
}

for t in "${targets[@]}"; do run_one "$t" & done
wait

failed=0
for t in "${targets[@]}"; do
  work=$work_root/$t
  rc=$(cat "$work/rc")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -1 || true)
  findings=$(ls "$work/artifacts" 2>/dev/null | wc -l)
  printf '%-13s executions %-10s %-22s findings %s\n' "$t" "${execs:-?}" "${cov:-cov: ?}" "$findings"
  if [ "$rc" != 0 ] || [ "$findings" != 0 ]; then
    failed=1
    echo "  FAILED (exit $rc); log: $work/log"
    grep -m3 -E 'ERROR: libFuzzer|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error|fuzz invariant' \
      "$work/log" | sed 's/^/  /' || true
    for f in "$work/artifacts"/*; do [ -e "$f" ] && echo "  input: $f"; done
    echo "  again: $build/fuzz/fuzz_$t <input>"
  fi
done
exit "$failed"
