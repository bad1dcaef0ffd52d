// Parameter documents, import and export of the business object: the states and roles that allow
// them, the frame's messages, the data-set lock around a write, and the modified flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "platform/fdt/MemoryStream.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv::testing {
namespace {

// Moves parameter documents and whole data sets in and out of the business object and checks who
// may do so and what a failure leaves behind. State and role are tested first, then the lock
// around a write, then export and import through a memory stream. The refused imports use bags
// written by hand with FDT12PersistBag. In those tests the temperature and the modified flag, both
// set beforehand, show that nothing was taken over.
class ParametersTest : public BusinessObjectFixture {
protected:
  // Compares the complete recorded text, so an error must be given in full; frame->Saw is used
  // below where only the beginning of a message is known.
  bool Called(const std::string& call) const {
    return std::find(frame->Calls.begin(), frame->Calls.end(), call) != frame->Calls.end();
  }
};

TEST_F(ParametersTest, TheDocumentIsGivenOnlyInTheStatesThatAllowIt) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(bo->GetParameters("FDT"), "") << "state 4";
  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  const std::string document = bo->GetParameters("FDT");
  // With position 0 rfind can match at the very start only, which makes this a test for the
  // beginning of the document.
  EXPECT_EQ(document.rfind("<?xml", 0), 0u) << document;
  EXPECT_NE(document.find("<DtmDevice"), std::string::npos);
  EXPECT_EQ(document.find("$(SUPPORTED_LANGUAGES)"), std::string::npos);
  EXPECT_NE(document.find("<fdt:SupportedLanguages>"), std::string::npos) << "the built-in languages";
  EXPECT_EQ(bo->GetParameters(""), document) << "the path is not used";
}

// An observer may look: no parameter write, no export, no import, and the stream stays as it was.
TEST_F(ParametersTest, AnObserverChangesNothing) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(bo->Config(UserInfo("userLevel=\"observer\" projectName=\"P1\" userName=\"Ann\"")));
  // The observer can read in this state, so the refusals that follow come from the role and not
  // from the state.
  EXPECT_FALSE(bo->GetParameters("FDT").empty());
  EXPECT_FALSE(bo->SetParameters("FDT", bo->GetParameters("FDT")));
  EXPECT_TRUE(Called("Error:SetParameters Failed: User role too low to perform this operation."));
  // The role is checked before the lock is requested; a refused observer must not take the data
  // set from others even for a moment.
  EXPECT_FALSE(Called("LockDataSet"));
  auto stream = std::make_shared<MemoryStream>();
  EXPECT_FALSE(bo->Export(stream));
  // A position still at 0 shows that the export was refused before the first byte was written.
  EXPECT_EQ(stream->Position(), 0u);
  EXPECT_FALSE(bo->Import(stream));
}

TEST_F(ParametersTest, ARejectedDocumentIsReportedAndTheLockGivenBack) {
  Configure();
  // State and role allow the write, so the lock is taken although the document cannot be parsed.
  // The failing path has to return it too, or the data set would stay locked.
  EXPECT_FALSE(bo->SetParameters("FDT", "<FDT><not a parameter document"));
  EXPECT_TRUE(Called("Error:SetParameters Failed"));
  EXPECT_TRUE(Called("LockDataSet"));
  EXPECT_TRUE(Called("UnlockDataSet")) << "the lock is given back";
}

TEST_F(ParametersTest, ExportAndImportMoveTheDataSetThroughAStream) {
  Configure();
  auto offline = bo->ExistingOfflineModel();
  offline->DDWorkerDB()->WriteValue(Def("temperature"), Variant(31.5f));
  // Cleared after the write above, so that the flag checked after the export speaks for the export
  // alone.
  SetDirty(false);
  auto stream = std::make_shared<MemoryStream>();
  ASSERT_TRUE(bo->Export(stream));
  EXPECT_FALSE(Extension(offline)->IsDirty()) << "an export is no save";
  EXPECT_TRUE(Called("OnParameterChanged")) << "every save tells the frame";

  // A different value in between proves that the 31.5 read at the end came out of the stream. 31.5
  // is exact in binary, so the float survives the conversion to double and can be compared with
  // equality.
  offline->DDWorkerDB()->WriteValue(Def("temperature"), Variant(10.0f));
  // The export leaves the position behind the bytes it wrote; without going back to the start the
  // import would find nothing to read.
  stream->Seek(0);
  ASSERT_TRUE(bo->Import(stream));
  EXPECT_EQ(ValueIn(offline, "temperature").ToDouble(), 31.5);
  EXPECT_TRUE(Extension(offline)->IsDirty()) << "an import leaves the data set modified";
  // A damaged stream imports nothing.
  EXPECT_FALSE(bo->Import(std::make_shared<MemoryStream>(std::vector<std::uint8_t>{1, 2, 3})));
}

// One device model is registered: a data set of another DD class is refused and the frame told so.
TEST_F(ParametersTest, AnImportOfAnotherDeviceTypeIsRefused) {
  Configure();
  auto offline = bo->ExistingOfflineModel();
  offline->DDWorkerDB()->WriteValue(Def("temperature"), Variant(12.5f));
  SetDirty(false);
  FDT12DataSet other;
  other.ddClass = "OtherDev";
  // The record is a valid one for temperature, so the class name OtherDev is the only reason to
  // refuse this data set.
  FDT12Utils::AddPersistRecord(*other.offlineRecords, std::string(FDT12Utils::kRecordPrefix) + "temperature", Variant(99.0f));
  PropertyBag bag;
  FDT12PersistBag::Write(bag, other);
  EXPECT_FALSE(bo->Import(std::make_shared<MemoryStream>(bag.ToBytes())));
  EXPECT_TRUE(frame->Saw("Error:Import Failed: the data set is of another device type (OtherDev"));
  EXPECT_EQ(bo->DDClass(), "TestDev");
  // Still 12.5 and not 99: the device type is checked before a value is written, and the refusal
  // does not mark the data set as modified.
  EXPECT_EQ(ValueIn(offline, "temperature").ToDouble(), 12.5);
  EXPECT_FALSE(Extension(offline)->IsDirty());
}

// A data set whose value its variable cannot hold is refused whole, as a restore refuses it.
TEST_F(ParametersTest, AnImportOfAValueItsVariableCannotHoldIsRefused) {
  Configure();
  auto offline = bo->ExistingOfflineModel();
  offline->DDWorkerDB()->WriteValue(Def("temperature"), Variant(12.5f));
  SetDirty(false);
  FDT12DataSet damaged;
  damaged.ddClass = "TestDev";
  // The class matches this time, so the import gets past the device type and fails at the record:
  // temperature holds a number and is given the text "warm".
  FDT12Utils::AddPersistRecord(*damaged.offlineRecords, std::string(FDT12Utils::kRecordPrefix) + "temperature",
                               Variant("warm"));
  PropertyBag bag;
  FDT12PersistBag::Write(bag, damaged);
  EXPECT_FALSE(bo->Import(std::make_shared<MemoryStream>(bag.ToBytes())));
  // The message leads from the outside in: the failed import, the entry of the bag, then the
  // variable and the kind of value found there.
  EXPECT_TRUE(
      frame->Saw("Error:Import Failed: Cannot read persistent data. The entry \"FDTDATA_DATA1\" is damaged: "
                 "the value of temperature is a text"));
  EXPECT_EQ(ValueIn(offline, "temperature").ToDouble(), 12.5);
  EXPECT_FALSE(Extension(offline)->IsDirty());
}

}  // namespace
}  // namespace qv::testing
