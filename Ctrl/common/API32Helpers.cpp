/*
 * Small desktop helpers: opening a file, making a random identifier, keeping a window on top and
 * showing a message. Opening and messages first look for a replacement function and use Qt's
 * desktop service or message box when none is set.
 */
#include "Ctrl/common/API32Helpers.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <random>

namespace qv::API32Helpers {
namespace {

// Returned by reference so that the setter can replace it; the local static is built on first use.
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

std::function<void(const std::string&, bool)>& MessageHandler() {
  static std::function<void(const std::string&, bool)> handler;
  return handler;
}

bool EndsWithChm(const std::string& file) {
  if (file.size() < 4) return false;
  std::string tail = file.substr(file.size() - 4);
  // tolower is undefined for negative char values, hence the cast to unsigned char.
  for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".chm";
}

}  // namespace

// Empty names and help files, "GUIDE.CHM" included, are turned down before a replacement opener is
// asked.
bool ShellOpen(const std::string& file) {
  if (file.empty() || EndsWithChm(file)) return false;
  if (const auto& opener = Opener()) return opener(file);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

void SetShellOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

std::string NewGuidText() {
  static std::random_device source;
  std::string text;
  for (int word = 0; word < 4; ++word) {
    // Room for the eight hex digits of a 32-bit word and the terminator.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(source()));
    if (word) text += "-";
    text += buffer;
  }
  return text;
}

long SetTopMost(QWidget* window, bool topMost) {
  if (!window) return 0;
  // Read first, because changing a window flag hides the window; only one that was visible is
  // shown again.
  const bool visible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
  if (visible) window->show();
  return topMost ? 1 : 0;
}

void ShowMessage(const std::string& text, bool critical) {
  if (const auto& handler = MessageHandler()) return handler(text, critical);
  QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::NoIcon, QString(), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

void SetMessageHandler(std::function<void(const std::string& text, bool critical)> handler) {
  MessageHandler() = std::move(handler);
}

}  // namespace qv::API32Helpers
