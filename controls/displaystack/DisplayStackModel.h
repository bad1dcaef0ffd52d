#pragma once
// The display stack without its widgets: pages by name, closing from the top with PageClose (which
// may keep a page), PageActivate for the page that comes back on top, and the stack's event sink.

#include <memory>
#include <vector>

#include "controls/displaystack/DisplayModel.h"
#include "controls/displaystack/StackObserver.h"
#include "interfaces/displaystack/IDisplayStack.h"

namespace qv {

class DisplayStackModel : public virtual IDisplayStack, public std::enable_shared_from_this<DisplayStackModel> {
public:
  IDisplayPtr Page(std::int32_t index) override { return PageModel(index); }
  std::int32_t PageCount() override { return static_cast<std::int32_t>(pages_.size()); }
  IDisplayPtr AddPage(const std::string& name, const std::string& caption, bool editDisplay) override;
  void KeepPages(std::int32_t n) override;
  bool Enabled() override { return enabled_; }
  void SetEnabled(bool value) override;
  void SetEventSink(const std::shared_ptr<IDisplayStackEvents>& sink) override { sink_ = sink; }

  const std::shared_ptr<DisplayModel>& PageModel(std::int32_t index) const;
  std::shared_ptr<DisplayModel> TopPage() const { return pages_.empty() ? nullptr : pages_.back(); }
  std::int32_t IndexOf(const DisplayModel& page) const;
  std::shared_ptr<IDisplayStackEvents> Sink() const { return sink_.lock(); }
  void SetObserver(StackObserver* observer) { observer_ = observer; }

protected:
  // A new, empty page; the widget stack makes pages with widgets.
  virtual std::shared_ptr<DisplayModel> NewPage(const std::string& name);

private:
  std::vector<std::shared_ptr<DisplayModel>> pages_;
  std::weak_ptr<IDisplayStackEvents> sink_;
  StackObserver* observer_ = nullptr;
  bool enabled_ = true;
};

}  // namespace qv
