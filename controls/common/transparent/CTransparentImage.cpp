/*
 * Shows a bitmap, blended with a background colour, as the whole content of a window it does not
 * own. Loading prepares the finished picture once; an event filter on the attached window then
 * catches its paint events and draws that picture. Window and image can be set in either order.
 * The int results are 0 for success and 1 for failure.
 */
#include "controls/common/transparent/CTransparentImage.h"
#include "controls/common/transparent/ImageFile.h"

#include <QEvent>
#include <QObject>
#include <QPainter>
#include <QPalette>

namespace qv::display {
namespace {

// Paints the attached window through its image.
class PaintFilter : public QObject {
public:
  PaintFilter(QObject* parent, CTransparentImage& image) : QObject(parent), image_(image) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    image_.Paint(*static_cast<QWidget*>(watched));
    // Stops the event here, so the window's own painting does not run over the picture.
    return true;
  }

private:
  CTransparentImage& image_;
};

constexpr QRgb kButtonFace = 0xFFF0F0F0;

}  // namespace

CTransparentImage::CTransparentImage() : background_(kButtonFace) {}

// The window may outlive the image: its painting through the image ends here.
CTransparentImage::~CTransparentImage() {
  if (filter_) delete filter_.data();
}

void CTransparentImage::AttachWindow(QWidget* window) {
  // Null does not detach; the present window stays attached.
  if (!window || window == window_) return;
  window_ = window;
  // Deleting the filter also removes it from the former window, which then paints itself again.
  if (filter_) delete filter_.data();
  filter_ = new PaintFilter(window, *this);
  window->installEventFilter(filter_);
}

int CTransparentImage::LoadImageFile(const std::string& path) {
  const QImage bitmap = ReadImageFile(path);
  // A file that gives no image leaves the earlier picture in place.
  if (bitmap.isNull()) return 1;
  return Load(bitmap);
}

int CTransparentImage::LoadOwnResource(std::int32_t resourceId) {
  const QImage bitmap = OwnBitmap(resourceId);
  return bitmap.isNull() ? 1 : Load(bitmap);
}

int CTransparentImage::Load(const QImage& bitmap) {
  blitter_.Prepare(bitmap, background_);
  picture_ = blitter_.Paint();
  if (window_) window_->update();
  return 0;
}

int CTransparentImage::GetBitmapSize(std::int32_t& width, std::int32_t& height) const {
  if (picture_.isNull()) return 1;
  width = picture_.width();
  height = picture_.height();
  return 0;
}

void CTransparentImage::Paint(QWidget& window) {
  QPainter painter(&window);
  // Without a picture the window shows its background colour crossed by both diagonals.
  if (picture_.isNull()) {
    const QRect r = window.rect();
    painter.fillRect(r, window.palette().color(QPalette::Window));
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.topRight());
    return;
  }
  if (window.size() != picture_.size()) {
    // The painter must let go of the window before it is resized. Nothing is drawn in this pass;
    // the update asks for another, which finds matching sizes.
    painter.end();
    window.resize(picture_.size());
    window.update();
    return;
  }
  painter.drawImage(0, 0, picture_);
}

QImage OwnBitmap(std::int32_t resourceId) {
  // 231 is the only id known here; others give a null image, which LoadOwnResource reports as 1.
  if (resourceId != 231) return {};
  // The logo: a blue ring with a bar across it on the magenta key colour.
  QImage logo(96, 32, QImage::Format_RGB888);
  logo.fill(QColor(255, 0, 255));
  QPainter painter(&logo);
  // Smoothed edges would mix with the magenta and leave pixels that no longer equal the key
  // colour.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0x20, 0x50, 0x90), 4));
  painter.drawEllipse(QRect(6, 4, 24, 24));
  painter.fillRect(QRect(36, 12, 54, 8), QColor(0x20, 0x50, 0x90));
  painter.fillRect(QRect(36, 22, 36, 4), QColor(0xE0, 0x80, 0x20));
  return logo;
}

}  // namespace qv::display
