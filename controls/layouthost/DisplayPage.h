#pragma once
// DisplayPage: the page of the layout host that shows one display of a module: its title and, per
// parameter row, the parameter's label, value and unit as they arrive from the SDK manager.
// Headlines, new columns and images are no rows here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "controls/layouthost/DisplayPageRow.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"

class QLabel;
class QGridLayout;

namespace qv::display {

class DisplayPage : public QWidget {
public:
  explicit DisplayPage(QWidget* parent = nullptr);
  ~DisplayPage() override;

  // Shows the module's display, its values observed in the slot (0 online, 1 offline) of the SDK
  // manager; false (and an empty page) when the model has no such display.
  bool Show(const ObjectPtr& model, const ObjectPtr& sdkManager, std::int32_t slot, const std::string& moduleId,
            const std::string& displayId);

  const std::string& ModuleId() const { return moduleId_; }
  const std::string& DisplayId() const { return displayId_; }
  // The parameter ids of the rows, in their order.
  const std::vector<std::string>& Parameters() const { return parameters_; }
  const std::vector<std::shared_ptr<DisplayPageRow>>& Rows() const { return rows_; }

  // Complete: every observed row shows a value.
  bool Complete() const;
  // Told the page's completeness when it shows a display and after each value.
  void SetCompletionListener(std::function<void(bool)> listener) { completionListener_ = std::move(listener); }

  // Rows read-only for a user who may not change the device, this display's and the next ones'.
  void SetLocked(bool locked);

  // Ends the observations and empties the page.
  void Clear();

private:
  std::string moduleId_;
  std::string displayId_;
  std::vector<std::string> parameters_;
  std::vector<std::shared_ptr<DisplayPageRow>> rows_;
  std::function<void(bool)> completionListener_;
  bool locked_ = false;
  QLabel* title_ = nullptr;
  QGridLayout* grid_ = nullptr;
};

}  // namespace qv::display
