#!/usr/bin/env python3
"""Writes the device model's enumeration items into the Q480 layout and its texts.

Usage: gen_layout_enum_items.py <layout_enum_items program> [<folder of Q480Layout.xml and Q480Texts.xml>]

Every VAR_DEC of the layout whose data type is an enumeration or a bit enumeration gets the
ENUM_ITEM of each value the device model gives it, and its ID in each language of the texts the
ENUM text of each item, both in the device model's order; what they listed before is replaced.
frame/tests/LayoutEnumItemsEndToEndTest.cpp checks that the files agree with the device model.
"""
import os
import re
import subprocess
import sys
from xml.sax.saxutils import escape

ENUM_TYPE = re.compile(r"<DATATYPE[^>]*>DD_(BIT_)?ENUM\d+</DATATYPE>")
VAR_DEC = re.compile(r'(<VAR_DEC VAR_ID="([^"]+)">)(.*?)(</VAR_DEC>)', re.S)
LANGUAGES = ["en", "de", "fr"]


def device_items(program, variables):
    out = subprocess.run([program] + variables, check=True, capture_output=True, text=True).stdout
    items = {variable: [] for variable in variables}
    for line in out.splitlines():
        variable, value, *labels = line.split("\t")
        items[variable].append((value, dict(zip(LANGUAGES, labels))))
    return items


def write_layout(text, items):
    def replace(match):
        start, variable, body, end = match.groups()
        if variable not in items:
            return match.group(0)
        body = re.sub(r"\s*<ENUM_ITEM[^>]*/>", "", body).rstrip()
        entries = "".join('<ENUM_ITEM VALUE="%s"/>' % value for value, _ in items[variable])
        return "%s%s\n    %s%s" % (start, body, entries, end)

    return VAR_DEC.sub(replace, text)


def write_texts(text, items):
    def language_block(block):
        language = re.search(r'<LANG ID="([^"]+)"', block).group(1)
        if language not in LANGUAGES:
            return block

        def replace(match):
            indent, variable, body = match.groups()
            if variable not in items:
                return match.group(0)
            body = re.sub(r"\s*<ENUM ID=[^>]*>.*?</ENUM>", "", body, flags=re.S).rstrip()
            entries = "".join('<ENUM ID="%s">%s</ENUM>' % (value, escape(labels[language]))
                              for value, labels in items[variable])
            return '%s<ID NAME="%s">%s%s  %s</ID>' % (indent, variable, body, indent, entries)

        return re.sub(r'(\n[ ]*)<ID NAME="([^"]+)">(.*?)</ID>', replace, block, flags=re.S)

    parts = re.split(r'(?=<LANG ID=)', text)
    return parts[0] + "".join(language_block(part) for part in parts[1:])


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "templates", "LayoutXmlReader")
    layout_path = os.path.join(folder, "Q480Layout.xml")
    texts_path = os.path.join(folder, "Q480Texts.xml")
    layout = open(layout_path, encoding="utf-8").read()
    variables = [m.group(2) for m in VAR_DEC.finditer(layout) if ENUM_TYPE.search(m.group(3))]
    items = device_items(program, variables)
    open(layout_path, "w", encoding="utf-8").write(write_layout(layout, items))
    texts = open(texts_path, encoding="utf-8").read()
    open(texts_path, "w", encoding="utf-8").write(write_texts(texts, items))


if __name__ == "__main__":
    main()
