// The watch's verdict on a job the DTM ran: taken from the values it asked for and showed, each by
// its own read's error, and from the online states, never from whatever transaction ran last.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

DDObjectPtr Shown(const std::string& name, std::int32_t errorCode, const Variant& value = Variant()) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetErrorCode(errorCode);
  variable->SetErrorText(errorCode == 0 ? "" : "the read's own error");
  variable->SetValue(value);
  auto object = DDObject::Create(variable);
  object->UntypedObject()->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  return object;
}

class OnlineStateWatchTest : public ::testing::Test {
protected:
  OnlineStateWatchTest() { ShowState(DTMOnlineStateConnected); }
  void ShowState(std::int32_t state) {
    watch->ShowObject(Shown(LibraryItem::DTMOnlineState, 0, Variant(static_cast<std::int32_t>(state))));
  }
  std::shared_ptr<OnlineStateWatch> watch = std::make_shared<OnlineStateWatch>();
};

TEST_F(OnlineStateWatchTest, TheValuesAskedForTellADeviceThatStoppedAnsweringFromOneThatRefused) {
  EXPECT_FALSE(watch->FailureCause());
  // A connect's read left unanswered, later answered by other reads, is only the connect's warning.
  watch->ShowObject(Shown("polling_address", kReplyNoAnswerError));
  EXPECT_FALSE(watch->FailureCause());
  EXPECT_FALSE(watch->DeviceRefusedARequest());

  const auto unanswered = watch->FailureCause({16, kReplyNoAnswerError}, 3);
  ASSERT_TRUE(unanswered);
  EXPECT_EQ(unanswered->exitCode, kExitNoDevice);
  EXPECT_EQ(unanswered->message, kDeviceStoppedAnswering);
  const auto refused = watch->FailureCause({16}, 3);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->exitCode, kExitValuesNotRead);
}

TEST_F(OnlineStateWatchTest, AValueTheDeviceRefusedIsARefusalAndNoLostDevice) {
  struct Case {
    const char* what;
    std::int32_t errorCode;
  };
  const Case cases[] = {
      {"a response code", 16},
      {"a reply cut short", kReplyNotEnoughBytesError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watch = std::make_shared<OnlineStateWatch>();
    ShowState(DTMOnlineStateConnected);
    watch->ShowObject(Shown("polling_address", c.errorCode));
    EXPECT_FALSE(watch->FailureCause());
    EXPECT_TRUE(watch->DeviceRefusedARequest());
    // Asked again and left unanswered, or its request not sent, or its reply no document, it is no refusal.
    for (const std::int32_t unanswered : {kReplyNoAnswerError, std::int32_t{kCommNoReply}, std::int32_t{kCommFailed}}) {
      watch->ShowObject(Shown("polling_address", unanswered));
      EXPECT_FALSE(watch->DeviceRefusedARequest()) << unanswered;
    }
    watch->ShowObject(Shown("polling_address", c.errorCode));
    // A refused value read again and given clears the refusal; the library's own items count for nothing.
    watch->ShowObject(Shown("polling_address", 0));
    watch->ShowObject(Shown(LibraryItem::ProgressValue, 16));
    EXPECT_FALSE(watch->DeviceRefusedARequest());
  }
}

TEST_F(OnlineStateWatchTest, ARefusalBeforeTheDeviceWasConnectedIsNone) {
  watch = std::make_shared<OnlineStateWatch>();
  watch->ShowObject(Shown("tag", 16));
  EXPECT_FALSE(watch->DeviceRefusedARequest());
}

TEST_F(OnlineStateWatchTest, AConnectionTakenDownMeansTheDeviceStoppedAnswering) {
  ShowState(DTMOnlineStateDisconnecting);
  ShowState(DTMOnlineStateNotConnected);
  const auto cause = watch->FailureCause();
  ASSERT_TRUE(cause);
  EXPECT_EQ(cause->exitCode, kExitNoDevice);
}

}  // namespace
}  // namespace qv
