#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its layer may not use (cmake/layers.txt:
# a top-level folder grants all of it, a sub-folder such as Ctrl/common only that folder),
# unless cmake/layer-exceptions.txt lists that include; fails too on a listed exception that no longer
# matches an include, so that the list can only shrink. A row may name a single file. The folders of
# the "closed:" row (top-level ones or deeper) fail closed: a file in a direct sub-folder of one of
# them that has no row of its own fails, and so does a file directly in one of them without a file row.
# Usage: scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The project's top-level folders, leaving out build trees; hidden folders are never matched.
tops=()
for dir in */; do
  dir=${dir%/}
  [ -L "$dir" ] || [ -f "$dir/CMakeCache.txt" ] || tops+=("$dir")
done

sources=$(mktemp)
named=$(mktemp)
trap 'rm -f "$sources" "$named"' EXIT
find "${tops[@]}" -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.c' -o -name '*.cc' \
  -o -name '*.cpp' -o -name '*.cxx' -o -name '*.inc' -o -name '*.ipp' -o -name '*.tpp' \) -print0 |
  sort -z > "$sources"
# Whatever else a checked file includes by its path from the root (a table of any name) is checked
# too, and so on to the files those include.
while :; do
  xargs -0 -r grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' < "$sources" |
    sed -E 's/^[^"]*"([^"]+)"$/\1/' | sort -u |
    while IFS= read -r path; do
      case " ${tops[*]} " in *" ${path%%/*} "*) [ -f "$path" ] && printf '%s\0' "$path" ;; esac
    done | sort -zu | comm -z -13 "$sources" - > "$named"
  [ -s "$named" ] || break
  sort -zu "$sources" "$named" -o "$sources"
done

# Every source file as a line "@file PATH", then its includes as "file:line:#include ...".
{
  tr '\0' '\n' < "$sources" | sed 's/^/@file /'
  xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' < "$sources" || true
} |
  awk -v tops="${tops[*]}" '
    BEGIN { n = split(tops, t, " "); for (i = 1; i <= n; ++i) project[t[i]] = 1 }
    function trim(s) { gsub(/^[ \t]+|[ \t\r]+$/, "", s); return s }
    # The longest row of the layer table that names the file or a directory holding it, or "".
    function layer_of(file,    dir, best) {
      best = ""
      for (dir in allowed)
        if ((file == dir || index(file, dir "/") == 1) && length(dir) > length(best)) best = dir
      return best
    }
    # The closed folder that holds the file directly (not in a sub-folder), or "".
    function closed_root(file,    dir) {
      for (dir in closed)
        if (index(file, dir "/") == 1 && !index(substr(file, length(dir) + 2), "/")) return dir
      return ""
    }
    # Whether a row grants the include: its top-level folder, or a sub-folder that holds it.
    function grants(layer, path, top,    n, entries, i) {
      n = split(allowed[layer], entries, " ")
      for (i = 1; i <= n; ++i)
        if (entries[i] == top || index(path, entries[i] "/") == 1) return 1
      return 0
    }
    # The direct sub-folder of a closed folder that holds the file, or "" when none does; the
    # longest closed folder decides.
    function closed_sub(file,    dir, best, rest) {
      best = ""
      for (dir in closed)
        if (index(file, dir "/") == 1 && index(substr(file, length(dir) + 2), "/") && length(dir) > length(best))
          best = dir
      if (best == "") return ""
      rest = substr(file, length(best) + 2)
      return best "/" substr(rest, 1, index(rest, "/") - 1)
    }
    FILENAME == ARGV[1] {
      sub(/#.*/, ""); if (trim($0) == "") next
      split($0, kv, ":")
      if (trim(kv[1]) == "closed") { n = split(trim(kv[2]), c, " "); for (i = 1; i <= n; ++i) closed[c[i]] = 1; next }
      allowed[trim(kv[1])] = " " trim(kv[2]) " "
      next
    }
    FILENAME == ARGV[2] {
      sub(/#.*/, ""); if (trim($0) == "") next
      split($0, kv, "->"); key = trim(kv[1]) " -> " trim(kv[2])
      listed[key] = 1; order[++nlisted] = key
      next
    }
    /^@file / {
      file = substr($0, 7); seen_file[file] = 1
      root = closed_root(file)
      if (root != "" && !(file in allowed)) {
        printf "%s: a file at the root of %s/ needs a row of its own in cmake/layers.txt (or belongs in a sub-folder)\n",
          file, root
        ++errors
      }
      next
    }
    {
      # file:line:#include "path"
      file = $0; sub(/:.*/, "", file)
      if (closed_root(file) != "" && !(file in allowed)) next
      line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
      path = $0; sub(/^[^"<]*["<]/, "", path); sub(/[">].*/, "", path)
      if (path ~ /(^|\/)\.\.(\/|$)/) {
        printf "%s:%s: includes \"%s\": write includes from the project root\n", file, line, path
        ++errors; next
      }
      layer = layer_of(file)
      sub_dir = closed_sub(file)
      if (sub_dir != "" && length(layer) < length(sub_dir)) {
        if (!(sub_dir in rowless)) {
          parent = sub_dir; sub(/\/[^\/]*$/, "", parent)
          printf "%s/: no row in cmake/layers.txt for this sub-folder (each sub-folder of %s/ needs one)\n",
            sub_dir, parent
          rowless[sub_dir] = 1; ++errors
        }
        next
      }
      top = path; if (sub(/\/.*/, "", top) == 0 || !(top in project)) next
      if (layer == "") {
        if (!(file in unplaced)) printf "%s: no layer in cmake/layers.txt holds this file\n", file
        unplaced[file] = 1; ++errors; next
      }
      if (grants(layer, path, top)) next
      key = file " -> " path
      if (key in listed) { used[key] = 1; next }
      printf "%s:%s: includes \"%s\": files under %s/ may include only%s\n", file, line, path, layer, allowed[layer]
      ++errors
    }
    END {
      for (i = 1; i <= nlisted; ++i)
        if (!(order[i] in used)) {
          printf "cmake/layer-exceptions.txt: \"%s\" matches no include any more: remove the line\n", order[i]
          ++errors
        }
      files = 0; for (f in seen_file) ++files
      if (errors) { printf "check-layers: %d error(s) in %d files\n", errors, files; exit 1 }
      printf "check-layers: %d files keep to their layers (%d listed exceptions)\n", files, nlisted
    }
  ' cmake/layers.txt cmake/layer-exceptions.txt -
