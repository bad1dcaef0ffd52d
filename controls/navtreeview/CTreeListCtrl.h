#pragma once
// CTreeListCtrl: the tree of one module tab of the navigation control, kept as records in adding
// order and shown as rows (label, value, unit) of exactly the items that are shown: valid, visible,
// and under a shown, expanded parent. Expanding inserts the rows of the visible descendants under
// the item, collapsing removes them. The page reports selections, expansions and collapses to its
// control; a tree path ("setup/sensor|Jump=true") opens and selects items by their ids.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/Variant.h"

namespace qv::display {

// Row state images: plus (children, collapsed), minus (expanded), none (no children).
enum TreeStateImage : std::int32_t { STATE_PLUS = 1, STATE_MINUS = 2, STATE_EMPTY = 3 };

struct CTreeListItem {
  std::int32_t level = -1;
  std::int32_t icon = 0;
  std::string texts[3];
  bool collapsed = true;
  std::vector<std::int32_t> children;
  std::string id;
  bool validity = true, displayValidity = true;
  bool visible = true;
  std::int32_t parent = -1;
  std::int32_t row = -1;
  std::map<std::string, std::pair<std::string, std::string>> conditionalLabels;
  bool automaticId = false;
  std::int32_t type = 0;

  bool ShownValid() const { return validity && displayValidity; }
  bool CanShow() const { return ShownValid() && visible; }
};

class CTreeListCtrl {
public:
  enum class Report { Selected, Expanded, Collapsed };
  using Reporter = std::function<void(Report, std::int32_t item)>;

  explicit CTreeListCtrl(Reporter reporter);

  std::int32_t AddItem(const std::string& id, const std::string& label, std::int32_t icon, std::int32_t type,
                       bool visible, std::int32_t parent);
  // Column 0 label, 1 value, 2 unit (cut to the page's language).
  void SetItemText(std::int32_t item, int column, const std::string& text);
  // Stored only for an item that has a row.
  void SetIcon(std::int32_t item, std::int32_t icon);
  void SetValidity(std::int32_t item, bool valid);
  void SetDisplayValidity(std::int32_t item, bool valid);
  void SetVisibility(std::int32_t item, bool visible);
  void SetConditionalLabels(std::int32_t item, const Variant& labels);
  void ApplyLabelRef(std::int32_t item, const Variant& labelRef);
  // Shows the children named by the menu's entries (and every module child).
  void ApplyMenu(std::int32_t item, const Variant& menu);
  void Select(std::int32_t item, bool forward);
  // User toggles: expand a collapsed item with children (all levels on request), collapse an
  // expanded one.
  void Expand(std::int32_t item, bool allLevels = false);
  void Collapse(std::int32_t item);
  // A click on the plus or minus box: expands a collapsed item with children, collapses an
  // expanded one.
  void Toggle(std::int32_t item);
  // A key on the selected item: Enter and keypad Add expand, keypad Multiply and "*" expand all
  // levels, keypad Subtract and Left collapse, Right expands or steps into the first child.
  enum class Key { Enter, Add, Multiply, Subtract, Left, Right, Star };
  void OnKey(Key key);
  // The root items, to the control's callback; then, when the module asks for initial expansion,
  // the roots with menus below expand one level.
  void AnnounceRoots(const std::function<void(std::int32_t)>& announce);
  void RunTreePath(const std::string& path);

  void SetLanguage(const std::string& language) { language_ = language; }
  void SetModuleId(const std::string& moduleId) { moduleId_ = moduleId; }
  const std::string& ModuleId() const { return moduleId_; }
  void SetInitialExpandLevels(std::int32_t levels) { expandLevels_ = levels; }

  std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
  bool Valid(std::int32_t item) const { return item >= 0 && item < Count(); }
  const CTreeListItem& Item(std::int32_t item) const { return records_[static_cast<std::size_t>(item)]; }
  // The item handles in row order.
  const std::vector<std::int32_t>& Rows() const { return rows_; }
  std::int32_t Selected() const { return selected_; }
  std::int32_t StateImage(std::int32_t item) const;
  // Called whenever rows or their texts change (the widget redraws).
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // Told true before and false after a run of expansions and collapses (the wait cursor).
  void SetBusyIndicator(std::function<void(bool)> busy) { busy_ = std::move(busy); }

private:
  CTreeListItem& At(std::int32_t item) { return records_[static_cast<std::size_t>(item)]; }
  std::int32_t SubtreeEnd(std::int32_t item) const;
  std::int32_t LastDescendant(std::int32_t item) const;
  void InsertRows(std::int32_t from, std::int32_t end, std::int32_t position, bool allLevels);
  void RemoveRows(std::int32_t item, bool includingItem);
  void Renumber();
  void ToggleIcon(std::int32_t item, bool expanded);
  void ReEvaluate(std::int32_t item);
  void ChangeShown(std::int32_t item, const std::function<void(CTreeListItem&)>& change);
  std::int32_t NearestShown(std::int32_t item) const;
  void SelectRow(std::int32_t item, bool report);
  void Changed();

  Reporter report_;
  std::vector<CTreeListItem> records_;
  std::vector<std::int32_t> rows_;
  std::int32_t selected_ = -1;
  std::int32_t pathRunning_ = 0;
  std::string language_ = "en";
  std::string moduleId_;
  std::int32_t expandLevels_ = 0;
  std::function<void()> changed_;
  std::function<void(bool)> busy_;
};

}  // namespace qv::display
