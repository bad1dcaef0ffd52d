/*
 * Reads a file's bytes and lets Qt decode them; a failure at any step comes back as a null image.
 */
#include "controls/common/transparent/ImageFile.h"

#include <QByteArray>

#include "platform/files/RegularFile.h"

namespace qv::display {

QImage ReadImageFile(const std::string& path) {
  if (path.empty()) return {};
  const auto bytes = ReadRegularFile(path);
  if (!bytes) return {};
  // fromRawData does not copy, so bytes has to live until the decoding is done.
  return QImage::fromData(QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

}  // namespace qv::display
