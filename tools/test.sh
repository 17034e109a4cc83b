#!/usr/bin/env bash
# From a fresh Debian 12 machine to the whole test suite passing: packages, build, tests (the
# desktop tests in a virtual X server), the web service's tests again on a throwaway PostgreSQL, the
# tests of worlds on many threads (and the service's on both back ends) again under ThreadSanitizer,
# then every test that needs no window again under ASan and UBSan (on SQLite only).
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

# Every service test again on PostgreSQL: each test's server makes a database of its own there. The
# cluster goes away however the run ends.
trap stop_test_postgres EXIT
start_test_postgres
QUINDLE_TEST_POSTGRES="$QUINDLE_TEST_PG_URL" ./build/quindle_thread_tests --gtest_brief=1 --gtest_filter='Server*'

# Worlds on many threads at once and the web service, again under ThreadSanitizer: no data race may
# be reported.
cmake --preset tsan
cmake --build build-tsan -j "$jobs" --target quindle_thread_tests
TSAN_OPTIONS="halt_on_error=1" ./build-tsan/quindle_thread_tests --gtest_brief=1
# The service tests on PostgreSQL under ThreadSanitizer too: a few seconds more.
TSAN_OPTIONS="halt_on_error=1" QUINDLE_TEST_POSTGRES="$QUINDLE_TEST_PG_URL" \
  ./build-tsan/quindle_thread_tests --gtest_brief=1 --gtest_filter='Server*'
stop_test_postgres

if [ "${QUINDLE_SKIP_ASAN:-0}" != 1 ]; then
  cmake --preset asan
  cmake --build build-asan -j "$jobs" --target quindle_tests quindle_thread_tests
  # Window tests skip here (no display): the GL driver is not ours to check for leaks.
  env -u DISPLAY ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ./build-asan/quindle_tests --gtest_brief=1 \
      --gtest_filter='-DesktopSmoke*:DemoWindow*:SdlAudio*'
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/quindle_thread_tests --gtest_brief=1
fi
