// The synchronisation dialog: texts, the choices and the Escape key.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>

#include <map>

#include "Ctrl/synchronize/frmSynchronize.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"

namespace qv::testing {
namespace {

// The library's texts of the dialog, English and German.
class DialogTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr&) override { return {}; }
  // The first entry carries no tag, later ones follow "|id|". For "Synchronization of Data
  // Sets|de|Synchronisation" and "de" the tag is found at 28, so the text starts at 28 + 2 + 2 =
  // 32. No further bar follows, and substr cuts the oversized count off at the end of the string.
  std::string LanguageText(const std::string& Text, const std::string& LanguageID) override {
    const auto bar = Text.find("|" + LanguageID + "|");
    // A language without an entry, "en" included, gets the text before the first bar, or the whole
    // text when there is no bar. That is why entry 1604 stays English in the German dialog.
    if (bar == std::string::npos) return Text.substr(0, Text.find('|'));
    const auto start = bar + LanguageID.size() + 2;
    return Text.substr(start, Text.find('|', start) - start);
  }
  std::string ResourceString(std::int32_t Id) override {
    static const std::map<std::int32_t, std::string> texts = {
        {21001, "Synchronization of Data Sets|de|Synchronisation"},
        {21002, "It is not possible to start online operations as long as the local data and the device data have not "
                "been synchronized.\r\nTo synchronize the data sets please select one of the following actions:"},
        {1603, "Load from Device|de|Aus dem Gerät laden"},
        {1604, "load the complete data set from the device"},
        {1605, "Save to Device"},
        {1606, "save the complete data set to the device"},
        {1607, "Write Changes to Device"},
        {1608, "write all changes to the device"}};
    const auto it = texts.find(Id);
    return it == texts.end() ? std::string() : it->second;
  }
};

// Each test case gets a fresh dialog. The application is declared before it because members are
// built in that order and no QWidget may exist without a QApplication.
class SynchronizeDialog : public ::testing::Test {
protected:
  QApplication& application = OffscreenApplication();
  frmSynchronize dialog{std::make_shared<DialogTexts>()};
};

TEST_F(SynchronizeDialog, ShowsTheTextsOfItsLanguageAndAnswersTheChosenAction) {
  dialog.DTMCaption = "TT-301";
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Synchronization of Data Sets - TT-301");
  EXPECT_TRUE(dialog.InformationText().startsWith("It is not possible to start online operations"));
  EXPECT_EQ(dialog.ChoiceText(0).toStdString(), "Load from Device\nload the complete data set from the device");
  EXPECT_EQ(dialog.QuestionResult, 0);
  Screenshot(dialog, "synchronize_dialog");

  dialog.DownloadButton()->click();
  EXPECT_EQ(dialog.QuestionResult, 2);
  EXPECT_FALSE(dialog.isVisible());

  // The language is set while the dialog is hidden, since the texts are filled in again on
  // showing.
  dialog.Language = "de";
  dialog.show();
  EXPECT_EQ(dialog.ChoiceText(0).toStdString(), "Aus dem Gerät laden\nload the complete data set from the device");
  dialog.WriteChangesButton()->click();
  EXPECT_EQ(dialog.QuestionResult, 3);
}

TEST_F(SynchronizeDialog, WithoutIncrementalSyncWriteChangesIsOffAndEscapeCancels) {
  dialog.IncSyncEnabled = false;
  dialog.show();
  EXPECT_FALSE(dialog.WriteChangesButton()->isEnabled());
  // sendEvent delivers the key before it returns, so the result can be checked at once without
  // running an event loop.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &escape);
  EXPECT_EQ(dialog.QuestionResult, -1);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace qv::testing
