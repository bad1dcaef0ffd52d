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
// stop (when given) holds; then the page is left where it is. With kernel (when it offers it) the
// pages on the way are built from the values at hand, reading nothing from the device, so that a
// method's row is refused at once whatever the device answers; the page reached reads its values,
// and where a label is not found on a page built at hand, that page opens again reading its values
// and the walk goes on from it.
std::string OpenGuiPage(QWidget& window, const std::string& path, const std::string& root, int timeoutMs,
                        const std::function<bool()>& stop = {}, const std::shared_ptr<Object>& kernel = nullptr);

}  // namespace qv
