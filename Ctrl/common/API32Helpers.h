#pragma once
// Window helpers of the control library: opening a file with the desktop's viewer, a new GUID
// text, keeping a window on top, and the library's message boxes (which a test may capture).

#include <functional>
#include <string>

class QWidget;

namespace qv::API32Helpers {

// Opens the file with the desktop's viewer; false when it cannot. A compiled HTML help file
// (".chm") has no viewer here: it opens nothing and gives false.
bool ShellOpen(const std::string& file);
// Replaces the viewer (tests); an empty function restores the desktop's.
void SetShellOpener(std::function<bool(const std::string&)> opener);

// Four random 32-bit words in upper-case hexadecimal without leading zeros, joined by "-".
std::string NewGuidText();

// Keeps the window above the others (true) or not; the window is shown again with its new flags.
long SetTopMost(QWidget* window, bool topMost);

// A message box with OK; critical shows the error icon.
void ShowMessage(const std::string& text, bool critical);
void SetMessageHandler(std::function<void(const std::string& text, bool critical)> handler);

}  // namespace qv::API32Helpers
