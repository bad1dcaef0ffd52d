#pragma once
// The picture formats gui --screenshot writes, by the file name's ending.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The image format (as Qt names it) that the name's ending names in any case: .png, .jpg or
// .jpeg, .bmp, .ppm. Nothing for another ending or none.
std::optional<std::string> PictureFormatOf(std::string_view fileName);

// The endings taken, as a message lists them.
extern const char* const kPictureEndings;

}  // namespace qv
