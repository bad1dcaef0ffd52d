#pragma once
// The widget of a display: caption bar with an optional close box, the items in a scrolling grid
// (label, value, unit and state columns) and the button row. It follows its model: a change of the
// items rebuilds the grid once the current event has been handled (or at once on EnsureBuilt).

#include <QFrame>
#include <QPointer>
#include <memory>
#include <vector>

#include "controls/displaystack/widgets/ItemRow.h"
#include "controls/displaystack/widgets/RichToolTipWindow.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qv {

class DisplayModel;
class RichToolTipModel;

class DisplayWidget : public QFrame {
public:
  explicit DisplayWidget(std::weak_ptr<DisplayModel> model, QWidget* parent = nullptr);
  ~DisplayWidget() override;

  void StructureChanged();
  void ItemChanged(std::int32_t index);
  void ButtonChanged(std::int32_t index);
  void FocusItem(std::int32_t index);
  void ScrollToItem(std::int32_t index);
  void ShowToolTip(std::int32_t itemIndex, const std::shared_ptr<RichToolTipModel>& toolTip);
  std::int32_t ContainerTop() const;
  std::int32_t ContainerHeight() const;

  // Builds the widgets now when the model changed since they were built.
  void EnsureBuilt();
  ItemRow* Row(std::int32_t index) const;
  QPushButton* Button(std::int32_t index) const;
  QLabel* CaptionLabel() const { return caption_; }
  RichToolTipWindow* ToolTipWindow() const { return toolTip_; }

  // Room for every item, up to a height at which the items scroll.
  QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Rebuild();
  void ApplySettings();

  std::weak_ptr<DisplayModel> model_;
  QVBoxLayout* outer_;
  QWidget* captionBar_;
  QLabel* caption_;
  QToolButton* close_;
  QScrollArea* scroll_;
  QWidget* itemArea_;
  QGridLayout* grid_;
  QWidget* buttonBar_;
  QHBoxLayout* buttonRow_;
  std::vector<std::unique_ptr<ItemRow>> rows_;
  std::vector<QPushButton*> buttons_;
  QPointer<RichToolTipWindow> toolTip_;
  bool dirty_ = true;
  bool rebuildPosted_ = false;
  std::int32_t pendingFocus_ = 0;
};

}  // namespace qv
