#pragma once
// Opens a page of the DTM's window by its path, as a user opens it: the menu labels joined by
// " > " ("Configure > Manual Setup > Device"), each clicked in turn where the window shows it. A
// label the window does not show, or shows more than once, is refused with the labels it could
// continue with.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/host/common/PagePath.h"

class QWidget;

namespace qv {

class Object;

// Whether the window shows a row to click: its page has taken its place.
bool ShowsRows(QWidget& window);

// Opens the page; "" when it is open, else why not. A path may start with the root's own label
// (root, as "Online" heads the window's title). Each click is waited for up to timeoutMs, or until
// stop (when given) holds; then the page is left where it is.
std::string OpenGuiPage(QWidget& window, const std::string& path, const std::string& root, int timeoutMs,
                        const std::function<bool()>& stop = {});

// A path whose rows, matched on pages built from the values at hand (nothing is read from the
// device: kernel, when it offers it, reads values at hand meanwhile), lead to a method's row: its
// refusal, at once whatever the device answers; "" otherwise, the window back on its first page.
std::string MethodRowRefusal(QWidget& window, const std::string& path, const std::string& root,
                             const std::shared_ptr<Object>& kernel, int timeoutMs,
                             const std::function<bool()>& stop = {});

}  // namespace qv
