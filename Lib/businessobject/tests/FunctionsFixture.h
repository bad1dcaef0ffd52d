/*
 * Gives the business object a temporary model folder, a kernel information and a frame under the
 * test's control, and condenses its functions document into short strings. SetUp lets the base
 * prepare its objects first and then puts menus and folderFrame in place of its information and
 * frame, so a test configures the object after that. A test writes its files and menu names, calls
 * Configure and perhaps GoOnline, and then asks Functions. Functions parses a new document on each
 * call, and Ids, Row and Flags read the rows. TearDown runs the base first and then removes the
 * static host list and the folder.
 */
#pragma once
// The business object over the test device with what the function table and the information
// document read: the device model's folder (SDK configuration, data files) in a temporary folder,
// a kernel information naming chosen standard menus, a frame that also offers its folders and
// dialogs and records the function calls it is asked to open, and the functions document read
// back as rows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "platform/fdt/IDtmDialog.h"
#include "platform/fdt/IFdtBulkData.h"
#include "platform/fdt/testing/MockFdtCommunication.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv::testing {

inline constexpr const char* kOperationState = "<FDT operationPhase=\"engineering\"/>";

class MenuInformation : public FakeKernelInformation {
public:
  // Read at each call, so a test can add a name at any time. An index without an entry answers an
  // empty text, which stands for a missing menu.
  std::map<std::int32_t, std::string> Menus;
  std::string Description;
  std::string StdMenuEntry(std::int32_t Index) override {
    // Index 1 stays with the base class, so an entry for 1 in Menus has no effect.
    if (Index == 1) return FakeKernelInformation::StdMenuEntry(1);
    const auto it = Menus.find(Index);
    return it == Menus.end() ? std::string() : it->second;
  }
  std::string DeviceDescription() override { return Description; }
};

// One object serves as frame, folder source and dialog, so the further interfaces are reached from
// the frame that is handed over. The paths are made from the tag and need not exist.
class FolderFrame : public FakeFrame, public IFdtBulkData, public IDtmDialog {
public:
  std::vector<std::string> FunctionCalls;
  bool AcceptOpen = true;
  bool OpenActiveXControlRequest(const std::string& tag, const std::string& call) override {
    FunctionCalls.push_back(call);
    // The base still sees the request, but its answer is dropped: AcceptOpen alone decides, so a
    // test can have the frame refuse.
    FakeFrame::OpenActiveXControlRequest(tag, call);
    return AcceptOpen;
  }
  std::string GetProjectRelatedPath(const std::string& tag) override { return "/project/" + tag; }
  std::string GetInstanceRelatedPath(const std::string& tag) override { return "/instance/" + tag; }
  std::string UserDialog(const std::string& tag, const std::string& document) override {
    return tag + ":" + document;
  }
};

// One entry of the functions document with its attributes.
struct FunctionRow {
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::string operator[](const std::string& name) const {
    const auto it = attributes.find(name);
    // The dash tells a missing attribute from an empty one and keeps joined checks readable: a row
    // without an enabled attribute gives "2:-0".
    return it == attributes.end() ? std::string("-") : it->second;
  }
};

class FunctionsFixture : public BusinessObjectFixture {
protected:
  void SetUp() override {
    BusinessObjectFixture::SetUp();
    // Process number and test name keep runs at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("qv_functions_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left over from an aborted run with the same process number would bring old model
    // files into the test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "TestDev");
    // The information document throws when the model library is missing, so a file of that name
    // has to be there; its content is plain text.
    std::ofstream(folder / "TestDev.so") << "library";
    menus = std::make_shared<MenuInformation>();
    menus->Path = folder.string();
    information = menus;
    folderFrame = std::make_shared<FolderFrame>();
    // The handler holds a bare pointer to the fixture, so the frame must not be asked to save once
    // the fixture is gone.
    folderFrame->OnSave = [this] { SetDirty(false); };
    frame = folderFrame;
  }

  void TearDown() override {
    // The base goes first, so that whatever it ends still finds the model folder.
    BusinessObjectFixture::TearDown();
    clsFDT12BusinessObject::SetRestrictedHosts({});
    std::filesystem::remove_all(folder);
  }

  void WriteModelFile(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given, which the identification text tests rely on. The
    // stream is a temporary, so the file is complete when the statement ends; an existing file is
    // overwritten.
    std::ofstream(folder / "TestDev" / name, std::ios::binary) << text;
  }

  static std::string Gui(const std::string& functionId, const std::string& id, const std::string& children) {
    // The values go in unescaped: a caller who wants an ampersand passes it as an entity.
    return "<GUI functionID=\"" + functionId + "\" id=\"" + id + "\">" + children + "</GUI>";
  }
  static std::string Child(const std::string& name, const std::string& value) {
    return "<" + name + " value=\"" + value + "\"/>";
  }
  void WriteSdkConf(const std::string& guis) { WriteModelFile("SDKConf.xml", "<SDKConf>" + guis + "</SDKConf>"); }

  // All standard menus named, so that every standard function is offered.
  void NameAllMenus() {
    // These are menu indexes, not function identifiers: index 2, for example, belongs to function
    // 1. Index 1 is left out because the base class answers it.
    for (int entry : {2, 3, 5, 7, 8, 10, 11, 12}) menus->Menus[entry] = "menu_" + std::to_string(entry);
  }

  // Communication assigned (state 10) and the online model in the online state.
  void GoOnline(std::int32_t onlineState) {
    auto channel = std::make_shared<::testing::NiceMock<MockFdtCommunication>>();
    ON_CALL(*channel, GetSupportedProtocols()).WillByDefault(::testing::Return("  "));
    // A failed assertion leaves just this helper, not the test, and the online state is then not
    // set. The object must already have its online model.
    ASSERT_TRUE(bo->SetCommunication(channel));
    bo->SetModelOnlineState(bo->ExistingOnlineModel(), onlineState);
  }

  static std::vector<FunctionRow> Rows(const std::string& document) {
    std::vector<FunctionRow> rows;
    auto xml = XmlDocument::Create();
    if (!xml->LoadXml(document)) {
      // An assertion that returns cannot be used in a function with a result, so the failure is
      // recorded and the empty list goes back.
      ADD_FAILURE() << "not well-formed: " << document;
      return rows;
    }
    const auto lists = xml->getElementsByTagName("DtmFunctions");
    if (!lists || lists->length() == 0) return rows;
    const auto children = lists->item(0)->childNodes();
    for (long i = 0; children && i < children->length(); ++i) {
      const auto element = std::dynamic_pointer_cast<XmlElement>(children->item(i));
      // Text between the elements is no function and is skipped.
      if (!element) continue;
      FunctionRow row{element->tagName(), {}};
      for (const char* name : {"functionId", "label", "name", "help", "separator", "hasGUI", "printable", "enabled",
                               "hidden", "resizable"}) {
        // Attributes the document lacks are not entered, so that the row can answer with the dash.
        if (auto value = element->getAttribute(name)) row.attributes[name] = *value;
      }
      const auto inner = element->childNodes();
      for (long j = 0; inner && j < inner->length(); ++j) {
        const auto child = std::dynamic_pointer_cast<XmlElement>(inner->item(j));
        // The application is named on a child element and not on the function itself, so it is
        // lifted into the row.
        if (auto value = child ? child->getAttribute("applicationId") : std::nullopt)
          row.attributes["applicationId"] = *value;
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<FunctionRow> Functions() { return Rows(bo->GetFunctions(kOperationState)); }

  // The identifiers in document order, separated by blanks.
  static std::string Ids(const std::vector<FunctionRow>& rows) {
    std::string text;
    for (const auto& row : rows) text.append(text.empty() ? "" : " ").append(row["functionId"]);
    return text;
  }

  // The first row of the identifier.
  static FunctionRow Row(const std::vector<FunctionRow>& rows, const std::string& id) {
    for (const auto& row : rows) {
      if (row["functionId"] == id) return row;
    }
    // The failure is recorded and the test goes on with an empty row, whose attributes all read as
    // the dash.
    ADD_FAILURE() << "no function " << id;
    return {};
  }

  // "enabled/printable" of each identifier asked, e.g. "1:10 2:00".
  static std::string Flags(const std::vector<FunctionRow>& rows, std::initializer_list<const char*> ids) {
    std::string text;
    for (const char* id : ids) {
      const auto row = Row(rows, id);
      text.append(text.empty() ? "" : " ").append(id).append(1, ':').append(row["enabled"]).append(row["printable"]);
    }
    return text;
  }

  std::filesystem::path folder;
  // The same objects as information and frame of the base, kept under their own types so that
  // tests reach the added members.
  std::shared_ptr<MenuInformation> menus;
  std::shared_ptr<FolderFrame> folderFrame;
};

}  // namespace qv::testing
