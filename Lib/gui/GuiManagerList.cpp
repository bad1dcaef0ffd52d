/*
 * Keeps one manager list per thread, created on first use, so that the list needs no lock. Its
 * entries are shared references, which keep a manager alive while it is listed.
 */
#include "Lib/gui/GuiManagerList.h"

#include <algorithm>

namespace qv {

GuiManagerList& GuiManagerList::OfThisThread() {
  thread_local GuiManagerList list;
  return list;
}

void GuiManagerList::Add(std::shared_ptr<CDDDTMGUI> manager) {
  const bool listed = std::any_of(managers_.begin(), managers_.end(),
                                  [&](const auto& entry) { return entry == manager; });
  if (!listed) managers_.push_back(std::move(manager));
}

void GuiManagerList::Remove(const CDDDTMGUI* manager) {
  const auto it = std::find_if(managers_.begin(), managers_.end(),
                               [manager](const auto& listed) { return listed.get() == manager; });
  if (it == managers_.end()) return;
  // The entry goes before its reference is dropped: the manager may end with it.
  const auto kept = std::move(*it);
  managers_.erase(it);
}

std::vector<std::shared_ptr<CDDDTMGUI>> GuiManagerList::Others(const CDDDTMGUI* manager) const {
  // The caller gets its own references, so managers may join or leave the list while it walks the
  // result.
  std::vector<std::shared_ptr<CDDDTMGUI>> others;
  for (const auto& listed : managers_) {
    if (listed.get() != manager) others.push_back(listed);
  }
  return others;
}

}  // namespace qv
