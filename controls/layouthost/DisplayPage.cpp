/*
 * Fills and empties a grid of parameter rows for one display at a time. Show clears the page,
 * reads the display's item table from the layout model and makes, per variable or method entry, a
 * row object with its label, editor and unit widgets. Each row reports arrivals through a
 * listener, on which the page recomputes its completeness and passes it to its own listener. Rows
 * and widgets are dropped together, the rows first.
 */
#include "controls/layouthost/DisplayPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/sdk/ISDKDDMenuProvider.h"
#include <QVBoxLayout>

namespace qv::display {

DisplayPage::DisplayPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont font = title_->font();
  font.setBold(true);
  title_->setFont(font);
  layout->addWidget(title_);
  grid_ = new QGridLayout();
  grid_->setColumnMinimumWidth(1, 120);
  layout->addLayout(grid_);
  layout->addStretch(1);
}

DisplayPage::~DisplayPage() { Clear(); }

void DisplayPage::Clear() {
  // Released by name, since the row is the sink of its own observations and dropping rows_ alone
  // need not end them. Release also drops the listener, which captures this page.
  for (const auto& row : rows_) row->Release();
  rows_.clear();
  parameters_.clear();
  while (QLayoutItem* item = grid_->takeAt(0)) {
    // takeAt removes an item from the layout only; the widget is still a child of the page and
    // would stay on show.
    delete item->widget();
    delete item;
  }
  title_->clear();
  moduleId_.clear();
  displayId_.clear();
}

void DisplayPage::SetLocked(bool locked) {
  locked_ = locked;
  for (const auto& row : rows_) row->SetLocked(locked);
}

bool DisplayPage::Complete() const {
  for (const auto& row : rows_) {
    // A row that is not observed, such as a method's, is not waited for, so a page without an SDK
    // manager is complete.
    if (row->Observed() && !row->Answered()) return false;
  }
  return true;
}

bool DisplayPage::Show(const ObjectPtr& model, const ObjectPtr& sdkManager, std::int32_t slot,
                       const std::string& moduleId, const std::string& displayId) {
  Clear();
  const auto layout = std::dynamic_pointer_cast<layout::IGuiXmlModel>(model);
  std::string imagePath;
  Variant items;
  std::int32_t rwroCondition = 0;
  if (!layout || layout->GetDisplayItems(moduleId, displayId, imagePath, items, rwroCondition) != S_OK ||
      !items.IsArray()) {
    return false;
  }
  moduleId_ = moduleId;
  displayId_ = displayId;
  std::string title;
  std::int32_t displayType = 0;
  std::string validityId;
  if (layout->GetDisplayInfo(moduleId, displayId, title, displayType, validityId) == S_OK) {
    title_->setText(QString::fromStdString(title));
  }
  // The display's DD menu, through which its rows write.
  std::shared_ptr<ISDKDDMenu> menu;
  if (const auto provider = std::dynamic_pointer_cast<ISDKDDMenuProvider>(sdkManager)) {
    provider->GetDDMenu(model, moduleId, displayId, displayId, slot == 0, menu);
  }
  const VariantArray& table = items.AsArray();
  for (std::int32_t row = table.LBound(1); row <= table.UBound(1); ++row) {
    const std::int32_t parType = table.At(row, layout::kColParType).ToLong();
    if (parType != layout::PAR_VARIABLE && parType != layout::PAR_METHODE) continue;
    const std::string parameterId = table.At(row, layout::kColRef).ToString();
    auto pageRow =
        std::make_shared<DisplayPageRow>(parameterId, parType, table.At(row, layout::kColLabelRef).ToString(),
                                         table.At(row, layout::kColLegend).ToString(), model);
    const int line = static_cast<int>(rows_.size());
    const std::string& label = pageRow->Label().empty() ? parameterId : pageRow->Label();
    grid_->addWidget(new QLabel(QString::fromStdString(label), this), line, 0);
    auto* value = new QLineEdit(this);
    auto* unit = new QLabel(this);
    grid_->addWidget(value, line, 1);
    grid_->addWidget(unit, line, 2);
    pageRow->SetLabels(value, unit);
    pageRow->SetValueListener([this] {
      if (completionListener_) completionListener_(Complete());
    });
    if (parType == layout::PAR_VARIABLE && sdkManager) pageRow->Observe(sdkManager, slot);
    // After Observe, because SetProcessing hands on the slot that Observe stored.
    if (parType == layout::PAR_VARIABLE && menu) pageRow->SetProcessing(sdkManager, menu, displayId);
    pageRow->SetLocked(locked_);
    parameters_.push_back(parameterId);
    rows_.push_back(std::move(pageRow));
  }
  // Reported again with all rows in place, as a value that arrived within the loop was judged
  // without the later ones.
  if (completionListener_) completionListener_(Complete());
  return true;
}

}  // namespace qv::display
