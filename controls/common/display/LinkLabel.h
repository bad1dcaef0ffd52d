#pragma once
// CLinkLabel: the label (or unit) of a display control as a help link, without its window. Plain
// text until a help target is set; a click asks the SDK layer's help object and, unless that shows
// the help itself, writes a redirect page to the target and opens it with the desktop's default
// opener (never a program named in the layout); afterwards the link is drawn as visited.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/sdk/ISDKDDProcessing.h"

namespace qv::display {

// Opens a file with the desktop's default application.
class IHelpLauncher {
public:
  virtual ~IHelpLauncher() = default;
  virtual bool Open(const std::string& path) = 0;
};
// The launcher that runs "xdg-open" on the path, without waiting for it.
std::shared_ptr<IHelpLauncher> DesktopLauncher();

class CLinkLabel {
public:
  static constexpr std::uint32_t kLinkColor = 0xFF0000;     // COLORREF blue
  static constexpr std::uint32_t kVisitedColor = 0x800000;  // COLORREF navy

  explicit CLinkLabel(std::shared_ptr<IHelpLauncher> launcher = DesktopLauncher());

  void SetText(const std::string& text) { text_ = text; }
  const std::string& Text() const { return text_; }
  // With an application and a target the label becomes a link; the SDK object may offer ISDKHelp.
  void SetLink(const std::string& application, const std::string& target, std::int32_t anchorType,
               const ObjectPtr& sdkObject);
  bool IsLink() const { return enabled_; }
  bool Visited() const { return visited_; }
  void SetLinkColor(std::uint32_t color) { linkColor_ = color; }
  void SetVisitedColor(std::uint32_t color) { visitedColor_ = color; }
  // The colour the text is drawn in (COLORREF); the window text colour while plain.
  std::uint32_t TextColor(std::uint32_t windowTextColor) const;

  // A click inside the label: true when the help was opened (by the SDK layer or the launcher).
  bool Click();
  // Writes the redirect page of the target into a fresh private folder; its path, empty on failure.
  // The folders go with RemoveRedirectPages, or when the process ends.
  static std::string WriteRedirectPage(const std::string& target);
  static void RemoveRedirectPages();

private:
  std::shared_ptr<IHelpLauncher> launcher_;
  std::shared_ptr<ISDKHelp> help_;
  std::string text_, application_, target_;
  bool enabled_ = false;
  bool visited_ = false;
  std::uint32_t linkColor_ = kLinkColor;
  std::uint32_t visitedColor_ = kVisitedColor;
};

}  // namespace qv::display
