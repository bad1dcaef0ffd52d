/*
 * Checks the way of a trend's settings from the model to the dialog and back. A TrendConfiguration
 * reads a TrendModel's switches and time window when it is built, is edited as plain fields, and
 * changes the model only in Apply, which also limits the window's width. The dialog edits a
 * configuration and never needs the model, so its test compares only the configuration after OK
 * and Cancel.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/trend/TrendConfigDialog.h"
#include "Ctrl/trend/TrendConfiguration.h"
#include "Ctrl/trend/TrendModel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"

namespace qv {
namespace {

// One second in the unit of the model's time axis; widths in seconds are multiplied by it.
constexpr double kS = TrendModel::kSecond;

class ConfigTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr&) override { return ""; }
  std::string LanguageText(const std::string& text, const std::string&) override { return text; }
  std::string ResourceString(std::int32_t id) override {
    switch (id) {
      case 2120:
        return "Trend Configuration|de|Trendkonfiguration";
      case 2121:
        return "Rulers|de|Lineale";
      case 2122:
        return "Curve buttons|de|Kurvenschaltflächen";
      case 2123:
        return "Follow the newest values|de|Den neuesten Werten folgen";
      case 2124:
        return "Border|de|Rahmen";
      case 2125:
        return "Time window (s)|de|Zeitfenster (s)";
      case 2203:
        return "Ok|de|Ok";
      case 2204:
        return "Cancel|de|Abbrechen";
      default:
        // An id outside the table gives a visible text that names the id, not an empty label.
        return "text " + std::to_string(id);
    }
  }
};

class TrendConfigurationTest : public ::testing::Test {
protected:
  TrendConfigurationTest() {
    StdCodeCtlCompat::SetDisplayTexts(std::make_shared<ConfigTexts>());
    // A window of 300 seconds, which the tests expect to read back as spanSeconds.
    model.SetTimeRange(1000, 1000 + 300 * kS);
  }
  ~TrendConfigurationTest() override { StdCodeCtlCompat::SetDisplayTexts(nullptr); }

  TrendModel model;
};

TEST_F(TrendConfigurationTest, ReadsTheControlsSettingsAndAppliesThemInOneRepaint) {
  auto display = model.Switches();
  // Two settings are turned off and the others left on, so the checks below can tell values read
  // from the model from fixed defaults.
  display.ruler = false;
  display.borderStyle = 0;
  model.SetSwitches(display);
  int repaints = 0;
  // The counter is attached after SetSwitches, so it counts only what Apply reports.
  model.SetChangedHandler([&] { ++repaints; });

  TrendConfiguration configuration(model);
  EXPECT_FALSE(configuration.ruler);
  EXPECT_FALSE(configuration.border);
  EXPECT_TRUE(configuration.curveButtons);
  EXPECT_TRUE(configuration.followMode);
  EXPECT_EQ(configuration.spanSeconds, 300);

  configuration.ruler = true;
  configuration.curveButtons = configuration.followMode = false;
  configuration.border = true;
  configuration.spanSeconds = 60;
  configuration.Apply(model);
  // Five settings change but the handler runs once, and the update lock must be released
  // afterwards or later changes would not be reported.
  EXPECT_EQ(repaints, 1);
  EXPECT_FALSE(model.LockUpdate());
  EXPECT_TRUE(model.Switches().ruler);
  EXPECT_FALSE(model.Switches().curveButtons);
  EXPECT_FALSE(model.Switches().followMode);
  EXPECT_EQ(model.Switches().borderStyle, 1);
  // The window keeps its end.
  EXPECT_DOUBLE_EQ(model.TimeMax(), 1000 + 300 * kS);
  // Only the start moves: the end lies 300 seconds after 1000, and 300 - 60 = 240.
  EXPECT_NEAR(model.TimeMin(), 1000 + 240 * kS, 1e-9);
}

TEST_F(TrendConfigurationTest, TheTimeWindowIsLimited) {
  struct Case {
    int asked, kept;
  } const cases[] = {{0, TrendConfiguration::kMinSpanSeconds},
                     {-5, TrendConfiguration::kMinSpanSeconds},
                     {3600, 3600},
                     {1000000, TrendConfiguration::kMaxSpanSeconds}};
  for (const auto& c : cases) {
    TrendConfiguration configuration(model);
    configuration.spanSeconds = c.asked;
    configuration.Apply(model);
    // Times are large next to one second, so their difference carries rounding errors; hence a
    // tolerance instead of an exact match.
    EXPECT_NEAR((model.TimeMax() - model.TimeMin()) / kS, c.kept, 1e-3) << c.asked;
    // Reading the model again must give the same whole number, so opening and confirming the
    // settings repeatedly does not let the width drift.
    EXPECT_EQ(TrendConfiguration(model).spanSeconds, c.kept) << c.asked;
  }
  // An empty window (no range set yet) is read as the default width.
  TrendModel fresh;
  fresh.SetTimeRange(0, 0);
  // The cast cuts off decimals, so adding 0.5 rounds to the nearest second.
  EXPECT_EQ(TrendConfiguration(fresh).spanSeconds, static_cast<int>(TrendModel::kDefaultTimeSpan / kS + 0.5));
}

TEST_F(TrendConfigurationTest, TheDialogShowsTheSettingsAndOkOrCancelDecides) {
  testing::OffscreenApplication();
  for (const bool ok : {false, true}) {
    // Apply is not called in this test, so the model keeps its rulers and 300 seconds and both
    // passes start from the same settings.
    TrendConfiguration configuration(model, "de");
    TrendConfigDialog dialog(configuration);
    EXPECT_EQ(dialog.windowTitle(), "Trendkonfiguration");
    auto* ruler = dialog.findChild<QCheckBox*>("chkRuler");
    ASSERT_TRUE(ruler);
    EXPECT_EQ(ruler->text(), "Lineale");
    EXPECT_TRUE(ruler->isChecked());
    ruler->setChecked(false);
    dialog.findChild<QSpinBox*>("txtSpan")->setValue(900);
    if (ok) {
      dialog.show();
      testing::Screenshot(dialog, "trend-configuration");
    }
    // The button is found by its object name, so renaming it in the dialog breaks this test.
    dialog.findChild<QPushButton*>(ok ? "cmdOk" : "cmdCancel")->click();
    EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    // The box was unchecked in both passes: OK carries that over as false, while Cancel leaves the
    // configuration at true.
    EXPECT_EQ(configuration.ruler, !ok);
    EXPECT_EQ(configuration.spanSeconds, ok ? 900 : 300);
  }
}

}  // namespace
}  // namespace qv
