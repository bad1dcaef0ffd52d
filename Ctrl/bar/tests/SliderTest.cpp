/*
 * Checks the slider and its thumb through simulated typing and mouse events, then the indicator,
 * the bar graph with its slider shown, and the creation of the bar controls by ProgId. The slider
 * tests run on a manual event loop, so the three-second wait before a value is confirmed passes
 * only when a test calls AdvanceTime. Confirmed changes are collected in a vector, which shows
 * both that an event came and that none came too early.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>
#include <vector>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/Indicator.h"
#include "Ctrl/bar/Scale.h"
#include "Ctrl/bar/Slider.h"
#include "Ctrl/bar/SliderButton.h"
#include "Ctrl/bar/ValueBar.h"
#include "Ctrl/observe/BarHolder.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv {
namespace {

using Action = SliderButton::MouseAction;
using State = SliderButton::TextState;

// Member order matters: the slider is declared after the loop and its scope, so it is destroyed
// while that loop is still current.
class SliderTest : public ::testing::Test {
protected:
  // The application has to exist before any widget, which is why the slider is made in the body
  // and not as a plain member. At a width of 400 the thumb has 339 pixels of travel for the range
  // 0 to 22.
  SliderTest() {
    testing::OffscreenApplication();
    slider = std::make_unique<Slider>();
    slider->resize(400, 53);
    slider->SetActualRange(0, 22);
    slider->valueChanged = [this](double v) { changes.push_back(v); };
  }
  // Replaces the whole text in one step, so Type("12") is a single change and never passes through
  // "1".
  void Type(const char* text) { slider->Thumb().findChild<QLineEdit*>("txtValue")->setText(text); }
  // x is relative to the thumb, not to the slider, so the same x means another slider position
  // once the thumb has moved. sendEvent delivers at once, and the result can be checked on the
  // next line.
  void Mouse(Action action, Qt::MouseButtons buttons, int x) {
    const QPointF at(x, 10);
    const auto type = action == Action::Down ? QEvent::MouseButtonPress
                      : action == Action::Up ? QEvent::MouseButtonRelease
                                             : QEvent::MouseMove;
    // A move has no button of its own; whether one is still held is told only by the buttons
    // argument.
    const auto button = action == Action::Move ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, slider->Thumb().mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&slider->Thumb(), &event);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop current{loop};
  std::unique_ptr<Slider> slider;
  std::vector<double> changes;
};

TEST_F(SliderTest, ThumbPlacement) {
  // The sum is cut to a whole pixel: the value 22 gives 339.5 and so 339.
  struct Case {
    double value;
    int left;
  };
  // 11 x 339 / 22 + 0.5 = 170; outside the range the thumb stops at either end.
  for (const auto& c : {Case{11, 170}, Case{0, 0}, Case{-5, 0}, Case{22, 339}, Case{30, 339}}) {
    slider->SetValue(c.value);
    EXPECT_EQ(slider->Thumb().x(), c.left) << c.value;
  }
  // A range of no width puts the thumb at the start instead of dividing by zero.
  slider->SetActualRange(5, 5);
  slider->SetValue(5);
  EXPECT_EQ(slider->Thumb().x(), 0);
  EXPECT_EQ(slider->GetMargin(), 30);
  EXPECT_EQ(slider->height(), 53);
}

TEST_F(SliderTest, TheThumbStartsDisabledWithZero) {
  EXPECT_FALSE(slider->SliderEnabled());
  EXPECT_EQ(slider->Thumb().ValueText(), "0");
  EXPECT_EQ(slider->DisplayFormat(), "0.0#");
  // An idle slider leaves no timer in the loop.
  EXPECT_EQ(loop->TimerCount(), 0u);
  // SetValue shows black on yellow even while disabled.
  slider->SetConfirmedValue(12.5);
  EXPECT_EQ(slider->Thumb().ValueText(), "12.5");
  EXPECT_EQ(slider->Thumb().TextColor(), QColor(Qt::black));
  EXPECT_EQ(slider->Thumb().BackColor(), QColor(0xFF, 0xFF, 0x00));
  // A disabled thumb ignores typing and the mouse.
  Type("7");
  Mouse(Action::Down, Qt::LeftButton, 10);
  EXPECT_EQ(slider->Thumb().State(), State::Confirmed);
  EXPECT_FALSE(slider->Dragging());
}

TEST_F(SliderTest, ATypedValueIsConfirmedAfterThreeSteadySeconds) {
  slider->SetSliderEnabled(true);
  Type("abc");
  EXPECT_EQ(slider->Thumb().State(), State::Refused);
  EXPECT_EQ(slider->Thumb().TextColor(), QColor(Qt::red));
  // Longer than the three-second wait, so a refused text that had started it would have raised a
  // change by now.
  loop->AdvanceTime(5000);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(slider->Thumb().Countdown().isEmpty());
  Type("30");  // outside the range
  EXPECT_EQ(slider->Thumb().State(), State::Refused);

  Type("12");
  EXPECT_EQ(slider->Thumb().State(), State::Pending);
  EXPECT_EQ(slider->Thumb().TextColor(), QColor(Qt::blue));
  std::vector<QString> countdown;
  // The checks fall at 800, 1800 and 2800 ms, when 2200, 1200 and 200 ms remain; the countdown
  // shows 3, 2 and 1.
  for (const int ms : {800, 1000, 1000}) {
    loop->AdvanceTime(ms);
    countdown.push_back(slider->Thumb().Countdown());
  }
  EXPECT_EQ(countdown, (std::vector<QString>{"3", "2", "1"}));
  // This completes the 3000 ms, and the change has to be there by then.
  loop->AdvanceTime(200);
  EXPECT_EQ(changes, std::vector<double>{12});
  EXPECT_EQ(slider->Thumb().State(), State::Confirmed);
  EXPECT_EQ(slider->Thumb().BackColor(), QColor(0xFF, 0xFF, 0x00));
  // 184.9 + 0.5 is cut to 185.
  EXPECT_EQ(slider->Thumb().x(), 185);  // 12 x 339 / 22 + 0.5
  loop->AdvanceTime(200);
  EXPECT_TRUE(slider->Thumb().Countdown().isEmpty());
}

TEST_F(SliderTest, EveryChangeRestartsTheWaitAndTheConfirmedTextEndsIt) {
  slider->SetSliderEnabled(true);
  Type("5");
  loop->AdvanceTime(2000);
  Type("6");
  loop->AdvanceTime(2000);
  // 4000 ms have passed since "5" was typed but only 2000 since "6", so a wait that was not
  // restarted would have reported 5 at 3000.
  EXPECT_TRUE(changes.empty());
  loop->AdvanceTime(1200);
  EXPECT_EQ(changes, std::vector<double>{6});
  // Typing the confirmed text back clears a pending change at once, with no event.
  Type("8");
  Type("6");
  EXPECT_EQ(slider->Thumb().State(), State::Confirmed);
  // Had "8" still been pending, it would have been confirmed within this time and added a second
  // entry.
  loop->AdvanceTime(4000);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SliderTest, DraggingGivesTwoDecimalsAndRaisesNothing) {
  slider->SetSliderEnabled(true);
  Mouse(Action::Move, Qt::LeftButton, 50);  // no press yet
  EXPECT_EQ(slider->Value(), 0);
  Mouse(Action::Down, Qt::LeftButton, 10);
  ASSERT_TRUE(slider->Dragging());
  // The pointer moves from 10 to 110 within the thumb, so the thumb shifts by 100: 100 x 22 / 339
  // = 6.4897, kept as 6.49.
  Mouse(Action::Move, Qt::LeftButton, 110);  // 100 of 339 pixels: 6.489...
  EXPECT_DOUBLE_EQ(slider->Value(), 6.49);
  EXPECT_EQ(slider->Thumb().ValueText(), "6.49");
  EXPECT_EQ(slider->Thumb().x(), 100);
  EXPECT_EQ(slider->Thumb().State(), State::Pending);
  // A step that formats to the same value changes nothing.
  Mouse(Action::Move, Qt::LeftButton, 10);
  // The thumb now stands at 100, so x = 10 is again the point where it was pressed and the shift
  // is zero.
  EXPECT_EQ(slider->Thumb().x(), 100);
  // A move with no button held ends the drag even without a release event, and its position is not
  // used.
  Mouse(Action::Move, Qt::NoButton, 200);
  EXPECT_FALSE(slider->Dragging());
  EXPECT_DOUBLE_EQ(slider->Value(), 6.49);
  EXPECT_TRUE(changes.empty());
  // A dragged value goes through the same wait as a typed one and is reported once, after the
  // drag.
  loop->AdvanceTime(3200);
  EXPECT_EQ(changes, std::vector<double>{6.49});
}

TEST(IndicatorTest, PictureAndMaskColourSurviveASaveAndLoad) {
  testing::OffscreenApplication();
  Indicator saved;
  saved.SetPicture(Indicator::MarkerPicture(3, QColor(0, 0, 255)));
  saved.SetMaskColor(QColor(0, 0, 255));
  PropertyBag bag;
  saved.Save(bag);
  const auto reread = PropertyBag::FromBytes(bag.ToBytes());
  Indicator loaded;
  loaded.Load(reread);
  EXPECT_EQ(loaded.MaskColor(), QColor(0, 0, 255));
  // Checked first because two null images would compare equal below. The comparison uses QImage,
  // since QPixmap has no equality operator.
  ASSERT_FALSE(loaded.Picture().isNull());
  EXPECT_EQ(loaded.Picture().toImage(), saved.Picture().toImage());
  // Missing keys keep what the control has.
  Indicator kept;
  kept.SetMaskColor(QColor(1, 2, 3));
  kept.Load(PropertyBag());
  EXPECT_EQ(kept.MaskColor(), QColor(1, 2, 3));
}

TEST(BarGraphSliderTest, ShowingTheSliderMovesTheBarDownAndPassesConfirmedValues) {
  testing::OffscreenApplication();
  // The loop must be current before the graph is built and must outlive it, hence the order of
  // these three declarations.
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop current(loop);
  BarGraph graph;
  graph.show();
  graph.resize(300, 10);
  graph.SetRange(0, 22);
  // Taken after the resize, because the graph replaces the requested 10 with its own height.
  const int plain = graph.height();
  graph.SetSliderVisible(true);
  EXPECT_EQ(graph.height(), plain + 53);
  EXPECT_EQ(graph.Bar().y(), 53 + 11);
  EXPECT_EQ(graph.Bar().x(), 28);
  EXPECT_EQ(graph.ScaleWidget().MarginLow(), 30);
  // The range was set while the slider was still hidden and has to reach the slider's scale all
  // the same.
  EXPECT_DOUBLE_EQ(graph.SliderWidget().ScaleWidget().ActualRangeMax(), 22);
  std::vector<double> sent;
  graph.sliderValueChange = [&](double v) { sent.push_back(v); };
  graph.SetSliderEnabled(true);
  graph.SliderWidget().Thumb().SetValueText("11");
  // 200 ms more than the wait needs.
  loop->AdvanceTime(3200);
  EXPECT_EQ(sent, std::vector<double>{11});
  EXPECT_DOUBLE_EQ(graph.SliderValue(), 11);
  graph.SetLabel("Analog Output Value");
  graph.SetUnit("mA");
  graph.SetValue(11.2);
  testing::Screenshot(graph, "bargraph-slider");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BarFamilyClassesTest, EachControlIsCreatedByItsProgId) {
  testing::OffscreenApplication();
  const std::pair<const char*, const char*> classes[] = {
      {"DtmCoreCtrl.ctrlBarHolder", ""},
      {"DtmCoreCtrl.ctrlBarGraph", "ctrlBarGraph"},
      {"DtmCoreCtrl.ctrlBar", "ctrlBar"},
      {"DtmCoreCtrl.ctrlSlider", "ctrlSlider"},
      {"DtmCoreCtrl.ctrlSliderButton", "ctrlSliderButton"},
      {"DtmCoreCtrl.ctrlIndicator", ""},
  };
  for (const auto& [progId, name] : classes) {
    const auto control = CreateObjectAs<IHostedWidget>(progId);
    ASSERT_TRUE(control) << progId;
    ASSERT_TRUE(control->Widget()) << progId;
    EXPECT_EQ(control->Widget()->objectName().toStdString(), name) << progId;
    // Asking twice must give the same widget, not a new one on each call.
    EXPECT_EQ(control->Widget(), control->Widget()) << progId;
  }
  // The created object is a temporary that lasts to the end of the full expression, so the cast
  // runs while it still exists.
  EXPECT_TRUE(dynamic_cast<BarHolder*>(CreateObjectAs<IHostedWidget>("DtmCoreCtrl.ctrlBarHolder")->Widget()));
  EXPECT_TRUE(dynamic_cast<Indicator*>(CreateObjectAs<IHostedWidget>("DtmCoreCtrl.ctrlIndicator")->Widget()));
}

}  // namespace
}  // namespace qv
