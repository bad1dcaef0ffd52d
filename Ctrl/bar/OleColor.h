#pragma once
// Colours as the bar family persists them: 0x00BBGGRR.

#include <QColor>

#include <cstdint>

namespace qv {

inline std::int32_t ToOleColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
inline QColor FromOleColor(std::int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

}  // namespace qv
