#pragma once
// IDisplayStack: a stack of pages; page 1 is the bottom page, the page whose index is the page
// count is the top page, the one in use.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDisplayStack : public virtual Object {
public:
  // Raises ComError for an index that holds no page.
  virtual IDisplayPtr Page(std::int32_t index) = 0;
  virtual std::int32_t PageCount() = 0;
  // Pushes a page; none when the stack already holds a page of that name. editDisplay gives the page
  // a button row.
  virtual IDisplayPtr AddPage(const std::string& name, const std::string& caption, bool editDisplay) = 0;
  // Closes the pages above the first n, from the top: each raises PageClose, and a page whose
  // PageClose cancels stays, with the pages below it. The new top page raises PageActivate.
  virtual void KeepPages(std::int32_t n) = 0;
  virtual bool Enabled() = 0;
  virtual void SetEnabled(bool value) = 0;
  // The listener of the stack's events; kept weakly.
  virtual void SetEventSink(const std::shared_ptr<IDisplayStackEvents>& sink) = 0;
};

}  // namespace qv
