#pragma once
// CTransparentImage: shows a bitmap file or one of our own bitmaps in a window, its key-colour
// pixels (the colour of the bottom-left pixel) in the background colour; a window without a bitmap
// shows a cross. The window takes the bitmap's size before it draws it.

#include <cstdint>
#include <string>

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include "controls/common/transparent/TransparentBlitter.h"

namespace qv::display {

class CTransparentImage {
public:
  // The background: the button face colour, opaque, until an owner sets another.
  CTransparentImage();
  ~CTransparentImage();
  CTransparentImage(const CTransparentImage&) = delete;
  CTransparentImage& operator=(const CTransparentImage&) = delete;

  // Shows the image in the window (once; a later call for the same window does nothing).
  void AttachWindow(QWidget* window);
  QWidget* Window() const { return window_; }
  // 0 when loaded; 1 when the file is missing or cannot be decoded (the previous bitmap stays).
  int LoadImageFile(const std::string& path);
  // One of our own bitmaps by its resource id; 1 for an id we do not have.
  int LoadOwnResource(std::int32_t resourceId);
  // 0 and the bitmap's size; 1 with nothing written when there is no bitmap.
  int GetBitmapSize(std::int32_t& width, std::int32_t& height) const;
  void SetBackgroundColour(QRgb argb) { background_ = argb; }
  QRgb BackgroundColour() const { return background_; }
  // What the window shows: the bitmap with its key colour replaced; null without a bitmap.
  QImage Picture() const { return picture_; }

  // Paints the window: the bitmap at the window's size (else the window takes the bitmap's size and
  // paints at the next pass), or the cross without one.
  void Paint(QWidget& window);

private:
  int Load(const QImage& bitmap);

  QPointer<QWidget> window_;
  QPointer<QObject> filter_;
  QImage picture_;
  QRgb background_;
  TransparentBlitter blitter_;
};

// Our own bitmaps, drawn rather than stored: 231 the logo.
QImage OwnBitmap(std::int32_t resourceId);

}  // namespace qv::display
