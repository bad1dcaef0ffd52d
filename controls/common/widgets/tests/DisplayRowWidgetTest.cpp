/*
 * Checks a whole display row against a real base control: where its parts are placed and which
 * tool tip appears over the state icon. Time comes from a manual event loop and the cursor from a
 * member variable, so a test moves both by hand.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/BaseDisplayCtrl.h"
#include "controls/common/widgets/DefaultFont.h"
#include "controls/common/widgets/DisplayRowWidget.h"
#include "controls/common/widgets/HoverToolTip.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using testing::Screenshot;
using testing::Settle;

class DisplayRowWidgetTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  void SetUp() override {
    // The row reads the cursor through this lambda, so assigning the member is enough to move the
    // mouse for the tool tips.
    row = std::make_unique<DisplayRowWidget>(base, nullptr, DesktopLauncher(), [this] { return cursor; });
    row->Label()->SetText("Flow & Level");
    row->Unit()->SetText("m3/h");
    auto* value = new QLineEdit("23.46");
    row->SetValueWidget(value);
    base.StateIcon().SetIcon(12);
    row->ShowState();
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope{loop};
  CBaseDisplayCtrl base;
  QPoint cursor;
  // Declared last and so destroyed first, while the base control, the cursor and the event loop it
  // was built on still exist.
  std::unique_ptr<DisplayRowWidget> row;
};

TEST_F(DisplayRowWidgetTest, PartsSitWhereTheBaseLayoutPutsThem) {
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  row->GetDimension(label, value, unit, height);
  EXPECT_EQ(label, std::max(CQXDtmBase::ciMinLabelLength, row->Label()->TextExtent().width()));
  EXPECT_GE(value, CQXDtmBase::ciMinControlLength);
  EXPECT_EQ(unit, row->Unit()->TextExtent().width());
  EXPECT_GE(height, CQXDtmBase::ciMinControlHeight);

  // Label, value, unit, then the state icon, 5 pixels apart.
  row->SetLayout(label, 150, unit);
  // With label 100 and unit 40, the value spans 105 to 255, the unit 260 to 300 and the icon 305
  // to 321, which is also the row's width.
  EXPECT_EQ(row->Value()->x(), label + 5);
  EXPECT_EQ(row->Value()->width(), 150);
  EXPECT_EQ(row->Unit()->x(), label + 5 + 150 + 5);
  EXPECT_EQ(row->StateIcon()->x(), row->Unit()->x() + unit + 5);
  EXPECT_EQ(row->width(), row->StateIcon()->x() + 16);
  EXPECT_EQ(row->StateIcon()->Icon(), 12);
  EXPECT_EQ(row->font(), DefaultFont().Get());

  row->show();
  Settle();
  Screenshot(*row, "display_row");
  // A value part wider than the largest control is cut to it.
  row->SetLayout(label, 3000, unit);
  EXPECT_EQ(row->Value()->width(), CQXDtmBase::ciMaxControlLength);
}

TEST_F(DisplayRowWidgetTest, StateTipShowsTheErrorOfTheStateOverTheIcon) {
  row->SetLayout(100, 150, 40);
  row->show();
  Settle();
  EXPECT_EQ(base.SetStateToolTip(nullptr, Variant(VariantArray{5, 17, "Sensor open|de|Sensor offen"})), 5);
  // The middle of the 16 x 16 icon.
  cursor = row->StateIcon()->mapToGlobal(QPoint(8, 8));
  row->StateTip().Relay(false);
  // Three ticks of 250 ms: the first takes the cursor position, the next two find it at rest.
  loop->AdvanceTime(750);
  ASSERT_TRUE(row->StateTip().Popup()->isVisible());
  EXPECT_EQ(row->StateTip().Popup()->text(), "Sensor open\r\n17") << "no layout model: no label texts";
  EXPECT_FALSE(row->LabelTip().Popup()->isVisible());
}

}  // namespace
}  // namespace qv::display
