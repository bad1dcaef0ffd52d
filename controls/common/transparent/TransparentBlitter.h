#pragma once
// TransparentBlitter: a bitmap whose pixels of the key colour (its bottom-left pixel) are painted in
// a replacement colour; every other pixel is copied unchanged.

#include <QImage>
#include <QRgb>

namespace qv::display {

class TransparentBlitter {
public:
  // Takes a copy of the bitmap's pixels and the replacement colour; forgets an earlier bitmap.
  void Prepare(const QImage& bitmap, QRgb replacement);
  // The bitmap with the key colour replaced; a null image before Prepare.
  QImage Paint() const;
  void Release();

  bool Prepared() const { return !source_.isNull(); }
  // The colour of the bottom-left pixel (the mask colour of an image strip), opaque.
  QRgb KeyColour() const { return key_; }
  // The mask colour of a bitmap, as an image strip takes it.
  static QRgb MaskColour(const QImage& bitmap);

private:
  QImage source_;
  QRgb key_ = 0;
  QRgb replacement_ = 0;
};

}  // namespace qv::display
