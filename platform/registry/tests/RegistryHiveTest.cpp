/*
 * Tests the hive through its public calls, first in memory and then backed by a file. The memory
 * tests cover lookup without regard to case, ordering, errors, conversion to Variant and undoing a
 * failed update. The file tests open several hives on one path in a temporary folder, so that each
 * must notice what the others, or a plain file write, have changed. The last test works on
 * process-wide state, the environment and the default hive, and resets the default between its
 * steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/tests/CaughtError.h"
#include "platform/registry/RegUtil.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

using testing::ReadFile;
using testing::ReplaceFile;
using testing::TempFolder;

// Written in the form that Path() returns, with leading backslash and full root name, because
// tests compare it with paths and error texts.
const char* const kDtm = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000";

using testing::CaughtError;

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
  // A null value unsets the variable. The old value is copied before the change because setenv may
  // invalidate the pointer that getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // A variable that was not set before is unset again rather than left empty; for
  // QUORVANE_REGISTRY the two mean different things.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty optional: the variable was not set. An empty string: it was set to "".
  std::optional<std::string> old_;
};

TEST(RegistryHive, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  auto hive = RegistryHive::InMemory();
  hive->SetDword(kDtm, "Timeout", 1);
  hive->SetString(kDtm, "Vendor", "Hallmoor");
  // Meets the same key and value in another spelling, so it changes the 1 to 2 and adds nothing:
  // two values remain, still named as first written.
  hive->SetDword("hklm\\software\\QUORVANE\\hart\\dtms\\zuvl__000", "TIMEOUT", 2);

  const auto key = hive->OpenKey("HKEY_LOCAL_MACHINE\\Software\\quorvane\\HART\\dtms\\ZUVL__000\\");
  // The path comes back with stored spelling, a leading backslash and no trailing one, whatever
  // form was used to open the key.
  EXPECT_EQ(key.Path(), kDtm);
  EXPECT_EQ(key.Name(), "ZUVL__000");
  const auto values = key.Values();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].Name(), "Timeout");
  EXPECT_EQ(values[0].Number(), 2u);
  EXPECT_EQ(values[1].Name(), "Vendor");
  EXPECT_EQ(key.Value("vendor").Text(), "Hallmoor");
  EXPECT_EQ(hive->Value("\\HKLM\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000", "timeout").Number(), 2u);
}

TEST(RegistryHive, SubKeysEnumerateSortedWithoutRegardToCase) {
  auto hive = RegistryHive::InMemory();
  for (const char* name : {"b", "A", "c", "B2", "_x", "a1"}) hive->CreateKey(std::string("HKCU\\F\\") + name);
  // The underscore's place shows that names compare in upper case: "_" is 0x5F, above "C" at 0x43,
  // so _x comes last. In lower case it would precede "a" at 0x61 and come first.
  EXPECT_EQ(hive->SubKeyNames("HKCU\\F"), (std::vector<std::string>{"A", "a1", "b", "B2", "c", "_x"}));
  // Values keep the order they were first stored in.
  const auto f = hive->OpenKey("HKCU\\F");
  f.SetString("z", "1");
  f.SetString("a", "2");
  // Overwrites the data of "z" in place: it keeps first position and its lower-case name.
  f.SetString("Z", "3");
  const auto values = f.Values();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].Name(), "z");
  EXPECT_EQ(values[0].Text(), "3");
  EXPECT_EQ(values[1].Name(), "a");
}

TEST(RegistryHive, KeyPathForms) {
  auto hive = RegistryHive::InMemory();
  hive->SetString("\\HKEY_CLASSES_ROOT\\A\\B", "", "x");
  for (const char* path : {"\\HKEY_CLASSES_ROOT\\A\\B", "HKEY_CLASSES_ROOT\\A\\B", "HKCR\\a\\b", "\\hkcr\\A\\B\\"}) {
    EXPECT_TRUE(hive->KeyExists(path)) << path;
  }
  // The root is part of the key's identity, so the same path below another root is a different
  // key.
  EXPECT_FALSE(hive->KeyExists("HKLM\\A\\B"));
  // A root exists even when nothing has been stored below it.
  EXPECT_TRUE(hive->KeyExists("HKEY_CURRENT_USER"));
  // These are malformed rather than missing: no name at all, a root that is not supported, no
  // root, an empty name in the middle and a control character. KeyExists raises for them instead
  // of answering false.
  for (const char* path : {"", "\\", "\\HKEY_USERS\\X", "SOFTWARE\\X", "HKLM\\A\\\\B", "HKLM\\A\x01"}) {
    EXPECT_EQ(CaughtError([&] { hive->KeyExists(path); }).Number(), E_INVALIDARG) << path;
  }
  EXPECT_EQ(CaughtError([&] { hive->SetString("HKLM\\A", "bad\nname", ""); }).Number(), E_INVALIDARG);
}

TEST(RegistryHive, MissingKeysAndValuesRaiseNamingThem) {
  auto hive = RegistryHive::InMemory();
  hive->SetString(kDtm, "Vendor", "Hallmoor");

  const auto missingKey = CaughtError([&] { hive->OpenKey(std::string(kDtm) + "\\Q480.DDDataModel"); });
  // Checked against the symbol and the number, because 0x80070002 is the Windows code for "file
  // not found" that callers may compare with.
  EXPECT_EQ(missingKey.Number(), HRESULT_ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missingKey.Number(), static_cast<HRESULT>(0x80070002u));
  EXPECT_EQ(missingKey.Description(),
            "Registry key \"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000\\Q480.DDDataModel\" not found");

  const auto key = hive->OpenKey(kDtm);
  const auto missingValue = CaughtError([&] { key.Value("ShowDDInformation"); });
  EXPECT_EQ(missingValue.Number(), HRESULT_ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missingValue.Description(),
            "Registry value \"ShowDDInformation\" not found in key \"" + std::string(kDtm) + "\"");
  // The default value has an empty name, so the message describes it in words instead of showing
  // empty quotes.
  EXPECT_NE(CaughtError([&] { key.Value(""); }).Description().find("default value"), std::string::npos);
  EXPECT_EQ(CaughtError([&] { hive->SubKeyNames("HKLM\\Nothing"); }).Number(), HRESULT_ERROR_FILE_NOT_FOUND);

  // An open key that is deleted afterwards is missing from then on.
  EXPECT_TRUE(hive->DeleteKeyTree("HKLM\\SOFTWARE\\Quorvane\\HART"));
  // The key object itself stays usable: Exists answers false, while reading its values raises.
  EXPECT_FALSE(key.Exists());
  EXPECT_EQ(CaughtError([&] { key.Values(); }).Number(), HRESULT_ERROR_FILE_NOT_FOUND);
}

// The variant's type matters as well as its content, so VT_I4 and VT_BSTR are checked directly.
// The dword 0xFFFFFFFF must arrive as -1 and not overflow.
TEST(RegistryHive, DataAsVariants) {
  auto hive = RegistryHive::InMemory();
  const auto key = hive->CreateKey(kDtm);
  key.SetDword("Timeout", 30);
  key.SetDword("Minus", 0xFFFFFFFFu);
  key.SetString("Vendor", "Hallmoor");
  key.SetValue(RegistryValue::MultiString("List", {"a", "b"}));

  const Variant timeout = key.Data("Timeout");
  EXPECT_EQ(timeout.VarType(), VT_I4);
  EXPECT_EQ(timeout.ToLong(), 30);
  EXPECT_EQ(key.Data("Minus").ToLong(), -1);
  const Variant vendor = key.Data("Vendor");
  EXPECT_EQ(vendor.VarType(), VT_BSTR);
  EXPECT_EQ(vendor.AsString(), "Hallmoor");
  const Variant list = key.Data("List");
  ASSERT_TRUE(list.IsArray());
  EXPECT_EQ(list.AsArray()[1].AsString(), "b");
}

// A stored value wins over the default. A missing value, a missing key and a path that cannot be
// parsed each give the default, and an empty default comes back empty.
TEST(RegistryHive, GetRegValueFallsBackToTheDefaultAndNeverRaises) {
  auto hive = RegistryHive::InMemory();
  hive->SetDword(kDtm, "ReconnectRetryNo", 5);
  EXPECT_EQ(GetRegValue(*hive, kDtm, "ReconnectRetryNo", Variant(std::int32_t{2})).ToLong(), 5);
  EXPECT_EQ(GetRegValue(*hive, kDtm, "Missing", Variant(std::int32_t{2})).ToLong(), 2);
  EXPECT_EQ(GetRegValue(*hive, "HKLM\\Nothing", "X", Variant("d")).AsString(), "d");
  EXPECT_EQ(GetRegValue(*hive, "no root at all", "X", Variant("d")).AsString(), "d");
  EXPECT_TRUE(GetRegValue(*hive, kDtm, "Missing", Variant()).IsEmpty());

  const auto key = hive->OpenKey(kDtm);
  EXPECT_EQ(GetRegValue(key, "ReconnectRetryNo", Variant()).ToLong(), 5);
  hive->DeleteKeyTree(kDtm);
  // The key was open when its tree was deleted; this overload then gives the default too, where
  // key.Value would raise.
  EXPECT_EQ(GetRegValue(key, "ReconnectRetryNo", Variant(std::int32_t{7})).ToLong(), 7);
}

TEST(RegistryHive, DeletingValuesAndKeys) {
  auto hive = RegistryHive::InMemory();
  hive->SetString("HKCR\\A\\B\\C", "v", "1");
  hive->SetString("HKCR\\A", "v", "2");
  // The result tells whether something was deleted. The second attempt finds nothing and gives
  // false, and so does a missing key; neither raises.
  EXPECT_TRUE(hive->DeleteValue("HKCR\\A", "V"));
  EXPECT_FALSE(hive->DeleteValue("HKCR\\A", "v"));
  EXPECT_FALSE(hive->DeleteValue("HKCR\\Nothing", "v"));
  EXPECT_TRUE(hive->DeleteKeyTree("hkcr\\a\\b"));
  EXPECT_FALSE(hive->KeyExists("HKCR\\A\\B\\C"));
  EXPECT_TRUE(hive->KeyExists("HKCR\\A"));
  EXPECT_FALSE(hive->DeleteKeyTree("HKCR\\A\\B"));
  // Roots are fixed and cannot be deleted, which is an argument error rather than a false result.
  EXPECT_EQ(CaughtError([&] { hive->DeleteKeyTree("HKCR"); }).Number(), E_INVALIDARG);
}

// The update adds one value and deletes another before it raises, so both kinds of change must be
// taken back. The exception still has to reach the caller.
TEST(RegistryHive, AnUpdateIsUndoneWhenItRaises) {
  auto hive = RegistryHive::InMemory();
  hive->SetString("HKCU\\K", "kept", "1");
  EXPECT_THROW(hive->Update([&] {
    hive->SetString("HKCU\\K", "added", "2");
    hive->DeleteValue("HKCU\\K", "kept");
    throw ComError(E_FAIL, "test", "stop");
  }),
               ComError);
  const auto values = hive->Values("HKCU\\K");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].Name(), "kept");
}

TEST(RegistryHiveFile, WritesAreSavedAtOnceAndAtomically) {
  TempFolder folder;
  // Neither sub nor dir exists yet; the first write creates them.
  const std::string file = folder.File("sub/dir/registry.reg");
  auto hive = RegistryHive::FromFile(file);
  EXPECT_FALSE(hive->KeyExists(kDtm));  // no file yet: an empty hive
  hive->SetString(kDtm, "Vendor", "Hallmoor");
  EXPECT_EQ(ReadFile(file), hive->Text());
  EXPECT_NE(ReadFile(file).find("\"Vendor\"=\"Hallmoor\""), std::string::npos);

  // Changes made inside one Update must all be in the file once it returns.
  hive->Update([&] {
    for (int i = 0; i < 20; ++i) {
      std::string name = "V";
      name += std::to_string(i);
      hive->SetDword(kDtm, name, static_cast<std::uint32_t>(i));
    }
  });
  // Only the hive and its lock file remain: no temporary files.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.File("sub/dir"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // A temporary file left behind by one of the saves would appear as a third name.
  EXPECT_EQ(names, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));

  auto reopened = RegistryHive::FromFile(file);
  // Vendor plus V0 to V19 makes 21.
  EXPECT_EQ(reopened->Values(kDtm).size(), 21u);
  EXPECT_EQ(reopened->Value(kDtm, "V19").Number(), 19u);
}

TEST(RegistryHiveFile, ReadsSeeChangesMadeByOthers) {
  TempFolder folder;
  const std::string file = folder.File("registry.reg");
  auto first = RegistryHive::FromFile(file);
  // Two hives on one file stand for two programs: what one saves, the other must see at its next
  // read without being reopened.
  auto second = RegistryHive::FromFile(file);
  first->SetString("HKCR\\QvTest.Class\\CLSID", "", "{00000000-0000-0000-0000-000000000001}");
  EXPECT_EQ(second->Value("HKCR\\QvTest.Class\\CLSID", "").Text(), "{00000000-0000-0000-0000-000000000001}");

  ReplaceFile(file, "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\Other]\n@=\"x\"\n");
  EXPECT_FALSE(first->KeyExists("HKCR\\QvTest.Class"));
  EXPECT_TRUE(first->KeyExists("HKCR\\Other"));
  // The file keeps its length, only x becomes y, so a hive that looked for changes by size alone
  // would still answer "x".
  ReplaceFile(file, "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\Other]\n@=\"y\"\n");  // as long
  EXPECT_EQ(first->Value("HKCR\\Other", "").Text(), "y");

  std::filesystem::remove(file);
  // A file that has gone reads as an empty hive, so contents read earlier must not be served any
  // more.
  EXPECT_FALSE(first->KeyExists("HKCR\\Other"));
}

// The two take turns, so each save starts from a file the other has just changed. A hive that
// wrote back its own older copy would drop the other's latest value, and fewer than ten would
// remain on one side.
TEST(RegistryHiveFile, ConcurrentWritersLoseNothing) {
  TempFolder folder;
  const std::string file = folder.File("registry.reg");
  auto first = RegistryHive::FromFile(file);
  auto second = RegistryHive::FromFile(file);
  for (int i = 0; i < 10; ++i) {
    first->SetDword("HKLM\\A", "first" + std::to_string(i), 1);
    second->SetDword("HKLM\\B", "second" + std::to_string(i), 2);
  }
  auto reader = RegistryHive::FromFile(file);
  EXPECT_EQ(reader->Values("HKLM\\A").size(), 10u);
  EXPECT_EQ(reader->Values("HKLM\\B").size(), 10u);
}

TEST(RegistryHiveFile, AFileThatCannotBeReadIsNeverOverwritten) {
  TempFolder folder;
  const std::string file = folder.File("registry.reg");
  const std::string broken = "Windows Registry Editor Version 5.00\n\n[HKLM\\A]\n\"x\"=what\n";
  ReplaceFile(file, broken);
  auto hive = RegistryHive::FromFile(file);

  const auto readError = CaughtError([&] { hive->KeyExists("HKLM\\A"); });
  EXPECT_EQ(readError.Number(), HRESULT_ERROR_INVALID_DATA);
  EXPECT_NE(readError.Description().find("registry hive " + file + ": line 4: not a registry file"), std::string::npos) << readError.Description();
  // A write has to read the file first, so it fails with the same error and leaves the bytes as
  // they were. Saving from an empty hive instead would destroy what the user could still repair.
  EXPECT_EQ(CaughtError([&] { hive->SetString("HKLM\\A", "y", "z"); }).Number(), HRESULT_ERROR_INVALID_DATA);
  EXPECT_EQ(ReadFile(file), broken);
  EXPECT_EQ(GetRegValue(*hive, "HKLM\\A", "y", Variant("default")).AsString(), "default");

  ReplaceFile(file, "Windows Registry Editor Version 5.00\n\n[HKLM\\A]\n\"x\"=\"fixed\"\n");
  // The same hive object recovers once the file is readable: the earlier failure is not
  // remembered.
  EXPECT_EQ(hive->Value("HKLM\\A", "x").Text(), "fixed");
}

TEST(RegistryHiveFile, TheDefaultHiveComesFromTheEnvironment) {
  TempFolder folder;
  {
    // setenv copies the text, so the temporary string behind c_str() may end with this statement.
    ScopedEnv registry("QUORVANE_REGISTRY", folder.File("env.reg").c_str());
    EXPECT_EQ(RegistryHive::DefaultFilePath(), folder.File("env.reg"));
    // Drops the current default, so that the next Default() is made from the variable just set.
    RegistryHive::SetDefault(nullptr);
    EXPECT_EQ(RegistryHive::Default()->FilePath(), folder.File("env.reg"));
    RegistryHive::Default()->SetString("HKCU\\X", "v", "from env");
    EXPECT_EQ(GetRegValue("HKCU\\X", "v", Variant()).AsString(), "from env");

    auto memory = RegistryHive::InMemory();
    RegistryHive::SetDefault(memory);
    // A default set by hand takes precedence over the variable, which still names env.reg here;
    // the value stored there is therefore not found.
    EXPECT_EQ(RegistryHive::Default(), memory);
    EXPECT_TRUE(GetRegValue("HKCU\\X", "v", Variant()).IsEmpty());
    // Ends the use of the memory hive, which would otherwise remain the default for code that runs
    // later.
    RegistryHive::SetDefault(nullptr);
  }
  {
    ScopedEnv registry("QUORVANE_REGISTRY", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", folder.File("config").c_str());
    // Without QUORVANE_REGISTRY the path lies below XDG_CONFIG_HOME, in a quorvane folder.
    EXPECT_EQ(RegistryHive::DefaultFilePath(), folder.File("config") + "/quorvane/registry.reg");
  }
  {
    ScopedEnv registry("QUORVANE_REGISTRY", nullptr);
    // The XDG rules allow only absolute paths here, so a relative one counts as not set and
    // HOME/.config is used.
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(RegistryHive::DefaultFilePath(), "/home/someone/.config/quorvane/registry.reg");
  }
  // Set but empty, or to blanks alone, names no hive: refused, never taken for the next default nor
  // for a file in the current folder.
  for (const char* empty : {"", " ", "\t", " \t "}) {
    SCOPED_TRACE("\"" + std::string(empty) + "\"");
    ScopedEnv registry("QUORVANE_REGISTRY", empty);
    ScopedEnv xdg("XDG_CONFIG_HOME", folder.File("config").c_str());
    // With a default hive still in place, Default() could return it without looking at the
    // variable.
    RegistryHive::SetDefault(nullptr);
    // Both ways to the path are tried, since asking for the path and opening the hive must refuse
    // alike.
    for (const auto& call : {std::function<void()>([] { RegistryHive::DefaultFilePath(); }),
                             std::function<void()>([] { RegistryHive::Default(); })}) {
      try {
        call();
        ADD_FAILURE() << "an empty QUORVANE_REGISTRY was taken";
      } catch (const ComError& error) {
        EXPECT_EQ(error.Number(), E_INVALIDARG);
        EXPECT_EQ(error.Description(), "QUORVANE_REGISTRY is empty: it names no registry hive");
      }
    }
    // XDG_CONFIG_HOME points to a usable place, so a folder appearing there would show that the
    // empty variable had been passed over for the next default.
    EXPECT_FALSE(std::filesystem::exists(folder.File("config")));
  }
}

}  // namespace
}  // namespace qv
