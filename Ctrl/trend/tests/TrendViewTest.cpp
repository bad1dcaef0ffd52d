/*
 * Drives a ctrlStdTrend view against a mocked kernel and a clock that the fixture owns, and checks
 * its curves, scales, dialogs, exports and layout. The fixture puts seven float variables behind
 * one start menu; RefreshAllData turns that menu into curves, and Sample then advances the clock
 * and hands a newer value to ShowObject, the way points reach the trend model. The tests read the
 * outcome back through Trend(), CurveVariable and Widget(). Display texts and time source are
 * global settings, so the fixture installs them before each test and takes them out afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <filesystem>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "Ctrl/trend/BitmapSupport.h"
#include "Ctrl/trend/CurveAssignment.h"
#include "Ctrl/trend/TrendConfiguration.h"
#include "Ctrl/trend/TrendLayout.h"
#include "Ctrl/trend/TrendModel.h"
#include "Ctrl/trend/ctrlStdTrend.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/testing/ViewGuiContainer.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/automation/OleDate.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using ::testing::_;
using ::testing::Invoke;

// Start of the fixture's clock. Sample adds multiples of TrendModel::kSecond to it, so no sample
// is stamped earlier than this.
constexpr double kT0 = 46000.5;

// Supplies predictable texts, so that captions and tool tips can be compared literally.
class TrendTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr&) override { return ""; }
  std::string LanguageText(const std::string& text, const std::string&) override {
    // Keeps what stands before the first bar: "Time|de|Zeit" gives "Time". A text without a bar
    // comes back whole, because substr accepts npos as its length.
    return text.substr(0, text.find('|'));
  }
  std::string ResourceString(std::int32_t id) override {
    // Only 2100 carries language segments; another id gives its own number back, so "tip 2109" on
    // a button proves which resource it asked for.
    return id == 2100 ? "Time|de|Zeit" : "tip " + std::to_string(id);
  }
};

class TrendViewTest : public ::testing::Test {
protected:
  TrendViewTest() {
    testing::OffscreenApplication();
    StdCodeCtlCompat::SetDisplayTexts(std::make_shared<TrendTexts>());
    // The lambda reads the member on each call, so a step of the clock in Sample takes effect at
    // once.
    SetNowSource([this] { return now; });
    ON_CALL(*m.kernel, GetVariable(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& d) -> DDVariablePtr {
      const auto v = m.Var(d->Name());
      // A name that was not added raises an error instead of giving a null variable.
      if (!v) throw ComError(E_FAIL, "kernel", "no such variable");
      return v;
    }));
    // One variable more than the six curves: one is left over to move up when another is invalid,
    // or to be assigned by hand.
    for (const char* name : {"t1", "t2", "t3", "t4", "t5", "t6", "t7"}) Add(name, 20);
    m.AddVariable("text", DDTypeCode::Ascii, Variant("x"));
    m.AddVariable("__KVX__ProgressTitle", DDTypeCode::Ascii, Variant(""));
    // The entry "sub:2" is no variable and must not use up a curve; the tests expect the t
    // variables to follow each other without a hole.
    m.AddMenu("trend_menu", {"t1:0", "sub:2", "t2:0", "t3:0", "t4:0", "t5:0", "t6:0", "t7:0"}, "Trend");
    container->model = m.model;
    view->SetContainer(container);
    view->SetStartMenu("trend_menu");
    // Needed by the tests that add points: a value shown while offline is not recorded.
    view->SetIsOnline(true);
  }
  // The time source holds this fixture's address and would read a destroyed clock if it stayed
  // installed for the next test.
  ~TrendViewTest() override {
    SetNowSource(nullptr);
    StdCodeCtlCompat::SetDisplayTexts(nullptr);
  }

  // Validity matters here, since an invalid variable gets no curve. Label and unit together make
  // the scale's caption, for example "Temp t1 [degC]".
  void Add(const std::string& name, double value) {
    m.AddVariable(name, DDTypeCode::Float, Variant(value), "Temp " + name);
    m.Var(name)->SetValidity(true);
    m.Var(name)->SetUnit("degC");
  }
  // A newer value of the variable, as the refresh cycle shows it.
  void Sample(const std::string& name, double value, double seconds = 1) {
    // The clock moves before the stamp is taken, so the value counts as newer than the last one.
    // With seconds = 0 the time stands still, which gives two variables points at the same moment.
    now += seconds * TrendModel::kSecond;
    auto v = m.Var(name)->Copy();
    v->SetValue(Variant(value));
    v->SetTimeStamp(now);
    v->SetAvailable(true);
    view->ShowObject(v->MakeObject());
  }
  // The pixels of the picture's area that are not white.
  static int InkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    // QRect's bottom and right are the last row and column inside the area, hence the <=. QRect(0,
    // 420, 640, 60) covers the rows 420 to 479. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // The mask drops the alpha byte, so opaque white, 0xFFFFFFFF, counts as blank.
      for (int x = area.left(); x <= area.right(); ++x) ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
    return ink;
  }
  std::vector<std::string> Names(const DDDataSetPtr& set) {
    std::vector<std::string> names;
    for (const auto& d : set->Items()) names.push_back(d->Name());
    return names;
  }

  double now = kT0;
  testing::ViewTestModel m;
  std::shared_ptr<testing::ViewGuiContainer> container = std::make_shared<testing::ViewGuiContainer>();
  std::shared_ptr<ctrlStdTrend> view = std::make_shared<ctrlStdTrend>();
};

TEST_F(TrendViewTest, StartMenuMustExist) {
  try {
    view->SetStartMenu("no_menu");
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), E_NOTIMPL);
    EXPECT_EQ(e.Source(), "OCX");
    EXPECT_EQ(e.Description(), "DD-Object no_menu not found");
  }
  // The failed call leaves the earlier menu in place: the title is still that of trend_menu.
  EXPECT_EQ(view->Title(), "Trend");
}

TEST_F(TrendViewTest, TheFirstSixValidVariablesBecomeCurves) {
  // With t2 out, t7 moves up into the sixth curve.
  m.Var("t2")->SetValidity(false);
  view->RefreshAllData();
  const char* expected[] = {"t1", "t3", "t4", "t5", "t6", "t7"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(view->CurveVariable(i)) << i;
    EXPECT_EQ(view->CurveVariable(i)->Definition()->Name(), expected[i]);
    // Curves count from 0 and scales from 1, so curve 5 belongs to scale 6. Scale 0 means that a
    // curve has none.
    EXPECT_EQ(view->Trend().CurveScale(i), i + 1);
  }
  EXPECT_EQ(view->Trend().ScaleAt(1).caption, "Temp t1 [degC]");
  EXPECT_EQ(view->Trend().TimeCaption(), "Time");
  // Six curves assigned by one refresh are reported as a single change.
  EXPECT_EQ(m.gui->observedChanges, 1);
}

// The kernel's language rule: every segment whose tag contains the language, joined.
class JoiningTexts : public TrendTexts {
public:
  // The language is searched as a substring of the tag. For "en" both tags match and the result is
  // "Terminal TemperatureTerminal Temp"; the special case applies to this one label, other texts
  // are cut at the first bar.
  std::string LanguageText(const std::string& text, const std::string& id) override {
    std::string joined;
    for (const auto& [tag, segment] :
         {std::pair<std::string, std::string>{"en", "Terminal Temperature"}, {"en zz", "Terminal Temp"}}) {
      if (text.starts_with("Terminal Temperature|en zz|") && tag.find(id) != std::string::npos) joined += segment;
    }
    return joined.empty() ? text.substr(0, text.find('|')) : joined;
  }
};

// The caption must hold one segment even though the text source can return two of them run
// together.
TEST_F(TrendViewTest, ACurveLabelShowsOneLanguageSegment) {
  StdCodeCtlCompat::SetDisplayTexts(std::make_shared<JoiningTexts>());
  m.Var("t1")->SetLabel("Terminal Temperature|en zz|Terminal Temp");
  m.Var("t1")->SetUnit("degC|de|Grad C");
  view->RefreshAllData();
  EXPECT_EQ(view->Trend().ScaleAt(1).caption, "Terminal Temperature [degC]");
}

TEST_F(TrendViewTest, NewerValuesAddPointsAndTheFirstSetsTheScale) {
  view->RefreshAllData();
  // Taken as a baseline, so the test does not depend on whether the refresh itself adds a point.
  const int before = view->Trend().PointCount(0);
  Sample("t1", 23.5);
  EXPECT_EQ(view->Trend().PointCount(0), before + 1);
  // The scale is not fitted tightly to the value: 23.5 leads to an upper end of 100.
  EXPECT_DOUBLE_EQ(view->Trend().ScaleAt(1).visibleMax, 100);
  // The same time stamp again adds nothing; nor does anything while locked or offline.
  auto same = view->CurveVariable(0)->Copy();
  view->ShowObject(same->MakeObject());
  view->SetLockUpdate(true);
  // Sample advances the clock even now, so the stamp is newer and the lock alone can be what
  // rejects the value.
  Sample("t1", 24);
  // Unlocked again before going offline, so that each of the two conditions is tested by itself.
  view->SetLockUpdate(false);
  view->SetIsOnline(false);
  Sample("t1", 25);
  EXPECT_EQ(view->Trend().PointCount(0), before + 1);
}

// A curve whose read failed has its answer, the error: the window does not wait for its first
// point.
TEST_F(TrendViewTest, ACurveWhoseReadFailedDoesNotHoldTheWindowBack) {
  // Without available values the refresh brings no first points, and the curves are left waiting.
  for (const char* name : {"t1", "t2", "t3", "t4", "t5", "t6", "t7"}) m.Var(name)->SetAvailable(false);
  view->RefreshAllData();
  EXPECT_FALSE(view->ViewComplete()) << "the curves wait for their first points";
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(view->CurveVariable(i)) << i;
    auto failed = view->CurveVariable(i)->Copy();
    failed->SetErrorCode(0x100000);
    failed->SetErrorText("Not enough bytes received!");
    view->ShowObject(failed->MakeObject());
    // One waiting curve is enough to keep the view incomplete; only the sixth answer, i == 5,
    // completes it.
    EXPECT_EQ(view->ViewComplete(), i == 5) << i;
  }
  EXPECT_EQ(view->Trend().PointCount(0), 0);
}

TEST_F(TrendViewTest, RefreshAndObservedSets) {
  view->RefreshAllData();
  m.Var("t7")->SetAvailable(false);
  // Replaces t2 by a variable that has no value yet.
  view->SetCurveVariable(1, m.Var("t7")->Copy());
  auto refresh = std::make_shared<DDDataSet>();
  auto observed = std::make_shared<DDDataSet>();
  view->CollectRefreshData(refresh);
  view->CollectObservedData(observed);
  // Only the curve without a value is asked for again, while the observed set holds the variables
  // of all six curves.
  EXPECT_EQ(Names(refresh), std::vector<std::string>{"t7"});
  EXPECT_EQ(Names(observed).size(), 6u);
}

TEST_F(TrendViewTest, OfflineMarksEachShownCurveOnce) {
  view->RefreshAllData();
  Sample("t1", 21);
  view->SetIsOnline(false);
  auto set = std::make_shared<DDDataSet>();
  view->CollectRefreshData(set);
  // Nothing is requested for refresh while offline, although the curves are still assigned.
  EXPECT_TRUE(set->Items().empty());
  EXPECT_EQ(view->Trend().Mark(0), -1);
  view->CollectObservedData(set);
  view->SetIsOnline(true);
  Sample("t1", 22);
  ASSERT_EQ(view->Trend().PointCount(0), 2);
  // Index 1 is the sample 22, the first one after the return online. The offline time adds no
  // point of its own; it shows only as the gap before this one.
  EXPECT_TRUE(view->Trend().Points(0)[1].gapBefore);
}

TEST_F(TrendViewTest, AMenuWithoutVariablesYetIsReadAgainLater) {
  // Events posted to this loop run only when the test calls ProcessPendingEvents, so the moment of
  // the second reading is under its control.
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop current(loop);
  m.AddMenu("late_menu", {}, "Late");
  view->SetStartMenu("late_menu");
  view->RefreshAllData();
  EXPECT_FALSE(view->CurveVariable(0));
  // Its entries come once a command has been read; the next collection reads the menu again.
  m.AddMenu("late_menu", {"t1:0"}, "Late");
  auto set = std::make_shared<DDDataSet>();
  view->CollectObservedData(set);
  // Collecting twice before the loop runs must do no harm; the curve is looked for only after the
  // events were processed.
  view->CollectObservedData(set);
  loop->ProcessPendingEvents();
  ASSERT_TRUE(view->CurveVariable(0));
  EXPECT_EQ(view->CurveVariable(0)->Definition()->Name(), "t1");
}

TEST_F(TrendViewTest, CurveAssignmentReplacesTheCurvesAfterOkOnly) {
  view->RefreshAllData();
  std::vector<std::string> offered;
  const auto choose = [&](bool ok) {
    // ok is captured by value because the view keeps the dialog function after choose has
    // returned, when the parameter no longer exists.
    view->SetCurveDialog([&, ok](CurveAssignment& assignment) {
      offered.clear();
      for (const auto& entry : assignment.Entries()) offered.push_back(entry.text);
      // Entry 0 is "not assigned", so the index equals the number in the variable's name.
      assignment.Select(0, 7);  // t7
      assignment.Select(1, 0);  // none
      // Selecting alone changes just the assignment object. Without Ok and a true result the view
      // keeps t1.
      if (ok) assignment.Ok();
      return ok;
    });
    view->AssignCurves();
  };
  choose(false);
  EXPECT_EQ(view->CurveVariable(0)->Definition()->Name(), "t1");
  ASSERT_EQ(offered.size(), 8u);  // "not assigned" and t1 ... t7
  EXPECT_EQ(offered[7], "Temp t7 [degC]");
  choose(true);
  EXPECT_EQ(view->CurveVariable(0)->Definition()->Name(), "t7");
  EXPECT_FALSE(view->CurveVariable(1));
  EXPECT_EQ(view->Trend().CurveScale(1), 0);
  EXPECT_EQ(view->Trend().ScaleAt(1).caption, "Temp t7 [degC]");
}

TEST_F(TrendViewTest, TheConfigurationDialogChangesTheTrendAfterOkOnly) {
  view->RefreshAllData();
  int shown = 0;
  const auto configure = [&](bool ok) {
    view->SetConfigDialog([&, ok](TrendConfiguration& configuration) {
      // Counted inside the dialog function, so the count tells whether the view really opened it.
      ++shown;
      configuration.ruler = false;
      configuration.spanSeconds = 600;
      // The settings are edited in both cases; the result alone decides whether the trend takes
      // them over.
      return ok;
    });
    view->ConfigureTrend();
  };
  configure(false);
  EXPECT_TRUE(view->Trend().Switches().ruler);
  configure(true);
  EXPECT_FALSE(view->Trend().Switches().ruler);
  // Dividing by kSecond turns the model's time into seconds. The tolerance absorbs the rounding
  // left by subtracting two numbers near 46000.
  EXPECT_NEAR((view->Trend().TimeMax() - view->Trend().TimeMin()) / TrendModel::kSecond, 600, 1e-3);
  EXPECT_EQ(shown, 2);

  // Without private dialogs neither dialog opens and both buttons are off.
  m.AddVariable("__KVX__PRIVATEDIALOGENABLED", DDTypeCode::Unsigned, Variant(0));
  view->RefreshAllData();
  EXPECT_FALSE(view->DialogsAllowed());
  EXPECT_FALSE(view->Trend().Switches().userDialogEnabled);
  configure(true);
  // Would be 3 if the dialog had opened again.
  EXPECT_EQ(shown, 2);
  for (const auto& [name, tip] : {std::pair{"cmdConfig", "tip 2109"}, std::pair{"cmdAssignment", "tip 2110"}}) {
    auto* button = view->Widget()->findChild<QAbstractButton*>(name);
    ASSERT_TRUE(button) << name;
    EXPECT_FALSE(button->isEnabled()) << name;
    EXPECT_EQ(button->toolTip().toStdString(), tip);
  }
  // Zooming needs no dialog, so its button stays on.
  EXPECT_TRUE(view->Widget()->findChild<QAbstractButton*>("cmdZoomP2")->isEnabled());
}

TEST_F(TrendViewTest, HideObjectDetachesTheCurve) {
  view->RefreshAllData();
  // t1 is the first curve, so curve 0 must lose both its scale and its variable.
  view->HideObject(m.Object("t1"));
  EXPECT_EQ(view->Trend().CurveScale(0), 0);
  EXPECT_FALSE(view->CurveVariable(0));
}

TEST_F(TrendViewTest, UnhandledNotificationsRaiseNotImplemented) {
  std::int32_t id = 0;
  EXPECT_THROW(view->SetTitle("x"), ComError);
  EXPECT_THROW(view->LanguageID(), ComError);
  EXPECT_THROW(view->EvaluationError("x"), ComError);
  EXPECT_THROW(view->ShowUserMessage(id, MessageKind::Kind{0}, "", "", "", 0, nullptr), ComError);
  // Closing is answered, not refused with an error like the calls above.
  EXPECT_TRUE(view->QueryClose());
}

TEST_F(TrendViewTest, BitmapExportWritesTheTrendAndRestoresTheView) {
  view->RefreshAllData();
  // The values run through 20 to 26 again and again, one second apart, so there is a visible line
  // to export.
  for (int i = 0; i < 30; ++i) Sample("t1", 20 + (i % 7));
  Variant result;
  // The format is given in lower case and still recognised; the file name ends in upper case.
  ASSERT_TRUE(view->DoPrint("256", "bmp,640,480", result));
  const std::string path = result.ToString();
  EXPECT_EQ(path.substr(path.size() - 4), ".BMP");
  EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 3), "KVX");
  QImage image(QString::fromStdString(path));
  EXPECT_EQ(image.size(), QSize(640, 480));
  image.save(testing::ScreenshotPath("trend-export"));
  // Laid out as on the screen: the time axis along the bottom and the scales at the sides.
  EXPECT_GT(InkIn(image, QRect(0, 420, 640, 60)), 300);
  EXPECT_GT(InkIn(image, QRect(0, 0, 100, 420)), 300);
  // The placeholder that reserved the name is gone; the picture is the caller's.
  EXPECT_FALSE(std::filesystem::exists(BitmapSupport::WithExtension(path, "tmp")));
  // Unlike the original, the rulers, legend and follow buttons come back after an export.
  EXPECT_TRUE(view->Trend().Switches().ruler);
  EXPECT_TRUE(view->Trend().Switches().curveButtons);
  EXPECT_FALSE(view->Trend().LockUpdate());
  std::filesystem::remove(path);
}

TEST_F(TrendViewTest, ExportFormatsAndSizes) {
  Variant result;
  // Three fields are required. With the height missing the call returns false and leaves the
  // result empty, whereas the unknown format below returns true with an empty path.
  EXPECT_FALSE(view->DoPrint("", "BMP,640", result));
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_TRUE(view->DoPrint("", "PNG,10,10", result));
  EXPECT_EQ(result.ToString(), "");
  EXPECT_THROW(view->DoPrint("", "BMP,wide,10", result), ComError);
  // A huge size is capped.
  ASSERT_TRUE(view->DoPrint("", "BMP,100000,20", result));
  // Each side is capped separately: the height stays 20. QImageReader takes the size without
  // loading the huge picture.
  EXPECT_EQ(QImageReader(QString::fromStdString(result.ToString())).size(), QSize(ctrlStdTrend::kMaxExportSide, 20));
  std::filesystem::remove(result.ToString());
  ASSERT_TRUE(view->DoPrint("", "EMF,320,200", result));
  // A request for EMF produces an SVG file, so a caller has to take the name from the result.
  EXPECT_EQ(result.ToString().substr(result.ToString().size() - 4), ".SVG");
  std::filesystem::remove(result.ToString());
}

TEST_F(TrendViewTest, ZoomAndFitCommands) {
  view->RefreshAllData();
  Sample("t1", 23.5);
  Sample("t1", 30, 10);
  view->Zoom(0.5);
  // Zooming by 0.5 halves the range around its middle: 0 to 100 has its middle at 50 and becomes
  // 25 to 75.
  EXPECT_DOUBLE_EQ(view->Trend().ScaleAt(1).visibleMin, 25);
  EXPECT_DOUBLE_EQ(view->Trend().ScaleAt(1).visibleMax, 75);
  view->FitAll();
  // Fitting takes the exact extremes of the samples, 23.5 and 30, and ends the time axis at the
  // newest one.
  EXPECT_DOUBLE_EQ(view->Trend().ScaleAt(1).visibleMin, 23.5);
  EXPECT_DOUBLE_EQ(view->Trend().ScaleAt(1).visibleMax, 30);
  EXPECT_DOUBLE_EQ(view->Trend().TimeMax(), now);
  view->OptimizeAllScales();
  // Optimizing goes back to a rounded range instead of the tight fit.
  EXPECT_DOUBLE_EQ(view->Trend().ScaleAt(1).visibleMax, 100);
}

TEST_F(TrendViewTest, LayoutAndPicture) {
  // With a button side of 20 the bottom row starts at 300 - 20 = 280. The loop button is centred
  // at (400 - 20) / 2 = 190, and reduce5 and magnify5 lie two buttons to its left and right, at
  // 150 and 230.
  const auto l = LayOutTrend(400, 300, 20, 20);
  EXPECT_EQ(l.fitAll.topLeft(), QPoint(0, 280));
  EXPECT_EQ(l.scaleY.topLeft(), QPoint(0, 240));
  EXPECT_EQ(l.loop.left(), 190);
  EXPECT_EQ(l.reduce5.left(), 150);
  EXPECT_EQ(l.magnify5.left(), 230);
  EXPECT_EQ(l.chart, QRect(20, 0, 380, 280));
  // A width of 15 is less than the 20 taken by the left column, which leaves no room for a chart.
  EXPECT_FALSE(LayOutTrend(15, 300, 20, 20).chartVisible);

  view->RefreshAllData();
  for (int i = 0; i < 60; ++i) {
    Sample("t1", 20 + 5 * std::sin(i / 6.0));
    // No time passes here, so this point shares its stamp with that of t1.
    Sample("t3", 30 + 3 * std::cos(i / 9.0), 0);
  }
  QWidget* window = view->Widget();
  window->resize(640, 400);
  window->show();
  // Nothing is asserted about this picture; it is saved to be looked at.
  testing::Screenshot(*window, "trend");
}

}  // namespace
}  // namespace qv
