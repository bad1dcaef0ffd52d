#!/usr/bin/env bash
# Formats the C++ lines changed since a commit (default: HEAD, i.e. the uncommitted change) with the
# project's .clang-format; untouched lines stay as they are.
# Usage: scripts/format.sh [BASE] [--diff]   (--diff shows what would change and writes nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
base=HEAD
diff=0
for a in "$@"; do
  case $a in
    --diff) diff=1 ;;
    -*) echo "format.sh: unknown option $a" >&2; exit 2 ;;
    *) base=$a ;;
  esac
done
command -v git-clang-format >/dev/null || { echo "format.sh: git-clang-format is not installed (Debian package clang-format)" >&2; exit 1; }
# Unstaged edits are what a developer formats, so they are changed in place (--force).
if [ $diff -eq 1 ]; then mode=--diff; else mode=--force; fi
exec git clang-format --style=file --extensions cpp,h "$mode" "$base" --
