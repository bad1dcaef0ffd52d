/*
 * Checks how a layout is loaded and how failures on the way are reported. The tests write
 * documents into a fresh folder, run Initialize, and then compare its result with the model's
 * containers, the recorded boxes and progress messages, and the log file. The layout is validated
 * before anything is read from it, and the texts come after it, so a bad layout leaves the model
 * empty while bad texts leave the layout in place. The logger's state is static and shared by all
 * tests, so logging has to be started before the load and is switched off again after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "controls/base/Logger.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "layoutmodel/tests/LayoutFixture.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/registry/RegistryHive.h"

namespace qv::layout::test {
namespace {

class LayoutFrontEndTest : public LayoutFixture {
protected:
  // The streams are closed while the folder still exists, since the fixture's members are
  // destroyed only after TearDown. A flag left at 1 would make later tests log as well.
  void TearDown() override {
    Logger::CloseStreams();
    Logger::m_bActiveLog = 0;
    LayoutFixture::TearDown();
  }
  // The flag has to be set before initLog: with the flag at 0, initLog also returns 0 but no file
  // appears, as the last fixture test here shows.
  void StartLog() {
    Logger::m_bActiveLog = 1;
    ASSERT_EQ(Logger::initLog((folder_ / "gui.log").string()), 0);
  }
  std::string Log() const {
    std::ifstream in(folder_ / "gui.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The separator added is the one the directory already uses. A path that mixes both gets a forward
// slash, and so does one that has none, the empty one included.
TEST_F(LayoutFrontEndTest, JoinsTheDirectoryWithTheSeparatorItAlreadyUses) {
  struct Case {
    const char* directory;
    const char* layoutPath;
  } cases[] = {{"C:\\dtm", "C:\\dtm\\layout.xml"},        {"C:/dtm", "C:/dtm/layout.xml"},
               {"C:\\dtm\\", "C:\\dtm\\layout.xml"},      {"C:/dtm/", "C:/dtm/layout.xml"},
               {"C:/dtm\\sub", "C:/dtm\\sub/layout.xml"}, {"", "/layout.xml"},
               {"layouts", "layouts/layout.xml"},         {"../q480", "../q480/layout.xml"}};
  for (const auto& c : cases) {
    CDDParserXML model;
    model.SetMessageBox(boxes_);
    // The result is ignored, because these folders need not exist: only the joined path is of
    // interest, and it is set even when the load fails.
    model.Initialize(c.directory, "layout.xml", "texts.xml", "en", 1, nullptr);
    EXPECT_EQ(model.m_strLayoutPath, c.layoutPath) << c.directory;
  }
}

TEST_F(LayoutFrontEndTest, ReadsAValidLayoutWithTenProgressStepsOneBeforeEachSection) {
  ASSERT_EQ(Load(kOneModule), S_OK);
  // Twelve messages are the range, the step size and ten steps.
  ASSERT_EQ(progress_->messages.size(), 12u);
  EXPECT_EQ(progress_->messages[0].message, PBM_QX_SETRANGE);
  // The upper 16 bits carry 11 and the lower 16 bits carry 0.
  EXPECT_EQ(progress_->messages[0].lParam, 11 << 16);
  EXPECT_EQ(progress_->messages[1].message, PBM_QX_SETSTEP);
  EXPECT_EQ(progress_->messages[1].wParam, 1u);
  for (std::size_t i = 2; i < 12; ++i) EXPECT_EQ(progress_->messages[i].message, PBM_QX_STEPIT);
  EXPECT_EQ(Model().m_modules.size(), 1u);
  // The texts document is empty here, so these 26 labels are the built-in ones.
  EXPECT_EQ(Model().m_guiLabelIndex.Count(), 26u);
  EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(LayoutFrontEndTest, AValidationErrorIsLoggedWithLineAndColumnAndNothingIsRead) {
  StartLog();
  // HEADER_AREA requires USE.
  EXPECT_EQ(Load(std::string(kOneModule) + "\n<HEADER_AREA/>"), S_FALSE);
  EXPECT_TRUE(Model().m_modules.empty());
  // Not even the range message is sent, as validation comes before any progress.
  EXPECT_TRUE(progress_->messages.empty());
  const std::string log = Log();
  EXPECT_NE(log.find(" XMLERROR:  5("), std::string::npos) << log;
  EXPECT_NE(log.find("USE"), std::string::npos) << log;
  EXPECT_NE(log.find("1 error(s) found while parsing file:\n " + Dir() + "layout.xml"), std::string::npos) << log;
}

// The type is matched with its case: the lower-case spelling is refused, while the queries test
// loads a logo of type VENDOR.
TEST_F(LayoutFrontEndTest, AnInvalidLogoTypeIsAValidationError) {
  StartLog();
  EXPECT_EQ(Load("<METAINFORMATION><AUX_FILES><LOGO TYPE=\"vendor\" HREF=\"v.png\"/></AUX_FILES></METAINFORMATION>"),
            S_FALSE);
  EXPECT_TRUE(Model().m_logos.empty());
  EXPECT_NE(Log().find("vendor"), std::string::npos);
}

TEST_F(LayoutFrontEndTest, AMalformedFileShowsTheReaderBoxWithLineAndColumn) {
  Write("layout.xml",
        "<?xml version=\"1.0\"?>\n<GUI_LAYOUT xmlns=\"urn:quorvane:gui-layout\">\n<LABEL_DEC>\n</GUI_LAYOUT>\n");
  EXPECT_EQ(model_->Initialize(folder_.string(), "layout.xml", "texts.xml", "en", 1, progress_), S_FALSE);
  ASSERT_EQ(boxes_->boxes.size(), 1u);
  EXPECT_EQ(boxes_->boxes[0].caption, "XML Reader");
  EXPECT_NE(boxes_->boxes[0].text.find("FATAL ERROR found parsing TORVIK XML file!"), std::string::npos);
  EXPECT_NE(boxes_->boxes[0].text.find(" 4("), std::string::npos) << boxes_->boxes[0].text;
  EXPECT_TRUE(progress_->messages.empty());
}

TEST_F(LayoutFrontEndTest, AMissingLayoutFileFailsWithoutReadingAnything) {
  EXPECT_EQ(model_->Initialize(folder_.string(), "absent.xml", "texts.xml", "en", 1, progress_), S_FALSE);
  EXPECT_TRUE(Model().m_modules.empty());
  EXPECT_TRUE(progress_->messages.empty());
}

TEST_F(LayoutFrontEndTest, AMissingOrInvalidTextsFileKeepsTheLayoutAndTheBuiltInLabels) {
  Write("layout.xml", LayoutDocument(kOneModule));
  // S_FALSE does not mean that the model is empty: the module from the layout is there, and labels
  // still have their built-in texts.
  EXPECT_EQ(model_->Initialize(folder_.string(), "layout.xml", "absent.xml", "en", 1, progress_), S_FALSE);
  EXPECT_EQ(Model().m_modules.size(), 1u);
  std::string text;
  EXPECT_EQ(model_->GetGuiLabel("navBarGoHome", text), S_OK);
  EXPECT_EQ(text, "Go home");

  // A second model is used because another Initialize on the first would add the module again and
  // make the count 2.
  auto other = std::make_shared<GuiXmlModel>();
  Write("bad.xml", TextsDocument("<LANG/>"));  // LANG requires ID
  EXPECT_EQ(other->Initialize(folder_.string(), "layout.xml", "bad.xml", "en", 1, nullptr), S_FALSE);
  EXPECT_EQ(other->Model().m_modules.size(), 1u);
}

TEST_F(LayoutFrontEndTest, ASecondInitializeReadsIntoTheSameModel) {
  ASSERT_EQ(Load("<LABEL_DEC LABEL_ID=\"L\"/>"), S_OK);
  ASSERT_EQ(model_->Initialize(folder_.string(), "layout.xml", "texts.xml", "en", 1, nullptr), S_OK);
  // Initialize does not clear the model, so the same label is stored twice. The index keeps the
  // first record for a repeated identifier.
  EXPECT_EQ(Model().m_labelDecs.size(), 2u);
  EXPECT_EQ(Model().m_itemIndex.FindItem("L"), Model().m_labelDecs[0].get());
}

TEST_F(LayoutFrontEndTest, AValidLayoutReadsAfterOneThatFailedOnTheSameModel) {
  EXPECT_EQ(Load(std::string(kOneModule) + "<HEADER_AREA/>"), S_FALSE);
  EXPECT_EQ(Load(kOneModule), S_OK);
  // One module and not two, since the failed load before it stored nothing.
  EXPECT_EQ(Model().m_modules.size(), 1u);
  // The count starts again at every parse: one error, then one again, not two.
  StartLog();
  EXPECT_EQ(Load(std::string(kOneModule) + "<HEADER_AREA/>"), S_FALSE);
  EXPECT_NE(Log().find("1 error(s) found while parsing file"), std::string::npos) << Log();
}

TEST_F(LayoutFrontEndTest, AnyOtherFailureEscapingTheParseIsReportedAsAFailedReading) {
  // A message box that fails itself: its failure leaves the parser through the fatal error.
  struct FailingBox : ILayoutMessageBox {
    void ShowMessage(const std::string&, const std::string&) override { throw std::runtime_error("no display"); }
  };
  model_->SetMessageBox(std::make_shared<FailingBox>());
  StartLog();
  Write("layout.xml",
        "<?xml version=\"1.0\"?>\n<GUI_LAYOUT xmlns=\"urn:quorvane:gui-layout\">\n<LABEL_DEC>\n</GUI_LAYOUT>\n");
  // The exception thrown by the box does not reach the caller. It becomes S_FALSE and a log line.
  EXPECT_EQ(model_->Initialize(folder_.string(), "layout.xml", "texts.xml", "en", 1, progress_), S_FALSE);
  EXPECT_NE(Log().find("CDDParserXML: ... Exception"), std::string::npos) << Log();
  EXPECT_TRUE(progress_->messages.empty());
  // The model stays usable.
  model_->SetMessageBox(boxes_);
  EXPECT_EQ(Load(kOneModule), S_OK);
}

TEST(LayoutModelRegistrationTest, RegistersItsCurrentVersionBesideTheProgId) {
  const auto entry = ClassRegistry::Instance().FindByProgId("ZUVL__000Gui.GuiXmlModel.1");
  ASSERT_TRUE(entry);
  const auto hive = RegistryHive::InMemory();
  // The classes are registered into a hive held in memory, so the test does not alter the
  // machine's registry.
  RegisterModuleClasses(entry->modulePath, *hive);
  const auto text = [&](const std::string& key) { return hive->Value("HKCR\\" + key, "").Text(); };
  EXPECT_EQ(text("ZUVL__000Gui.GuiXmlModel\\CurVer"), "ZUVL__000Gui.GuiXmlModel.1");
  EXPECT_EQ(text("ZUVL__000Gui.GuiXmlModel.1"), "ZUVL__000DTM.GuiXmlModel Class");
  EXPECT_EQ(text("ZUVL__000Gui.GuiXmlModel.1\\CLSID"), "{9B0E50ED-6531-4CF4-A57B-79AA08718FE7}");
  EXPECT_EQ(text("CLSID\\{9B0E50ED-6531-4CF4-A57B-79AA08718FE7}\\VersionIndependentProgID"),
            "ZUVL__000Gui.GuiXmlModel");
  EXPECT_TRUE(std::dynamic_pointer_cast<IGuiXmlModel>(CreateObject("ZUVL__000Gui.GuiXmlModel.1")));
}

TEST_F(LayoutFrontEndTest, LogsNothingWhileLoggingIsOff) {
  // The call reports success although the flag is still 0, and a validation error afterwards
  // creates no file either.
  EXPECT_EQ(Logger::initLog((folder_ / "gui.log").string()), 0);
  EXPECT_EQ(Load(std::string(kOneModule) + "<HEADER_AREA/>"), S_FALSE);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gui.log"));
}

}  // namespace
}  // namespace qv::layout::test
