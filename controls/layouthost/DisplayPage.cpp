#include "controls/layouthost/DisplayPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv::display {

DisplayPage::DisplayPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont font = title_->font();
  font.setBold(true);
  title_->setFont(font);
  layout->addWidget(title_);
  rows_ = new QFormLayout();
  layout->addLayout(rows_);
  layout->addStretch(1);
}

void DisplayPage::Clear() {
  while (rows_->rowCount() > 0) rows_->removeRow(0);
  parameters_.clear();
  labels_.clear();
  title_->clear();
  moduleId_.clear();
  displayId_.clear();
}

bool DisplayPage::Show(layout::IGuiXmlModel& model, const std::string& moduleId, const std::string& displayId) {
  Clear();
  std::string imagePath;
  Variant items;
  std::int32_t rwroCondition = 0;
  if (model.GetDisplayItems(moduleId, displayId, imagePath, items, rwroCondition) != S_OK || !items.IsArray()) {
    return false;
  }
  moduleId_ = moduleId;
  displayId_ = displayId;
  std::string title;
  std::int32_t displayType = 0;
  std::string validityId;
  if (model.GetDisplayInfo(moduleId, displayId, title, displayType, validityId) == S_OK) {
    title_->setText(QString::fromStdString(title));
  }
  const VariantArray& table = items.AsArray();
  for (std::int32_t row = table.LBound(1); row <= table.UBound(1); ++row) {
    const std::int32_t parType = table.At(row, layout::kColParType).ToLong();
    if (parType != layout::PAR_VARIABLE && parType != layout::PAR_METHODE) continue;
    const std::string parameterId = table.At(row, layout::kColRef).ToString();
    std::string value, label, toolTip, helpTopic, helpRef;
    std::int32_t conditional = 0;
    model.GetParameterInfo(parameterId, table.At(row, layout::kColLabelRef).ToString(),
                           table.At(row, layout::kColLegend).ToString(), parType, value, label, conditional, toolTip,
                           helpTopic, helpRef);
    if (label.empty()) label = parameterId;
    parameters_.push_back(parameterId);
    labels_.push_back(label);
    rows_->addRow(new QLabel(QString::fromStdString(label), this));
  }
  return true;
}

}  // namespace qv::display
