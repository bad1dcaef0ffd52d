#!/usr/bin/env python3
"""Restores the French and German letters lost to "?" in the device model's texts.

Usage: restore_letters.py [<folder of sources>]

Reads devicemodel/tests/RestoredLetters.tsv (language, word as found, word restored) and replaces
each "?" of a listed word, found as a whole word in the "|fr|" and "|de|" segments of the string
literals of every C++ source under the folder (devicemodel/ when none is given), by its letter.
Adjacent literals make one text, so a segment and a word carry on into the next literal. English
and the other languages are left as they are, and so are the cases of LocalizedLettersTest.cpp,
which checks the result.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TABLE = os.path.join(ROOT, "devicemodel", "tests", "RestoredLetters.tsv")
WORD = "A-Za-z0-9?\u0080-\U0010ffff"
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
TAG = re.compile(r"\|([a-z]{2})\|")


def read_table():
    words = {}
    for line in open(TABLE, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        language, found, restored = line.rstrip("\n").split("\t")
        if len(found) != len(restored) or any(a != b and a != "?" for a, b in zip(found, restored)):
            sys.exit("%s: %s must differ from %s only where it has \"?\"" % (TABLE, restored, found))
        words.setdefault(language, {})[found] = restored
    return words


def word_pattern(words):
    keys = sorted(words, key=len, reverse=True)
    return re.compile("(?<![%s])(%s)(?![%s])" % (WORD, "|".join(map(re.escape, keys)), WORD))


def literal_groups(source):
    """Lists of (start, end) of the body of adjacent plain string literals."""
    groups, last_end = [], None
    for token in TOKEN.finditer(source):
        text = token.group(0)
        if not text.startswith('"'):
            continue
        start, end = token.start() + 1, token.end() - 1
        if groups and source[last_end:token.start()].strip() == "":
            groups[-1].append((start, end))
        else:
            groups.append([(start, end)])
        last_end = token.end()
    return groups


def restore(source, patterns, table):
    """The source with the lost letters of its texts put back, one "?" for one letter."""
    letters = list(source)
    for group in literal_groups(source):
        positions = [at for start, end in group for at in range(start, end)]
        text = "".join(source[at] for at in positions)
        tags = list(TAG.finditer(text))
        spans = [("en", 0, tags[0].start() if tags else len(text))]
        for number, tag in enumerate(tags):
            stop = tags[number + 1].start() if number + 1 < len(tags) else len(text)
            spans.append((tag.group(1), tag.end(), stop))
        for language, start, stop in spans:
            if language not in patterns:
                continue
            for match in patterns[language].finditer(text, start, stop):
                restored = table[language][match.group(1)]
                for offset, letter in enumerate(match.group(1)):
                    if letter == "?":
                        letters[positions[match.start() + offset]] = restored[offset]
    return "".join(letters)


def main():
    if len(sys.argv) > 2:
        sys.exit(__doc__)
    folder = sys.argv[1] if len(sys.argv) == 2 else os.path.join(ROOT, "devicemodel")
    table = read_table()
    patterns = {language: word_pattern(words) for language, words in table.items()}
    for directory, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".inc")) or name == "LocalizedLettersTest.cpp":
                continue
            path = os.path.join(directory, name)
            source = open(path, encoding="utf-8").read()
            restored = restore(source, patterns, table)
            if restored != source:
                open(path, "w", encoding="utf-8").write(restored)
                print(path)


if __name__ == "__main__":
    main()
