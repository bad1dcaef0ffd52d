#pragma once
// IconPicture: an icon as a picture object: one or more images of a size and a colour depth, each
// a grid of palette indexes (16 colours, the standard palette) row by row from the top.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

struct IconImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bitsPerPixel = 4;
  std::vector<std::uint8_t> pixels;  // width * height palette indexes 0..15
};

class IconPicture : public Object {
public:
  explicit IconPicture(std::vector<IconImage> images) : images_(std::move(images)) {}
  const std::vector<IconImage>& Images() const noexcept { return images_; }

  // The maker's icon: one image of 32 by 32 pixels.
  static std::shared_ptr<IconPicture> ManufacturerIcon();
  // The device's icon: images of 32 by 32 and 16 by 16 pixels.
  static std::shared_ptr<IconPicture> DeviceIcon();

private:
  std::vector<IconImage> images_;
};

}  // namespace qv
