#pragma once
// A picture read from a file by the bytes of its name, whatever their encoding: Qt opens files only
// by a name it decodes, which cannot hold a name whose bytes are not UTF-8.

#include <string>

#include <QImage>

namespace qv::display {

// The picture in the file, its format told by its content; null when the file cannot be read, is
// not a regular file or holds no picture Qt reads.
QImage ReadImageFile(const std::string& path);

}  // namespace qv::display
