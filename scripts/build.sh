#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <rel|asan|bench|fuzz> [--configure | ninja targets...]
# --configure configures the tree (when it is not yet) and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-rel}; shift || true
# The sanitizer tree is built with clang, the release and bench trees with g++, so CI's two
# trees check the code with two compilers at no extra cost; the fuzz tree takes the same clang.
case "$kind" in
  asan|fuzz) cc=clang cxx=clang++ ;;
  *)         cc=gcc cxx=g++ ;;
esac
compilers=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
case "$kind" in
  # Line tables only (-g1): back traces and sanitizer reports still name files and lines, and
  # the libraries compile in three quarters of the time full debug information takes.
  rel)   opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_BENCH=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "${compilers[@]}") ;;
  asan)  opts=(-DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_PROGRAMS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" "${compilers[@]}") ;;
  bench) opts=(-DCMAKE_BUILD_TYPE=Release -DQOR_BENCH=ON -DQOR_TESTS=OFF "${compilers[@]}") ;;
  fuzz)  opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON -DQOR_TESTS=OFF "${compilers[@]}") ;;
  *) echo "usage: build.sh <rel|asan|bench|fuzz> [--configure | targets...]" >&2; exit 2 ;;
esac
# ccache keys on paths relative to the checkout, so every clone shares one cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# ccache serves the precompiled header only when told to ignore its time stamps.
export CCACHE_SLOPPINESS=pch_defines,time_macros
dir=build/$kind
fresh=()
if [ -f "$dir/build.ninja" ]; then
  # A tree configured for another compiler (before the sanitizer tree moved to clang) is
  # configured afresh: CMake keeps the compiler it first found.
  had=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
  if [ "$(readlink -f "$(command -v "$cxx")")" != "$(readlink -f "$(command -v "$had" || echo "$had")")" ]; then
    echo "build.sh: $dir was configured for $had; configuring it afresh for $cxx" >&2
    fresh=(--fresh)
  fi
fi
if [ ! -f "$dir/build.ninja" ] || [ ${#fresh[@]} -gt 0 ]; then
  cmake "${fresh[@]}" -S . -B "$dir" -G Ninja -Wno-dev "${opts[@]}" >/dev/null
fi
[ "${1:-}" = "--configure" ] && exit 0
ninja -C "$dir" "$@"
