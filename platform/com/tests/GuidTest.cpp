#include <gtest/gtest.h>

#include <set>

#include "platform/com/Guid.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

TEST(Guid, NewGuidsHaveTheRegistryFormAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string guid = NewGuidText();
    ASSERT_EQ(guid.size(), 38u);
    EXPECT_TRUE(IsGuidText(guid)) << guid;
    EXPECT_EQ(TryNormalizeGuidText(guid), guid) << "not upper case: " << guid;
    EXPECT_EQ(guid[15], '4') << guid;                                  // version 4
    EXPECT_NE(std::string("89AB").find(guid[20]), std::string::npos) << guid;  // variant 1
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, Normalisation) {
  const std::string normal = "{C55A1680-CD5A-11CF-8D29-444553540000}";
  for (const char* text : {"{C55A1680-CD5A-11CF-8D29-444553540000}", "{c55a1680-cd5a-11cf-8d29-444553540000}",
                           "C55A1680-cd5a-11CF-8D29-444553540000"}) {
    EXPECT_EQ(NormalizeGuidText(text), normal) << text;
  }
  for (const char* text : {"", "{}", "C55A1680CD5A11CF8D29444553540000", "{C55A1680-CD5A-11CF-8D29-444553540000",
                           "(C55A1680-CD5A-11CF-8D29-444553540000)", "{G55A1680-CD5A-11CF-8D29-444553540000}",
                           "{C55A1680-CD5A-11CF-8D29-4445535400000}", "{C55A1680+CD5A-11CF-8D29-444553540000}"}) {
    EXPECT_FALSE(IsGuidText(text)) << text;
    EXPECT_FALSE(TryNormalizeGuidText(text)) << text;
  }
  try {
    NormalizeGuidText("nonsense");
    ADD_FAILURE();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_INVALIDARG);
    EXPECT_NE(error.Description().find("\"nonsense\""), std::string::npos);
  }
}

}  // namespace
}  // namespace qv
