// The user information reaching the standard variables, the language and the permission for
// private dialogs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "platform/files/testing/TempFolder.h"

namespace qv::testing {
namespace {

// Follows the user's settings from the frame into the standard variables and the user interface of
// both models. The user information waits as pending until a request of the frame applies it once.
// SetLanguage checks an id against an optional language file below the folder given by the
// information object, so each test gets a temporary folder and writes that file only when it needs
// one. Private dialogs can be switched after Config, unless a registry value forces them on.
class UserInformationTest : public BusinessObjectFixture {
protected:
  void SetUp() override {
    BusinessObjectFixture::SetUp();
    information->Path = folder.string();
    information->Name = "TestDev.so";
  }
  // Can be called again within a test: an existing folder is accepted and the stream replaces the
  // old text. The unnamed stream is closed at the end of its statement, so the file is complete
  // before SetLanguage looks for it.
  void WriteLanguages(const std::string& text) {
    std::filesystem::create_directories(folder / "TestDev");
    std::ofstream(folder / "TestDev" / "DtmSupportedLanguages.xml") << text;
  }
  static std::string Languages(std::initializer_list<int> ids) {
    std::string text = "<Languages>";
    for (int id : ids) text += "<LanguageId languageId=\"" + std::to_string(id) + "\"/>";
    return text + "</Languages>";
  }

  // Declared before folder, which is initialized from it; members are built in the order of their
  // declaration.
  TempFolder temp{"qv-bo"};
  const std::filesystem::path folder = temp.Path();
};

TEST_F(UserInformationTest, UserInformationReachesTheModelsOnceWhenApplied) {
  Configure();
  ASSERT_TRUE(bo->Config(UserInfo("")) == false);  // state 5 refuses; the first Config stays
  EXPECT_FALSE(bo->GetFunctions("<FDT operationPhase=\"engineering\"/>").empty());  // the frame's request applies it
  EXPECT_FALSE(bo->UserInfoPending());
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__FDTUserLevel").ToLong(), 3);
  EXPECT_EQ(ValueIn(bo->ExistingOnlineModel(), "__KVX__FDTUserLevel").ToLong(), 3);
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__FDTUserName").ToString(), "Ann");
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__FDTProjectName").ToString(), "P1");
  EXPECT_FALSE(Extension(bo->ExistingOfflineModel())->IsDirty());  // not a change of the data set

  // Serves as a marker: if the information were still pending, the call below would write "Ann"
  // over it.
  bo->ExistingOfflineModel()->DDWorkerDB()->WriteValue(Def("__KVX__FDTUserName"), Variant("Changed"));
  bo->ApplyUserInformation();  // nothing pending: nothing written
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__FDTUserName").ToString(), "Changed");
}

TEST_F(UserInformationTest, LanguageCodesAndEnglishIdentifiers) {
  // Several ids can share a code, as 1031 and 2055 share "de", and an id that is not known, such
  // as 9999, gives "en".
  const std::pair<int, const char*> codes[] = {{1031, "de"}, {2055, "de"}, {1045, "po"}, {1050, "en"},
                                               {3098, "sr"}, {1037, "iw"}, {9999, "en"}, {16385, "ar"}};
  for (const auto& [id, code] : codes) EXPECT_EQ(clsFDT12BusinessObject::GetLanguageCode(id), code) << id;
  EXPECT_TRUE(clsFDT12BusinessObject::IsEnglishLanguage(2057));
  // 1050 has the code "en" in the table above and yet is not English: the identifier decides, not
  // the code.
  EXPECT_FALSE(clsFDT12BusinessObject::IsEnglishLanguage(1050));
  EXPECT_FALSE(clsFDT12BusinessObject::IsEnglishLanguage(1031));
}

TEST_F(UserInformationTest, SetLanguageWithoutLanguageFile) {
  Configure();
  struct Case {
    int id;
    bool result;
    int idAfter;
    const char* code;
  };
  // The cases build on each other. 1031 is accepted first, so the refused 1034 shows that a
  // refusal falls back to 1033 and "en" and does not keep the German set before it. 1036 then
  // shows that a refusal does not block the next change.
  for (const Case c : {Case{1031, true, 1031, "de"}, Case{1034, false, 1033, "en"}, Case{1036, true, 1036, "fr"}}) {
    EXPECT_EQ(bo->SetLanguage(c.id), c.result) << c.id;
    EXPECT_EQ(bo->LanguageId(), c.idAfter) << c.id;
    EXPECT_EQ(bo->LanguageCode(), c.code) << c.id;
    EXPECT_EQ(GuiOf(bo->ExistingOfflineModel())->Language, c.code) << c.id;
    EXPECT_EQ(GuiOf(bo->ExistingOnlineModel())->Language, c.code) << c.id;
  }
}

TEST_F(UserInformationTest, SetLanguageWithLanguageFile) {
  Configure();
  // Written after Configure, so the list is not read during configuration. The broken file further
  // down takes effect in the same way: 1033 was listed before and is then refused.
  WriteLanguages(Languages({1050, 2057, 1033}));
  EXPECT_FALSE(bo->SetLanguage(1050));  // listed, but its code "en" is no English identifier
  EXPECT_EQ(bo->LanguageId(), 1033);
  EXPECT_TRUE(bo->SetLanguage(2057));
  EXPECT_EQ(bo->LanguageId(), 2057);
  EXPECT_EQ(bo->LanguageCode(), "en");
  EXPECT_FALSE(bo->SetLanguage(1031));  // not listed
  EXPECT_EQ(bo->LanguageCode(), "en");
  WriteLanguages("<Languages><LanguageId");
  EXPECT_FALSE(bo->SetLanguage(1033));  // a file that does not parse supports nothing
}

TEST_F(UserInformationTest, SetLanguageIsRefusedBeforeRunning) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_FALSE(bo->SetLanguage(1036));
  // A refusal by state leaves the language as it was, here the initial 1033.
  EXPECT_EQ(bo->LanguageId(), 1033);
}

TEST_F(UserInformationTest, PrivateDialogEnabledWritesAndShowsTheFlag) {
  Configure();
  // The result says that the request was accepted, not what the flag is; the flag itself is read
  // in the next line.
  EXPECT_TRUE(bo->PrivateDialogEnabled(false));
  EXPECT_FALSE(bo->PrivateDialogsEnabled());
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__PRIVATEDIALOGENABLED").ToLong(), 0);
  EXPECT_EQ(ValueIn(bo->ExistingOnlineModel(), "__KVX__PRIVATEDIALOGENABLED").ToLong(), 0);
  EXPECT_FALSE(GuiOf(bo->ExistingOfflineModel())->PrivateDialogs);
  // Writing the variable is not enough for an open interface, so it also has to be shown; it is
  // the last one the offline side was told to show.
  EXPECT_EQ(GuiOf(bo->ExistingOfflineModel())->Shown.back(), "__KVX__PRIVATEDIALOGENABLED");
}

TEST_F(UserInformationTest, ForcedPrivateDialogsStayEnabled) {
  // Set before Configure so that the value is in place for the whole life of the configured
  // object.
  hive->SetDword(DeviceKeyPath(), "ForcePrivateDialogsEnabled", 1);
  Configure();
  // The request is still answered with True although it has no effect: the flag and the variable
  // both stay on, 1 where the test above finds 0.
  EXPECT_TRUE(bo->PrivateDialogEnabled(false));
  EXPECT_TRUE(bo->PrivateDialogsEnabled());
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__PRIVATEDIALOGENABLED").ToLong(), 1);
}

TEST_F(UserInformationTest, PrivateDialogEnabledIsRefusedBeforeConfig) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  // Here False is a refusal, since Config has not been called, and the dialogs stay enabled as
  // they are from the start.
  EXPECT_FALSE(bo->PrivateDialogEnabled(false));
  EXPECT_TRUE(bo->PrivateDialogsEnabled());
}

}  // namespace
}  // namespace qv::testing
