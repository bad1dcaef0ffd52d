#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "controls/framebase/testing/RecordingCommandWindow.h"
#include "controls/framebase/testing/RecordingStaticCtrl.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/headerview/CHeaderControl.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The size of a packed string decides its measured width: descriptor's 96 bits at 6 bits a
// character give 16 characters. No variable called unknown is declared, which the header map
// relies on.
constexpr const char* kVariables =
    "<VAR_DEC VAR_ID=\"tag\"><DATATYPE SIZE_IN_BIT=\"48\">DD_VISIBLE_STR_PACKED</DATATYPE></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"descriptor\"><DATATYPE SIZE_IN_BIT=\"96\">DD_VISIBLE_STR_PACKED</DATATYPE></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"status\"><DATATYPE SIZE_IN_BIT=\"8\">DD_BIT_ENUM8</DATATYPE></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"pv\"><DATATYPE>DD_FLOAT</DATATYPE></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"date\"><DATATYPE>DD_DATE</DATATYPE></VAR_DEC>"
    "<VAR_DEC VAR_ID=\"time\"><DATATYPE>DD_TIME</DATATYPE></VAR_DEC>";

// The extra attributes are spliced in directly after the ORIGIN attribute, so a non-empty extra
// has to start with a space.
std::string Entry(const char* mapping, const char* variable, const char* extra = "") {
  return std::string("<VARIABLE_HEADER STYLEGUIDE_MAPPING=\"") + mapping + "\" VAR_REF=\"" + variable +
         "\" ORIGIN=\"VARIABLE\"" + extra + "/>";
}

std::string Area(const char* use, const std::string& entries) {
  return std::string("<HEADER_AREA USE=\"") + use + "\">" + entries + "</HEADER_AREA>";
}

// A general name and type, a generic position, the online status and measured value, the offline
// saved date and time.
const std::string kHeaderMap =
    Area("GENERAL", Entry("DEVICENAME", "tag", " HEADER_VAR_TYPE=\"STATIC\"") + Entry("DEVICETYPE", "descriptor") +
                        Entry("V1H2", "descriptor") + Entry("V0H1", "unknown")) +
    Area("ONLINE",
         Entry("DEVICESTATUS", "status", " VAR_STATUS=\"status_bits\"") + Entry("DEVICEMEASUREDVALUE1", "pv")) +
    Area("OFFLINE", Entry("DEVICESAVEDDATE", "date") + Entry("DEVICESAVEDTIME", "time"));

class HeaderControlTest : public ::testing::Test {
protected:
  // The application object has to exist before the first widget. Registering the recorder here
  // makes the fields the header creates write to the shared call list.
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    test::RecordingStaticCtrl::Register();
  }
  // The recorder's lists are static and outlive a test, so calls and height overrides of the
  // previous test would otherwise show up in this one.
  void SetUp() override {
    test::RecordingStaticCtrl::Calls().clear();
    test::RecordingStaticCtrl::Heights().clear();
  }
  void TearDown() override { header->Disconnect(0); }

  // The width is set before Initialize because the first layout runs inside it and places fields
  // and logos by that width. Both logo arguments are 0, so neither logo is on top.
  HRESULT Initialize(const test::TestLayoutModel& layout, std::int32_t status, std::int32_t colour = 0x1000000) {
    header->Widget()->resize(900, 80);
    return header->Initialize(layout.Model(), manager, processing, status, host, 0, 0, colour, "modSetup", 20100);
  }
  // The used grid positions as "row column", row by row.
  std::vector<std::string> UsedPositions() const {
    std::vector<std::string> used;
    for (int row = 0; row < kHeaderRows; ++row)
      for (int column = 0; column < kHeaderColumns; ++column)
        if (header->Field(row, column).used) used.push_back(std::to_string(row) + std::to_string(column));
    return used;
  }
  // Recorded calls read "variable: call". The prefix test with rfind at position 0 matches the
  // start only, and the name plus two characters is cut off: "pv: Lock" becomes "Lock". Calls made
  // before a field is bound stand under "?" and are not found here.
  static std::vector<std::string> CallsOf(const std::string& variable) {
    std::vector<std::string> calls;
    for (const std::string& call : test::RecordingStaticCtrl::Calls())
      if (call.rfind(variable + ": ", 0) == 0) calls.push_back(call.substr(variable.size() + 2));
    return calls;
  }

  // Members are built in this order and destroyed in reverse. The loop must exist before it is
  // made current, and it is still current when the header goes.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<CHeaderControl> header =
      std::dynamic_pointer_cast<CHeaderControl>(CreateObject(kHeaderControlProgId));
  ObjectPtr manager = std::make_shared<Object>();
  ObjectPtr processing = std::make_shared<Object>();
  // The header holds its host through a weak pointer, so the fixture has to keep the host alive
  // for messages to arrive.
  std::shared_ptr<test::RecordingCommandWindow> host = std::make_shared<test::RecordingCommandWindow>();
};

// The expected bound list follows the order of binding, not that of the map: pv comes before
// status although the map names the status first. The descriptor occurs twice because two entries
// refer to it.
TEST_F(HeaderControlTest, OnlineAndOfflineSetsFillTheirPositionsFirstComeFirstServed) {
  struct Case {
    std::int32_t status;
    std::vector<std::string> positions, bound;
  };
  // V1H2 (general) takes row 1, column 2 before the offline saved time is tried; the entry of a
  // variable the layout does not declare stays empty.
  const Case cases[] = {{1, {"00", "02", "10", "12", "20"}, {"tag", "descriptor", "descriptor", "pv", "status"}},
                        {0, {"00", "02", "10", "12"}, {"tag", "descriptor", "descriptor", "date"}}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.status);
    test::TestLayoutModel layout(kVariables + kHeaderMap, "en");
    // A new header per case keeps the positions taken in the online case from affecting the
    // offline one.
    header = std::dynamic_pointer_cast<CHeaderControl>(CreateObject(kHeaderControlProgId));
    EXPECT_EQ(Initialize(layout, row.status), S_OK);
    std::vector<std::string> bound;
    for (const std::string& call : test::RecordingStaticCtrl::Calls())
      if (call.find(": Bind") != std::string::npos) bound.push_back(call.substr(0, call.find(':')));
    EXPECT_EQ(UsedPositions(), row.positions);
    EXPECT_EQ(bound, row.bound);
    // What the fields observe, for a host that waits for their values.
    EXPECT_THAT(header->FieldVariables(), ::testing::UnorderedElementsAreArray(row.bound));
    EXPECT_EQ(header->Online(), row.status == 1);
    header->Disconnect(0);
    // Without this the second case would also collect the Bind calls of the first, as the list is
    // static.
    test::RecordingStaticCtrl::Calls().clear();
  }
}

TEST_F(HeaderControlTest, DeviceStatusWithoutTypeIsACentredLedSpanningItsRow) {
  test::TestLayoutModel layout(kVariables + kHeaderMap, "en");
  ASSERT_EQ(Initialize(layout, 1), S_OK);
  const HeaderField& status = header->Field(2, 0);
  ASSERT_TRUE(status.used);
  EXPECT_TRUE(status.spans);
  EXPECT_EQ(status.type, layout::HEADERVARTYPE_LED);
  // Made a header field, marked as device status, bound as an LED, centred and observed.
  const auto& calls = test::RecordingStaticCtrl::Calls();
  const auto bound = std::find(calls.begin(), calls.end(), "status: Bind 0");
  // The slice compared below begins five calls before the bind; with fewer calls in front, the
  // iterator would lie before the start of the list.
  ASSERT_GE(bound - calls.begin(), 5);
  EXPECT_EQ(
      std::vector<std::string>(bound - 5, bound + 6),
      std::vector<std::string>({"?: Style 512", "?: InHeader 1 dialog", "?: DeviceStatus 1", "?: StatusVar status_bits",
                                "?: Type 2 12", "status: Bind 0", "status: State 0", "status: StatePosition 2",
                                "status: DeviceStatus 1", "status: State 13", "status: Observe 0"}));
  // Column 0's label takes the LED's 21 pixels; the status's window has its own value's width
  // (8 x 12), its layout the column's wider value (8 x 16 of descriptor).
  EXPECT_EQ(status.window->width(), 60 + 21 + 5 + 96);
  // The label is the column's 81 less the LED's 21, and the 0 says that there is no unit.
  EXPECT_THAT(CallsOf("status"), Contains("Layout 60 128 0"));
  EXPECT_EQ(header->Field(0, 0).window->width(), 60 + 21 + 5 + 128);
}

// A layout without a header map is still a success. The needed height stays at its initial 0, so
// there is no growth to report.
TEST_F(HeaderControlTest, NoHeaderMapShowsOnlyTheBuiltInLogoAndNeedsNoHeight) {
  test::TestLayoutModel layout(kVariables, "en");
  EXPECT_EQ(Initialize(layout, 1), S_OK);
  EXPECT_TRUE(UsedPositions().empty());
  // Starting from -1 shows that the 0 was really written by the call.
  std::int32_t height = -1;
  header->GetNeededHeight(&height);
  EXPECT_EQ(height, 0);
  std::int32_t width = 0;
  EXPECT_EQ(header->RightLogo().GetBitmapSize(width, height), 0);
  // QRect's right() is x + width - 1, so 899 is the last pixel column of the 900 pixel window.
  EXPECT_EQ(header->RightLogoWindow()->geometry().right(), 899);
  EXPECT_EQ(header->LeftLogoWindow(), nullptr);
  EXPECT_THAT(host->messages, IsEmpty());
}

// The device logo comes first in the list, so taking the first entry would fail here. The two
// files differ in width, 30 against 44, which lets the bitmap size tell which one was loaded.
TEST_F(HeaderControlTest, TheLayoutsVendorLogoShowsOnTheRight) {
  test::TestLayoutModel layout(std::string(kVariables) +
                                   "<METAINFORMATION><AUX_FILES><LOGO TYPE=\"DEVICE\" HREF=\"device.bmp\"/>"
                                   "<LOGO TYPE=\"VENDOR\" HREF=\"vendor.bmp\"/></AUX_FILES></METAINFORMATION>",
                               "en");
  for (const auto& [file, width] : {std::pair{"device.bmp", 30}, std::pair{"vendor.bmp", 44}}) {
    QImage image(width, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(QString::fromStdString((layout.Folder() / file).string()), "BMP"));
  }
  ASSERT_EQ(Initialize(layout, 1), S_OK);
  std::int32_t width = 0, height = 0;
  EXPECT_EQ(header->RightLogo().GetBitmapSize(width, height), 0);
  EXPECT_EQ(width, 44) << "the vendor's logo, not the device's";
  EXPECT_EQ(height, 20);
}

// The height is three times the tallest field: 3 x 20 = 60 at first, then 3 x 30 = 90 once pv is
// made taller. GetNeededHeight has the new value right after a layout, while the host learns of it
// when the loop runs.
TEST_F(HeaderControlTest, NeededHeightGrowthIsPostedToTheHostAndAShrinkIsNot) {
  test::TestLayoutModel layout(kVariables + kHeaderMap, "en");
  Initialize(layout, 1);
  std::int32_t height = 0;
  header->GetNeededHeight(&height);
  EXPECT_EQ(height, 60);
  loop->RunUntilIdle();
  EXPECT_EQ(host->messages, std::vector<std::string>({"0 0"})) << "the first layout grows from 0";
  host->messages.clear();
  test::RecordingStaticCtrl::Heights()["pv"] = 30;
  header->LayoutDisplay();
  EXPECT_THAT(host->messages, IsEmpty()) << "posted, not sent";
  loop->RunUntilIdle();
  EXPECT_EQ(host->messages.size(), 1u);
  header->GetNeededHeight(&height);
  EXPECT_EQ(height, 90);
  // Dropping the override brings pv back to 20, so the height falls from 90 to 60. The message
  // count stays at the 1 left by the growth.
  test::RecordingStaticCtrl::Heights().clear();
  header->LayoutDisplay();
  loop->RunUntilIdle();
  EXPECT_EQ(host->messages.size(), 1u);
  header->GetNeededHeight(&height);
  EXPECT_EQ(height, 60);
}

// With 1, Disconnect clears the fields but keeps what they were built from, so Connect can build
// the set for another status: four offline fields become five online ones. With 0 that source is
// dropped as well, and a later Connect finds nothing to build.
TEST_F(HeaderControlTest, DisconnectKeepsOrDropsWhatConnectRebuildsFrom) {
  test::TestLayoutModel layout(kVariables + kHeaderMap, "en");
  Initialize(layout, 0);
  ASSERT_EQ(UsedPositions().size(), 4u);
  header->Disconnect(1);
  EXPECT_TRUE(UsedPositions().empty());
  EXPECT_THAT(header->FieldVariables(), IsEmpty());
  EXPECT_THAT(CallsOf("tag"), Contains("Disconnect"));
  header->Connect(1);
  EXPECT_EQ(UsedPositions().size(), 5u) << "the online set";
  header->Disconnect(0);
  header->Connect(1);
  EXPECT_TRUE(UsedPositions().empty());
}

TEST_F(HeaderControlTest, LanguageLocksAndTheHiddenFieldsPassOn) {
  test::TestLayoutModel layout(kVariables + kHeaderMap, "en");
  Initialize(layout, 1);
  // The calls recorded while the fields were built have to go, as the checks below compare
  // complete lists.
  test::RecordingStaticCtrl::Calls().clear();
  header->OnLanguageIDChange(layout.Model());
  header->LockGUI();
  header->UnlockGUI();
  EXPECT_THAT(CallsOf("pv"), ElementsAre("Language", "Lock", "Unlock"));
  // Five online fields with three calls each make 15.
  EXPECT_EQ(test::RecordingStaticCtrl::Calls().size(), 15u);
  EXPECT_EQ(header->SetResourceInstance(1, 2, 3), S_OK);
  // A narrow header hides the fields that would pass its edge.
  header->Widget()->resize(300, 80);
  // Column 2 starts at 229, after 81 + 128 + 10 for column 0 and 10 for the empty column 1. The
  // descriptor's value of 128 alone carries it past 300, whereas column 0's window ends at 214.
  header->LayoutDisplay();
  // The header is not shown in this test, so isVisible() would be false for both fields.
  // isVisibleTo() asks whether the field would appear if the header did.
  EXPECT_TRUE(header->Field(0, 0).window->isVisibleTo(header->Widget()));
  EXPECT_FALSE(header->Field(0, 2).window->isVisibleTo(header->Widget()));
}

TEST_F(HeaderControlTest, Picture) {
  test::TestLayoutModel layout(kVariables + kHeaderMap, "en");
  // A COLORREF: blue 0xF0, green 0xE8, red 0xE0.
  Initialize(layout, 1, 0xF0E8E0);
  header->Widget()->resize(900, 66);
  header->Widget()->show();
  testing::Screenshot(*header->Widget(), "header");
  // The one colour passed to Initialize has to reach both the window's palette and the logo, whose
  // key colour is replaced by it.
  EXPECT_EQ(header->Widget()->palette().color(QPalette::Window), QColor(0xE0, 0xE8, 0xF0));
  EXPECT_EQ(header->RightLogo().BackgroundColour(), qRgb(0xE0, 0xE8, 0xF0));
}

}  // namespace
}  // namespace qv::display
