#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# The suite's build is compiled with the flags the Debian package is built with (dpkg-buildflags, no CMake build
# type), so that the package's build in CI takes its objects from this one through ccache.
# With --sanitize the suite is built and run again under AddressSanitizer and UBSan, optimised a little (-O1): the
# checks see the same faults, and the suite runs several times faster than unoptimised. Line tables (-g1) are all the
# debug information the sanitizers' reports need to name files and lines, and compile faster than full information.
# Warnings stop only the normal build: optimised, the sanitizers' checks make GCC warn about the standard library's
# own code (a memset "past the end" in vector, "uninitialised" values in regex) where there is nothing to fix.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/ccache.sh
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  extra=(-DKAEDE_WERROR=OFF -DKAEDE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1")
else
  dir=build
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  extra=(-DKAEDE_WERROR=ON -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
         "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
fi
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
cd "$dir" && ctest --output-on-failure -j"$(nproc)"
