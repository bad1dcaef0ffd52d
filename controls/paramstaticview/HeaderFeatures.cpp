#include "controls/paramstaticview/HeaderFeatures.h"

#include <cstdio>

#include "interfaces/layoutmodel/IGuiXmlModel.h"

namespace qv::display {
namespace {

std::string Feature(layout::IGuiXmlModel& model, const std::string& moduleId, const char* name) {
  std::string value;
  if (model.GetModuleFeature(moduleId, name, value) != S_OK) value.clear();
  return value;
}

}  // namespace

std::string ReadPseudoHeaderMenuName(layout::IGuiXmlModel* model, const std::string& moduleId,
                                     std::int32_t functionId) {
  std::string name = "PseudoHeaderMenu";
  if (!model) return name;
  if (std::string given = Feature(*model, moduleId, "PseudoHeaderMenuName"); !given.empty()) name = given;
  if (Feature(*model, moduleId, "AddFunctionIdToPseudoHeaderMenu") == "Enabled") name += std::to_string(functionId);
  return name;
}

HeaderFeatures ReadHeaderFeatures(layout::IGuiXmlModel* model, const std::string& moduleId, std::int32_t functionId) {
  HeaderFeatures features;
  features.menuName = ReadPseudoHeaderMenuName(model, moduleId, functionId);
  if (!model) return features;
  features.showCommunicationStatus = Feature(*model, moduleId, "ShowCommunicationStatus") == "Enabled";
  features.unitLayoutLeft = Feature(*model, moduleId, "HeaderUnitLayout") == "Left";
  features.backgroundColor = ParseHeaderColor(Feature(*model, moduleId, "HeaderBackgroundColor"));
  features.labelWeightPercent = ParseWeightPercent(Feature(*model, moduleId, "HeaderLabelFontWeightPercent"));
  return features;
}

std::uint32_t ParseHeaderColor(const std::string& value) {
  if (value.empty() || value == "SYSTEM") return kNoHeaderColor;
  unsigned int color = 0;
  int decimal = 0;
  if (std::sscanf(value.c_str(), "%x", &color) == 1) return color;
  if (std::sscanf(value.c_str(), "%d", &decimal) == 1) return static_cast<std::uint32_t>(decimal);
  return kNoHeaderColor;
}

std::optional<std::int32_t> ParseWeightPercent(const std::string& value) {
  int percent = 0;
  if (value.empty() || value.size() > 11 || std::sscanf(value.c_str(), "%d", &percent) != 1 || percent == 100)
    return std::nullopt;
  return percent;
}

}  // namespace qv::display
