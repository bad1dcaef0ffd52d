#pragma once
// The real layout model read from a small layout written into a fresh folder, loaded by its library
// file as a host loads it (QV_LAYOUTXMLREADER_PATH), for the frame controls' tests.

#include <filesystem>
#include <string>

#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/automation/Object.h"
#include "platform/files/testing/TempFolder.h"

namespace qv::display::test {

class TestLayoutModel {
public:
  // A model of the layout body (the elements inside GUI_LAYOUT) in the language.
  // A model of the layout body (the elements inside GUI_LAYOUT) in the language, with the texts (the
  // elements of the language's global scope).
  TestLayoutModel(const std::string& layoutBody, const std::string& language, const std::string& texts = {});
  ~TestLayoutModel();
  TestLayoutModel(const TestLayoutModel&) = delete;
  TestLayoutModel& operator=(const TestLayoutModel&) = delete;

  const ObjectPtr& Model() const { return model_; }
  layout::IGuiXmlModel& Layout() const { return *std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_); }
  const std::filesystem::path& Folder() const { return folder_; }

private:
  qv::testing::TempFolder temp_{"framecontrols"};
  const std::filesystem::path folder_ = temp_.Path();
  ObjectPtr model_;
};

}  // namespace qv::display::test
