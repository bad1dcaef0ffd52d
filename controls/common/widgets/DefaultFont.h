#pragma once
// The font every display control of the process shares (the desktop's general font): made for the
// first control that asks for it, counted per holding control, freed when the last holder lets go.
// A control that never asked does not lower the count.

#include <QFont>

#include <memory>

namespace qv::display {

class DefaultFont {
public:
  DefaultFont() = default;
  ~DefaultFont() { Release(); }
  DefaultFont(const DefaultFont&) = delete;
  DefaultFont& operator=(const DefaultFont&) = delete;

  // The shared font; this control holds it from now on.
  const QFont& Get();
  // This control stops holding the font; the last holder frees it.
  void Release();
  bool Holds() const { return font_ != nullptr; }

  // The number of controls that hold the font.
  static int Holders();

private:
  std::shared_ptr<const QFont> font_;
};

}  // namespace qv::display
