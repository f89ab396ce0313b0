#!/bin/sh
# Where Debian's package list cannot be asked (Fedora, Arch, ...), the
# Makefile asks this script instead: it looks for each tool, library and font
# named on the command line the way the build and the program will find it,
# and names every one that is missing, so that the build stops before it
# fails halfway. Exit status 1 when something is missing.
#
#   cmd:NAME   a program on PATH
#   c++        a C++ compiler ($CXX, or c++, g++ or clang++ as CMake looks)
#   pc:NAME    a library that pkg-config knows as NAME
#   font:NAME  a font that fontconfig finds by that pattern (_ for a blank)
missing=""
add() { missing="$missing
  $1"; }

have_pc() {
  command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "$1"
}

for need in "$@"; do
  case "$need" in
  cmd:*)
    command -v "${need#cmd:}" >/dev/null 2>&1 || add "${need#cmd:} (program)"
    ;;
  c++)
    found=""
    for cxx in ${CXX:-c++ g++ clang++}; do
      command -v "$cxx" >/dev/null 2>&1 && found="$cxx" && break
    done
    [ -n "$found" ] || add "a C++20 compiler (g++ or clang++)"
    ;;
  pc:*)
    have_pc "${need#pc:}" || add "${need#pc:} (library with its headers, as pkg-config finds it)"
    ;;
  font:*)
    family=$(echo "${need#font:}" | tr '_' ' ')
    if command -v fc-list >/dev/null 2>&1; then
      [ -n "$(fc-list "$family" family 2>/dev/null)" ] || add "$(echo "$family" | sed 's/:style=/ /') (font)"
    else
      add "fc-list (program of fontconfig, to find the font $family)"
    fi
    ;;
  *)
    echo "need-tools.sh: unknown need '$need'" >&2
    exit 2
    ;;
  esac
done

[ -z "$missing" ] && exit 0
echo "Missing for this build:$missing"
echo "Please install them with the system's package manager, for example"
echo "  Fedora: sudo dnf install gcc-c++ make cmake pkgconf-pkg-config ncurses-devel zlib-devel fontconfig-devel dejavu-sans-mono-fonts"
echo "          (tests also: gtest-devel tmux poppler-utils python3)"
echo "  Arch:   sudo pacman -S --needed base-devel cmake pkgconf ncurses zlib fontconfig ttf-dejavu"
echo "          (tests also: gtest tmux poppler python)"
exit 1
