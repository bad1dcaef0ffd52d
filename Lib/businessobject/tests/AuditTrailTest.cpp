// Each DTM instance's audit-trail manager: the mode, the one open transaction, the events to its
// own frame.

#include <gtest/gtest.h>

#include "Lib/audittrail/CAuditTrailManager.h"
#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/kernel/KernelServices.h"
#include "platform/fdt/IFdtAuditTrail.h"

namespace qv::testing {
namespace {

// A frame that keeps an audit trail: "Start:tag", "Event:tag", "End:tag".
class AuditFrame : public FakeFrame, public IFdtAuditTrail {
public:
  // The answer to the next start request; the request is recorded in Trail whether it is granted
  // or refused.
  bool Grant = true;
  std::vector<std::string> Trail;
  // The comma operator records the call first and then returns the answer.
  bool OnStartTransaction(const std::string& tag) override { return Trail.push_back("Start:" + tag), Grant; }
  void OnAuditTrailEvent(const std::string& tag, const std::string&) override { Trail.push_back("Event:" + tag); }
  bool OnEndTransaction(const std::string& tag) override { return Trail.push_back("End:" + tag), true; }
};

class AuditTrailTest : public BusinessObjectFixture {
protected:
  // The base SetUp has to run first: it creates the hive written to here and sets a plain frame,
  // which is then replaced. Both changes must come before Configure, which passes the frame to the
  // business object. The replacement has no OnSave hook, so a save does not clear the dirty mark
  // in these tests.
  void SetUp() override {
    BusinessObjectFixture::SetUp();
    hive->SetDword(DeviceKeyPath(), "AuditTrailMode", 2);
    frame = auditFrame;
  }
  // The same object as frame, kept under its own type so that tests can reach Grant and Trail.
  std::shared_ptr<AuditFrame> auditFrame = std::make_shared<AuditFrame>();
};

// The registry still holds mode 2 here, so the zero comes from the frame, which does not implement
// IFdtAuditTrail.
TEST_F(AuditTrailTest, WithoutTheFramesAuditTrailTheModeIsZero) {
  frame = std::make_shared<FakeFrame>();
  Configure();
  ASSERT_TRUE(bo->AuditTrail());
  EXPECT_EQ(bo->AuditTrail()->AuditTrailMode(), 0);
  EXPECT_EQ(bo->AuditTrail()->GetAuditTrailFunctionEventDocument("x"), "");
  EXPECT_FALSE(bo->AuditTrail()->OnStartTransaction("A"));
}

TEST_F(AuditTrailTest, TheSettingGivesTheModeAndUnknownValuesGiveZero) {
  Configure();
  EXPECT_EQ(bo->AuditTrail()->AuditTrailMode(), 2);
  // Either component model leads back to the one manager of its business object.
  EXPECT_EQ(AuditTrailManager(bo->ExistingOfflineModel()), bo->AuditTrail());
  EXPECT_EQ(AuditTrailManager(bo->ExistingOnlineModel()), bo->AuditTrail());
  EXPECT_NE(bo->AuditTrail()->GetAuditTrailFunctionEventDocument("Upload started").find("Upload started"),
            std::string::npos);
  // 2 was taken over as it stands, but 3 is not a known mode. A second object configured after the
  // change therefore reports 0.
  hive->SetDword(DeviceKeyPath(), "AuditTrailMode", 3);
  auto other = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  ASSERT_TRUE(other->Environment("DTM-2", frame));
  ASSERT_TRUE(other->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(other->Config(kPlanningEngineer));
  EXPECT_EQ(other->AuditTrail()->AuditTrailMode(), 0);
  // TearDown terminates only bo, so the test ends its second object itself.
  other->PrepareTermination();
}

TEST_F(AuditTrailTest, OnlyTheOpenerEndsTheTransactionAndEventsNeedOne) {
  Configure();
  auto& manager = *bo->AuditTrail();
  EXPECT_FALSE(manager.OnEndTransaction("A"));  // never granted
  manager.OnAuditTrailEvent("<dropped/>");
  EXPECT_TRUE(manager.OnStartTransaction("A"));
  EXPECT_TRUE(manager.OnStartTransaction("B"));  // joins A without asking the frame
  EXPECT_TRUE(manager.OnEndTransaction("B"));    // not the opener: stays open
  manager.OnAuditTrailEvent("<e/>");
  EXPECT_TRUE(manager.OnEndTransaction("A"));
  EXPECT_FALSE(manager.TransactionGranted());
  manager.OnAuditTrailEvent("<after/>");  // no transaction: dropped
  // Of the eight calls above, three reach the frame: A's start, the event "<e/>" and A's end. The
  // tag is the one given to Environment, "DTM-1", not the "A" or "B" that names the caller inside
  // the manager.
  EXPECT_EQ(auditFrame->Trail, (std::vector<std::string>{"Start:DTM-1", "Event:DTM-1", "End:DTM-1"}));
}

TEST_F(AuditTrailTest, ARefusedStartDropsTheOpenersEvents) {
  Configure();
  auditFrame->Grant = false;
  auto& manager = *bo->AuditTrail();
  EXPECT_FALSE(manager.OnStartTransaction("A"));
  manager.OnAuditTrailEvent("<e/>");
  // A refused start leaves nothing open, so even the caller that asked for it gets false, and the
  // frame sees no end call.
  EXPECT_FALSE(manager.OnEndTransaction("A"));
  EXPECT_EQ(auditFrame->Trail, (std::vector<std::string>{"Start:DTM-1"}));
}

TEST_F(AuditTrailTest, EachInstanceReportsToItsOwnFrameAndOutlivesTheOthers) {
  Configure();
  auto secondFrame = std::make_shared<AuditFrame>();
  auto second = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  ASSERT_TRUE(second->Environment("DTM-2", secondFrame));
  ASSERT_TRUE(second->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(second->Config(kPlanningEngineer));

  // The manager is looked up through the model, the way code that knows only its component model
  // finds it.
  auto first = AuditTrailManager(bo->ExistingOfflineModel());
  ASSERT_TRUE(first->OnStartTransaction("A"));
  first->OnAuditTrailEvent("<e/>");
  ASSERT_TRUE(first->OnEndTransaction("A"));
  EXPECT_EQ(auditFrame->Count("Event:DTM-1"), 0);  // FakeFrame's list is not the trail
  // Start, event and end make three entries, and none of them may show up at the second frame.
  EXPECT_EQ(auditFrame->Trail.size(), 3u);
  EXPECT_TRUE(secondFrame->Trail.empty());

  second->PrepareTermination();  // terminating the second does not silence the first
  ASSERT_TRUE(first->OnStartTransaction("B"));
  first->OnAuditTrailEvent("<e/>");
  EXPECT_EQ(auditFrame->Trail.back(), "Event:DTM-1");
  // After termination the lookup by the second object's model finds no manager, while the first
  // manager still has transaction "B" open.
  EXPECT_EQ(AuditTrailManager(second->ExistingOfflineModel()), nullptr);
}

}  // namespace
}  // namespace qv::testing
