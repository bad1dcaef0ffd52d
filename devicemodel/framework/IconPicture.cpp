#include "devicemodel/framework/IconPicture.h"

namespace qv {
namespace {

// Palette indexes of the standard 16-colour palette.
constexpr std::uint8_t kWhite = 15;
constexpr std::uint8_t kNavy = 4;
constexpr std::uint8_t kRed = 9;
constexpr std::uint8_t kGrey = 7;

// The maker's mark: a navy square with a white band across it.
IconImage MakerImage(std::int32_t size) {
  IconImage image{size, size, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), kNavy)};
  for (std::int32_t y = size * 3 / 8; y < size * 5 / 8; ++y)
    for (std::int32_t x = size / 8; x < size * 7 / 8; ++x) image.pixels[static_cast<std::size_t>(y * size + x)] = kWhite;
  return image;
}

// A transmitter housing: a grey body with a red thermometer column in the middle.
IconImage DeviceImage(std::int32_t size) {
  IconImage image{size, size, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), kWhite)};
  for (std::int32_t y = size / 8; y < size * 7 / 8; ++y)
    for (std::int32_t x = size / 4; x < size * 3 / 4; ++x) image.pixels[static_cast<std::size_t>(y * size + x)] = kGrey;
  for (std::int32_t y = size / 4; y < size * 3 / 4; ++y)
    for (std::int32_t x = size * 7 / 16; x < size * 9 / 16; ++x) image.pixels[static_cast<std::size_t>(y * size + x)] = kRed;
  return image;
}

}  // namespace

std::shared_ptr<IconPicture> IconPicture::ManufacturerIcon() {
  return std::make_shared<IconPicture>(std::vector<IconImage>{MakerImage(32)});
}

std::shared_ptr<IconPicture> IconPicture::DeviceIcon() {
  return std::make_shared<IconPicture>(std::vector<IconImage>{DeviceImage(32), DeviceImage(16)});
}

}  // namespace qv
