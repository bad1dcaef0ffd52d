#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/Indicator.h"
#include "Ctrl/bar/Scale.h"
#include "Ctrl/bar/ValueBar.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"
#include "platform/automation/OleDate.h"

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

TEST(BarWidgetsTest, ValueBarPropertiesSurviveASaveAndLoad) {
  testing::OffscreenApplication();
  ValueBar fresh;
  PropertyBag defaults;
  fresh.Save(defaults);
  // A fresh bar differs from the writing defaults only in its value (0, not 50); the border is
  // always written.
  ASSERT_EQ(defaults.Count(), 2u);
  EXPECT_EQ(defaults.Entries()[0].first, "Border");
  EXPECT_EQ(defaults.Entries()[1].first, "Value");

  ValueBar saved;
  saved.SetCaption("Sensor 1");
  saved.SetLabelStyle(ValueBar::kCaptionText);
  saved.SetAlignment(0);
  saved.SetBorderStyle(1);
  saved.SetBackColor(QColor(0x10, 0x20, 0x30));
  saved.SetBarColor(QColor(255, 0, 0));
  saved.SetMinValue(-10);
  saved.SetMaxValue(10);
  saved.SetValue(2.5);
  saved.SetFontBold(true);
  saved.SetAutoCalcFormat(false);
  saved.SetCurrentFormat("0.00");
  PropertyBag bag;
  saved.Save(bag);
  EXPECT_EQ(bag.Read("BarColor").ToLong(), 0x0000FF);
  ValueBar loaded;
  loaded.Load(PropertyBag::FromBytes(bag.ToBytes()));
  EXPECT_EQ(loaded.Caption(), "Sensor 1");
  EXPECT_EQ(loaded.Text(), "Sensor 1");
  EXPECT_EQ(loaded.Alignment(), 0);
  EXPECT_EQ(loaded.BorderStyle(), 1);
  EXPECT_EQ(loaded.BackColor(), QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(loaded.BarColor(), QColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(loaded.MinValue(), -10);
  EXPECT_DOUBLE_EQ(loaded.Value(), 2.5);
  EXPECT_TRUE(loaded.FontBold());
  EXPECT_FALSE(loaded.AutoCalcFormat());
  EXPECT_EQ(loaded.CurrentFormat(), "0.00");
  // Missing keys read their reading defaults; the colours keep the current ones.
  ValueBar kept;
  kept.SetBarColor(QColor(0, 255, 0));
  kept.Load(PropertyBag());
  EXPECT_DOUBLE_EQ(kept.Value(), 50);
  EXPECT_EQ(kept.BarColor(), QColor(0, 255, 0));
}

TEST(BarWidgetsTest, Picture) {
  testing::OffscreenApplication();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new ValueBar;
  bar->setFixedHeight(17);
  bar->SetValue(42.5);
  auto* scale = new Scale;
  scale->SetCaption("Sensor 1 Temp [degC]");
  // Room for the ticks, their numbers and the caption below them, as the bar graph gives its scale.
  const QFontMetrics metrics(scale->font());
  scale->setFixedHeight(scale->TicksHeight() + 2 * metrics.height());
  layout->addWidget(bar);
  layout->addWidget(scale);
  window.resize(300, 80);
  window.show();
  testing::Settle();
  testing::Screenshot(window, "bar");
  testing::ExpectNothingClipped(window);

  // The bar is filled to its value in the bar colour, the rest in the back colour, with the value's
  // text on it.
  EXPECT_EQ(bar->Text(), "42.5");
  const QImage picture = bar->grab().toImage();
  EXPECT_EQ(picture.pixelColor(bar->width() / 10, 1), bar->BarColor());
  EXPECT_EQ(picture.pixelColor(bar->width() * 9 / 10, 1), bar->BackColor());
  // The caption fits the scale's width and lies below the ticks' numbers.
  EXPECT_LE(metrics.horizontalAdvance(scale->Caption()), scale->width());
  EXPECT_LE(scale->TicksHeight() + metrics.height(), scale->height() - metrics.height());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BarGraphTest, RangeCaptionAndIndicators) {
  testing::OffscreenApplication();
  double now = 46000.5;
  SetNowSource([&] { return now; });
  BarGraph graph;
  graph.show();
  graph.resize(300, 10);
  EXPECT_EQ(graph.height(), 67);  // the control keeps its own height
  graph.SetRange(80, 20);
  double min = 0, max = 0;
  graph.GetRange(min, max);
  EXPECT_DOUBLE_EQ(min, 20);
  EXPECT_DOUBLE_EQ(max, 80);
  EXPECT_DOUBLE_EQ(graph.Bar().MinValue(), 20);
  graph.SetRange(5, 5);  // equal limits change nothing
  graph.GetRange(min, max);
  EXPECT_DOUBLE_EQ(max, 80);
  graph.SetLabel("Sensor 1");
  graph.SetUnit("degC");
  EXPECT_EQ(graph.ScaleWidget().Caption(), "Sensor 1 [degC]");
  graph.SetValue(30);
  now += 10.0 / 86400;
  graph.SetValue(60);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(graph.IndicatorShown(i)) << i;
  EXPECT_LT(graph.IndicatorX(0), graph.IndicatorX(1));
  // The markers are indicator controls of their own, with their value as tool tip.
  const char* names[] = {"ImgTempMin", "ImgTempMax", "ImgFullMin", "ImgFullMax"};
  for (int i = 0; i < 4; ++i) {
    auto* indicator = graph.findChild<Indicator*>(names[i]);
    ASSERT_EQ(indicator, &graph.IndicatorAt(i)) << names[i];
    EXPECT_EQ(indicator->x(), graph.IndicatorX(i));
    EXPECT_EQ(indicator->MaskColor(), QColor(0xFF, 0, 0));
    EXPECT_FALSE(indicator->Picture().isNull());
  }
  EXPECT_TRUE(graph.IndicatorAt(0).toolTip().startsWith("30")) << graph.IndicatorAt(0).toolTip().toStdString();
  EXPECT_TRUE(graph.IndicatorAt(3).toolTip().startsWith("60")) << graph.IndicatorAt(3).toolTip().toStdString();
  // A value outside the shown range cannot be placed: its pair hides.
  graph.SetValue(200);
  EXPECT_FALSE(graph.IndicatorShown(2));
  // Too narrow for indicators.
  graph.resize(200, 10);
  EXPECT_FALSE(graph.IndicatorShown(0));
  graph.resize(300, 10);
  graph.SetRange(0, 250);
  graph.SetLabel("Sensor 1 Temp");
  graph.SetBarColor(QColor(255, 0, 0));
  testing::Screenshot(graph, "bargraph");
  SetNowSource(nullptr);
}

}  // namespace
}  // namespace qv
