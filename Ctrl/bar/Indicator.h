#pragma once
// "DtmCoreCtrl.ctrlIndicator": a small picture whose pixels of the mask colour are transparent;
// the bar graph marks its lowest and highest values with four of them. Picture and mask colour
// are kept in the hosting form's property bag under "Picture" and "MaskColor".

#include <QPixmap>
#include <QWidget>

#include "platform/propertybag/PropertyBag.h"

namespace qv {

class Indicator : public QWidget, public IPersistPropertyBag {
public:
  explicit Indicator(QWidget* parent = nullptr);

  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  QColor MaskColor() const { return maskColor_; }
  void SetMaskColor(const QColor& color);

  // IPersistPropertyBag: a missing key keeps the current value.
  void Save(PropertyBag& bag) const override;
  void Load(const PropertyBag& bag) override;

  // The four markers of the bar graph: 1 temporary minimum, 2 temporary maximum, 3 full minimum,
  // 4 full maximum; small triangles pointing down, cyan or yellow, on the mask colour.
  static QPixmap MarkerPicture(int index, const QColor& maskColor);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
  QColor maskColor_{0xFF, 0x00, 0x00};
};

}  // namespace qv
