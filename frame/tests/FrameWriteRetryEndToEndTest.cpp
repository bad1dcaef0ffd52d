// A write the device never answered, end to end: the value stays in the model marked to be
// written, and the next write of the changes sends it once the device answers again.

#include <gtest/gtest.h>

#include <string>

#include "frame/host/testing/SimulatedSessionTest.h"
#include "frame/host/testing/LastResult.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

class FrameWriteRetry : public testing::SimulatedSessionTest {
protected:
  std::string Display(const std::string& name) { return session->Read(name)->Value().ToString(); }
  // The model's own entry of a variable.
  DDVariablePtr Stored(const std::string& name) {
    const auto entry = session->Components()->DDWorkerDB()->ReadObject(
        DDDefinition::Create(name, DDItemKind::Variable));
    return entry ? entry->Variable() : nullptr;
  }
};

TEST_F(FrameWriteRetry, UnansweredWriteStaysMarkedAndALaterWriteSendsIt) {
  ConnectOrFail();
  ASSERT_EQ(Display("tag"), "TT-480  ");
  const std::string tagBefore = device->State().configuration.tag;
  const auto start = loop->Now();

  device->InjectFault(SimFault::NoAnswerOn(18).Always());
  session->Write({{"tag", Variant(std::string("TT-LOST"))}});
  EXPECT_LT(testing::LastResult(*session), kCommSuccess);
  EXPECT_EQ(device->State().configuration.tag, tagBefore);
  ASSERT_NE(Stored("tag"), nullptr);
  EXPECT_TRUE(Stored("tag")->ToBeWritten());
  EXPECT_EQ(Stored("tag")->Value().ToString(), "TT-LOST");
  EXPECT_LT(loop->Now() - start, 5 * 60 * 1000);  // ended by the time-outs, on virtual time

  // The device answers again: writing another value of the same command takes the lost one along.
  device->ClearFaults();
  const auto writesBefore = device->CommandCount(18);
  session->Write({{"descriptor", Variant(std::string("AFTER OUTAGE"))}});
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_GE(device->CommandCount(18), writesBefore + 1);
  EXPECT_EQ(device->State().configuration.tag, "TT-LOST ");
  EXPECT_EQ(device->State().configuration.descriptor, "AFTER OUTAGE    ");
  EXPECT_FALSE(Stored("tag")->ToBeWritten());
  EXPECT_FALSE(Stored("descriptor")->ToBeWritten());
  EXPECT_EQ(Display("tag"), "TT-LOST ");
}

}  // namespace
}  // namespace qv
