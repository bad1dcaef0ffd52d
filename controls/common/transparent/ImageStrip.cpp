/*
 * Turns a COLORREF into a mask colour and cuts a strip into equally wide images whose mask pixels
 * become fully transparent.
 */
#include "controls/common/transparent/ImageStrip.h"

#include "controls/common/transparent/TransparentBlitter.h"

namespace qv::display {

QRgb StripMaskColour(const QImage& strip, std::uint32_t colorRef) {
  if (colorRef == kMaskFromBitmap) return TransparentBlitter::MaskColour(strip);
  // Red is in the low byte: 0x00C08040 gives red 0x40, green 0x80 and blue 0xC0.
  return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// Pixels are compared as opaque colours, so maskColour matches only with alpha 255.
std::vector<QImage> CutImageStrip(const QImage& strip, std::int32_t cx, QRgb maskColour) {
  std::vector<QImage> images;
  if (cx <= 0) return images;
  // A narrower rest is dropped: width 50 with cx 16 gives images at 0, 16 and 32.
  for (std::int32_t x = 0; x + cx <= strip.width(); x += cx) {
    QImage image = strip.copy(x, 0, cx, strip.height()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int i = 0; i < image.width(); ++i)
        if (qRgb(qRed(image.pixel(i, y)), qGreen(image.pixel(i, y)), qBlue(image.pixel(i, y))) == maskColour)
          image.setPixel(i, y, qRgba(0, 0, 0, 0));
    images.push_back(image);
  }
  return images;
}

}  // namespace qv::display
