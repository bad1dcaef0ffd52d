// The GUI container's text rules, its registry settings, "SDKConf.xml" and the files it looks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Ctrl/container/GuiContainerFiles.h"
#include "Ctrl/container/GuiContainerSettings.h"
#include "Ctrl/container/GuiContainerText.h"
#include "Ctrl/container/SdkConf.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

using namespace qv::guicontainer;

// The identifier is read as a leading number: blanks around the equals sign and either kind of
// quote are accepted, and "16x" gives 16. A missing or empty attribute gives no value, which
// callers must tell apart from an error; a number too large for the type throws.
TEST(GuiContainerText, FunctionIdentifierOfTheFunctionCall) {
  const struct {
    const char* document;
    std::optional<std::int32_t> id;
  } cases[] = {
      {R"(<FDT><FDTFunctionCall func:functionId="16"/></FDT>)", 16},
      {R"(<FDT><FDTFunctionCall func:functionId='16'/></FDT>)", 16},
      {R"(<FDT><FDTFunctionCall func:functionId = "64"/></FDT>)", 64},
      {R"(<FDT><FDTFunctionCall func:functionId="16x"/></FDT>)", 16},
      {R"(<FDT><FDTFunctionCall func:functionId="-2"/></FDT>)", -2},
      {R"(<FDT><FDTFunctionCall func:functionId=""/></FDT>)", std::nullopt},
      {R"(<FDT><FDTFunctionCall/></FDT>)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFunctionId(c.document), c.id) << c.document;
  // The exception is caught by hand because its number is checked too. 99999999999 is above
  // 2147483647, the largest 32-bit signed value. The cast makes the number comparable with a
  // hexadecimal literal whose top bit is set.
  try {
    ParseFunctionId(R"(<F func:functionId="99999999999"/>)");
    FAIL() << "an identifier beyond 32 bits is an error";
  } catch (const ComError& error) {
    EXPECT_EQ(static_cast<std::uint32_t>(error.Number()), 0x80041004u);
  }
}

TEST(GuiContainerText, MenuEntriesViewKeysAndFunctionLists) {
  // Known identifiers map to the short texts used as functionID in "SDKConf.xml", such as 64 to
  // "2". An unlisted one is returned as its own digits.
  EXPECT_EQ(MapFunctionID(64), "2");
  EXPECT_EQ(MapFunctionID(2049), "15");
  EXPECT_EQ(MapFunctionID(4096), "4096");
  // An entry has the form "menu [class]". One function takes the part before the bracket, the
  // other the part inside it, both without outer blanks; with no bracket the class falls back to
  // the second argument.
  EXPECT_EQ(StripMenuName(" trend_menu [DtmCoreCtrl.ctrlStdTrend] "), "trend_menu");
  EXPECT_EQ(StripMenuGuiClass(" trend_menu [ DtmCoreCtrl.ctrlStdTrend ]", "x"), "DtmCoreCtrl.ctrlStdTrend");
  EXPECT_EQ(StripMenuGuiClass("trend_menu", " DtmCoreCtrl.ctrlStdTrend "), "DtmCoreCtrl.ctrlStdTrend");
  EXPECT_EQ(MakeViewKey("__KVX__connection_menu", "DtmCoreCtrl.ctrlStdParam"),
            "KVX__connection_menu_DtmCoreCtrl_ctrlStdParam");
  // A class without a dot is accepted unless the third argument is false; then it throws.
  EXPECT_EQ(MakeViewKey("menu", "Library"), "menu_Library");
  EXPECT_THROW(MakeViewKey("menu", "Library", false), ComError);
  EXPECT_TRUE(FunctionListContains("16;32", 32));
  // Entries are compared as numbers without regard to blanks. The empty list contains nothing, and
  // must not be read as holding a 0.
  EXPECT_TRUE(FunctionListContains(" 16 ; 32 ", 16));
  EXPECT_FALSE(FunctionListContains("16;32", 64));
  EXPECT_FALSE(FunctionListContains("", 0));
  // The first argument switches printing off for each function. When it is false the function
  // still decides: 1024 may print, 2049 may not.
  EXPECT_TRUE(PrintButtonAvailable(false, 1024));
  EXPECT_FALSE(PrintButtonAvailable(false, 2049));
  EXPECT_FALSE(PrintButtonAvailable(true, 64));
  EXPECT_NE(InternalFunctionCall(-2).find(R"(func:functionId="-2")"), std::string::npos);
  EXPECT_NE(InternalFunctionCall(-1).find(R"(.xml"  xmlns:appId)"), std::string::npos);
  EXPECT_TRUE(IsProgIdText("DtmCoreCtrl.ctrlStdParam"));
  // A class name becomes part of a registry path, so a backslash must be refused; it would lead
  // the lookup to another key.
  EXPECT_FALSE(IsProgIdText("..\\CLSID"));
  EXPECT_FALSE(IsProgIdText(""));
}

class GuiContainerRegistry : public ::testing::Test {
protected:
  // The default hive is global to the program. Each test puts its own in-memory hive there and
  // TearDown takes it away, so no setting reaches the next test.
  void SetUp() override { RegistryHive::SetDefault(hive); }
  void TearDown() override { RegistryHive::SetDefault(nullptr); }
  std::shared_ptr<RegistryHive> hive = RegistryHive::InMemory();
  const std::string key = kDtmRegistryKey;
};

// The two readers look in opposite orders. ReadSetting asks the sub-key first and
// ReadContainerSetting the DTM's own key first; each goes on to the other place and then to the
// given default.
TEST_F(GuiContainerRegistry, SubKeyOrDtmKeyFirstAsEachReaderSays) {
  hive->SetDword(key, "BottomBarStyle", 1);
  hive->SetDword(key + "\\Q480.DDDataModel", "BottomBarStyle", 0);
  hive->SetDword(key + "\\Q480.DDDataModel", "DisablePrintButton", 1);
  // BottomBarStyle is 1 in the DTM's key and 0 in the sub-key; the sub-key wins here, while
  // ReadContainerSetting gives 1 below.
  EXPECT_EQ(ReadSetting(key, DDClassSubKey("Q480.so"), "BottomBarStyle", Variant(7)).ToLong(), 0);
  EXPECT_EQ(ReadSetting(key, DDClassSubKey("Q480.so"), "DisablePrintButton", Variant(0)).ToLong(), 1);
  EXPECT_EQ(ReadSetting(key, DDClassSubKey("Q480.so"), "Missing", Variant(7)).ToLong(), 7);
  const auto subKey = FindSubKey(key, DDModelSubKey("Q480.so"));
  ASSERT_TRUE(subKey);
  EXPECT_EQ(ReadContainerSetting(key, subKey, "BottomBarStyle", Variant(2)).ToLong(), 1);
  EXPECT_EQ(ReadContainerSetting(key, subKey, "DisablePrintButton", Variant(0)).ToLong(), 1);
  // Without a sub-key the value stored there cannot be found, and the default 0 is returned.
  EXPECT_EQ(ReadContainerSetting(key, std::nullopt, "DisablePrintButton", Variant(0)).ToLong(), 0);
  EXPECT_EQ(ReadKeyValue(key, "BottomBarStyle", Variant(2)).ToLong(), 1);
  // A sub-key one level further down is found too.
  hive->SetDword(key + "\\Vendor\\Other.DDDataModel", "X", 1);
  // The search ignores case and returns the path as it is spelled in the registry.
  EXPECT_EQ(FindSubKey(key, "other.ddDataModel"), key + "\\Vendor\\Other.DDDataModel");
  // Only the ending "so" is replaced, so the dot comes from the library's name: "Q480.so" gives
  // "Q480.DDDataModel", but "Q480" has no dot to keep.
  EXPECT_EQ(DDModelSubKey("Q480"), "Q480DDDataModel");
}

TEST_F(GuiContainerRegistry, RegisteredFunctionsByIdentifier) {
  const std::string functions = key + "\\Q480.DDDataModel\\Functions";
  hive->SetDword(functions + "\\A", "FUNCTIONID", 9000);
  hive->SetString(functions + "\\A", "LABEL", "Service|de|Dienst");
  hive->SetString(functions + "\\A", "STARTOBJECT", "service_menu");
  hive->SetString(functions + "\\A", "STARTCONTROL", "DtmCoreCtrl.ctrlStdTrend");
  hive->SetDword(functions + "\\A", "ONLINEUSE", 1);
  const auto found = GetRegisteredFunction(key, 9000, DDModelSubKey("Q480.so"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->label, "Service|de|Dienst");
  // The start control is put in brackets after the start object, the same form that StripMenuName
  // and StripMenuGuiClass take apart.
  EXPECT_EQ(found->startObject, "service_menu [DtmCoreCtrl.ctrlStdTrend]");
  EXPECT_TRUE(found->onlineUse);
  EXPECT_FALSE(GetRegisteredFunction(key, 9001, DDModelSubKey("Q480.so")));
  EXPECT_FALSE(IsRegisteredClass("No.Such"));
  // A class counts as registered when its key has a CLSID key below it; the name with the
  // backslash added is refused even so.
  hive->SetString("\\HKEY_CLASSES_ROOT\\Vendor.Header\\CLSID", "", "{00000000-0000-0000-0000-000000000001}");
  EXPECT_TRUE(IsRegisteredClass("Vendor.Header"));
  EXPECT_FALSE(IsRegisteredClass("Vendor.Header\\CLSID"));
}

// Entry "2" mixes in a comment and an unknown element and leaves out RequiresOnline and
// BottomBarStyle. Entry "6" sets those two but has neither label nor Modal.
constexpr const char* kSdkConf = R"(<?xml version="1.0"?>
<SDK>
  <!-- the process view -->
  <GUI functionID="2">
    <!-- a comment among the settings -->
    <Label value="Process|de|Prozess"/>
    <ProgID value="Vendor.ProcessUI"/>
    <IsOnline value="0"/>
    <Unknown value="x"/>
    <Modal value="1"/>
  </GUI>
  <GUI functionID="6"><ProgID value="Vendor.Other"/><BottomBarStyle value="1"/><RequiresOnline value="0"/></GUI>
</SDK>)";

TEST(SdkConf, EntriesSkipCommentsAndWhitespaceAndKeepDefaults) {
  const auto entry = FindSdkGui(kSdkConf, "2");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->progId, "Vendor.ProcessUI");
  EXPECT_EQ(entry->label, "Process|de|Prozess");
  EXPECT_FALSE(entry->isOnline);
  // Absent from the entry, so the default true holds. BottomBarStyle has no default value and
  // stays empty, which differs from a style of 0.
  EXPECT_TRUE(entry->requiresOnline);
  EXPECT_FALSE(entry->bottomBarStyle);
  const auto other = FindSdkGui(kSdkConf, "6");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->bottomBarStyle, 1);
  EXPECT_FALSE(other->requiresOnline);
  // An identifier without an entry, or an empty document, gives no result. A document that breaks
  // off, as in the last of these checks, throws.
  EXPECT_FALSE(FindSdkGui(kSdkConf, "4"));
  EXPECT_FALSE(FindSdkGui("", "2"));
  EXPECT_EQ(ModalFunctionLabel(kSdkConf, "2"), "Process|de|Prozess");
  EXPECT_EQ(ModalFunctionLabel(kSdkConf, "6"), "");
  EXPECT_THROW(FindSdkGui("<SDK><GUI>", "2"), ComError);
  // The library's ending is taken off to get the folder's name.
  EXPECT_EQ(SdkConfPath("/opt/dd", "TxDevDesc.so"), "/opt/dd/TxDevDesc/SDKConf.xml");
}

TEST(GuiContainerFiles, HelpAndOnlineStatePagesInLanguageOrder) {
  const auto dir = std::filesystem::temp_directory_path() / ("gc_files_" + std::to_string(::getpid()));
  const auto help = dir / "DtmCoreLib" / "DtmCoreLibHELP";
  std::filesystem::create_directories(help);
  const auto touch = [](const std::filesystem::path& p) { std::ofstream(p) << "x"; };
  touch(help / "HELP-DTM-EN.pdf");
  touch(help / "HELP-DTM.chm");
  // No German file exists, so the English one is taken, ahead of the file without a language in
  // its name.
  EXPECT_EQ(FindDtmHelpFile(dir.string(), "de"), (help / "HELP-DTM-EN.pdf").string());
  std::filesystem::remove(help / "HELP-DTM-EN.pdf");
  touch(help / "HELP-DTM-EN.htm");
  touch(help / "HELP-DTM.html");
  // The same order holds with other endings: the English .htm is chosen although a .html and a
  // .chm without language are there.
  EXPECT_EQ(FindDtmHelpFile(dir.string(), "EN"), (help / "HELP-DTM-EN.htm").string());
  std::filesystem::remove_all(help);
  EXPECT_EQ(FindDtmHelpFile(dir.string(), "en"), "");

  // Each name is tried in two folders. For "de" there are three names, 3 * 2 = 6 paths, with
  // German first and English last; for "EN" the wanted language and the last resort are the same,
  // which leaves 4.
  EXPECT_EQ(OnlineStatusCandidates("/m", "/l", "EN").size(), 4u);
  const auto german = OnlineStatusCandidates("/m", "/l", "de");
  ASSERT_EQ(german.size(), 6u);
  EXPECT_EQ(german[0], "/m/OnlineStatus_de.html");
  EXPECT_EQ(german[4], "/m/OnlineStatus_EN.html");
  EXPECT_EQ(german[5], "/l/DtmCoreLib/OnlineStatus_EN.html");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::testing
