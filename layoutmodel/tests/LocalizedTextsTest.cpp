/*
 * Loads a small layout and a two-language text document through the shared fixture and checks
 * which text each record ends up with. The language marked DEFAULT supplies texts first, and the
 * selected language then replaces those it has itself, so the expected values mix German and
 * French. The tests also cover what a language change reads again, the message shown when that
 * read fails, and the table of supported languages. They depend on the exact wording of the two
 * constants below, so an edit there affects several tests at once.
 */
#include <gtest/gtest.h>

#include "layoutmodel/tests/LayoutFixture.h"
#include "platform/automation/Conversions.h"

namespace qv::layout::test {
namespace {

using LocalizedTextsTest = LayoutFixture;

// Each oddity here is needed by a test: value 2 of "e" occurs twice and differs only by DDSTRING,
// "en" is listed twice with different names, and "menu" exists only inside module M, not at the
// top level.
const char* kItems = R"(<FUNCTION_ID ID="1"><MODULE MOD_REF="M"/></FUNCTION_ID>
  <LABEL_DEC LABEL_ID="both"/><LABEL_DEC LABEL_ID="germanOnly"/><LABEL_DEC LABEL_ID="cond"/>
  <VAR_DEC VAR_ID="e"><ENUM_ITEM VALUE="1"/><ENUM_ITEM VALUE="2" DDSTRING="x"/><ENUM_ITEM VALUE="2" DDSTRING="y"/></VAR_DEC>
  <MODULE_DEC MOD_ID="M"><NAVIGATION_AREA><MENU_DEC MENU_ID="menu"/></NAVIGATION_AREA></MODULE_DEC>
  <METAINFORMATION><LANGUAGE_SUPPORT><LANGUAGE RFC1766ACR="en" LOCALLABEL="English"/>
    <LANGUAGE RFC1766ACR="de" LOCALLABEL="Deutsch"/><LANGUAGE RFC1766ACR="en" LOCALLABEL="Second"/>
  </LANGUAGE_SUPPORT></METAINFORMATION>)";

// German is the default and has no texts for "cond" or "e"; French has none for "germanOnly". That
// gap on both sides is what shows whether texts were merged or replaced as a whole. The names
// "nowhere" and "unknown" match nothing in the items, and loading must still succeed.
const char* kTexts = R"(<LANG ID="de" DEFAULT="1">
    <SCOPE ID="GLOBAL"><ID NAME="both"><LABEL>  Beide</LABEL></ID><ID NAME="germanOnly"><LABEL>Nur</LABEL></ID>
      <ID NAME="menu"><LABEL>Menü global</LABEL></ID></SCOPE>
    <HELPFILE FREF="hilfe.pdf" ANCHORS="odd"/>
  </LANG>
  <LANG ID="fr">
    <SCOPE ID="GLOBAL"><ID NAME="both"><LABEL>Les deux</LABEL><TOOLTIP>astuce</TOOLTIP><HELPTOPIC>sujet</HELPTOPIC></ID>
      <ID NAME="cond"><LABEL DDSTRING="3">trois</LABEL><TOOLTIP DDSTRING="3">t3</TOOLTIP></ID>
      <ID NAME="e"><ENUM ID="2" DDSTRING="y" LEGEND="ly">deux-y</ENUM><ENUM ID="1">un</ENUM></ID>
      <ID NAME="nowhere"><LABEL>rien</LABEL></ID></SCOPE>
    <SCOPE ID="M"><ID NAME="menu"><LABEL>menu <!-- split -->du module &amp; plus</LABEL></ID></SCOPE>
    <SCOPE ID="unknown"><ID NAME="both"><LABEL>skipped</LABEL></ID></SCOPE>
    <SCOPE ID="SDKSTDGUI"><ID NAME="navBarGoHome"><LABEL>Accueil</LABEL></ID><ID NAME="newLabel"><LABEL>neu</LABEL></ID></SCOPE>
    <UIHELPFILE FREF="ui.pdf" ANCHORS="EQTOHELPTOPIC"/>
  </LANG>)";

// Gives an empty string both for an unknown id and for a record without a text, so an expected ""
// alone does not prove that the record exists.
std::string Label(CDDParserXML& model, const std::string& id) {
  std::string text;
  if (auto* record = model.m_itemIndex.FindItem(id)) record->GetLabel(text);
  return text;
}

// French is selected while German is the default, so a record with both texts must show the French
// one and a record with German only must keep it.
TEST_F(LocalizedTextsTest, TheSelectedLanguageOverridesTheDefaultOneRecordByRecord) {
  ASSERT_EQ(Load(kItems, kTexts, "fr"), S_OK);
  auto& model = Model();
  EXPECT_EQ(Label(model, "both"), "Les deux");
  EXPECT_EQ(Label(model, "germanOnly"), "Nur");
  std::string tip, topic;
  model.m_itemIndex.FindItem("both")->GetToolTip(tip);
  model.m_itemIndex.FindItem("both")->GetHelpTopic(topic);
  EXPECT_EQ(tip, "astuce");
  EXPECT_EQ(topic, "sujet");
  // A name not found in its scope falls back to the global index and the modules: the module's
  // menu gets the German global text, then the French module text, collected across a comment.
  std::string menu;
  model.m_modules[0]->m_vecMenus[0]->GetLabel(menu);
  EXPECT_EQ(menu, "menu du module & plus");
  // A conditional label leaves the plain one.
  auto* cond = dynamic_cast<CLabelDec*>(model.m_itemIndex.FindItem("cond"));
  EXPECT_TRUE(cond->IsConditionalLabel());
  // The French label of "cond" carries a DDSTRING, so the plain text stays empty. Label and
  // tooltip share DDSTRING 3 and therefore land in one entry, not two.
  EXPECT_EQ(cond->m_strLabel, "");
  ASSERT_EQ(cond->m_vecCondLabels.size(), 1u);
  EXPECT_EQ(cond->m_vecCondLabels[0].m_strToolTip, "t3");
  // Enumeration texts give the order of the entries.
  Variant items;
  ASSERT_EQ(model_->GetParameterEnumItems("e", PAR_VARIABLE, items), S_OK);
  const auto& table = items.AsArray();
  // One row for each ENUM_ITEM: 1, 2/x and 2/y stay separate although two of them share a value.
  // Column 0 is the text, 1 the value, 2 the legend and 3 the DDSTRING.
  ASSERT_EQ(table.Rows(), 3);
  // "2/x" never got a text: order 0 like "2/y", which it was added before; "1" got order 1.
  EXPECT_EQ(table.At(0, 0).AsString(), "");
  EXPECT_EQ(table.At(0, 3).AsString(), "x");
  EXPECT_EQ(table.At(1, 0).AsString(), "deux-y");
  EXPECT_EQ(table.At(1, 2).AsString(), "ly");
  EXPECT_EQ(table.At(1, 3).AsString(), "y");
  EXPECT_EQ(CLng(table.At(1, 1)), 2);
  EXPECT_EQ(table.At(2, 0).AsString(), "un");
  // SDKSTDGUI texts replace built-in labels and create new ones.
  std::string gui;
  EXPECT_EQ(model_->GetGuiLabel("navBarGoHome", gui), S_OK);
  EXPECT_EQ(gui, "Accueil");
  EXPECT_EQ(model_->GetGuiLabel("newLabel", gui), S_OK);
  EXPECT_EQ(gui, "neu");
  // Help files: an unknown anchor keeps the previous one.
  EXPECT_EQ(model.m_strHelpFile, "hilfe.pdf");
  EXPECT_EQ(model.m_nHelpFileAnchors, kEQTOID);
  // The two help files keep separate anchor settings: this one comes from the French block, the
  // other from the German block.
  EXPECT_EQ(model.m_nUiHelpFileAnchors, kEQTOHELPTOPIC);
}

TEST_F(LocalizedTextsTest, LeadingBlanksAreKeptAndTheDefaultIsReadOnceForItsOwnLanguage) {
  ASSERT_EQ(Load(kItems, kTexts, "de"), S_OK);
  EXPECT_EQ(Label(Model(), "both"), "  Beide");
  // Only the French block has a text for "cond", so with German selected the record must have no
  // conditional label left over from another language.
  EXPECT_FALSE(dynamic_cast<CLabelDec*>(Model().m_itemIndex.FindItem("cond"))->IsConditionalLabel());
}

// The text block is "en", the request is "EN", and no block is marked as default. Loading
// succeeds, but no text reaches the record.
TEST_F(LocalizedTextsTest, LanguageIdentifiersMatchExactly) {
  ASSERT_EQ(
      Load(kItems, R"(<LANG ID="en"><SCOPE ID="GLOBAL"><ID NAME="both"><LABEL>en</LABEL></ID></SCOPE></LANG>)", "EN"),
      S_OK);
  EXPECT_EQ(Label(Model(), "both"), "");
}

TEST_F(LocalizedTextsTest, ChangingTheLanguageRereadsOnlyForAnotherLanguage) {
  ASSERT_EQ(Load(kItems, kTexts, "de"), S_OK);
  EXPECT_EQ(model_->OnLanguageIDChange("de", nullptr), S_OK);
  EXPECT_EQ(model_->OnLanguageIDChange("fr", nullptr), S_OK);
  EXPECT_EQ(Label(Model(), "both"), "Les deux");
  // SetLanguage alone reads nothing; the change that follows with the same identifier neither.
  EXPECT_EQ(model_->SetLanguage("de"), S_OK);
  EXPECT_EQ(model_->OnLanguageIDChange("de", nullptr), S_OK);
  // The label is still French although the model's language is now "de": SetLanguage had already
  // stored the identifier, so the change saw no difference and skipped the read.
  EXPECT_EQ(Label(Model(), "both"), "Les deux");
  EXPECT_TRUE(boxes_->boxes.empty());

  // Must come after the successful changes above: with the file gone, the next change to a
  // different language cannot read its texts and has to report it.
  std::filesystem::remove(folder_ / "texts.xml");
  EXPECT_EQ(model_->OnLanguageIDChange("it", nullptr), S_FALSE);
  ASSERT_EQ(boxes_->boxes.size(), 1u);
  EXPECT_EQ(boxes_->boxes[0].caption, "Open failed!");
  EXPECT_EQ(boxes_->boxes[0].text, Dir() + "layout.xml");
  std::string lang;
  model_->GetLanguage(lang);
  // The new identifier is kept even though its texts could not be read.
  EXPECT_EQ(lang, "it");
}

// Three LANGUAGE entries give two rows. "de" comes first although "en" is declared first, and
// "English" wins over "Second" because it is the earlier entry for that code.
TEST_F(LocalizedTextsTest, SupportedLanguagesAreOrderedByCodeWithTheFirstNameOfACode) {
  ASSERT_EQ(Load(kItems, kTexts), S_OK);
  Variant languages;
  ASSERT_EQ(model_->GetSupportedLanguages(languages), S_OK);
  const auto& table = languages.AsArray();
  ASSERT_EQ(table.Rows(), 2);
  ASSERT_EQ(table.Columns(), 2);
  EXPECT_EQ(table.At(0, 0).AsString(), "de");
  EXPECT_EQ(table.At(0, 1).AsString(), "Deutsch");
  EXPECT_EQ(table.At(1, 1).AsString(), "English");

  // A model that was never initialized returns S_FALSE and must leave the caller's variant as it
  // was.
  auto bare = std::make_shared<GuiXmlModel>();
  Variant untouched("kept");
  EXPECT_EQ(bare->GetSupportedLanguages(untouched), S_FALSE);
  EXPECT_EQ(untouched.AsString(), "kept");
}

}  // namespace
}  // namespace qv::layout::test
