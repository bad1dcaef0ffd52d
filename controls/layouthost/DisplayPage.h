#pragma once
// DisplayPage: the page of the layout host that shows one display of a module: its title and, per
// parameter row, the parameter's label. Headlines, new columns and images are no rows here.

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "interfaces/layoutmodel/IGuiXmlModel.h"

class QLabel;
class QFormLayout;

namespace qv::display {

class DisplayPage : public QWidget {
public:
  explicit DisplayPage(QWidget* parent = nullptr);

  // Shows the module's display; false (and an empty page) when the model has no such display.
  bool Show(layout::IGuiXmlModel& model, const std::string& moduleId, const std::string& displayId);

  const std::string& ModuleId() const { return moduleId_; }
  const std::string& DisplayId() const { return displayId_; }
  // The parameter ids of the rows, in their order.
  const std::vector<std::string>& Parameters() const { return parameters_; }
  const std::vector<std::string>& Labels() const { return labels_; }

private:
  void Clear();

  std::string moduleId_;
  std::string displayId_;
  std::vector<std::string> parameters_;
  std::vector<std::string> labels_;
  QLabel* title_ = nullptr;
  QFormLayout* rows_ = nullptr;
};

}  // namespace qv::display
