/*
 * Holds one page's tree as a vector of records and, beside it, the list of handles that have a
 * row. A handle is the record's index; a record's row field is its place in rows_, or negative
 * when it has none. Subtrees are found by scanning levels, so items must be added depth first,
 * each branch complete before the next begins. Expansions, collapses and re-evaluations run
 * through a queue shared by the pages; they change rows_ and then call the change function that
 * redraws the list. Selections, expansions and collapses also go to the reporter.
 */
#include "controls/navtreeview/CTreeListCtrl.h"

#include <algorithm>
#include <deque>

#include "controls/common/display/LanguageText.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// Expansions, collapses and re-evaluations of every page run one after another: the call that
// finds the queue empty runs it, work queued meanwhile joins the same run.
std::deque<std::function<void()>>& WorkQueue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

// busy, when given, is told before and after the run (an expansion or collapse shows the wait
// cursor; a re-evaluation does not).
void Queue(std::function<void()> work, const std::function<void(bool)>& busy = nullptr) {
  auto& queue = WorkQueue();
  // The running work stays at the front until it has finished, so a call made from inside it finds
  // the queue filled, appends and returns at once. Such a caller must not expect its change to be
  // done yet.
  const bool run = queue.empty();
  queue.push_back(std::move(work));
  if (!run) return;
  // A copy, because the work may replace the function that busy refers to before the run ends.
  const auto indicator = busy;
  if (indicator) indicator(true);
  while (!queue.empty()) {
    queue.front()();
    queue.pop_front();
  }
  if (indicator) indicator(false);
}

// Two underscores and a digit: "__1" and "__7abc" match, "__x" and "__" do not.
bool IsAutomaticId(const std::string& id) {
  return id.size() > 2 && id[0] == '_' && id[1] == '_' && id[2] >= '0' && id[2] <= '9';
}

std::string TextOf(const Variant& value) {
  try {
    return value.ToString();
  } catch (const ComError&) {
    // Empty text stands for a value that cannot be converted; the callers skip empty ids and keys.
    return {};
  }
}

}  // namespace

CTreeListCtrl::CTreeListCtrl(Reporter reporter) : report_(std::move(reporter)) {}

void CTreeListCtrl::Changed() {
  if (changed_) changed_();
}

std::int32_t CTreeListCtrl::AddItem(const std::string& id, const std::string& label, std::int32_t icon,
                                    std::int32_t type, bool visible, std::int32_t parent) {
  CTreeListItem record;
  record.icon = icon;
  record.texts[0] = label;
  record.id = id;
  record.visible = visible;
  // An unknown parent is not an error here: the item becomes a root.
  record.parent = Valid(parent) ? parent : -1;
  record.type = type;
  record.automaticId = IsAutomaticId(id);
  const std::int32_t handle = Count();
  if (record.parent < 0) {
    record.level = 0;
    // A root gets its row at once, after the last one. A child gets none here; InsertRows gives it
    // one.
    record.row = static_cast<std::int32_t>(rows_.size());
    records_.push_back(record);
    rows_.push_back(handle);
  } else {
    CTreeListItem& up = At(record.parent);
    record.level = up.level + 1;
    up.children.push_back(handle);
    records_.push_back(record);
    // The parent is looked up again because push_back may have moved the records and left up
    // dangling. Its first child puts a shown parent's icon into the collapsed form.
    if (At(record.parent).children.size() == 1 && At(record.parent).row >= 0) ToggleIcon(record.parent, false);
  }
  Changed();
  return handle;
}

std::int32_t CTreeListCtrl::StateImage(std::int32_t item) const {
  const CTreeListItem& record = Item(item);
  if (record.children.empty()) return STATE_EMPTY;
  return record.collapsed ? STATE_PLUS : STATE_MINUS;
}

void CTreeListCtrl::SetItemText(std::int32_t item, int column, const std::string& text) {
  if (!Valid(item) || column < 0 || column > 2) return;
  // Only the unit is cut to the page's language; label and value are stored as given.
  At(item).texts[column] = column == 2 ? SelectLanguageSegment(text, language_) : text;
  Changed();
}

void CTreeListCtrl::SetIcon(std::int32_t item, std::int32_t icon) {
  if (!Valid(item) || At(item).row < 0) return;
  At(item).icon = icon;
  Changed();
}

// The end (exclusive) of the item's subtree in record order.
std::int32_t CTreeListCtrl::SubtreeEnd(std::int32_t item) const {
  // For the levels 0, 1, 2, 1, 0 the subtree of record 0 ends at 4 and that of record 1 at 3. A
  // leaf ends right after itself.
  std::int32_t end = item + 1;
  while (end < Count() && Item(end).level > Item(item).level) ++end;
  return end;
}

std::int32_t CTreeListCtrl::LastDescendant(std::int32_t item) const {
  while (!Item(item).children.empty()) item = Item(item).children.back();
  return item;
}

void CTreeListCtrl::Renumber() {
  // Has to follow each insertion into or removal from the middle of rows_, or the row fields point
  // at the wrong places.
  for (std::size_t row = 0; row < rows_.size(); ++row) At(rows_[row]).row = static_cast<std::int32_t>(row);
}

// Rows for the shown records of [from, end) at the position: a record that gets a row has its
// expanded subtree walked too; one that gets none is skipped with its subtree.
void CTreeListCtrl::InsertRows(std::int32_t from, std::int32_t end, std::int32_t position, bool allLevels) {
  std::vector<std::int32_t> inserted;
  for (std::int32_t i = from; i < end;) {
    CTreeListItem& record = At(i);
    if (allLevels) record.collapsed = false;
    if (record.row < 0 && record.CanShow()) {
      inserted.push_back(i);
      // Only marks the record as having a row; Renumber puts in the real number after the
      // insertion.
      record.row = 0;
      // Going on at i + 1 enters the children; SubtreeEnd jumps over a closed branch.
      i = (!record.children.empty() && !record.collapsed) ? i + 1 : SubtreeEnd(i);
    } else {
      i = SubtreeEnd(i);
    }
  }
  rows_.insert(rows_.begin() + position, inserted.begin(), inserted.end());
  Renumber();
}

void CTreeListCtrl::RemoveRows(std::int32_t item, bool includingItem) {
  const std::int32_t end = SubtreeEnd(item);
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                             [&](std::int32_t handle) {
                               const bool below = handle > item && handle < end;
                               // The collapsed flags of the records below are kept, so opening the
                               // item again brings back inner branches as they were.
                               if (below || (includingItem && handle == item)) At(handle).row = -1;
                               return below || (includingItem && handle == item);
                             }),
              rows_.end());
  Renumber();
}

// Root and menu icons follow the expansion; the state image follows the collapsed flag.
void CTreeListCtrl::ToggleIcon(std::int32_t item, bool expanded) {
  CTreeListItem& record = At(item);
  if (record.row < 0) return;
  // Whole values are compared, so an icon other than these stays as it is, and expanding twice
  // does not add 6 twice.
  if (expanded && (record.icon == ICON_ROOTMENU || record.icon == ICON_MENU)) record.icon += 6;
  if (!expanded && (record.icon == ICON_ROOTMENUEXPANDED || record.icon == ICON_MENUEXPANDED)) record.icon -= 6;
}

void CTreeListCtrl::Expand(std::int32_t item, bool allLevels) {
  if (!Valid(item) || Item(item).row < 0 || Item(item).children.empty()) return;
  Queue(
      [this, item, allLevels] {
        At(item).collapsed = false;
        // New rows go directly below the item. If it is already open, the shown children are
        // passed over and no row is doubled, but the expansion is still reported.
        InsertRows(item + 1, SubtreeEnd(item), Item(item).row + 1, allLevels);
        ToggleIcon(item, true);
        Changed();
        report_(Report::Expanded, item);
      },
      busy_);
}

void CTreeListCtrl::Toggle(std::int32_t item) {
  if (!Valid(item) || Item(item).children.empty()) return;
  if (Item(item).collapsed) Expand(item);
  else Collapse(item);
}

void CTreeListCtrl::Collapse(std::int32_t item) {
  if (!Valid(item) || Item(item).row < 0 || Item(item).collapsed) return;
  Queue(
      [this, item] {
        // A selected record inside the branch is about to lose its row, so the selection moves up
        // first. With item 3 holding 4 to 6, a selection on 5 goes to 3; one on 3 stays.
        if (selected_ > item && selected_ <= LastDescendant(item)) SelectRow(item, true);
        At(item).collapsed = true;
        // Sent once the flag is set but before the rows go, unlike an expansion, which is reported
        // when its rows are in place.
        report_(Report::Collapsed, item);
        RemoveRows(item, false);
        ToggleIcon(item, false);
        Changed();
      },
      busy_);
}

void CTreeListCtrl::ReEvaluate(std::int32_t item) {
  Queue([this, item] {
    CTreeListItem& record = At(item);
    if (record.CanShow() && record.row < 0) {
      // Under a closed or unshown parent nothing happens now; the item gets its row when that
      // parent is opened.
      const bool parentOpen = record.parent < 0 || (Item(record.parent).row >= 0 && !Item(record.parent).collapsed);
      if (!parentOpen) return;
      // Rows keep record order, so the item goes in before the next later record that has a row,
      // or at the end. With rows for 0, 1 and 4, item 2 finds 4 at row 2 and is inserted there.
      std::int32_t position = static_cast<std::int32_t>(rows_.size());
      for (std::int32_t later = item + 1; later < Count(); ++later)
        if (Item(later).row >= 0) {
          position = Item(later).row;
          break;
        }
      InsertRows(item, SubtreeEnd(item), position, false);
    } else if (!record.CanShow() && record.row >= 0) {
      RemoveRows(item, true);
    }
    Changed();
  });
}

// A change of a flag re-evaluates the item only when whether it can be shown changed.
void CTreeListCtrl::ChangeShown(std::int32_t item, const std::function<void(CTreeListItem&)>& change) {
  if (!Valid(item)) return;
  const bool before = Item(item).CanShow();
  change(At(item));
  if (Item(item).CanShow() != before) ReEvaluate(item);
}

void CTreeListCtrl::SetValidity(std::int32_t item, bool valid) {
  ChangeShown(item, [valid](CTreeListItem& record) { record.validity = valid; });
}

void CTreeListCtrl::SetDisplayValidity(std::int32_t item, bool valid) {
  ChangeShown(item, [valid](CTreeListItem& record) { record.displayValidity = valid; });
}

void CTreeListCtrl::SetVisibility(std::int32_t item, bool visible) {
  ChangeShown(item, [visible](CTreeListItem& record) { record.visible = visible; });
}

void CTreeListCtrl::SetConditionalLabels(std::int32_t item, const Variant& labels) {
  if (!Valid(item)) return;
  auto& table = At(item).conditionalLabels;
  // Cleared before the argument is checked, so one that is no table of two dimensions leaves the
  // item without conditional labels.
  table.clear();
  if (!labels.IsArray() || labels.IsByteArray()) return;
  const VariantArray& rows = labels.AsArray();
  if (rows.Dimensions() != 2) return;
  for (std::int32_t row = rows.LBound(1); row <= rows.UBound(1); ++row) {
    std::string cells[3];
    // Missing columns leave their cells empty. Positions count from the array's own lower bounds,
    // which need not be 0.
    for (int column = 0; column < 3 && rows.LBound(2) + column <= rows.UBound(2); ++column)
      cells[column] = TextOf(rows.At(row, rows.LBound(2) + column));
    if (cells[0].empty()) continue;
    auto [entry, added] = table.try_emplace(cells[0], cells[1], cells[2]);
    if (added) continue;
    // A repeated key overwrites only with filled cells: ("1", "On", "") followed by ("1", "",
    // "Off") ends as ("On", "Off").
    if (!cells[1].empty()) entry->second.first = cells[1];
    if (!cells[2].empty()) entry->second.second = cells[2];
  }
}

void CTreeListCtrl::ApplyLabelRef(std::int32_t item, const Variant& labelRef) {
  if (!Valid(item)) return;
  const auto& table = Item(item).conditionalLabels;
  const auto entry = table.find(TextOf(labelRef));
  if (entry != table.end()) SetItemText(item, 0, entry->second.first);
}

void CTreeListCtrl::ApplyMenu(std::int32_t item, const Variant& menu) {
  if (!Valid(item) || !menu.IsArray() || menu.IsByteArray() || menu.AsArray().Dimensions() != 2) return;
  // A copy, so the loops do not hang on the record while SetVisibility runs queued work.
  const std::vector<std::int32_t> children = Item(item).children;
  const bool automatic = std::any_of(children.begin(), children.end(), [&](auto c) { return Item(c).automaticId; });
  // One automatic id among the children is enough to set the menu's contents aside: only module
  // children are shown, and the others keep their visibility.
  if (automatic) {
    for (const std::int32_t child : children)
      if (Item(child).type == ITEM_MODULE) SetVisibility(child, true);
    return;
  }
  const VariantArray& rows = menu.AsArray();
  std::vector<std::string> ids;
  for (std::int32_t row = rows.LBound(1); row <= rows.UBound(1); ++row) {
    const std::string id = TextOf(rows.At(row, rows.LBound(2)));
    const Variant& kind = rows.At(row, rows.LBound(2) + 2);
    const auto flags = static_cast<std::int32_t>(rows.At(row, rows.LBound(2) + 1).WholeValue());
    // A row counts when it has an id, its third cell is a VT_I2 and bit 4 of its flags is clear:
    // flags 3 pass, flags 5 do not.
    if (!id.empty() && kind.VarType() == VT_I2 && !(flags & 4)) ids.push_back(id);
  }
  for (const std::int32_t child : children) {
    const bool named = std::find(ids.begin(), ids.end(), Item(child).id) != ids.end();
    SetVisibility(child, named || Item(child).type == ITEM_MODULE);
  }
}

// Gives the item itself when it has a row, else the closest earlier record with one, or -1 when
// there is none.
std::int32_t CTreeListCtrl::NearestShown(std::int32_t item) const {
  while (item >= 0 && Item(item).row < 0) --item;
  return item;
}

void CTreeListCtrl::SelectRow(std::int32_t item, bool report) {
  selected_ = item;
  Changed();
  // Silent while a tree path runs, as RunTreePath reports its steps itself.
  if (report && !pathRunning_) report_(Report::Selected, item);
}

void CTreeListCtrl::Select(std::int32_t item, bool forward) {
  if (Count() == 0) return;
  item = std::clamp(item, 0, Count() - 1);
  // Opens closed branches from the outside in: with 0 and 1 closed above item 2, the first round
  // opens 0 and the second opens 1. It stops when the nearest shown record is already open, as
  // opening cannot help then. The limit also ends the loop when Expand can only queue its work.
  for (int round = 0; round < 9 && Item(item).row < 0; ++round) {
    const std::int32_t open = NearestShown(item);
    if (open < 0 || !Item(open).collapsed) break;
    Expand(open);
  }
  std::int32_t found = item;
  if (forward)
    while (found < Count() && Item(found).row < 0) ++found;
  // The forward search may run past the last record, hence the min. Without a match the choice
  // falls back to the closest earlier row, and after that to the first row of all.
  found = NearestShown(std::min(found, Count() - 1));
  if (found < 0)
    for (found = 0; found < Count() && Item(found).row < 0; ++found) {
    }
  if (found >= 0 && found < Count()) SelectRow(found, true);
}

void CTreeListCtrl::OnKey(Key key) {
  if (!Valid(selected_) || Item(selected_).row < 0) return;
  const std::int32_t item = selected_;
  const bool collapsed = Item(item).collapsed;
  switch (key) {
    case Key::Enter:
    case Key::Add:
      if (collapsed) Expand(item);
      break;
    case Key::Multiply:
    case Key::Star:
      if (collapsed) Expand(item, true);
      break;
    case Key::Subtract:
    case Key::Left:
      if (!collapsed) Collapse(item);
      break;
    case Key::Right:
      if (collapsed) {
        // On a closed branch the first press opens it; on an open one the key moves to the record
        // right below, if that is a child with a row.
        Expand(item);
      } else if (item + 1 < Count() && Item(item + 1).level > Item(item).level && Item(item + 1).row >= 0) {
        SelectRow(item + 1, true);
      }
      break;
  }
}

void CTreeListCtrl::AnnounceRoots(const std::function<void(std::int32_t)>& announce) {
  // All roots are announced before any is opened, so the host hears of each root ahead of the
  // children.
  for (std::int32_t item = 0; item < Count(); ++item)
    if (Item(item).level == 0) announce(item);
  if (expandLevels_ <= 0 || Count() < 2) return;
  // A root opens one level when a record below it has children of its own.
  for (std::int32_t item = 0; item < Count(); ++item) {
    if (Item(item).level != 0) continue;
    const std::int32_t end = SubtreeEnd(item);
    for (std::int32_t below = item + 1; below < end; ++below)
      if (!Item(below).children.empty()) {
        Expand(item);
        break;
      }
  }
}

void CTreeListCtrl::RunTreePath(const std::string& text) {
  const std::size_t bar = text.find('|');
  const bool jump = bar != std::string::npos && text.find("Jump=true", bar) != std::string::npos;
  // The added slash closes the last id, so the loop needs no special case; "a//b" gives a and b,
  // as empty parts are dropped.
  const std::string path = text.substr(0, bar) + "/";
  std::vector<std::string> ids;
  for (std::size_t start = 0, slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    if (slash > start) ids.push_back(path.substr(start, slash - start));
  std::vector<std::int32_t> matched;
  std::int32_t from = 0;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    std::int32_t match = -1;
    // The id number k must match at level k. The scan starts after the previous match and stops at
    // a level below k, where that match's subtree ends. The first id not found ends the search,
    // and the part matched so far is still run.
    for (std::int32_t i = from; i < Count() && Item(i).level >= static_cast<std::int32_t>(k); ++i)
      if (Item(i).level == static_cast<std::int32_t>(k) && Item(i).ShownValid() && Item(i).id == ids[k]) {
        match = i;
        break;
      }
    if (match < 0) break;
    matched.push_back(match);
    from = match + 1;
  }
  // A counter and not a flag, so a path started from within a report does not turn reports back on
  // too early.
  ++pathRunning_;
  for (std::size_t n = 0; n < matched.size(); ++n) {
    const std::int32_t item = matched[n];
    const bool last = n + 1 == matched.size();
    if (Item(item).children.empty() && !last) break;
    Expand(item);
    // With the jump only the last item is selected and reported; without it "a/b" selects and
    // reports a, then b.
    if (jump && !last) continue;
    // Reported even if the item has no row; the selection itself moves only to one that has.
    report_(Report::Selected, item);
    if (Item(item).row >= 0) SelectRow(item, false);
  }
  --pathRunning_;
}

}  // namespace qv::display
