/*
 * Keeps the shared font behind a static weak_ptr while the holders own it, so the font goes with
 * its last holder and the next Get makes a new one.
 */
#include "controls/common/widgets/DefaultFont.h"

#include <QFontDatabase>

namespace qv::display {
namespace {

std::weak_ptr<const QFont>& Shared() {
  static std::weak_ptr<const QFont> shared;
  return shared;
}

}  // namespace

const QFont& DefaultFont::Get() {
  if (!font_) {
    font_ = Shared().lock();
    if (!font_) {
      font_ = std::make_shared<const QFont>(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
      Shared() = font_;
    }
  }
  return *font_;
}

void DefaultFont::Release() { font_.reset(); }

// The weak_ptr itself is not counted, so the answer is 0 once the font is freed.
int DefaultFont::Holders() { return static_cast<int>(Shared().use_count()); }

}  // namespace qv::display
