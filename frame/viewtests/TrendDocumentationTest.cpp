// The documentation of the process trend, taken while the trend is open: the DTM online with the
// simulated transmitter, its window for the trend function opened as a frame opens it, and the
// documentation document of that function asked for after some seconds of live values.

#include <gtest/gtest.h>

#include <QImage>
#include <QVariant>
#include <QWidget>

#include <filesystem>
#include <regex>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/commands/GuiCommand.h"
#include "frame/host/session/PumpUntil.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/ViewRefreshedProperty.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/automation/OleDate.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmActiveXControl.h"
#include "platform/fdt/IDtmActiveXInformation.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

constexpr std::int32_t kTrendFunction = 256;
constexpr std::int32_t kConnecting = DTMOnlineStateConnecting;
constexpr std::int32_t kConnected = DTMOnlineStateConnected;

std::int32_t OnlineState(DtmInstance& dtm) {
  return TryValue([&]() -> std::int32_t {
           const auto model = dtm.As<IFdtModelProvider>()->OnlineComponentsObject();
           const auto state = model->DDKernel()->GetVariable(DDDefinition::Create("__KVX__DTMOnlineState", 0));
           return state ? state->Value().ToLong() : 0;
         })
      .value_or(0);
}

// The pixels of the picture's area that are not white.
int InkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  return ink;
}

TEST(TrendDocumentationTest, TheTrendFunctionsDocumentationHoldsTheOpenTrendsPicture) {
  testing::OffscreenApplication();
  RegistryHive::SetDefault(RegistryHive::InMemory());
  for (const char* module :
       {QV_DTMCORELIB_PATH, QV_TXDEVDESC_PATH, QV_DTMCORECTRL_PATH, QV_STOCKCONTROLS_PATH, QV_CONTROLSCOMMON_PATH}) {
    RegisterModuleFile(module);
  }
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  // The trend stamps its points with the time of day: here that of the virtual clock.
  SetNowSource([loop] { return 46000.5 + loop->TickCount() / 86400000.0; });
  DtmInstance dtm({}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
  dtm.StartNew();
  dtm.AssignCommunication(
      HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(std::make_shared<SimulatedQ480>())));
  // The connect settles with the device's identity still to be checked: the opened window checks it.
  ASSERT_TRUE(PumpUntil([&] { return OnlineState(dtm) > kConnecting; }, 30000)) << OnlineState(dtm);
  const auto documentation = dtm.As<IDtmDocumentation>();
  const std::string call = GuiFunctionCall(kTrendFunction);
  // Without an open trend there is nothing to take a picture of.
  EXPECT_EQ(documentation->GetDocumentation(call).find("GraphicReference"), std::string::npos);

  const auto control = CreateObjectAs<IDtmActiveXControl>(dtm.As<IDtmActiveXInformation>()->GetActiveXProgId(call));
  QWidget* window = std::dynamic_pointer_cast<IHostedWidget>(control)->Widget();
  window->resize(640, 480);
  window->show();
  ASSERT_TRUE(control->Init("gui-1", call, std::dynamic_pointer_cast<IDtm>(dtm.Dtm())));
  ASSERT_TRUE(PumpUntil(
      [&] {
        const QVariant refreshed = window->property(kViewRefreshedProperty);
        return OnlineState(dtm) == kConnected && (!refreshed.isValid() || refreshed.toBool());
      },
      30000))
      << OnlineState(dtm);
  PumpUntil([] { return false; }, 20000);  // live values: the curves move

  const std::string text = documentation->GetDocumentation(call);
  std::smatch match;
  const std::regex reference(R"re(<GraphicReference[^>]*path="([^"]+)")re");
  ASSERT_TRUE(std::regex_search(text, match, reference)) << text;
  // The attribute's text with its character references read back.
  std::string path;
  const std::string attribute = match[1];
  for (std::size_t i = 0; i < attribute.size(); ++i) {
    const auto end = attribute.find(';', i);
    if (attribute.compare(i, 2, "&#") == 0 && end != std::string::npos) {
      path += static_cast<char>(std::stoi(attribute.substr(i + 2, end - i - 2)));
      i = end;
    } else {
      path += attribute[i];
    }
  }
  EXPECT_EQ(std::filesystem::path(path).extension().string(), ".BMP");
  const QImage picture(QString::fromStdString(path));
  ASSERT_EQ(picture.size(), QSize(640, 480)) << path;
  // The trend as the user sees it: the time axis along the bottom, scales at the sides, curves.
  EXPECT_GT(InkIn(picture, QRect(0, 420, 640, 60)), 300) << path;
  EXPECT_GT(InkIn(picture, QRect(0, 0, 100, 420)), 300) << path;
  EXPECT_GT(InkIn(picture, QRect(140, 20, 360, 380)), 200) << path;
  picture.save(testing::ScreenshotPath("trend-documentation"));

  PumpUntil([&] { return TryValue([&] { return control->PrepareToRelease(); }).value_or(true); }, 30000);
  dtm.Release();
  SetNowSource(nullptr);
}

}  // namespace
}  // namespace qv
