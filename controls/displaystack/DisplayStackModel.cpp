#include "controls/displaystack/DisplayStackModel.h"

#include <algorithm>

#include "platform/com/errors/ComError.h"

namespace qv {

std::shared_ptr<DisplayModel> DisplayStackModel::NewPage(const std::string& name) { return DisplayModel::Create(name); }

const std::shared_ptr<DisplayModel>& DisplayStackModel::PageModel(std::int32_t index) const {
  if (index < 1 || index > static_cast<std::int32_t>(pages_.size())) {
    throw ComError(VbError(VbErrorCode::SubscriptOutOfRange), "KVXDisplayStack", "No page " + std::to_string(index));
  }
  return pages_[static_cast<std::size_t>(index - 1)];
}

std::int32_t DisplayStackModel::IndexOf(const DisplayModel& page) const {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].get() == &page) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

IDisplayPtr DisplayStackModel::AddPage(const std::string& name, const std::string& caption, bool editDisplay) {
  for (const auto& page : pages_) {
    if (page->Name() == name) return nullptr;
  }
  auto page = NewPage(name);
  page->SetStack(shared_from_this());
  page->SetEditDisplay(editDisplay);
  page->SetCaption(caption);
  pages_.push_back(page);
  if (observer_) observer_->PageAdded(page);
  return page;
}

void DisplayStackModel::KeepPages(std::int32_t n) {
  if (n < 0) n = 0;
  const auto topBefore = TopPage();
  while (PageCount() > n) {
    const std::int32_t index = PageCount();
    const auto page = pages_.back();
    bool cancel = false;
    if (auto sink = Sink()) sink->PageClose(index, cancel);
    if (cancel) break;
    // The handler may itself have closed pages.
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) continue;
    pages_.erase(it);
    page->SetStack(nullptr);
    if (observer_) observer_->PageRemoved(page);
  }
  const auto top = TopPage();
  if (top && top != topBefore) {
    if (auto sink = Sink()) sink->PageActivate(PageCount());
  }
}

void DisplayStackModel::SetEnabled(bool value) {
  enabled_ = value;
  if (observer_) observer_->EnabledChanged(value);
}

}  // namespace qv
