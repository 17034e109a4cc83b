#!/usr/bin/env bash
# From a fresh Debian 12 machine to the whole test suite passing: packages, build, tests (the
# desktop tests in a virtual X server), the web service's tests again on a throwaway PostgreSQL, the
# tests of worlds on many threads (and the service's on both back ends) again under ThreadSanitizer,
# then every test that needs no window again under ASan and UBSan (on SQLite only), then the fuzz
# targets for a bounded time with clang (and, where cores are plenty, the whole suite built with clang).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/postgres.sh
install_packages "${QUINDLE_PACKAGES[@]}" "${QUINDLE_TEST_PACKAGES[@]}"

# Locales that prove number formatting never follows the C locale (a decimal comma, a dotless i).
if [ "$(id -u)" -eq 0 ]; then
  for l in tr_TR de_DE; do
    locale -a 2>/dev/null | grep -qi "^$l.utf-\?8$" || localedef -i "$l" -f UTF-8 "$l.UTF-8" || true
  done
fi

jobs=$(nproc)
# The werror preset is the release build with -Werror: the build stays warnings-clean.
cmake --preset werror -DQUINDLE_TESTS=ON -DQUINDLE_BENCH=ON
cmake --build build -j "$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j "$jobs"

# Every service test and the online screens' tests again on PostgreSQL: each test's server makes a
# database of its own there. The cluster goes away however the run ends.
trap stop_test_postgres EXIT
start_test_postgres
QUINDLE_TEST_POSTGRES="$QUINDLE_TEST_PG_URL" ./build/quindle_thread_tests --gtest_brief=1 \
  --gtest_filter='Server*:Client*'

# Worlds on many threads at once and the web service, again under ThreadSanitizer: no data race may
# be reported.
cmake --preset tsan
cmake --build build-tsan -j "$jobs" --target quindle_thread_tests
TSAN_OPTIONS="halt_on_error=1" ./build-tsan/quindle_thread_tests --gtest_brief=1
# The service tests on PostgreSQL under ThreadSanitizer too: a few seconds more.
TSAN_OPTIONS="halt_on_error=1" QUINDLE_TEST_POSTGRES="$QUINDLE_TEST_PG_URL" \
  ./build-tsan/quindle_thread_tests --gtest_brief=1 --gtest_filter='Server*'
stop_test_postgres

# On a machine of fewer than 4 cores the single-world tests skip this pass (QUINDLE_ASAN_ALL=1 keeps
# them): it is the costliest build of the run, and the fuzz build below puts the same libraries
# under ASan and UBSan anyway. The thread tests always run here.
asan_all=${QUINDLE_ASAN_ALL:-$([ "$jobs" -ge 4 ] && echo 1 || echo 0)}
if [ "${QUINDLE_SKIP_ASAN:-0}" != 1 ]; then
  cmake --preset asan
  if [ "$asan_all" = 1 ]; then
    cmake --build build-asan -j "$jobs" --target quindle_tests quindle_thread_tests
    # Window tests skip here (no display): the GL driver is not ours to check for leaks.
    env -u DISPLAY ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ./build-asan/quindle_tests --gtest_brief=1 \
        --gtest_filter='-DesktopSmoke*:DemoWindow*:SdlAudio*'
  else
    cmake --build build-asan -j "$jobs" --target quindle_thread_tests
  fi
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/quindle_thread_tests --gtest_brief=1
fi

# The fuzz targets (fuzz/), built with clang, ASan and UBSan, each for a bounded time on its seed
# corpus. New inputs the fuzzer keeps, and any crashing input, go to a temporary folder, never into the
# repository. This build also proves that clang compiles every library warnings-clean.
cmake --preset fuzz
cmake --build build-fuzz -j "$jobs" --target quindle_fuzz
fuzz_seconds=${QUINDLE_FUZZ_SECONDS:-20}
fuzz_out=$(mktemp -d)
fuzz_failed=()
fuzz_run() {
  local name=$1
  mkdir -p "$fuzz_out/$name"
  "./build-fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$fuzz_out/$name-" "$fuzz_out/$name" "fuzz/corpus/$name" \
    >"$fuzz_out/$name.log" 2>&1
}
names=()
for source in fuzz/*.cpp; do names+=("$(basename "$source" .cpp)"); done
# As many at once as there are cores: on 2 cores the eight targets take four rounds of fuzz_seconds.
for ((i = 0; i < ${#names[@]}; i += jobs)); do
  pids=()
  for name in "${names[@]:i:jobs}"; do
    fuzz_run "$name" &
    pids+=("$!:$name")
  done
  for entry in "${pids[@]}"; do
    wait "${entry%%:*}" || fuzz_failed+=("${entry#*:}")
  done
done
for name in "${names[@]}"; do
  echo "fuzz_$name: $(grep -E '^Done [0-9]+ runs' "$fuzz_out/$name.log" || echo 'did not finish')"
done
if [ ${#fuzz_failed[@]} -gt 0 ]; then
  for name in "${fuzz_failed[@]}"; do
    echo "fuzz_$name found a failing input (kept under $fuzz_out):"
    tail -n 40 "$fuzz_out/$name.log"
  done
  exit 1
fi
rm -rf "$fuzz_out"

# The whole suite built with clang -Werror as well: another compiler's warnings and errors on the
# front end and the tests. It costs about as much CPU as the release build again (measured: 8 CPU
# minutes to build, 5 to test), so it runs by default only where there are cores to spare.
if [ "${QUINDLE_CLANG_TESTS:-$([ "$jobs" -ge 8 ] && echo 1 || echo 0)}" = 1 ]; then
  cmake --preset clang
  cmake --build build-clang -j "$jobs"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-clang --output-on-failure -j "$jobs"
fi
