// The frame reports the data set's parameters as changed elsewhere (IFdtEvents.OnParameterChanged)
// with a parameter document: the Q480 DTM applies it like a parameter write, and only what the
// document does not carry becomes unavailable; a document the write refuses applies nothing and
// leaves every value unavailable; during an upload the report is passed over.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <regex>
#include <string>

#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtEvents.h"

namespace qv {
namespace {

using testing::BusinessObjectEndToEndFixture;

constexpr const char* kObserver =
    "<FDT><FDTUserInformation userLevel=\"observer\" projectName=\"P\" userName=\"U\"/></FDT>";

class ParameterChangeEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  // The data set's own document with another tag.
  std::string DocumentWithTag(const std::string& tag) {
    const std::string document = std::dynamic_pointer_cast<IDtmParameter>(dtm)->GetParameters("FDT");
    EXPECT_NE(document.find("fdt:tag=\""), std::string::npos) << document;
    return std::regex_replace(document, std::regex("fdt:tag=\"[^\"]*\""), "fdt:tag=\"" + tag + "\"");
  }

  void ReportChange(const std::string& document) {
    std::dynamic_pointer_cast<IFdtEvents>(dtm)->OnParameterChanged("Q480-1", document);
  }

  bool Available(const std::string& name) {
    auto entry =
        provider->OfflineComponentsObject()->DDWorkerDB()->ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
    return entry && entry->Variable() && entry->Variable()->Available();
  }

  std::string Tag() { return DataSetValue("tag").ToString(); }
};

TEST_F(ParameterChangeEndToEndTest, TheDocumentIsAppliedAndWhatItDoesNotCarryBecomesUnavailable) {
  Configure();
  ASSERT_TRUE(Available("descriptor"));
  ASSERT_TRUE(Available("tag"));
  ReportChange(DocumentWithTag("REMOTE1"));
  EXPECT_EQ(Tag().substr(0, 7), "REMOTE1");
  EXPECT_TRUE(Available("tag"));
  EXPECT_TRUE(Available("polling_address"));
  EXPECT_TRUE(Available("__KVX__BUSCATEGORY"));
  EXPECT_FALSE(Available("descriptor")) << "the document does not carry it";
  EXPECT_FALSE(Available("message"));
  EXPECT_FALSE(frame->Saw("Error:"));
  EXPECT_EQ(frame->Count("UnlockDataSet"), 1) << "applied under the data-set lock";
}

TEST_F(ParameterChangeEndToEndTest, AnEmptyDocumentIsIgnored) {
  Configure();
  ReportChange("");
  EXPECT_TRUE(Available("descriptor"));
  EXPECT_EQ(frame->Count("LockDataSet"), 0);
}

// A document that a parameter write refuses applies nothing, and the values it says were changed
// elsewhere are no longer shown as current; one that arrives while the device is read is passed
// over: the upload writes the data set.
enum class Situation { Idle, LockedByAnotherUser, Uploading };

struct RefusedCase {
  const char* name;
  const char* userInfo;
  Situation situation;
  std::string (*document)(std::string);
  bool valuesAvailable;
  friend void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }
};

class RefusedParameterChangeTest : public ParameterChangeEndToEndTest,
                                   public ::testing::WithParamInterface<RefusedCase> {
protected:
  void Enter(Situation situation) {
    if (situation == Situation::LockedByAnotherUser) {
      std::dynamic_pointer_cast<IFdtEvents>(dtm)->OnLockDataSet("Q480-1", "Bob");
    } else if (situation == Situation::Uploading) {
      Connect();
      ASSERT_TRUE(Online()->UploadRequest("U1", ""));
      loop->ProcessPendingEvents();  // the upload has started
    }
  }
};

TEST_P(RefusedParameterChangeTest, AppliesNothing) {
  const RefusedCase& refused = GetParam();
  Configure(refused.userInfo);
  Enter(refused.situation);
  const std::string tag = Tag();
  ReportChange(refused.document(DocumentWithTag("REMOTE1")));
  EXPECT_EQ(Tag(), tag);
  for (const char* name : {"descriptor", "tag", "polling_address"}) {
    EXPECT_EQ(Available(name), refused.valuesAvailable) << name;
  }
}

std::string Unchanged(std::string document) { return document; }

std::string WithUnknownVariable(std::string document) {
  const std::string busCategory = "<fdt:DtmVariables name=\"Bus Category\">";
  const auto at = document.find(busCategory);
  EXPECT_NE(at, std::string::npos) << document;
  return document.insert(at + busCategory.size(), "<fdt:DtmVariable name=\"no_such_variable\"/>");
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedParameterChangeTest,
    ::testing::Values(RefusedCase{"UnknownVariable", testing::kUserInfo, Situation::Idle, WithUnknownVariable, false},
                      RefusedCase{"Observer", kObserver, Situation::Idle, Unchanged, false},
                      RefusedCase{"LockedByAnotherUser", testing::kUserInfo, Situation::LockedByAnotherUser, Unchanged,
                                  false},
                      RefusedCase{"DuringAnUpload", testing::kUserInfo, Situation::Uploading, Unchanged, true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
