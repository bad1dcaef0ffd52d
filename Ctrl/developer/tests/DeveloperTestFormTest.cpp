// The developer test form against a business object of fakes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "Ctrl/developer/frmTestCompare.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IFdtDialogProvider.h"
#include "interfaces/testing/FakeFdtModelProvider.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/NullDDKernel.h"
#include "interfaces/testing/RecordingGuiControl.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/ClassRegistry.h"
#include "platform/fdt/IDtmDiagnosis.h"
#include "platform/fdt/IDtmImportExport.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtEvents.h"
#include "platform/fdt/MemoryStream.h"

namespace qv::testing {
namespace {

// A business object as the form sees it.
class FakeBusinessObject : public FakeFdtModelProvider,
                           public IDtmDiagnosis,
                           public IDtmImportExport,
                           public IDtmParameter,
                           public IFdtEvents {
public:
  // Answers both Verify and Compare, so one switch sets the outcome of either button.
  bool Equal = true;
  std::string ComparedWith;
  std::vector<std::uint8_t> Exported;
  std::vector<std::uint8_t> Imported;
  std::string Parameters = "<FDT><DtmParameter/></FDT>";
  std::string ParametersSet;
  // One entry per call in call order, so a test checks the sequence as well as the arguments.
  std::vector<std::string> Locks;

  bool Verify() override { return Equal; }
  bool InitCompare(const std::string& systemTag) override {
    ComparedWith = systemTag;
    return true;
  }
  bool Compare() override { return Equal; }
  bool ReleaseCompare() override { return true; }
  bool Import(const std::shared_ptr<IStream>& stream) override {
    // Takes at most 1,048,576 bytes, far above the four bytes the tests export.
    Imported = stream->Read(1 << 20);
    return true;
  }
  bool Export(const std::shared_ptr<IStream>& stream) override {
    stream->Write(Exported);
    return true;
  }
  std::string GetParameters(const std::string&) override { return Parameters; }
  bool SetParameters(const std::string&, const std::string& xmlDocument) override {
    ParametersSet = xmlDocument;
    return true;
  }
  void OnChildParameterChanged(const std::string&) override {}
  void OnParameterChanged(const std::string&, const std::string&) override {}
  void OnLockDataSet(const std::string& systemTag, const std::string& userName) override {
    Locks.push_back("lock|" + systemTag + "|" + userName);
  }
  bool OnUnlockDataSet(const std::string& systemTag, const std::string& userName) override {
    Locks.push_back("unlock|" + systemTag + "|" + userName);
    return true;
  }
};

// The dialog provider stand-in, registered under the library's ProgID for the Dialog button.
class RecordingDialogProvider : public RecordingGuiControl, public IFdtDialogProvider {
public:
  // The form creates the provider through the class registry and keeps no pointer to it, so this
  // is how a test reaches the instance. Being static, it keeps the provider, and whatever that
  // holds, alive until reset.
  static inline std::shared_ptr<RecordingDialogProvider> Last;
  IFdtModelProviderPtr Provider;
  DDVariablePtr Input;
  void Initialize(const IFdtModelProviderPtr& ModelProvider) override { Provider = ModelProvider; }
  IFdtModelProviderPtr ModelProvider() override { return Provider; }
  bool PrivateDialogsEnabled() override { return true; }
  // Keeps the input variable for comparison by identity, then lets the base class record the call
  // and supply the answer.
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override {
    Input = InputVar;
    return RecordingGuiControl::ShowUserMessage(DisplayId, Icon, Title, Prompt, HelpString, DelayTime, InputVar);
  }
};

class TagKernel : public NullDDKernel {
public:
  // The same object is returned on each read, so the test can see the value the form wrote into
  // it.
  DDVariablePtr Tag = std::make_shared<DDVariable>();
  DDVariablePtr ReadVariable(const DDDefinitionPtr& Definition) override {
    return Definition->Name() == "tag" ? Tag : nullptr;
  }
};

class DeveloperTestForm : public ::testing::Test {
protected:
  // Members are initialised in declaration order, and a QWidget needs a QApplication to exist
  // first, so this must stay above form.
  QApplication& application = OffscreenApplication();
  void SetUp() override {
    form.Diagnosis = business;
    form.UserName = "Anna";
    // Ignores the save flag, so Export and Import use the same path and no file dialog blocks the
    // run.
    form.ChooseFile = [this](bool) { return file.string(); };
  }
  // remove reports a missing file by returning false rather than throwing, so tests that write
  // nothing pass through here too.
  void TearDown() override { std::filesystem::remove(file); }

  std::shared_ptr<FakeBusinessObject> business = std::make_shared<FakeBusinessObject>();
  // The process id keeps test processes running at the same time from sharing one file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_test_form_export-" + std::to_string(::getpid()) + ".dat");
  frmTestCompare form;
};

std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

TEST_F(DeveloperTestForm, CompareWritesTheStepsAndTheResult) {
  form.SetSystemTag("TT-301");
  EXPECT_EQ(form.windowTitle(), "System TAG is TT-301");
  form.Text1()->setText("TT-302");
  // click() runs the connected handler before it returns, so the results can be checked straight
  // away.
  form.Button("Compare")->click();
  EXPECT_EQ(business->ComparedWith, "TT-302");
  EXPECT_EQ(Lines(*form.List1()),
            (std::vector<std::string>{"Init Diagnosis Functions", "Compare current unit with TT-302", "Done.",
                                      "Comparing ....", "EQUAL", "Done.", "Release Diagnosis Functions", "Done.",
                                      "Finished."}));
  form.show();
  Screenshot(form, "developer_test_form");
  form.Button("Clear")->click();
  EXPECT_EQ(form.List1()->count(), 0);
  EXPECT_TRUE(form.Text1()->text().isEmpty());
}

TEST_F(DeveloperTestForm, ExportWritesExactlyTheDataAndImportReadsTheWholeFile) {
  // The zero byte would cut the data short if it were handled as a C string, and 0xFF checks that
  // high values survive the char conversions.
  business->Exported = {0x01, 0x02, 0x00, 0xFF};
  form.Export();
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, business->Exported);
  form.Import();
  EXPECT_EQ(business->Imported, business->Exported);

  form.ChooseFile = [](bool) { return std::string(); };
  // The first import left four bytes here; without clearing them the check below would fail even
  // though the cancelled import did nothing.
  business->Imported.clear();
  form.Import();
  EXPECT_TRUE(business->Imported.empty()) << "a cancelled file choice does nothing";
}

TEST_F(DeveloperTestForm, GetThenSetHandsTheDocumentBackAndLocksUseTheDtmsTag) {
  form.GetParameters();
  // No text is typed between the two calls, so the document must come through the form's text box
  // unchanged.
  form.SetParameters();
  EXPECT_EQ(business->ParametersSet, business->Parameters);
  form.Lock();
  form.Unlock();
  // SetSystemTag is not called here: TT-301 is the tag the fake model provider reports, which
  // shows that locking asks the DTM and not the window title.
  EXPECT_EQ(business->Locks, (std::vector<std::string>{"lock|TT-301|Anna", "unlock|TT-301|Anna"}));
}

TEST_F(DeveloperTestForm, MissingInterfacesAreShownInTheResultList) {
  // The fake does not implement IDtmOnlineDiagnosis, so Need throws and the click handler turns
  // the error into a list line.
  form.Button("Online Compare")->click();
  // ASSERT stops the test on an empty list, where item(0) would be null.
  ASSERT_EQ(form.List1()->count(), 1);
  EXPECT_TRUE(form.List1()->item(0)->text().startsWith("Error: "));
}

TEST_F(DeveloperTestForm, DialogAsksTheFrameThroughANewDialogProvider) {
  // Puts a factory under the ProgID the form asks for; each creation also stores the new provider
  // in Last.
  ClassRegistry::Instance().ReplaceClass({"DtmCoreLib.clsFdtDialogProvider", "{3F7D9A20-6B4E-4C81-9D52-E18A0B6C7F34}", "",
                                          "", [] {
                                            RecordingDialogProvider::Last = std::make_shared<RecordingDialogProvider>();
                                            return ObjectPtr(RecordingDialogProvider::Last);
                                          }});
  auto kernel = std::make_shared<TagKernel>();
  auto offline = std::make_shared<FakeDDComponents>();
  offline->Kernel = kernel;
  business->Offline = offline;
  // Called directly instead of through the button, so the return value can be checked and a
  // ComError would fail the test rather than land in the list.
  EXPECT_EQ(form.Dialog(), 0);
  const auto& provider = RecordingDialogProvider::Last;
  EXPECT_EQ(provider->Provider, business);
  EXPECT_EQ(provider->Model, offline);
  // Compares pointers: the dialog must receive the kernel's own variable, not a copy.
  EXPECT_EQ(provider->Input, kernel->Tag);
  EXPECT_EQ(kernel->Tag->Value().AsString(), "TAG");
  // 32 is the recorded form of MessageKind::Question. The expected text covers only the beginning
  // of the prompt, which runs to six repeats.
  ASSERT_EQ(provider->Count("ShowUserMessage|32|Test Dialog!|Hello World  Hello World !!! Hello World"), 1);
  ClassRegistry::Instance().UnregisterClass("DtmCoreLib.clsFdtDialogProvider");
  RecordingDialogProvider::Last.reset();
}

}  // namespace
}  // namespace qv::testing
