// The about view: its start and release, the version text, and a picture of it.

#include <QLabel>
#include <QLineEdit>

#include "Ctrl/about/ctrlAbout.h"
#include "Ctrl/about/modDTMInformation.h"
#include "Ctrl/testing/GuiContainerFixture.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"

namespace qv::testing {
namespace {

// Runs the whole path through GetDTMInformation against the fixture's DTM and registry hive. ddKey
// is the key BuildVersionText reads first.
class AboutViewTest : public GuiContainerTest {
protected:
  std::string Version() {
    DTMInformation info;
    modDTMInformation::GetDTMInformation(dtm, info);
    return info.Version;
  }
  const std::string ddKey = std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel";
};

TEST_F(AboutViewTest, VersionTextFromTheRegistryAndTheVersions) {
  const auto q = [](int n) { return std::string(n, '?'); };
  // With an empty key the device description fields are question marks, and the tool part falls
  // back to the library's 1.4.173.
  EXPECT_EQ(Version(), "H/" + q(6) + "/" + q(4) + "/" + q(4) + "S/02010007-01040173-01040173");
  hive->SetString(ddKey, "DDVersion", "81-000480-0003-1-2");
  hive->SetString(ddKey, "SDKVersion", "5.2.11");
  EXPECT_EQ(Version(), "I/000480/0003/0102S/02010007-01040173-05020011");
  // No dash means no prefix number, hence "H/"; the SDKVersion set above still applies.
  hive->SetString(ddKey, "DDVersion", "0480");
  EXPECT_EQ(Version(), "H/000480/" + q(4) + "/" + q(4) + "S/02010007-01040173-05020011");
  DTMInformation info;
  modDTMInformation::GetDTMInformation(dtm, info);
  EXPECT_EQ(info.DDVersion, "0480");
  EXPECT_EQ(info.DeviceCodePath, "/nonexistent/TxDevDesc");
  EXPECT_EQ(modDTMInformation::ZeroPad(" 7 ", 4), "0007");
  EXPECT_EQ(modDTMInformation::ZeroPad("123456", 4), "123456");
}

TEST_F(AboutViewTest, FrameComponentDescriptionWhenTheDtmKeyHasNone) {
  // ddKey holds no DDVersion here, so the lookup goes on to the key named after the device, Q480.
  // The mixed separators check that they are turned into dashes.
  hive->SetString(std::string(modDTMInformation::kFrameComponentsKey) + "\\Q480", "TechnicalDescription",
                  "131-000480:0003;01-02");
  EXPECT_TRUE(Version().starts_with("P2/000480/0003/0102S/"));
}

TEST_F(AboutViewTest, StartFillReleaseAndPicture) {
  hive->SetString(ddKey, "DDVersion", "2-000480-0003-01-02");
  auto about = std::make_shared<ctrlAbout>();
  // This call text yields no function id, so Init refuses before it reaches the DTM.
  EXPECT_FALSE(about->Init("about-1", "<FDT/>", dtm));
  ASSERT_TRUE(about->Init("about-1", FunctionCall(4096), dtm));
  EXPECT_EQ(dtm->Calls.back(), "AXInitialize|4096|about-1");
  ASSERT_EQ(offline.gui->Registered.size(), 1u);
  // Only Fill writes this box and the test has set no language yet, so the registration inside
  // Init must have done it.
  EXPECT_EQ(about->Text("txtDevice"), "Q480");
  EXPECT_EQ(about->Text("txtManufacturer"), "Quorvane");
  EXPECT_EQ(about->Text("lblDevice"), "Device:");
  EXPECT_EQ(about->Text("lblInstallPathHead"), "Installation Paths:");
  EXPECT_EQ(about->Text("txtVersion"), "H/000480/0003/0102S/02010007-01040173-01040173");
  about->SetLanguageID("de");
  EXPECT_EQ(about->Text("lblManufacturer"), "Hersteller:");
  about->SetLanguageID("en");
  QWidget* window = about->Widget();
  window->show();
  window->resize(800, 800);
  EXPECT_EQ(window->size(), QSize(458, 375)) << "the view keeps its size";
  EXPECT_EQ(ClippedTexts(window), std::vector<std::string>{});
  const auto* version = window->findChild<QLineEdit*>("txtVersion");
  // SetText keeps 6 pixels free; asking for 4 here leaves 2 to spare.
  EXPECT_LE(version->fontMetrics().horizontalAdvance(version->text()), version->contentsRect().width() - 4);
  Screenshot(*window, "about_view");
  EXPECT_TRUE(about->PrepareToRelease());
  EXPECT_EQ(dtm->Frame->Events, std::vector<std::string>{"OnApplicationClosed|about-1"});
  EXPECT_EQ(dtm->Calls.back(), "AXRelease|4096|about-1");
  EXPECT_TRUE(offline.gui->Registered.empty());
  // The second release succeeds but must not send the frame a second closing event, as the count
  // below checks.
  EXPECT_TRUE(about->PrepareToRelease());
  EXPECT_EQ(dtm->Frame->Events.size(), 1u);
}

}  // namespace
}  // namespace qv::testing
