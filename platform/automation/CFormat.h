#pragma once
// The C-format printer: one number printed after a C printf format, the way the Windows C runtime
// prints it, and time values printed after a DD time format.
//
// The format is either a conversion without its leading "%" ("6.2f", ".2f", "9.0f") or a full
// printf format with text around its conversions ("%.2f ms", "%G"); a format without any "%" is
// taken as the first kind. Every conversion prints the one value. Supported: flags "-", "+", " ",
// "#", "0"; width and precision ("*" is ignored); the length modifiers hh, h, l, ll, L, I, I32,
// I64, j, z, t, q, w; conversions d i u o x X c s p e E f F g G and "%%". Windows forms are kept:
// exponents have at least three digits (1.000000e+020, 1e-005); halves are rounded away from zero
// on the 17 significant digits of the binary value (%.0f of 0.5 is "1"); infinity and not-a-number
// print as 1.#INF, -1.#INF, 1.#QNAN and -1.#IND, with the precision applied to the text as if it
// were digits (%.2f of infinity is "1.#J", %.1f is "1.$").
// A floating value given to an integer conversion is rounded to the nearest integer, halves to the
// even neighbour (as the runtime converts to an integer), and then cut to the conversion's width:
// 32 bits without a length modifier, so %u of -1 is 4294967295 and %x of -1 is ffffffff. %c prints
// the ANSI character of the low byte; %s the number's general text; %n writes nothing. An unknown
// conversion character is printed as it is.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

std::string CFormat(std::string_view format, double value);
// A printed number as it is shown: one that shows as zero without its sign ("-0.000" is "0.000", a
// padded text keeping its width), as a value a hair below zero (a unit converted there and back)
// reads; any other text as it is.
std::string WithoutSignOfZero(std::string text);
std::string CFormatInteger(std::string_view format, std::int64_t value);

template <std::integral T>
std::string CFormat(std::string_view format, T value) {
  return CFormatInteger(format, static_cast<std::int64_t>(value));
}

// A time value (a count of 1/32 ms since midnight, taken as an unsigned 32-bit integer) printed
// after a DD time format: %H hours 00-23, %I hours 01-12, %M minutes, %S seconds, %p AM or PM,
// %T = %H:%M:%S, %R = %H:%M, %r = %I:%M:%S %p, %% a "%"; other text is copied. Parts of a second
// are cut; hours count modulo 24. An empty format is "%H:%M:%S".
std::string FormatTimeValue(std::string_view timeFormat, double rawCount);

// The count (1/32 ms) of a text written after a DD time format; nothing when the text does not
// match the format or holds an impossible time. FormatTimeValue of the result gives the text back.
std::optional<std::uint32_t> ParseTimeValue(std::string_view timeFormat, std::string_view text);

}  // namespace qv
