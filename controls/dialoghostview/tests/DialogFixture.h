/*
 * Builds a dialog for each test around a fixed XML layout and connects it to the fake SDK, menu
 * and command windows. The fake controls log their calls to lists that outlive a single test, so
 * SetUp empties them. A test calls Show, or Initialize and then DisplayActivation, feeds changes
 * in through the SDK or the dialog, and reads the outcome from Listed, Record, Fake and CallsOf.
 * TearDown disconnects the dialog while everything it was given is still alive.
 */
#pragma once
// The display dialog under test: a display of every kind of row in the real layout model, fake
// display controls, a fake SDK manager and the real callback objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/dialoghostview/CDisplayDlgControl.h"
#include "controls/dialoghostview/tests/DialogFakes.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display::test {

using namespace qv::layout;

// A display of every kind of row: a headline, variables (one repeated, one a placeholder, one of
// conditional handling, one read only), empty fields, a new column and a method button.
inline std::string Layout(const std::string& features = {}) {
  // Expected results depend on details here: the second alpha row yields no second control, __1
  // stays unlisted until the menu reports a variable for it, RWRO_COND makes the menu's read-only
  // flag count, and gamma's menu entry refers to another display. A new or moved row shifts the
  // rectangles and indexes that tests compare.
  return R"(<FUNCTION_ID ID="1"><MODULE MOD_REF="mod"/></FUNCTION_ID><LABEL_DEC LABEL_ID="lblHead"/>
  <VAR_DEC VAR_ID="alpha"><DATATYPE SIZE_IN_BIT="32">DD_FLOAT</DATATYPE></VAR_DEC>
  <VAR_DEC VAR_ID="beta"><DATATYPE SIZE_IN_BIT="32">DD_FLOAT</DATATYPE><MODIFIER HANDLING="COND"/></VAR_DEC>
  <VAR_DEC VAR_ID="gamma"><DATATYPE SIZE_IN_BIT="8">DD_UINT8</DATATYPE><MODIFIER HANDLING="READONLY"/></VAR_DEC>
  <VAR_DEC VAR_ID="__1"><DATATYPE SIZE_IN_BIT="32">DD_FLOAT</DATATYPE></VAR_DEC>
  <MET_DEC MET_ID="run"/>
  <MODULE_DEC MOD_ID="mod" MOD_INTEGRATION="TAB">
    <NAVIGATION_AREA><MENU MENU_REF="menu" PARDIS_REF="disp"/>
      <MENU_DEC MENU_ID="menu" RWRO_COND="1">
        <VARIABLE_NAV VAR_REF="alpha" PARDIS_REF="disp"/>
        <VARIABLE_NAV VAR_REF="__1" PARDIS_REF="disp"/>
        <VARIABLE_NAV VAR_REF="beta" PARDIS_REF="disp"/>
        <VARIABLE_NAV VAR_REF="gamma" PARDIS_REF="other"/>
      </MENU_DEC>
    </NAVIGATION_AREA>
    <PARDIS_AREA>
      <PARDIS_DEC PARDIS_ID="disp" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
                  xmlns:tq="urn:quorvane:gui-layout" xsi:type="tq:custompardisdecType">
        <HEADLINE_PARDIS LABEL_REF="lblHead"/>
        <VARIABLE_PARDIS VAR_REF="alpha" CONTROLSTYLE="EDIT"/>
        <VARIABLE_PARDIS VAR_REF="alpha" CONTROLSTYLE="STATIC"/>
        <VARIABLE_PARDIS VAR_REF="__1" CONTROLSTYLE="EDIT"/>
        <EMPTYFIELD_PARDIS/>
        <VARIABLE_PARDIS VAR_REF="beta" CONTROLSTYLE="EDIT"/>
        <NEWCOLUMN_PARDIS/>
        <EMPTYFIELD_PARDIS/>
        <VARIABLE_PARDIS VAR_REF="gamma" CONTROLSTYLE="STATIC"/>
        <METHOD_PARDIS MET_REF="run" CONTROLSTYLE="BUTTON"/>
      </PARDIS_DEC>
    </PARDIS_AREA>)" +
         (features.empty() ? std::string() : "<FEATURES>" + features + "</FEATURES>") + "</MODULE_DEC>";
}

class DialogTest : public ::testing::Test {
protected:
  // GoogleTest runs this before it constructs the first fixture object, so the application and the
  // ProgIDs exist by the time the dialog member is created.
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    RegisterFakes();
  }
  void SetUp() override {
    // Without this reset a test would see the calls and sizes of the one before, and a leftover
    // hook could refer to locals that are gone.
    ControlCalls().clear();
    Dimensions().clear();
    OnVariableInfo() = nullptr;
  }
  void TearDown() override {
    if (dialog) dialog->Disconnect();
  }

  HRESULT Initialize(std::int32_t status = 0, std::int32_t displayType = DISPLAY_CUSTOM) {
    // The fake SDK is passed twice because it serves as both the observer manager and the DD
    // processing.
    return dialog->Initialize("mod", "menu", "disp", model.Model(), sdk, sdk, menu, command, progress, status,
                              displayType);
  }
  // Initialised, active, in a window of the size.
  void Show(int width = 600, int height = 400) {
    dialog->Widget()->resize(width, height);
    dialog->Widget()->show();
    // A fatal assertion only returns from this function, so after a failure here the calling test
    // still runs on.
    ASSERT_GE(Initialize(), 0);
    dialog->DisplayActivation(1);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    // A null slot belongs to a hidden control and gives "-"; empty fields and column breaks have a
    // record without a variable and give "".
    for (const auto& record : dialog->Controls()) ids.push_back(record ? record->variableId : "-");
    return ids;
  }
  const CDisplayControl& Record(const std::string& id) const {
    for (const auto& record : dialog->Controls())
      if (record && record->variableId == id) return *record;
    for (const auto& [key, record] : dialog->HiddenControls())
      if (key == id) return *record;
    // GoogleTest reports the exception as a failure of the running test, so a mistyped id does not
    // end the whole run.
    throw std::runtime_error("no record " + id);
  }
  FakeDisplayCtrl& Fake(const std::string& id) const {
    // The cast result is dereferenced unchecked, so the id must belong to a record that currently
    // holds a fake control.
    return *std::dynamic_pointer_cast<FakeDisplayCtrl>(Record(id).control);
  }
  std::int32_t HandlingOf(const std::string& id) const { return Fake(id).handling; }
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> calls;
    for (const auto& call : ControlCalls())
      if (call.rfind(prefix, 0) == 0) calls.push_back(call);
    return calls;
  }

  // Members are destroyed in reverse order: the dialog goes first and the event loop last, so keep
  // the loop at the top and the dialog at the bottom.
  ScopedCurrentEventLoop loop{std::make_shared<ManualEventLoop>()};
  TestLayoutModel model{Layout(), "en"};
  std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>();
  std::shared_ptr<FakeDDMenu> menu = std::make_shared<FakeDDMenu>();
  std::shared_ptr<RecordingWindow> command = std::make_shared<RecordingWindow>();
  std::shared_ptr<RecordingWindow> progress = std::make_shared<RecordingWindow>();
  std::shared_ptr<CDisplayDlgControl> dialog =
      std::dynamic_pointer_cast<CDisplayDlgControl>(CreateObject(kDisplayDlgControlProgId));
};

}  // namespace qv::display::test
