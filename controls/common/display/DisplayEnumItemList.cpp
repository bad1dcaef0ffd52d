#include "controls/common/display/DisplayEnumItemList.h"

#include <cctype>
#include <cstdio>

#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

namespace {

std::string CellText(const VariantArray& table, std::int32_t row, std::int32_t column) {
  const Variant& cell = table.At(row, column);
  return cell.IsString() ? cell.AsString() : std::string();
}

}  // namespace

void CDisplayEnumItemList::Build(const Variant& items) {
  changed_ = true;
  all_.clear();
  current_.clear();
  if (!items.IsArray() || items.IsByteArray() || items.AsArray().Columns() < 4) return;
  const auto& table = items.AsArray();
  for (std::int32_t row = 0; row < table.Rows(); ++row) {
    DisplayEnumItem item;
    item.label = CellText(table, row, 0);
    item.value = TryValue([&] { return CLng(table.At(row, 1)); }).value_or(0);
    item.prefix = CellText(table, row, 2);
    item.matchText = CellText(table, row, 3);
    if (!item.prefix.empty()) item.label = item.prefix + " " + item.label;
    item.label = " " + item.label;
    all_.push_back(item);
    current_.push_back(item);
  }
}

int CDisplayEnumItemList::SetValidItems(const Variant& validItems, int kind) {
  if (!validItems.IsArray() || validItems.IsByteArray()) return 1;
  const auto& values = validItems.AsArray().Items();
  const bool numbers = !values.empty() && values.front().IsNumberKind();
  const bool texts = !values.empty() && values.front().IsString();
  if (kind == 1 && (numbers || values.empty())) {
    changed_ = true;
    current_.clear();
    for (auto& item : all_) item.valid = false;
    for (const auto& element : values) {
      const auto value = TryValue([&] { return CLng(element); });
      if (!value) continue;
      for (auto& item : all_) {
        if (item.value != *value) continue;
        item.valid = true;
        current_.push_back(item);
        break;
      }
    }
    return 0;
  }
  if (kind == 2 && (texts || values.empty())) {
    changed_ = true;
    current_.clear();
    for (auto& item : all_) item.valid = false;
    for (const auto& element : values) {
      if (!element.IsString()) continue;
      const std::string& entry = element.AsString();
      const std::size_t colon = entry.find(':');
      if (colon == 0 || colon == std::string::npos || colon + 1 == entry.size()) continue;
      int number = 0;
      if (std::sscanf(entry.c_str(), "%d", &number) != 1) continue;
      std::string description = entry.substr(colon + 1);
      while (!description.empty() && std::isspace(static_cast<unsigned char>(description.back())))
        description.pop_back();
      for (auto& item : all_) {
        if (item.value == number && item.matchText == description) {
          item.valid = true;
          break;
        }
      }
    }
    for (const auto& item : all_)
      if (item.valid) current_.push_back(item);
    return 0;
  }
  return 1;
}

std::int32_t CDisplayEnumItemList::MaxItemTextWidth(const std::function<std::int32_t(const std::string&)>& measure) {
  if (!changed_) return width_;
  changed_ = false;
  width_ = 0;
  if (current_.size() <= 16) {
    for (const auto& item : current_) width_ = std::max(width_, measure(item.label));
    return width_;
  }
  const DisplayEnumItem* longest = &current_.front();
  for (const auto& item : current_)
    if (item.label.size() > longest->label.size()) longest = &item;
  width_ = measure(longest->label) * 23 / 20;
  return width_;
}

bool CDisplayEnumItemList::LabelOf(std::int32_t value, std::string& label) const {
  for (const auto& item : current_) {
    if (item.value == value) {
      label = item.label;
      return true;
    }
  }
  return false;
}

}  // namespace qv::display
