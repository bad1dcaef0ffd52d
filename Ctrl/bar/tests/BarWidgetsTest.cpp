#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include <limits>

#include "Ctrl/bar/Scale.h"
#include "Ctrl/bar/ValueBar.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"

namespace qv {
namespace {

TEST(BarWidgetsTest, ScalePlacesValuesBetweenItsMargins) {
  testing::OffscreenApplication();
  Scale scale;
  scale.resize(300, 30);
  int changes = 0;
  scale.SetRangeChangedHandler([&] { ++changes; });
  scale.SetActualRange(0, 100);
  EXPECT_EQ(changes, 0);  // unchanged
  scale.SetActualRange(20, 80);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scale.PositionOf(20), 20);
  EXPECT_EQ(scale.PositionOf(80), 280);
  EXPECT_EQ(scale.PositionOf(50), 150);
  EXPECT_FALSE(scale.PositionOf(81));
  scale.SetActualRange(5, 5);
  EXPECT_FALSE(scale.PositionOf(5));
}

TEST(BarWidgetsTest, ValueBarTextAndColours) {
  testing::OffscreenApplication();
  ValueBar bar;
  EXPECT_EQ(ValueBar::Complement(QColor(0, 0, 0)), QColor(255, 255, 255));
  EXPECT_EQ(ValueBar::Complement(QColor(0, 0, 255)), QColor(255, 255, 0));
  bar.SetValue(123.456);
  EXPECT_EQ(bar.Text(), "123.46");
  EXPECT_EQ(bar.CurrentFormat(), "0.0#");
  bar.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(bar.Text(), "IEEE#: NOT A NUMBER");
  EXPECT_TRUE(bar.CurrentFormat().empty());
  bar.SetCaption("Sensor 1");
  bar.SetLabelStyle(ValueBar::kCaptionText);
  EXPECT_EQ(bar.Text(), "Sensor 1");
  bar.SetLabelStyle(5);
  EXPECT_TRUE(bar.Text().isEmpty());
}

TEST(BarWidgetsTest, Picture) {
  testing::OffscreenApplication();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new ValueBar;
  bar->setFixedHeight(17);
  bar->SetValue(42.5);
  auto* scale = new Scale;
  scale->setFixedHeight(30);
  scale->SetCaption("Sensor 1 Temp [degC]");
  layout->addWidget(bar);
  layout->addWidget(scale);
  window.resize(300, 70);
  window.show();
  testing::Screenshot(window, "bar");
}

}  // namespace
}  // namespace qv
