/*
 * Checks the tools object and the free functions beside it, which handle menu names, resource
 * texts, error texts and formatting. Resource texts carry several languages in one string, so many
 * tests fetch a text by its id or code and then pick the English part with LangText. The numeric
 * ids are pinned as well, because texts are looked up by number.
 */
#include "Lib/common/Tools.h"

#include <gtest/gtest.h>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/StringTable.h"
#include "platform/automation/Collection.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// The name is what stands before the bracket, with outer blanks removed. A name that consists of
// the bracket part alone becomes empty, so callers must be ready for an empty result.
TEST(Tools, StripMenuName) {
  const Tools tools;
  EXPECT_EQ(tools.StripMenuName("Main [ctrlStdParam]"), "Main");
  EXPECT_EQ(tools.StripMenuName("  Main  "), "Main");
  EXPECT_EQ(tools.StripMenuName("[X]"), "");
  EXPECT_EQ(StripMenuName("__KVX__process_variables"), "__KVX__process_variables");
}

// The class is the trimmed text in the first pair of brackets; the second argument, trimmed too,
// is used when there are none. An opening bracket without its partner is an error and does not
// fall back to that default.
TEST(Tools, StripMenuGuiClass) {
  const Tools tools;
  EXPECT_EQ(tools.StripMenuGuiClass("Main [ ctrlStdParam ]", ""), "ctrlStdParam");
  EXPECT_EQ(tools.StripMenuGuiClass("Main", " std "), "std");
  EXPECT_EQ(tools.StripMenuGuiClass("Main [A] [B]", ""), "A");
  try {
    tools.StripMenuGuiClass("Main [A", "");
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_INVALIDARG);
  }
}

TEST(Tools, StandardStringsAndErrorTexts) {
  const Tools tools;
  const Variant abort = tools.AccessStandardString(idStrAbort);
  EXPECT_EQ(abort.VarType(), VT_BSTR);
  EXPECT_EQ(tools.LangText(abort.ToString(), Variant("en")), "Process Aborted");
  // An id without a text gives an empty string, not an empty variant, so a caller can use the
  // result as text without checking its type.
  const Variant none = tools.AccessStandardString(static_cast<enumDDResourceIDs>(1102));
  EXPECT_EQ(none.VarType(), VT_BSTR);
  EXPECT_EQ(none.ToString(), "");
  // rfind with start position 0 can match only at the beginning, so this is a test for a prefix.
  EXPECT_EQ(tools.GetDDErrorCode(1).rfind("impossible to read variable from device|de|", 0), 0u);
  EXPECT_EQ(tools.LangText(tools.GetDDErrorCode(0), Variant("en")), "Object Error");
  // Negative codes have texts of their own, while an unknown code such as 99 gives an empty
  // string.
  EXPECT_EQ(tools.GetDDErrorCode(-1).rfind("cyclic evaluation of variable", 0), 0u);
  EXPECT_EQ(tools.GetDDErrorCode(-2).rfind("cyclic evaluation of command", 0), 0u);
  EXPECT_EQ(tools.GetDDErrorCode(99), "");
}

// The position in the array is the error code, so a new text belongs at the index of its code.
// Codes 3 and 6 share the same wording on purpose of the table, and both entries are needed to
// keep the later ones in place.
TEST(Tools, DDErrorTextsInEnglish) {
  const char* texts[] = {"Object Error",
                         "impossible to read variable from device",
                         "impossible to communicate with device",
                         "variable is not valid",
                         "impossible to write variable to device",
                         "variable cannot be written",
                         "variable is not valid",
                         "unknown menu item",
                         "display item must be variable",
                         "edit item must be variable or write-as-one relation",
                         "only edit items can be edited in Edit Displays",
                         "highlighted variables must be all checked",
                         "method is not valid",
                         "variable cannot be currently edited"};
  const Tools tools;
  for (std::int32_t code = 0; code <= 13; ++code) {
    EXPECT_EQ(tools.LangText(tools.GetDDErrorCode(code), Variant("en")), texts[code]) << code;
  }
}

// A leading bar would open a language tag, leaving no untagged text at the front for languages
// that are not listed. Walking through all ids makes the rule hold for entries added later.
TEST(Tools, EveryTableEntryHasAnEnglishTextFirst) {
  for (std::int32_t id : StringResourceIds()) {
    const std::string text = GetResourceString(id);
    ASSERT_FALSE(text.empty()) << id;
    EXPECT_NE(text.front(), '|') << id;
  }
  EXPECT_EQ(GetResourceString(1102), "");
  EXPECT_EQ(GetResourceString(1108), "");
  EXPECT_EQ(GetResourceString(1732), "Device is busy");
  EXPECT_EQ(GetResourceString(1006), "Command \"%{s}\" not found!");
}

// These calls must give the same results as the text functions behind them. FilterCtrlChars also
// empties the string passed to it, so a caller who still needs the input has to copy it first.
TEST(Tools, ForwardsTheTextServices) {
  const Tools tools;
  auto values = std::make_shared<Collection>();
  values->Add(Variant("pump"), Variant("s"));
  EXPECT_EQ(tools.FormatDDString(tools.AccessStandardString(idErrVarNameNotDefined).ToString(), values),
            "Variable \"pump\" not defined!");
  EXPECT_EQ(FormatDDStringCompat("%{s}", values), "pump");
  EXPECT_EQ(tools.CFormatToVBFormat("6.2f"), "##0.00");
  std::string text = "a\tb";
  EXPECT_EQ(tools.FilterCtrlChars(text), "a b");
  EXPECT_EQ(text, "");
  EXPECT_EQ(AccessStandardString(1500).ToString(), "Communication");
}

// The cast checks that the registered name yields this very class and not just some object.
TEST(Tools, CreatableByProgId) {
  EXPECT_TRUE(std::dynamic_pointer_cast<Tools>(CreateObject("DtmCoreLib.Tools")));
}

// The numbers are keys into the string table, so inserting an enumerator in the middle would shift
// the later ones to wrong texts.
TEST(Tools, ResourceIdsOfTheEnumeration) {
  EXPECT_EQ(idStrAbort, 100);
  EXPECT_EQ(idErrMethodNotInList, 1013);
  EXPECT_EQ(idTitleInputMessage, 11006);
  EXPECT_EQ(idDDErrorCodes, 1200);
  EXPECT_EQ(idResponseCodeEntry, 1700);
  EXPECT_EQ(idStrOnlineDialog, 2000);
}

}  // namespace
}  // namespace qv
