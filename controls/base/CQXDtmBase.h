#pragma once
// The layout distances that every display control of the process shares (a distance raised by
// one control is seen by all), the size limits of a control, and the texts of special values.

#include <cstdint>
#include <string>

namespace qv {

class CQXDtmBase {
public:
  static constexpr std::int32_t ciMaxControlLength = 2000;
  static constexpr std::int32_t ciMinControlLength = 80;
  static constexpr std::int32_t ciMinLabelLength = 30;
  static constexpr std::int32_t ciMinUnitLength = 0;
  static constexpr std::int32_t ciMinControlHeight = 18;

  static constexpr const char* ccNaN = "IEEE: NOT A NUMBER";
  static constexpr const char* ccInfinitePlus = "IEEE: +INFINITE";
  static constexpr const char* ccInfiniteMinus = "IEEE: -INFINITE";
  static constexpr const char* ccInfinitePlusShort = "+INF";
  static constexpr const char* ccInfiniteMinusShort = "-INF";

  // Each distance grows to its argument, never shrinks.
  static void SetDefDistances(std::int32_t labelControl, std::int32_t controlIcon, std::int32_t iconUnit);
  static std::int32_t GetDefDistanceLabelControl() { return m_sDistanceLabelControl; }
  static std::int32_t GetDefDistanceControlIcon() { return m_sDistanceControlIcon; }
  static std::int32_t GetDefDistanceIconUnit() { return m_sDistanceIconUnit; }
  static std::int32_t GetDefIcondx() { return m_sDefIcondx; }
  // The widest state icon of the process wins.
  static void SetDefIcondx(std::int32_t width);
  // Whether a printed number is a special value ("#" inside, or "1.$" at the start), with the
  // text to show for it; 0 and an empty text otherwise.
  static int isNaN(const std::string& text, std::string& display);

  static std::int32_t m_sDistanceLabelControl;
  static std::int32_t m_sDistanceControlIcon;
  static std::int32_t m_sDistanceIconUnit;
  static std::int32_t m_sDefIcondx;
};

}  // namespace qv
