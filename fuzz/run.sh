#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a short fixed time, seeded from
# the test fixtures. Fails on any crash, leak, hang or sanitizer report; the
# input that caused it is kept in <build>/funde/.
#
#   sh fuzz/run.sh                 every target
#   sh fuzz/run.sh fuzz_datum ...  only these
#
# FUZZ_SECONDS  run time of each target (default 20)
# FUZZ_JOBS     targets run at once (default: the processors, at most 4)
# FUZZ_BUILD    build directory (default build-fuzz)
#
# Inputs that found new paths collect in <build>/korpus/<target>/ and are used
# again by the next run from the same build directory.
set -eu
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
sekunden=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 1)}
if [ "$jobs" -gt 4 ] && [ -z "${FUZZ_JOBS:-}" ]; then jobs=4; fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

if [ $# -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    set -- "$@" "$n"
  done
fi

mkdir -p "$build/logs" "$build/funde"

# Scratch files of the targets; a crashed target cannot remove its own.
tmpbasis=/dev/shm
if [ ! -w "$tmpbasis" ]; then tmpbasis=${TMPDIR:-/tmp}; fi
REGEN_FUZZ_TMP=$(mktemp -d "$tmpbasis/regen-fuzz-run.XXXXXX")
export REGEN_FUZZ_TMP
trap 'rm -rf "$REGEN_FUZZ_TMP"' EXIT
trap 'exit 130' INT TERM

lauf() {
  t=$1
  mkdir -p "$build/korpus/$t"
  # Seeds: every fixture, the target's own seeds, the shipped error texts.
  seeds="tests/fixtures"
  if [ -d "fuzz/seeds/$t" ]; then seeds="$seeds fuzz/seeds/$t"; fi
  if [ "$t" = fuzz_fehler ]; then seeds="$seeds data"; fi
  # A target names its dictionary in its source: a line "// Fuzz dictionary: md".
  dict=$(sed -n 's|^// Fuzz dictionary: *\([a-z0-9_]*\).*|\1|p' "fuzz/$t.cpp" | head -n 1)
  if [ -n "$dict" ]; then dict="-dict=fuzz/dict/$dict.dict"; fi
  rc=0
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$t" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$build/funde/$t-" $dict \
      "$build/korpus/$t" $seeds >"$build/logs/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$build/logs/$t.rc"
}

echo "Fuzzing $# targets, ${sekunden} s each, $jobs at a time"
while [ $# -gt 0 ]; do
  i=0
  while [ $# -gt 0 ] && [ "$i" -lt "$jobs" ]; do
    if [ ! -x "$build/$1" ]; then
      echo "unknown fuzz target: $1" >&2
      exit 2
    fi
    rm -f "$build/logs/$1.rc"
    lauf "$1" &
    laufend="${laufend:-} $1"
    i=$((i + 1))
    shift
  done
  wait
done

fehler=0
for t in $laufend; do
  rc=$(cat "$build/logs/$t.rc" 2>/dev/null || echo 1)
  if [ "$rc" = 0 ]; then
    laeufe=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
    echo "ok      $t (${laeufe:-?} inputs)"
  else
    fehler=1
    echo "FAILED  $t (exit $rc), log $build/logs/$t.log:"
    tail -n 60 "$build/logs/$t.log"
    ls "$build/funde/$t-"* 2>/dev/null || true
  fi
done
exit "$fehler"
