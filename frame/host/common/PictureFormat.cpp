/*
 * Picks a picture format from a file name by comparing the last path component with a table of
 * endings, ignoring case.
 */
#include "frame/host/common/PictureFormat.h"

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

struct Ending {
  const char* ending;
  const char* format;
};

// Two endings may share a format: both ".jpg" and ".jpeg" give "jpeg".
constexpr Ending kEndings[] = {{".png", "png"}, {".jpg", "jpeg"}, {".jpeg", "jpeg"}, {".bmp", "bmp"}, {".ppm", "ppm"}};

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  // Keeps the start of the comparison below inside the text when the text is the shorter one.
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char a, char b) {
                      // The casts are needed because std::tolower is undefined for a negative
                      // char, as a byte of a UTF-8 name can be.
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

const char* const kPictureEndings = ".png, .jpg, .jpeg, .bmp or .ppm";

std::optional<std::string> PictureFormatOf(std::string_view fileName) {
  const auto slash = fileName.rfind('/');
  // Only the part after the last '/' counts, so "shots.png/first" has no format.
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  for (const auto& [ending, format] : kEndings) {
    // ".png" alone is a hidden file's name, not a picture's ending.
    if (base.size() > std::string_view(ending).size() && EndsWithNoCase(base, ending)) return format;
  }
  return std::nullopt;
}

}  // namespace qv
