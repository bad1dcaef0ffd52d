#pragma once
// What a header field takes from its module's features in the layout model: the name of its
// pseudo-header menu, whether it shows the communication status, its unit on the left, its
// background colour and the weight of its label font.

#include <cstdint>
#include <optional>
#include <string>

namespace qv::layout {
class IGuiXmlModel;
}

namespace qv::display {

inline constexpr std::uint32_t kNoHeaderColor = 0x1000000;

struct HeaderFeatures {
  std::string menuName = "PseudoHeaderMenu";
  bool showCommunicationStatus = false;
  bool unitLayoutLeft = false;
  std::uint32_t backgroundColor = kNoHeaderColor;
  // The label font's weight in percent of the system's, when it differs from 100.
  std::optional<std::int32_t> labelWeightPercent;
};

// The menu name alone (also after a language change); the defaults without a model.
std::string ReadPseudoHeaderMenuName(layout::IGuiXmlModel* model, const std::string& moduleId, std::int32_t functionId);
HeaderFeatures ReadHeaderFeatures(layout::IGuiXmlModel* model, const std::string& moduleId, std::int32_t functionId);

// "SYSTEM" and empty give none; else read as hexadecimal, failing that as decimal (COLORREF).
std::uint32_t ParseHeaderColor(const std::string& value);
// A whole number of at most 11 characters other than 100.
std::optional<std::int32_t> ParseWeightPercent(const std::string& value);

}  // namespace qv::display
