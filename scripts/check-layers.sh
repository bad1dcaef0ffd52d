#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its layer may not use (cmake/layers.txt:
# a top-level folder grants all of it, a sub-folder such as Ctrl/common only that folder),
# unless cmake/layer-exceptions.txt lists that include; fails too on a listed exception that no longer
# matches an include, so that the list can only shrink. A row may name a single file. The folders of
# the "closed:" row (top-level ones or deeper) fail closed: a file in a direct sub-folder of one of
# them that has no row of its own fails, and so does a file directly in one of them without a file row.
# A file outside the tests, test helpers and benches includes no test helper.
# The includes judged are each file's own, read twice: by the preprocessor, with the source root as
# the one include root (headers it does not find stand in empty, so that no build is needed), which
# resolves an include named by a macro; and from the file's own directives, comments dropped and
# every branch kept, so that no condition hides one. A directive either reads is judged, by the real
# path of the file it names (a link is judged by what it links to), and named by the line its "#"
# stands on. A line marker naming another file fails. Only a file's own includes are judged, the
# table is not transitive.
# Usage: scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The project's top-level folders, leaving out build trees; hidden folders are never matched.
tops=()
for dir in */; do
  dir=${dir%/}
  [ -L "$dir" ] || [ -f "$dir/CMakeCache.txt" ] || tops+=("$dir")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=$work/sources
# Headers the preprocessor does not find stand in empty here, deep enough that a name climbing out
# with ".." still lands inside.
stub=$work/s/1/2/3/4/5/6/7/8/stub
mkdir -p "$stub"
find "${tops[@]}" -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.c' -o -name '*.cc' \
  -o -name '*.cpp' -o -name '*.cxx' -o -name '*.inc' -o -name '*.ipp' -o -name '*.tpp' \) -print0 |
  sort -z > "$sources"

# The awk functions of paths: norm(PATH) from the source root (root) without "." and "..";
# found(QUOTE, NAME, INCLUDER) the file a directive names as the compiler finds it, the includer's
# folder first for a quoted name, then the source root, a name no file answers as it is.
path_functions=$(cat <<'AWK'
  function norm(p,    n, parts, out, k, i, s) {
    if (index(p, root) == 1) p = substr(p, length(root) + 1)
    n = split(p, parts, "/"); k = 0
    for (i = 1; i <= n; ++i) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == ".." && k > 0 && out[k] != "..") { --k; continue }
      out[++k] = parts[i]
    }
    s = substr(p, 1, 1) == "/" ? "/" : ""
    for (i = 1; i <= k; ++i) s = s (i > 1 ? "/" : "") out[i]
    return s
  }
  function readable(p,    ok, x) { ok = (getline x < p) >= 0; close(p); return ok }
  function found(quote, name, includer,    dir) {
    if (substr(name, 1, 1) == "/") return name
    dir = includer; if (!sub(/\/[^\/]*$/, "", dir)) dir = "."
    if (quote == "\"" && readable(dir "/" name)) return dir "/" name
    return name
  }
AWK
)

# own_directives FILE...: each file's own directives, every branch kept.
own_directives=$(cat <<'AWK'
  # Each file's own directives, every branch kept: comments dropped, continuations joined, string
  # and raw string literals skipped. A line "FILE<TAB>LINE<TAB>NAME<TAB>PATH<TAB>O" for each include
  # written with its name ("M" in place of "O", NAME and PATH empty, for one written with a macro),
  # and "FILE<TAB>LINE<TAB>#line<TAB>NAMED" for a line marker naming another file; LINE is the line
  # the directive's "#" stands on.
  function directive(text, line,    word, rest, name, quote) {
    sub(/^[ \t\f\v]+/, "", text)
    if (match(text, /^[A-Za-z_][A-Za-z_0-9]*/)) word = substr(text, 1, RLENGTH)
    else if (match(text, /^[0-9]+/)) word = "#"
    else return
    rest = substr(text, RLENGTH + 1); sub(/^[ \t\f\v]+/, "", rest)
    if (word == "include" || word == "include_next" || word == "import") {
      quote = substr(rest, 1, 1)
      if ((quote == "\"" && match(rest, /^"[^"]*"/)) || (quote == "<" && match(rest, /^<[^>]*>/))) {
        name = substr(rest, 2, RLENGTH - 2)
        printf "%s\t%d\t%s\t%s\tO\n", file, line, name, norm(found(quote, name, file))
      } else printf "%s\t%d\t\t\tM\n", file, line
    } else if (word == "line" || word == "#") {
      if (word == "line") { sub(/^[0-9]+/, "", rest); sub(/^[ \t\f\v]+/, "", rest) }
      if (match(rest, /^"([^"\\]|\\.)*"/)) {
        name = substr(rest, 2, RLENGTH - 2)
        if (norm(name) != file && name != base) printf "%s\t%d\t#line\t%s\n", file, line, name
      }
    }
  }
  # The physical line of the character at pos of the logical line.
  function physical(pos,    i) {
    for (i = 1; i < segments && ends[i] < pos; ++i) { }
    return first + i - 1
  }
  # One logical line: its physical lines joined, comments and literals as the compiler reads them.
  function logical(text,    pos, n, rest, c, word) {
    n = length(text); pos = 1
    if (!in_comment && !in_raw && !in_directive) at_start = 1
    while (pos <= n) {
      rest = substr(text, pos)
      if (in_comment) {
        c = index(rest, "*/"); if (!c) return
        pos += c + 1; in_comment = 0; if (in_directive) dtext = dtext " "
        continue
      }
      if (in_raw) {
        c = index(rest, ")" delimiter "\""); if (!c) return
        pos += c + length(delimiter) + 1; in_raw = 0
        continue
      }
      if (match(rest, /^[ \t\f\v]+/)) { pos += RLENGTH; if (in_directive) dtext = dtext " "; continue }
      c = substr(rest, 1, 2)
      if (c == "/*") { in_comment = 1; pos += 2; continue }
      if (c == "//") break
      if (in_directive) {
        # Header names and strings whole, so that a "//" in them is no comment.
        if (match(rest, /^"([^"\\]|\\.)*"/) || match(rest, /^<[^>]*>/) || match(rest, /^[^ \t\f\v\/"<]+/)) {
          dtext = dtext substr(rest, 1, RLENGTH); pos += RLENGTH
        } else { dtext = dtext substr(rest, 1, 1); ++pos }
        continue
      }
      if (at_start && (substr(rest, 1, 1) == "#" || c == "%:")) {
        in_directive = 1; dline = physical(pos); dtext = ""
        pos += substr(rest, 1, 1) == "#" ? 1 : 2
        continue
      }
      at_start = 0
      if (match(rest, /^[A-Za-z_][A-Za-z_0-9]*/)) {
        word = substr(rest, 1, RLENGTH); pos += RLENGTH
        if (word ~ /^(u8|u|U|L)?R$/ && match(substr(text, pos), /^"[^ ()\\\t\f\v"]*\(/)) {
          delimiter = substr(text, pos + 1, RLENGTH - 2); pos += RLENGTH; in_raw = 1
        }
        continue
      }
      if (match(rest, /^\.?[0-9]([0-9A-Za-z_.]|'[0-9A-Za-z_]|[eEpP][-+])*/) ||
          match(rest, /^"([^"\\]|\\.)*("|\\?$)/) || match(rest, /^'([^'\\]|\\.)*('|\\?$)/) ||
          match(rest, /^[^A-Za-z_0-9"'\/ \t\f\v]+/)) {
        pos += RLENGTH; continue
      }
      ++pos
    }
    if (in_directive && !in_comment) { directive(dtext, dline); in_directive = 0 }
  }
  function flush() {
    if (pending != "" || segments) logical(pending)
    pending = ""; segments = 0
  }
  BEGIN { RS = "\r\n|\r|\n"; bom = sprintf("%c%c%c", 239, 187, 191) }
  FNR == 1 {
    flush()
    if (in_directive) directive(dtext, dline)
    file = FILENAME; base = file; sub(/^.*\//, "", base)
    in_comment = in_raw = in_directive = 0
    if (index($0, bom) == 1) $0 = substr($0, 4)
  }
  {
    if (!segments) first = FNR
    line = $0; spliced = sub(/\\[ \t]*$/, "", line)
    pending = pending line; ends[++segments] = length(pending)
    if (!spliced) flush()
  }
  END { flush(); if (in_directive) directive(dtext, dline) }
AWK
)

# includes_of FILE...: a line "FILE<TAB>LINE<TAB>NAME<TAB>PATH" for each include of the file's own,
# NAME as the directive names it once macros are expanded, PATH the file it reads (from the source
# root; a header no file answers as NAME); "FILE<TAB>0<TAB>!<TAB>WHY" where the preprocessor cannot
# read the file, "FILE<TAB>LINE<TAB>#line<TAB>NAMED" for a line marker naming another file.
includes_of() {
  local file read_ok error=$work/err.$BASHPID text=$work/text.$BASHPID out=$work/records.$BASHPID
  local pass=$work/pass.$BASHPID own=$work/own.$BASHPID
  local cpp=(g++ -x c++ -std=c++20 -nostdinc -nostdinc++ -I. -I"$stub")
  for file; do
    read_ok=1
    "${cpp[@]}" -E -dI "$file" > "$text" 2> "$error" || read_ok=0
    # A header named in a way the stand-ins made beforehand did not foresee is given one now.
    if [ "$read_ok" = 0 ] && grep -q 'No such file' "$error"; then
      "${cpp[@]}" -M -MG "$file" 2> /dev/null | tr -s ' \\\n' '\n\n\n' | tail -n +2 | stand_in
      read_ok=1
      "${cpp[@]}" -E -dI "$file" > "$text" 2> "$error" || read_ok=0
    fi
    if [ "$read_ok" = 0 ]; then
      printf '%s\t0\t!\t%s\n' "$file" "$(grep -m1 'error: ' "$error" || head -n1 "$error")" >> "$pass"
    else
      awk -v main="$file" -v stub="$stub/" -v root="$PWD/" "$path_functions"'
      function emit(entered,    d, quote, name, path) {
        d = pending; sub(/^#[ \t]*[a-z_]+[ \t]*/, "", d)
        quote = substr(d, 1, 1); name = substr(d, 2); sub(/[">][ \t]*$/, "", name)
        # A directive whose file was read before (an include guard, "#pragma once") enters none.
        path = entered != "" ? entered : found(quote, name, main)
        if (index(path, stub) == 1) path = substr(path, length(stub) + 1)
        printf "%s\t%d\t%s\t%s\n", main, pending_line, name, norm(path)
        pending = ""
      }
      /^# [0-9]+ "/ {
        f = $0; sub(/^# [0-9]+ "/, "", f); flags = f; sub(/"[^"]*$/, "", f); sub(/^.*"/, "", flags)
        if (pending != "") {
          if (flags ~ /(^| )1( |$)/) emit(f)
          else if (f == main && flags == "") pending_line = $2
          else emit("")
        }
        current = f; line = $2 - 1; next
      }
      current == main && /^#[ \t]*(include|include_next|import)[ \t]*["<]/ {
        if (pending != "") emit("")
        pending = $0; pending_line = ++line; next
      }
      { if (pending != "") emit(""); ++line }
      END { if (pending != "") emit("") }
    ' "$text" >> "$pass"
    fi
  done
  awk -v root="$PWD/" "$path_functions$own_directives" "$@" > "$own"
  # The preprocessor's lines count from its line markers, which a header read before and blank lines
  # after it move: each of its includes takes the line of the directive it comes from, the last one
  # written with its name up to that line (one written with a macro where none is). One that no
  # directive gives is a line of a raw string literal the preprocessor printed, and none.
  awk -F '\t' -v OFS='\t' '
    FNR == NR {
      if ($3 != "#line") { n = ++count[$1]; at[$1, n] = $2; named[$1, n] = $5 == "O" ? $3 : "" }
      if ($5 != "M") print $1, $2, $3, $4
      next
    }
    function line_of(file, name, seen,    i, first, last) {
      first = last = ""
      for (i = 1; i <= count[file]; ++i) {
        if (named[file, i] != name) continue
        if (first == "") first = at[file, i]
        if (at[file, i] <= seen) last = at[file, i]
      }
      return last != "" ? last : first
    }
    $3 == "!" { print; next }
    {
      line = line_of($1, $3, $2); if (line == "") line = line_of($1, "", $2)
      if (line != "") print $1, line, $3, $4
    }
  ' "$own" "$pass" | sort -u >> "$out"
  rm -f "$error" "$text" "$pass" "$own"
}
# real_paths RECORDS: the records with each PATH the real one, from the source root where it lies in it.
real_paths() {
  local names=$work/names reals=$work/reals base name
  base=$(pwd -P)
  awk -F '\t' '$3 != "!" && $3 != "#line" { print $4 }' "$1" | sort -u > "$names"
  xargs -r -d '\n' realpath -m --relative-base="$base" -- < "$names" > "$reals" 2> /dev/null || true
  if [ "$(wc -l < "$names")" != "$(wc -l < "$reals")" ]; then
    while IFS= read -r name; do
      realpath -m --relative-base="$base" -- "$name" 2> /dev/null || printf '%s\n' "$name"
    done < "$names" > "$reals"
  fi
  paste "$names" "$reals" | awk -F '\t' -v OFS='\t' '
    FNR == NR { real[$1] = $2; next }
    $3 != "!" && $3 != "#line" && ($4 in real) { $4 = real[$4] }
    { print }
  ' - "$1"
}
# stand_in: an empty file in the stand-ins' folder for each name read that no file of the tree answers.
stand_in() {
  local name
  while IFS= read -r name; do
    [ -z "$name" ] || [ -e "$name" ] || case $name in /*) ;; *)
      mkdir -p "$(dirname "$stub/$name")" && : >> "$stub/$name" ;; esac
  done
}
export -f includes_of stand_in
export stub work path_functions own_directives

# Stand-ins for the headers the directives name that the tree does not hold (the standard library's,
# Qt's, generated ones), so that most files are read once.
xargs -0 -r grep -hoE '^[[:space:]]*(#|%:)[[:space:]]*(include|include_next|import)[[:space:]]*["<][^">]+[">]' < "$sources" |
  sed -E 's/^[^"<]*["<]//; s/[">]$//' | sort -u | stand_in

# Each source's includes; whatever else a checked file includes from the project (a table of any
# name) is checked too, and so on to the files those include.
records=$work/records
: > "$records"
todo=$sources
while [ -s "$todo" ]; do
  xargs -0 -r -n 16 -P "${LAYER_CHECK_JOBS:-4}" bash -c 'includes_of "$@"' _ < "$todo" ||
    { echo "check-layers: the includes could not be read (g++ -E)"; exit 2; }
  cat "$work"/records.* > "$work/round" 2> /dev/null || true
  rm -f "$work"/records.*
  real_paths "$work/round" >> "$records"
  awk -F '\t' '$3 != "#line" { print $4 }' "$records" | sort -u | while IFS= read -r path; do
    case " ${tops[*]} " in *" ${path%%/*} "*) [ -f "$path" ] && printf '%s\0' "$path" ;; esac
  done | sort -zu | comm -z -13 "$sources" - > "$work/named"
  sort -zu "$sources" "$work/named" -o "$sources"
  mv "$work/named" "$work/todo"; todo=$work/todo
done

# Every source file as a line "@file PATH", then its includes.
{
  tr '\0' '\n' < "$sources" | sed 's/^/@file /'
  sort -t "$(printf '\t')" -k1,1 -k2,2n "$records"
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
    # Tests, test helpers and benches: under a testing/, tests/, bench/ or fuzz/ folder, or a test row.
    function test_side(file) {
      return file ~ /(^|\/)(testing|tests|bench|fuzz)\// || file ~ /^frame\/(tests|viewtests)\//
    }
    # A test helper: under a testing/ or tests/ folder, or a test row of the frame.
    function test_helper(path) { return path ~ /(^|\/)(testing|tests)\// || path ~ /^frame\/(tests|viewtests)\// }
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
      # FILE<TAB>LINE<TAB>NAME<TAB>PATH
      split($0, r, "\t"); file = r[1]; line = r[2]; name = r[3]; path = r[4]
      if (name == "!") {
        printf "%s: the preprocessor cannot read its includes: %s\n", file, path
        ++errors; next
      }
      if (name == "#line") {
        printf "%s:%s: a line marker naming another file (\"%s\"), which would hide the includes after it\n", file, line, path
        ++errors; next
      }
      if (closed_root(file) != "" && !(file in allowed)) next
      if (name ~ /(^|\/)\.\.(\/|$)/) {
        printf "%s:%s: includes \"%s\": write includes from the project root\n", file, line, name
        ++errors; next
      }
      shown = "\"" path "\"" (name != path ? " (written \"" name "\")" : "")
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
      if (test_helper(path) && !test_side(file)) {
        printf "%s:%s: includes %s, a test helper: only tests, test helpers and benches may\n", file, line, shown
        ++errors; next
      }
      if (grants(layer, path, top)) next
      key = file " -> " path
      if (key in listed) { used[key] = 1; next }
      printf "%s:%s: includes %s: files under %s/ may include only%s\n", file, line, shown, layer, allowed[layer]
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

