/*
 * Replaces one colour of a bitmap by another. Prepare stores the bitmap as three bytes per pixel
 * with its key and replacement colours, and Paint recolours a copy, so it can be called repeatedly
 * after one Prepare.
 */
#include "controls/common/transparent/TransparentBlitter.h"

namespace qv::display {

void TransparentBlitter::Prepare(const QImage& bitmap, QRgb replacement) {
  Release();
  source_ = bitmap.convertToFormat(QImage::Format_RGB888);
  // Taken after the conversion, so that key and pixels compare in the same format.
  key_ = MaskColour(source_);
  replacement_ = qRgb(qRed(replacement), qGreen(replacement), qBlue(replacement));
}

QImage TransparentBlitter::Paint() const {
  QImage destination = source_;
  for (int y = 0; y < destination.height(); ++y) {
    // The two images share their pixels until this call detaches the copy; source_ stays
    // unchanged.
    uchar* row = destination.scanLine(y);
    for (int x = 0; x < destination.width(); ++x) {
      uchar* pixel = row + 3 * x;
      if (qRgb(pixel[0], pixel[1], pixel[2]) != key_) continue;
      pixel[0] = static_cast<uchar>(qRed(replacement_));
      pixel[1] = static_cast<uchar>(qGreen(replacement_));
      pixel[2] = static_cast<uchar>(qBlue(replacement_));
    }
  }
  return destination;
}

// Drops only the image; KeyColour still answers the last key.
void TransparentBlitter::Release() { source_ = QImage(); }

QRgb TransparentBlitter::MaskColour(const QImage& bitmap) {
  if (bitmap.isNull()) return 0;
  const QRgb pixel = bitmap.pixel(0, bitmap.height() - 1);
  return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

}  // namespace qv::display
