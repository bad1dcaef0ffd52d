#pragma once
// The layout model's message boxes as a host without a user at hand keeps them: each box's text,
// after its caption, for the host to report.

#include <string>
#include <vector>

#include "interfaces/layoutmodel/ILayoutModelHost.h"

namespace qv::display {

class LayoutMessageLog : public layout::ILayoutMessageBox {
public:
  void ShowMessage(const std::string& text, const std::string& caption) override {
    messages_.push_back(caption + ": " + text);
  }
  // "CAPTION: TEXT" of each box, in the order shown.
  const std::vector<std::string>& Messages() const { return messages_; }

private:
  std::vector<std::string> messages_;
};

}  // namespace qv::display
