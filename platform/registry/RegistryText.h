#pragma once
// Text conversions of the registry's stored form: UTF-8 in memory, UTF-16LE in binary data.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Invalid UTF-8 sequences become U+FFFD.
void AppendUtf16Le(std::string_view utf8, std::vector<std::uint8_t>& out);
// Unpaired surrogates become U+FFFD. The byte count must be even.
std::string Utf16LeToUtf8(const std::uint8_t* data, std::size_t size);

}  // namespace qv
