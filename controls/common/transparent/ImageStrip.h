#pragma once
// An image strip as a tool bar's image list takes it: images of one width side by side, the
// pixels of the mask colour transparent.

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRgb>

namespace qv::display {

// The mask colour 0xFFFFFFFF stands for the strip's own (its bottom-left pixel).
inline constexpr std::uint32_t kMaskFromBitmap = 0xFFFFFFFF;

// A COLORREF (0x00BBGGRR) as a colour; kMaskFromBitmap gives the strip's own mask colour.
QRgb StripMaskColour(const QImage& strip, std::uint32_t colorRef);

// The whole cx-wide images of the strip, with the mask colour made transparent; none when cx <= 0.
std::vector<QImage> CutImageStrip(const QImage& strip, std::int32_t cx, QRgb maskColour);

}  // namespace qv::display
