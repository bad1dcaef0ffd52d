/*
 * Shows a pixmap with one colour keyed out, and persists both through a property bag. The picture
 * is stored whole and the mask is applied at paint time, so either can change without the other
 * being set again. Load goes through the same setters as callers do, which also resize and
 * repaint.
 */
#include "Ctrl/bar/Indicator.h"

#include <QBitmap>
#include <QBuffer>
#include <QPainter>

#include "Ctrl/bar/OleColor.h"

namespace qv {
namespace {

constexpr const char* kPictureKey = "Picture";
constexpr const char* kMaskColorKey = "MaskColor";

}  // namespace

Indicator::Indicator(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void Indicator::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  if (!picture_.isNull()) resize(picture_.size());
  update();
}

void Indicator::SetMaskColor(const QColor& color) {
  maskColor_ = color;
  update();
}

void Indicator::Save(PropertyBag& bag) const {
  ByteArray bytes;
  // A null picture is written as an empty array, which Load skips, keeping the picture it has. PNG
  // is lossless, so the pixels still match the mask colour after a reload.
  if (!picture_.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture_.save(&buffer, "PNG");
    bytes.assign(png.begin(), png.end());
  }
  bag.Write(kPictureKey, Variant::Bytes(std::move(bytes)));
  bag.Write(kMaskColorKey, Variant(ToOleColor(maskColor_)));
}

void Indicator::Load(const PropertyBag& bag) {
  const Variant picture = bag.Read(kPictureKey, Variant::Bytes({}));
  if (picture.IsByteArray() && !picture.Bytes().empty()) {
    QPixmap loaded;
    const auto& bytes = picture.Bytes();
    if (loaded.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG")) SetPicture(loaded);
  }
  SetMaskColor(FromOleColor(bag.Read(kMaskColorKey, Variant(ToOleColor(maskColor_))).ToLong()));
}

QPixmap Indicator::MarkerPicture(int index, const QColor& maskColor) {
  QPixmap picture(13, 9);
  picture.fill(maskColor);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(index <= 2 ? QColor(0x00, 0xFF, 0xFF) : QColor(0xFF, 0xFF, 0x00));
  // The second pair sits 2 pixels lower, its tip on row 8, the last of the 9.
  const int top = index <= 2 ? 0 : 2;
  const QPoint tip[] = {QPoint(2, top), QPoint(10, top), QPoint(6, top + 6)};
  painter.drawPolygon(tip, 3);
  return picture;
}

void Indicator::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  // The mask goes on a copy; picture_ must keep its masked pixels for a later mask colour.
  QPixmap shown = picture_;
  shown.setMask(picture_.createMaskFromColor(maskColor_, Qt::MaskInColor));
  QPainter(this).drawPixmap(0, 0, shown);
}

}  // namespace qv
