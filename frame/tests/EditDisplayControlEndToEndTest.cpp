// The edit display control, created by ProgID from its module, bound to the
// Q480 through the SDK manager of the real DTM and the simulated transmitter: the edit field shows
// the transmitter's tag, a typed and confirmed tag reaches the transmitter, and an entry the check
// refuses never does; one the write-protected transmitter refuses gives way to the device's tag.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {
namespace {

using testing::BusinessObjectEndToEndFixture;

class OutputMenu : public ISDKDDMenu {
public:
  std::string MenuId() override { return "dispOutput"; }
  std::int32_t RowCount() override { return 1; }
  std::string Row(std::int32_t) override { return "tag"; }
};

class EditDisplayControlEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  static void SetUpTestSuite() {
    BusinessObjectEndToEndFixture::SetUpTestSuite();
    RegisterModuleFile(QV_SDKMANAGER_PATH);
    RegisterModuleFile(QV_LAYOUTXMLREADER_PATH);
    RegisterModuleFile(QV_PARAMEDITVIEW_PATH);
  }
  void SetUp() override {
    BusinessObjectEndToEndFixture::SetUp();
    if (previousGui) ClassRegistry::Instance().ReplaceClass(*previousGui);
    model = CreateObject(layout::kGuiXmlModelProgId);
    const std::string folder = std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader";
    ASSERT_EQ(std::dynamic_pointer_cast<layout::IGuiXmlModel>(model)->Initialize(folder, "Q480Layout.xml",
                                                                                 "Q480Texts.xml", "en", 1, nullptr),
              S_OK);
  }

  // The tag's edit control in the online slot, as a display dialog sets one up, in an opened function.
  std::shared_ptr<display::IBaseDisplayCtrl> TagControl() {
    Configure();
    Connect();
    dtm->GetFunctions(
        "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" "
        "operationPhase=\"engineering\"/>");
    EXPECT_TRUE(std::dynamic_pointer_cast<IActiveXCallBack>(dtm)->ActiveXControlInit(1));
    auto control = CreateObjectAs<display::IBaseDisplayCtrl>("ZUVL__000Gui.EditDisplayCtrl");
    edit = std::dynamic_pointer_cast<IHostedWidget>(control)->Widget()->findChild<QLineEdit*>();
    const ObjectPtr sdk = provider->SdkManager();
    control->SetType(layout::PAR_VARIABLE, layout::TYPE_DD_VISIBLE_STR_PACKED, display::CONTROL_EDIT);
    control->SetDDMenuID(std::make_shared<OutputMenu>(), "dispOutput", 0);
    control->SetVariableInfo("tag", "", "", layout::kDISPLAYALWAYS, "", "", model, sdk, sdk, 0);
    control->EnableObservers(0);
    loop->AdvanceTime(3000);
    return control;
  }

  // The user clicks into the field, types the text over the shown one and presses Enter.
  void TypeAndEnter(const QString& text) {
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(edit, &focusIn);
    edit->selectAll();
    for (const QChar c : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    loop->AdvanceTime(10);
  }
  // ... and then leaves the field.
  void TypeAndConfirm(const QString& text) {
    TypeAndEnter(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
    loop->AdvanceTime(3000);
  }

  // The widgets' application for this test only: other tests of the program run as a console process.
  const testing::ScopedOffscreenApplication application;
  ObjectPtr model;
  QLineEdit* edit = nullptr;
};

TEST_F(EditDisplayControlEndToEndTest, TheFieldFollowsTheTransmitterAndAConfirmedEntryReachesIt) {
  auto control = TagControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().left(6), "TT-480");
  TypeAndConfirm("edit1");  // a packed text: typed in upper case
  EXPECT_EQ(device->State().configuration.tag.substr(0, 5), "EDIT1") << "the transmitter took the tag";
  EXPECT_EQ(edit->text().left(5), "EDIT1") << "the field shows the written value";
  control->Disconnect();
}

TEST_F(EditDisplayControlEndToEndTest, AnEntryTheCheckRefusesNeverReachesTheTransmitter) {
  auto control = TagControl();
  TypeAndConfirm("TAG~1");  // no packed character
  EXPECT_EQ(device->State().configuration.tag.substr(0, 6), "TT-480");
  EXPECT_EQ(edit->text().left(6), "TT-480") << "leaving the field brings the shown value back";
  control->Disconnect();
}

TEST_F(EditDisplayControlEndToEndTest, AnEntryTheWriteProtectedTransmitterRefusesGivesWayToItsValue) {
  auto control = TagControl();
  device->State().configuration.writeProtect = 1;
  // Checked as the write ends, before the refresh cycle reads the tag again.
  TypeAndEnter("PROT1");
  EXPECT_EQ(device->State().configuration.tag.substr(0, 6), "TT-480");
  EXPECT_EQ(edit->text().left(6), "TT-480") << "the field, still focused, shows the transmitter's tag again";
  control->Disconnect();
}

}  // namespace
}  // namespace qv
