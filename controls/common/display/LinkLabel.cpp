#include "controls/common/display/LinkLabel.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

extern char** environ;

namespace qv::display {

namespace {

class XdgLauncher : public IHelpLauncher {
public:
  bool Open(const std::string& path) override {
    const char* argv[] = {"xdg-open", path.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
    // The opener detaches itself; reap it when it has already ended.
    int status = 0;
    waitpid(child, &status, WNOHANG);
    return true;
  }
};

// The target as a URL inside a double-quoted attribute: percent-encoded except the characters a
// file path with an anchor needs; a local path becomes a file URL.
std::string UrlOf(const std::string& target) {
  static const std::string kept = "-._~/:#?=,;@!$+()";
  std::string url = !target.empty() && target[0] == '/' ? "file://" : "";
  for (const char c : target) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || kept.find(c) != std::string::npos) {
      url += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      url += escaped;
    }
  }
  return url;
}

// The private folders of the redirect pages this process wrote. The opener reads a page some time
// after it started, so a folder stays until the pages are removed, at the latest when the process
// ends.
class RedirectFolders {
public:
  ~RedirectFolders() { RemoveAll(); }
  void Add(std::string folder) { folders_.push_back(std::move(folder)); }
  void RemoveAll() {
    for (const auto& folder : folders_) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    folders_.clear();
  }

private:
  std::vector<std::string> folders_;
};

RedirectFolders& Folders() {
  static RedirectFolders folders;
  return folders;
}

}  // namespace

std::shared_ptr<IHelpLauncher> DesktopLauncher() { return std::make_shared<XdgLauncher>(); }

CLinkLabel::CLinkLabel(std::shared_ptr<IHelpLauncher> launcher) : launcher_(std::move(launcher)) {}

void CLinkLabel::SetLink(const std::string& application, const std::string& target, std::int32_t,
                         const ObjectPtr& sdkObject) {
  if (application.empty() || target.empty()) {
    enabled_ = false;
    return;
  }
  enabled_ = true;
  application_ = application;
  target_ = target;
  help_ = std::dynamic_pointer_cast<ISDKHelp>(sdkObject);
}

std::uint32_t CLinkLabel::TextColor(std::uint32_t windowTextColor) const {
  if (!enabled_) return windowTextColor;
  return visited_ ? visitedColor_ : linkColor_;
}

bool CLinkLabel::Click() {
  if (!enabled_) return false;
  bool opened = false;
  if (!target_.empty() && help_) {
    bool launchBrowser = true;
    const HRESULT result = help_->ShowHelp(launchBrowser);
    if (result == S_OK && !launchBrowser) {
      opened = true;
    } else {
      const std::string page = WriteRedirectPage(target_);
      opened = !page.empty() && launcher_ && launcher_->Open(page);
    }
  }
  visited_ = true;
  return opened;
}

std::string CLinkLabel::WriteRedirectPage(const std::string& target) {
  std::string folder = (std::filesystem::temp_directory_path() / "quorvane-help-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return {};
  Folders().Add(folder);
  const std::string path = folder + "/Forward2HelpFile.htm";
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return {};
  const std::string page =
      "<html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"1;url=" + UrlOf(target) +
      "\"></head><body/></html>";
  const bool written = ::write(file, page.data(), page.size()) == static_cast<ssize_t>(page.size());
  ::close(file);
  return written ? path : std::string();
}

void CLinkLabel::RemoveRedirectPages() { Folders().RemoveAll(); }

}  // namespace qv::display
