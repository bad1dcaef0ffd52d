#pragma once
// The state pictures of the display controls, 16 x 16 each, drawn once and shared: the first
// state icon of the process makes them and the last one that lets go frees them.

#include <QPixmap>

#include <memory>
#include <vector>

namespace qv::display {

class StateIconPictures {
public:
  static constexpr int kSize = 16;

  // The shared pictures, made when no holder has them.
  static std::shared_ptr<const StateIconPictures> Acquire();
  // Whether any holder keeps the pictures now.
  static bool Alive();

  // The picture of an index; a null pixmap outside the table.
  QPixmap Picture(int index) const;

private:
  StateIconPictures();
  std::vector<QPixmap> pictures_;
};

}  // namespace qv::display
