/*
 * Loads one dense layout with its texts and checks, query by query, both the result code and what
 * is written to the output parameters. Outputs are preset to markers such as "-", "kept" or -1,
 * because a query may leave a parameter alone, clear it or fill it, and callers can tell these
 * apart. The layout is loaded anew before each test of the main fixture, so a test may change the
 * model freely. The row test brings its own layout, and the tests of the initialization string
 * need no document at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "layoutmodel/tests/LayoutFixture.h"
#include "platform/automation/Conversions.h"

namespace qv::layout::test {
namespace {

// Many expectations rest on irregular entries in this layout. Module M is referenced twice, "lab"
// is both a label and a variable, and "meta" is declared twice, first without a type. Menu
// "nomenu" is referenced but not declared, and image "large" has no regular picture. Changing one
// of these changes the counts and results in several tests.
const char* kLayout =
    R"(<FUNCTION_ID ID="1"><MODULE MOD_REF="M"/><MODULE MOD_REF="T"/><MODULE MOD_REF="M"/></FUNCTION_ID>
  <LABEL_DEC LABEL_ID="lab"/><LABEL_DEC LABEL_ID="condLab"/>
  <VAR_DEC VAR_ID="v"><DATATYPE STORAGE="STATIC" SIZE_IN_BIT="8">DD_UINT8</DATATYPE><MODIFIER HANDLING="READONLY"/>
    <GUI_FORMAT FORMAT_CONTROL="%COND%" ALIGN="left"/></VAR_DEC>
  <VAR_DEC VAR_ID="untyped"/>
  <VAR_DEC VAR_ID="cond"><DATATYPE SIZE_IN_BIT="16" COND="2">DD_INT16</DATATYPE><MODIFIER HANDLING="COND"/></VAR_DEC>
  <VAR_DEC VAR_ID="lab"><DATATYPE>DD_FLOAT</DATATYPE></VAR_DEC>
  <MET_DEC MET_ID="met"/>
  <IMAGE_DEC IMAGE_ID="img"><REGULAR IREF="pic.png"/></IMAGE_DEC>
  <IMAGE_DEC IMAGE_ID="large"><LARGE IREF="big.png"/></IMAGE_DEC>
  <MODULE_DEC MOD_ID="M" MOD_ICON="pics\mod.ico" MOD_INITSTRING="init">
    <NAVIGATION_AREA><MENU MENU_REF="root" IMAGELIST_INDEX="7"/><MENU MENU_REF="nomenu"/>
      <MENU_DEC MENU_ID="root" RWRO_COND="1">
        <VARIABLE_NAV VAR_REF="v" PARDIS_REF="D" LABEL_REF="lab" IMAGELIST_INDEX="x1"/>
        <VARIABLE_NAV VAR_REF="v" PARDIS_REF="D2" LABEL_REF="condLab"/>
        <METHOD_NAV MET_REF="met" PARDIS_REF="D"/><MODULE_NAV MOD_REF="T"/><MENU MENU_REF="sub" PARDIS_REF="D"/>
      </MENU_DEC>
      <MENU_DEC MENU_ID="sub"/>
    </NAVIGATION_AREA>
    <FEATURES><FEATURE NAME="ShowCommunicationStatus" VALUE="1"/><FEATURE NAME="Empty" VALUE=""/></FEATURES>
    <HEADER_REF ONLINE="hon"/>
    <MODULEMENUBAR><MENUBAR_ITEM MENUBAR_ID="mi" MENUBAR_TYPE="MODULE" MENUBAR_ACTION="T"/></MODULEMENUBAR>
    <PARDIS_AREA><PARDIS_DEC PARDIS_ID="D" xsi:type="tq:custompardisdecType">
        <VARIABLE_PARDIS VAR_REF="v"/><VARIABLE_PARDIS VAR_REF="untyped" LEGEND="leg"/>
        <HEADLINE_PARDIS LABEL_REF="lab" ITALIC="1"/><MODULE_PARDIS MOD_ID="c" MOD_PROGID="P.1" WIDTH="200" HEIGHT="80"/>
      </PARDIS_DEC>
      <PARDIS_DEC PARDIS_ID="nav" xsi:type="tq:custompardisdecType"><HOR_NAV TARGET="LAST" PARDIS_REF="D"/></PARDIS_DEC>
    </PARDIS_AREA>
  </MODULE_DEC>
  <MODULE_DEC MOD_ID="T" MOD_INTEGRATION="TAB"/>
  <HEADER_AREA USE="GENERAL"><VARIABLE_HEADER STYLEGUIDE_MAPPING="V0H1" VAR_REF="v" ORIGIN="VAR" VAR_STATUS="st"
      HEADER_VAR_TYPE="MODULE" MOD_ID="h" MOD_PROGID="H.1" WIDTH="50" HEIGHT="20"/>
    <IMAGE_HEADER LAYOUT_POSITION="V2H2" IMAGE_REF="img"/></HEADER_AREA>
  <METAINFORMATION><VARIABLE_META VAR_ID="meta"/>
    <VARIABLE_META VAR_ID="meta"><DATATYPE>DD_DATE</DATATYPE><MODIFIER HANDLING="WRITEONLY"/><VALUE SOURCE="s">2024</VALUE></VARIABLE_META>
    <AUX_FILES><LOGO TYPE="DEVICE" HREF="dev.bmp"/><LOGO TYPE="DEVICE" HREF=""/><LOGO TYPE="VENDOR" HREF="v.bmp"/></AUX_FILES>
  </METAINFORMATION>
  <MENUBAR><MENUBAR_POPUP MENUBAR_ID="pop"><MENUBAR_ITEM MENUBAR_ID="a"/><MENUBAR_ITEM/></MENUBAR_POPUP></MENUBAR>
  <TOOLBAR><TOOLBARITEM_DEC TOOLBAR_ITEMTYPE="TOOLBAR_BUTTON" TOOLBAR_ACTIONTYPE="MODULE" TOOLBAR_ACTION="T" TOOLBAR_ID="T" TOOLBAR_BITMAPINDEX="3"/></TOOLBAR>)";

// Menu "root" and display "D" have their texts only in the scope of module M, the others in
// GLOBAL. "met", "sub" and "nomenu" have none, so their labels come out empty. The DDSTRING
// attribute is what makes the label of "condLab" conditional.
const char* kTexts = R"(<LANG ID="en" DEFAULT="1"><SCOPE ID="GLOBAL">
    <ID NAME="lab"><LABEL>Label text</LABEL><TOOLTIP>label tip</TOOLTIP></ID>
    <ID NAME="condLab"><LABEL DDSTRING="1">one</LABEL></ID>
    <ID NAME="v"><LABEL>Variable</LABEL><TOOLTIP>var tip</TOOLTIP><HELPTOPIC>topic</HELPTOPIC></ID>
    <ID NAME="untyped"><LABEL>Untyped</LABEL></ID>
    <ID NAME="M"><LABEL>Module M</LABEL></ID><ID NAME="T"><LABEL>Module T</LABEL></ID>
    <ID NAME="pop"><LABEL>Popup</LABEL></ID></SCOPE>
  <SCOPE ID="M"><ID NAME="root"><LABEL>Root menu</LABEL></ID><ID NAME="D"><LABEL>Display D</LABEL></ID></SCOPE>
  </LANG>)";

class LayoutQueriesTest : public LayoutFixture {
protected:
  // The base class has to run first, as it creates the model that Load uses. A failed assertion
  // here keeps the test body from running on a half-filled model.
  void SetUp() override {
    LayoutFixture::SetUp();
    ASSERT_EQ(Load(kLayout, kTexts), S_OK);
  }
};

TEST_F(LayoutQueriesTest, ModulesIconsAndFeatures) {
  Variant tabs;
  // The argument selects the integration: 0 gives the modules declared without one, and 1 gives T,
  // which is declared as TAB.
  ASSERT_EQ(model_->GetTabModules(0, tabs), S_OK);
  ASSERT_EQ(tabs.AsArray().Rows(), 2);  // both records of M
  EXPECT_EQ(tabs.AsArray().At(1, 0).AsString(), "M");
  EXPECT_EQ(CLng(tabs.AsArray().At(1, 1)), kNONE);
  ASSERT_EQ(model_->GetTabModules(1, tabs), S_OK);
  EXPECT_EQ(tabs.AsArray().At(0, 0).AsString(), "T");

  std::string icon = "untouched";
  // Identifiers are case-sensitive. An unknown module leaves the output alone, while T, which
  // exists without an icon, clears it. Both return S_FALSE.
  EXPECT_EQ(model_->GetModuleIcon("m", icon), S_FALSE);
  EXPECT_EQ(icon, "untouched");
  EXPECT_EQ(model_->GetModuleIcon("T", icon), S_FALSE);
  EXPECT_EQ(icon, "");
  EXPECT_EQ(model_->GetModuleIcon("M", icon), S_OK);
  // The directory is put in front, and the backslash inside the declared path stays as it is.
  EXPECT_EQ(icon, Dir() + "pics\\mod.ico");

  std::string name, moduleIcon, tree = "x", help = "x";
  // Missing tree and help entries are cleared without turning the result into S_FALSE.
  EXPECT_EQ(model_->GetModuleInfo("M", name, moduleIcon, tree, help), S_OK);
  EXPECT_EQ(name, "Module M");
  EXPECT_EQ(tree, "");
  EXPECT_EQ(help, "");

  std::string fref = "f", label = "l", init = "i";
  // Unlike GetModuleInfo, this query leaves the output of a missing value as the caller set it, so
  // "f" survives.
  EXPECT_EQ(model_->GetExternModule("M", fref, label, init), S_OK);
  EXPECT_EQ(fref, "f");  // empty values are not written
  EXPECT_EQ(label, "Module M");
  EXPECT_EQ(init, "init");

  std::string value = "untouched";
  // Feature names are case-sensitive too. A feature that is not found leaves the value alone, and
  // one that is found with an empty value clears it, but S_FALSE is returned for both.
  EXPECT_EQ(model_->GetModuleFeature("M", "showcommunicationstatus", value), S_FALSE);
  EXPECT_EQ(value, "untouched");
  EXPECT_EQ(model_->GetModuleFeature("M", "Empty", value), S_FALSE);
  EXPECT_EQ(value, "");
  EXPECT_EQ(model_->GetModuleFeature("M", "ShowCommunicationStatus", value), S_OK);
  EXPECT_EQ(value, "1");
}

TEST_F(LayoutQueriesTest, NavigationTreeEntries) {
  Variant roots;
  ASSERT_EQ(model_->GetModuleRootMenus("M", roots), S_OK);
  // Both references count as root menus, although only "root" is declared. The missing declaration
  // shows only when the entries of "nomenu" are asked for.
  EXPECT_EQ(roots.AsArray().Count(), 2);
  Variant items;
  EXPECT_EQ(model_->GetMenuItems("M", "nomenu", items), S_FALSE);
  ASSERT_EQ(model_->GetMenuItems("M", "root", items), S_OK);
  EXPECT_EQ(items.AsArray().Rows(), 5);
  // Column 0 holds the item's reference and column 1 the display it leads to. The entries keep
  // document order, so the method is at index 2.
  EXPECT_EQ(items.AsArray().At(2, 0).AsString(), "met");
  EXPECT_EQ(items.AsArray().At(2, 1).AsString(), "D");

  // An empty parent looks among the module's root menus. "v" is listed twice under "root", and the
  // first entry answers: its label reference gives "Label text", and its icon index "x1", which is
  // no number, is read as 0. An item the menu does not list still gives S_OK with defaults. An
  // undeclared parent menu gives S_FALSE and writes only the type.
  struct Case {
    const char* parent;
    const char* item;
    std::int32_t typeBefore;
    HRESULT result;
    const char* label;
    std::int32_t conditional;
    std::int32_t icon;
    std::int32_t type;
  } cases[] = {
      {"", "root", 0, S_OK, "Root menu", 0, 7, ITEM_ROOTMENU},
      {"", "nomenu", 0, S_OK, "", 0, ICON_DEFAULT, ITEM_ROOTMENU},
      {"root", "v", 0, S_OK, "Label text", 0, 0, ITEM_VARIABLE},  // the label reference's text
      {"root", "met", 0, S_OK, "", 0, ICON_DEFAULT, ITEM_METHOD},
      {"root", "T", 0, S_OK, "Module T", 0, ICON_DEFAULT, ITEM_MODULE},
      {"root", "sub", 0, S_OK, "", 0, ICON_DEFAULT, ITEM_MENU},
      {"root", "unlisted", 0, S_OK, "", 0, ICON_DEFAULT, 0},
      {"nomenu", "v", 0, S_FALSE, "-", -9, -9, ITEM_VARIABLE},
      {"root", "v", 0, S_OK, "Label text", 0, 0, ITEM_VARIABLE},
  };
  for (const auto& c : cases) {
    std::string label = "-", display;
    // The value -9 differs from the icon and condition values expected on success, so an output
    // that was not written stands out.
    std::int32_t conditional = -9, icon = -9, type = c.typeBefore;
    EXPECT_EQ(model_->GetItemInfo("M", c.parent, c.item, label, conditional, icon, display, type), c.result)
        << c.parent << "/" << c.item;
    EXPECT_EQ(label, c.label) << c.item;
    EXPECT_EQ(conditional, c.conditional) << c.item;
    EXPECT_EQ(icon, c.icon) << c.item;
    EXPECT_EQ(type, c.type) << c.item;
  }
  // No such module, a declared variable: only the type is written.
  std::string label = "-", display;
  std::int32_t conditional = -9, icon = -9, type = 0;
  EXPECT_EQ(model_->GetItemInfo("none", "", "v", label, conditional, icon, display, type), S_FALSE);
  EXPECT_EQ(type, ITEM_VARIABLE);
  EXPECT_EQ(label, "-");
}

TEST_F(LayoutQueriesTest, DisplaysAndLogos) {
  std::string image = "x";
  Variant items;
  std::int32_t rwro = -1;
  ASSERT_EQ(model_->GetDisplayItems("M", "D", image, items, rwro), S_OK);
  EXPECT_EQ(image, "");
  // The 1 comes from RWRO_COND on menu "root", whose entries lead to display D. No menu leads to
  // "nav", which gives 0 further down.
  EXPECT_EQ(rwro, 1);
  const auto& table = items.AsArray();
  ASSERT_EQ(table.Rows(), 4);
  ASSERT_EQ(table.Columns(), 15);
  // A colour that is not given is reported as -1, so it cannot be mistaken for the colour value 0.
  EXPECT_EQ(CLng(table.At(0, kColColorNormal)), -1);
  EXPECT_TRUE(table.At(0, kColItalic).IsBoolean());
  EXPECT_FALSE(table.At(0, kColItalic).ToBool());
  EXPECT_EQ(table.At(1, kColLegend).AsString(), "leg");
  EXPECT_EQ(CLng(table.At(2, kColParType)), PAR_HEADLINE);
  // A headline has this control style without naming one in the layout.
  EXPECT_EQ(CLng(table.At(2, kColControlStyle)), CTRL_VAR_HEADLINE);
  EXPECT_TRUE(table.At(2, kColItalic).ToBool());
  // A module row uses the general columns for its own data: the label reference holds the program
  // identifier, and the weight column holds the width of 200.
  EXPECT_EQ(table.At(3, kColLabelRef).AsString(), "P.1");
  EXPECT_EQ(CLng(table.At(3, kColHeight)), 80);
  EXPECT_EQ(CLng(table.At(3, kColWeight)), 200);

  rwro = -1;
  Variant none("kept");
  // The display exists but has only a navigation button, so there are no rows. The condition is
  // written as 0 and the item list is left alone. For a display that is not found, as in the next
  // call, the condition is not written either.
  EXPECT_EQ(model_->GetDisplayItems("M", "nav", image, none, rwro), S_FALSE);
  EXPECT_EQ(rwro, 0);
  EXPECT_EQ(none.AsString(), "kept");
  rwro = -1;
  EXPECT_EQ(model_->GetDisplayItems("M", "root", image, none, rwro), S_FALSE);  // a menu is no display
  EXPECT_EQ(rwro, -1);

  std::string first = "-", previous = "-", next = "-", last = "-", home = "-";
  // The query succeeds with a single button. The targets without a button are cleared, not left as
  // they were.
  EXPECT_EQ(model_->GetDisplayButtonNav("M", "nav", first, previous, next, last, home), S_OK);
  EXPECT_EQ(last, "D");
  EXPECT_EQ(first, "");
  std::string label, validity = "-";
  std::int32_t type = -1;
  EXPECT_EQ(model_->GetDisplayInfo("M", "D", label, type, validity), S_OK);
  EXPECT_EQ(label, "Display D");
  EXPECT_EQ(type, DISPLAY_CUSTOM);
  EXPECT_EQ(validity, "");

  Variant logos;
  ASSERT_EQ(model_->GetLogo(LOGO_DEVICE, logos), S_OK);
  // A logo with an empty reference still gets an entry, and the entry is an empty string, not the
  // bare directory.
  ASSERT_EQ(logos.AsArray().Count(), 2);
  EXPECT_EQ(logos.AsArray()[0].AsString(), Dir() + "dev.bmp");
  EXPECT_EQ(logos.AsArray()[1].AsString(), "");
  ASSERT_EQ(model_->GetLogo(LOGO_VENDOR, logos), S_OK);
  ASSERT_EQ(logos.AsArray().Count(), 1);
  EXPECT_EQ(logos.AsArray()[0].AsString(), Dir() + "v.bmp");
}

using DisplayRowsTest = LayoutFixture;

// Every column of every kind of display row, and every navigation button of a display.
TEST_F(DisplayRowsTest, EachRowKindFillsItsColumnsAndEachButtonItsTarget) {
  // None of the references in this display is declared, and no texts are loaded, so the columns
  // can be filled only from the row elements themselves.
  ASSERT_EQ(Load(R"(<FUNCTION_ID ID="1"><MODULE MOD_REF="M"/></FUNCTION_ID>
    <MODULE_DEC MOD_ID="M"><PARDIS_AREA><PARDIS_DEC PARDIS_ID="page" xsi:type="tq:custompardisdecType">
      <VARIABLE_PARDIS VAR_REF="v" LABEL_REF="lv" LEGEND="leg" CONTROLSTYLE="RADIO">
        <GUI_FORMAT DISPLAY_CONDITION="NOTZERO" ALIGN="right" FORMAT_CONTROL="6.2f"/></VARIABLE_PARDIS>
      <METHOD_PARDIS MET_REF="m" CONTROLSTYLE="BUTTON"/>
      <IMAGE_PARDIS IMAGE_REF="img"/>
      <MODULE_PARDIS MOD_ID="c" MOD_PROGID="P.1" MOD_INITSTRING="a=1" WIDTH="200" HEIGHT="80"/>
      <HEADLINE_PARDIS LABEL_REF="h" FONTNAME="Arial" COLOR_NORMAL="255" COLOR_VISITED="65280" HEIGHT="12"
        WEIGHT="700" ITALIC="1" UNDERLINE="1"/>
      <EMPTYFIELD_PARDIS/><NEWCOLUMN_PARDIS/>
      <HOR_NAV TARGET="FIRST" PARDIS_REF="p1"/><HOR_NAV TARGET="PREVIOUS" PARDIS_REF="p2"/>
      <HOR_NAV TARGET="NEXT" PARDIS_REF="p3"/><HOR_NAV TARGET="LAST" PARDIS_REF="p4"/>
      <HOR_NAV TARGET="HOME" PARDIS_REF="p5"/>
    </PARDIS_DEC></PARDIS_AREA></MODULE_DEC>)"),
            S_OK);
  std::string image;
  Variant items;
  std::int32_t rwro = -1;
  ASSERT_EQ(model_->GetDisplayItems("M", "page", image, items, rwro), S_OK);
  const auto& table = items.AsArray();
  // The expected rows have 15 values each, and the loop below indexes them by the table's own
  // column count, so the test must stop here if the counts differ.
  ASSERT_EQ(table.Columns(), 15);
  // ref, label ref, legend, display condition, align, format, par type, style, font, colours, height,
  // weight, italic, underline
  const std::vector<std::vector<Variant>> expected = {
      {"v", "lv", "leg", kDISPLAYNOTZERO, "right", "6.2f", PAR_VARIABLE, CTRL_VAR_RADIO, "", -1, -1, 0, 0, false,
       false},
      {"m", "", "", kDISPLAYALWAYS, "", "", PAR_METHODE, CTRL_MET_BUTTON, "", -1, -1, 0, 0, false, false},
      {"img", "", "", kDISPLAYALWAYS, "", "", PAR_IMAGE, CTRL_UNKNOWN, "", -1, -1, 0, 0, false, false},
      {"c", "P.1", "a=1", kDISPLAYALWAYS, "", "", PAR_MODULE, CTRL_UNKNOWN, "", -1, -1, 80, 200, false, false},
      {"h", "h", "", kDISPLAYALWAYS, "", "", PAR_HEADLINE, CTRL_VAR_HEADLINE, "Arial", 255, 65280, 12, 700, true, true},
      {"", "", "", kDISPLAYALWAYS, "", "", PAR_EMPTYELEMENT, CTRL_EMPTYFIELD, "", -1, -1, 0, 0, false, false},
      {"", "", "", kDISPLAYALWAYS, "", "", PAR_EMPTYELEMENT, CTRL_NEWCOLUMN, "", -1, -1, 0, 0, false, false},
  };
  // There are seven rows, because the five HOR_NAV elements produce none. In the module row the
  // initialization string is in the legend column. Heights and weights that are not given are 0,
  // while missing colours are -1.
  ASSERT_EQ(table.Rows(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t r = 0; r < table.Rows(); ++r) {
    for (std::int32_t c = 0; c < table.Columns(); ++c) {
      const Variant& want = expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const Variant& got = table.At(r, c);
      // The type is compared as well as the text, since the number 255 and the string "255" would
      // look the same after CStr.
      EXPECT_EQ(got.VarType(), want.VarType()) << "row " << r << " column " << c;
      EXPECT_EQ(CStr(got), CStr(want)) << "row " << r << " column " << c;
    }
  }

  std::string first, previous, next, last, home;
  ASSERT_EQ(model_->GetDisplayButtonNav("M", "page", first, previous, next, last, home), S_OK);
  EXPECT_EQ((std::vector<std::string>{first, previous, next, last, home}),
            (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5"}));
}

TEST_F(LayoutQueriesTest, ParameterTypesTextsAndFormats) {
  std::int32_t varType = -1, handling = -1;
  EXPECT_EQ(model_->GetParameterType("v", PAR_VARIABLE, varType, handling), S_OK);
  EXPECT_EQ(varType, TYPE_DD_UINT8);
  EXPECT_EQ(handling, kREADONLY);
  // For a variable without a type both outputs are still written, with an unknown type and
  // read-write access. A method, asked about below, leaves the type untouched.
  EXPECT_EQ(model_->GetParameterType("untyped", PAR_VARIABLE, varType, handling), S_FALSE);
  EXPECT_EQ(varType, TYPE_UNKNOWN);
  EXPECT_EQ(handling, kREADWRITE);
  varType = -1;
  EXPECT_EQ(model_->GetParameterType("met", PAR_METHODE, varType, handling), S_FALSE);
  EXPECT_EQ(varType, -1);
  // The type query answers from the second record, which has a type. GetParameterInfo further down
  // goes through the index and gets the first.
  EXPECT_EQ(model_->GetParameterType("meta", PAR_META, varType, handling), S_OK);  // the second one
  EXPECT_EQ(varType, TYPE_DD_DATE);
  EXPECT_EQ(handling, kWRITEONLY);

  std::int32_t size = -1, cond = -1;
  std::string storage = "-", handlingText = "-";
  // The handling COND has no text of its own, so the text is cleared and the result is S_FALSE,
  // even though the size and the condition are filled in.
  EXPECT_EQ(model_->GetParameterDatatype("cond", PAR_VARIABLE, varType, size, cond, storage, handlingText), S_FALSE);
  EXPECT_EQ(size, 16);
  EXPECT_EQ(cond, 2);
  EXPECT_EQ(handlingText, "");
  EXPECT_EQ(model_->GetParameterDatatype("v", PAR_VARIABLE, varType, size, cond, storage, handlingText), S_OK);
  EXPECT_EQ(storage, "STATIC");
  EXPECT_EQ(handlingText, "READONLY");
  // The outputs still hold STATIC and READONLY from the call before. The empty storage and the
  // READWRITE default show that both are written despite S_FALSE.
  EXPECT_EQ(model_->GetParameterDatatype("untyped", PAR_VARIABLE, varType, size, cond, storage, handlingText), S_FALSE);
  EXPECT_EQ(handlingText, "READWRITE");
  EXPECT_EQ(storage, "");

  std::string value, label, tip, topic, helpRef = "x";
  std::int32_t conditional = -1;
  // Without a label reference the variable's own text is used. A reference, as in the next call,
  // replaces only the label: the tooltip stays the variable's.
  EXPECT_EQ(model_->GetParameterInfo("v", "", "", PAR_VARIABLE, value, label, conditional, tip, topic, helpRef), S_OK);
  EXPECT_EQ(label, "Variable");
  EXPECT_EQ(tip, "var tip");
  EXPECT_EQ(topic, "topic");
  EXPECT_EQ(helpRef, "");
  EXPECT_EQ(model_->GetParameterInfo("v", "lab", "", PAR_VARIABLE, value, label, conditional, tip, topic, helpRef),
            S_OK);
  EXPECT_EQ(label, "Label text");
  EXPECT_EQ(tip, "var tip");
  // A conditional label cannot be given as one text. The flag is set to 1 and the label is
  // cleared, and the single texts come from GetConditionalLabelData.
  EXPECT_EQ(model_->GetParameterInfo("v", "condLab", "", PAR_VARIABLE, value, label, conditional, tip, topic, helpRef),
            S_OK);
  EXPECT_EQ(conditional, 1);
  EXPECT_EQ(label, "");
  // An unknown label reference falls back to the variable's own label, but S_FALSE reports that
  // the reference did not resolve.
  EXPECT_EQ(model_->GetParameterInfo("v", "nothing", "", PAR_VARIABLE, value, label, conditional, tip, topic, helpRef),
            S_FALSE);
  EXPECT_EQ(label, "Variable");
  EXPECT_EQ(
      model_->GetParameterInfo("untyped", "", "Legend", PAR_VARIABLE, value, label, conditional, tip, topic, helpRef),
      S_OK);
  // The legend is put in front of the label with a space between them.
  EXPECT_EQ(label, "Legend Untyped");
  // A label declaration stored first answers for the variable of the same identifier.
  EXPECT_EQ(model_->GetParameterInfo("lab", "", "", PAR_VARIABLE, value, label, conditional, tip, topic, helpRef),
            S_OK);
  EXPECT_EQ(tip, "label tip");
  EXPECT_EQ(model_->GetParameterInfo("meta", "", "", PAR_META, value, label, conditional, tip, topic, helpRef), S_OK);
  EXPECT_EQ(value, "");  // the index holds the first meta variable, without a value
  EXPECT_EQ(model_->GetParameterInfo("T", "", "", PAR_MODULE, value, label, conditional, tip, topic, helpRef), S_OK);
  EXPECT_EQ(label, "Module T");

  std::string format, align, style = "x";
  std::int32_t displayCondition = -1, conditionalFormat = -1;
  EXPECT_EQ(model_->GetParameterFormat("v", PAR_VARIABLE, format, align, displayCondition, style, conditionalFormat),
            S_OK);
  // The format control %COND% in the layout sets this flag.
  EXPECT_EQ(conditionalFormat, 1);
  EXPECT_EQ(align, "left");
  EXPECT_EQ(style, "");

  std::string ref = "x";
  EXPECT_EQ(model_->GetParameterRef("img", PAR_IMAGE, ref), S_OK);
  EXPECT_EQ(ref, Dir() + "pic.png");
  // The image is found, so the result is S_OK, but only its regular picture counts and the
  // reference is cleared. The type has to match as well: the same kind of record asked for as a
  // variable is not found.
  EXPECT_EQ(model_->GetParameterRef("large", PAR_IMAGE, ref), S_OK);
  EXPECT_EQ(ref, "");
  EXPECT_EQ(model_->GetParameterRef("img", PAR_VARIABLE, ref), S_FALSE);

  Variant enums("kept");
  // The variable exists but has no enumeration, and the output keeps its old value, just as it
  // does for a method.
  EXPECT_EQ(model_->GetParameterEnumItems("v", PAR_VARIABLE, enums), S_FALSE);
  EXPECT_EQ(model_->GetParameterEnumItems("met", PAR_METHODE, enums), S_FALSE);
  EXPECT_EQ(enums.AsString(), "kept");
  Variant labels;
  ASSERT_EQ(model_->GetConditionalLabelData("condLab", labels), S_OK);
  // Column 1 holds the text, here the one given for DDSTRING 1.
  EXPECT_EQ(labels.AsArray().At(0, 1).AsString(), "one");
  Variant metas;
  ASSERT_EQ(model_->GetMetaVarRef(metas), S_OK);
  // Both records with the same identifier are listed, so this list can be longer than the number
  // of different names.
  EXPECT_EQ(metas.AsArray().Count(), 2);
}

TEST_F(LayoutQueriesTest, HeaderAndBars) {
  std::string id = "-", label = "-", status = "-";
  std::int32_t origin = -1, type = -1;
  // The layout has a header area for GENERAL only, and the online mode does not fall back to it.
  // The number 7 in the next call does reach the GENERAL area.
  EXPECT_EQ(model_->GetHeaderVarRef(MODE_ONLINE, "V0H1", id, origin, label, status, type), S_FALSE);
  EXPECT_EQ(id, "-");
  EXPECT_EQ(model_->GetHeaderVarRef(7, "V0H1", id, origin, label, status, type), S_OK);
  EXPECT_EQ(id, "v");
  EXPECT_EQ(status, "st");
  EXPECT_EQ(label, "");
  EXPECT_EQ(type, HEADERVARTYPE_MODULE);
  std::string ctrl, progId, init;
  std::int32_t width = -1, height = -1;
  // An image header at this position is found, so the result is S_OK, with no program identifier
  // and zero sizes. Its LAYOUT_POSITION is addressed in the same way as the STYLEGUIDE_MAPPING of
  // a variable header.
  EXPECT_EQ(model_->GetHeaderCtrlInfo(MODE_GENERAL, "V2H2", ctrl, progId, init, width, height), S_OK);
  EXPECT_EQ(progId, "");
  EXPECT_EQ(width, 0);
  EXPECT_EQ(model_->GetHeaderCtrlInfo(MODE_GENERAL, "V0H1", ctrl, progId, init, width, height), S_OK);
  EXPECT_EQ(progId, "H.1");
  EXPECT_EQ(height, 20);

  std::string offline = "-", online = "-";
  // One of the two references is enough for S_OK, and the missing one is cleared. Module T has no
  // header reference at all and gives S_FALSE.
  EXPECT_EQ(model_->GetHeaderRefs("M", offline, online), S_OK);
  EXPECT_EQ(offline, "");
  EXPECT_EQ(online, "hon");
  EXPECT_EQ(model_->GetHeaderRefs("T", offline, online), S_FALSE);

  Variant bar;
  ASSERT_EQ(model_->GetMenubarItems(bar), S_OK);
  const auto& rows = bar.AsArray();
  // A popup adds a row before and a row after its items: 1 + 2 + 1 = 4. The item without an
  // identifier gets a row as well.
  ASSERT_EQ(rows.Rows(), 4);
  EXPECT_EQ(rows.Columns(), 6);
  EXPECT_EQ(rows.At(0, 0).AsString(), "Popup");
  const std::int32_t types[] = {kPOPUP_BEGIN, kMENUITEM, kMENUITEM, kPOPUP_END};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(CLng(rows.At(r, 1)), types[r]);
  Variant moduleBar("kept");
  EXPECT_EQ(model_->GetModulebarItems("T", moduleBar), S_FALSE);
  EXPECT_EQ(moduleBar.AsString(), "kept");
  ASSERT_EQ(model_->GetModulebarItems("M", moduleBar), S_OK);
  // The bar of a module has four columns, the main menu bar six, so column positions cannot be
  // carried over from one to the other.
  EXPECT_EQ(moduleBar.AsArray().Columns(), 4);
  EXPECT_EQ(CLng(moduleBar.AsArray().At(0, 2)), kMODULE);
  Variant tools;
  ASSERT_EQ(model_->GetToolbarItems(tools), S_OK);
  EXPECT_EQ(tools.AsArray().At(0, 5).AsString(), "T");
  EXPECT_EQ(CLng(tools.AsArray().At(0, 4)), 3);
  std::string icons = "-";
  // The toolbar names no icon list. The output is cleared here, although the module bar query
  // above leaves its output alone on failure.
  EXPECT_EQ(model_->GetToolbarIconsList(icons), S_FALSE);
  EXPECT_EQ(icons, "");
}

TEST_F(LayoutQueriesTest, HelpFilesFallBackToTheDefaultDeviceHelp) {
  // Default help is looked for in this directory. It is pointed into the test folder before the
  // first query, so no installed help file can influence the result.
  Model().m_strModuleDirectory = Dir() + "lib/";
  std::filesystem::create_directories(folder_ / "lib");
  std::string path;
  std::int32_t anchor = -1;
  EXPECT_EQ(model_->GetHelpFilePath(kHELPDTM, path, anchor), S_FALSE);
  EXPECT_EQ(path, "");
  EXPECT_EQ(anchor, kNO);
  Write("lib/default_device_help_en.pdf", "pdf");
  model_->SetLanguage("de");  // a new cache key
  // There is no default file for "de", so the English one is used. The result stays S_FALSE
  // because the layout names no help file.
  EXPECT_EQ(model_->GetHelpFilePath(2, path, anchor), S_FALSE);
  EXPECT_EQ(path, Dir() + "lib/default_device_help_en.pdf");
  Write("lib/default_device_help_fr.pdf", "pdf");
  model_->SetLanguage("fr");
  // A default file in the current language takes precedence over the English one, which is still
  // there.
  EXPECT_EQ(model_->GetHelpFilePath(kHELPDTM, path, anchor), S_FALSE);
  EXPECT_EQ(path, Dir() + "lib/default_device_help_fr.pdf");

  Model().m_strUiHelpFile = "ui.pdf";
  Write("ui.pdf", "pdf");
  // A help file named by the layout that exists gives S_OK and a different anchor kind from the
  // default help.
  EXPECT_EQ(model_->GetHelpFilePath(kHELPUI, path, anchor), S_OK);
  EXPECT_EQ(path, Dir() + "ui.pdf");
  EXPECT_EQ(anchor, kEQTOID);

  model_->SetSDKInitialization("HelpApplication=viewer|HelpParameter=-p");
  std::string application = "-", parameter = "-";
  EXPECT_EQ(model_->GetSDKInitHelp(application, parameter), S_OK);
  EXPECT_EQ(application, "viewer");
  Model().m_strHelpFile = "missing.pdf";
  // A named file that does not exist still gives S_OK, but with the anchor kNO. After this query
  // GetSDKInitHelp no longer returns the viewer given in the initialization string.
  EXPECT_EQ(model_->GetHelpFilePath(kHELPDTM, path, anchor), S_OK);
  EXPECT_EQ(anchor, kNO);
  EXPECT_EQ(model_->GetSDKInitHelp(application, parameter), S_OK);
  EXPECT_EQ(application, "");
}

TEST(InitValueTest, FindsWholeEntriesAndUndoublesBars) {
  // A single bar separates entries, and a doubled bar stands for one bar inside a value, so
  // "x||||y" becomes "x||y". A single bar at the very end has no entry after it and stays in the
  // value. In "X=a||B=inner|B=outer" the value of X is "a|B=inner", so the entry B starts only
  // after the single bar. In "||A=1" the leading pair belongs to the name, and no entry is called
  // just "A".
  struct Case {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"HelpApplication=app|HelpParameter=a||b", "HelpParameter", "a|b"},
      {"HelpApplication=app|HelpParameter=a||b", "HelpApplication", "app"},
      {"A=x|", "A", "x|"},
      {"A=x||||y", "A", "x||y"},
      {"LongA=1", "A", ""},
      {"HelpApplication=app", "helpapplication", ""},
      {"", "A", ""},
      {"A=1", "", ""},
      // A key inside an earlier value is no entry of its own.
      {"X=a||B=inner|B=outer", "B", "outer"},
      {"noequals|A=2", "A", "2"},
      // A leading bar separates an empty first entry.
      {"|HelpApplication=x", "HelpApplication", "x"},
      {"|A=1|B=2", "B", "2"},
      {"||A=1", "A", ""},
  };
  // Names must match whole and in case, and a name that is not found gives an empty string, the
  // same as an empty value.
  for (const auto& c : cases) EXPECT_EQ(CDDParserXML::InitValue(c.text, c.name), c.value) << c.text << " " << c.name;
}

TEST(SdkInitializationTest, StoredStringAndNamedValues) {
  GuiXmlModel model;
  std::string value = "untouched";
  // With no string stored yet, the query fails and writes nothing.
  EXPECT_EQ(model.ParseInitString("A", value), S_FALSE);
  model.SetSDKInitialization("A=1|B=");
  // An entry with an empty value is treated like a missing one: S_FALSE, and the output is not
  // touched.
  EXPECT_EQ(model.ParseInitString("B", value), S_FALSE);
  EXPECT_EQ(value, "untouched");
  EXPECT_EQ(model.ParseInitString("A", value), S_OK);
  EXPECT_EQ(value, "1");
  std::string stored;
  model.GetSDKInitialization(stored);
  // The string is handed back exactly as it was stored, with the empty entry.
  EXPECT_EQ(stored, "A=1|B=");
  std::int32_t online = -1;
  // A model that has not been initialized already reports that it is online.
  model.GetFunctionIdIsOnline(online);
  EXPECT_EQ(online, 1);
}

}  // namespace
}  // namespace qv::layout::test
