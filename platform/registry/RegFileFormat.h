#pragma once
// The hive's file format: the text form of registry exports.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Quorvane\HART]
//   @="default value"
//   "Name"="text with \\ and \" escaped"
//   "Timeout"=dword:00004e20
//   "Data"=hex:01,02,ff
//   "Path"=hex(2):25,00,...      (any type number in hex, UTF-16LE data for text types)
//
// Reading also accepts "REGEDIT4", a UTF-8 or UTF-16LE byte-order mark, CR LF line ends, ";"
// comments, "\" line continuation of hex data, and the deletions "[-key]" and "name"=-.

#include <string>
#include <string_view>

namespace qv {

class RegistryTree;

// Merges the file's keys and values into the tree. A malformed file raises ComError
// HRESULT_ERROR_INVALID_DATA: "<sourceName>: line 3: not a registry file: <what is wrong>".
void ReadRegFile(std::string_view text, RegistryTree& tree, const std::string& sourceName);

// The whole tree as file text: keys depth-first in enumeration order, every key written (so that
// keys without values persist), a root key only when it holds values. A text with control
// characters (line breaks) is written in its hex(1) form so that it stays on one line.
std::string WriteRegFile(const RegistryTree& tree);

}  // namespace qv
