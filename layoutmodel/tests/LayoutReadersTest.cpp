#include <gtest/gtest.h>

#include "layoutmodel/tests/LayoutFixture.h"

namespace qv::layout::test {
namespace {

using LayoutReadersTest = LayoutFixture;

TEST_F(LayoutReadersTest, DeclarationsKeepDocumentOrderAndTheIndexKeepsTheFirst) {
  ASSERT_EQ(Load(R"(<LABEL_DEC LABEL_ID="same"/><LABEL_DEC LABEL_ID=""/>
      <VAR_DEC VAR_ID="same"/><VAR_DEC VAR_ID="v"/><VAR_DEC VAR_ID="v"/>
      <VAR_DEC/><VAR_DEC VAR_ID="after"/>
      <MET_DEC MET_ID="m"><MODIFIER HANDLING="READONLY"/><MODIFIER HANDLING="odd"/></MET_DEC>
      <IMAGE_DEC IMAGE_ID="i"><REGULAR IREF="a.png"/><REGULAR/><LARGE IREF="b.png"/>
        <LINK HELPID="-5" MENU="menu"/></IMAGE_DEC>)"),
            S_OK);
  auto& model = Model();
  ASSERT_EQ(model.m_labelDecs.size(), 2u);
  EXPECT_EQ(model.m_itemIndex.FindItem(""), nullptr);
  // A label and a variable of one identifier: the label was entered first.
  EXPECT_EQ(model.m_itemIndex.FindItem("same"), model.m_labelDecs[0].get());
  // A VAR_DEC without VAR_ID ends the variable reading.
  ASSERT_EQ(model.m_varDecs.size(), 3u);
  EXPECT_EQ(model.m_itemIndex.FindItem("v"), model.m_varDecs[1].get());
  EXPECT_EQ(model.m_itemIndex.FindItem("after"), nullptr);
  ASSERT_EQ(model.m_metDecs.size(), 1u);
  EXPECT_EQ(model.m_metDecs[0]->m_nHandling, kREADONLY);
  ASSERT_EQ(model.m_imageDecs.size(), 1u);
  const auto& image = *model.m_imageDecs[0];
  EXPECT_EQ(image.m_strImageRef[0], "a.png");
  EXPECT_EQ(image.m_strImageRef[1], "b.png");
  EXPECT_EQ(image.m_nLinkHelpId, -5);
  EXPECT_EQ(image.m_strLinkMenu, "menu");
}

TEST_F(LayoutReadersTest, FunctionSelectionReadsTheNumberAsAtolAndDecidesTheOnlineFlag) {
  struct Case {
    const char* functions;
    std::int32_t function;
    std::int32_t online;
    std::size_t modules;
  } cases[] = {
      {R"(<FUNCTION_ID ID="12abc"><MODULE MOD_REF="A"/></FUNCTION_ID>)", 12, 1, 1},
      {R"(<FUNCTION_ID ID=" 7"><MODULE MOD_REF="A"/></FUNCTION_ID>)", 7, 1, 1},
      {R"(<FUNCTION_ID ID="0x4"><MODULE MOD_REF="A"/></FUNCTION_ID>)", 0, 1, 1},
      {R"(<FUNCTION_ID ID="4"><MODULE MOD_REF="A"/></FUNCTION_ID>)", 4, 0, 1},
      {R"(<FUNCTION_ID ID="3"/>)", 3, 1, 0},
      {R"(<FUNCTION_ID ID="3" IS_ONLINE="false"/>)", 3, 0, 0},
      {R"(<FUNCTION_ID ID="3" IS_ONLINE="no"/>)", 3, 1, 0},
      {R"(<FUNCTION_ID ID="3" IS_ONLINE=" 0"/>)", 3, 1, 0},
      {R"(<FUNCTION_ID ID="3" IS_ONLINE="0"><MODULE MOD_REF="A"/><MODULE/><MODULE MOD_REF="A"/></FUNCTION_ID>
          <FUNCTION_ID ID="3" IS_ONLINE="1"><MODULE MOD_REF="B"/></FUNCTION_ID>)",
       3, 0, 2},
      {R"(<FUNCTION_ID/><FUNCTION_ID ID="3"><MODULE MOD_REF="A"/></FUNCTION_ID>)", 3, 1, 0},
  };
  for (const auto& c : cases) {
    model_ = std::make_shared<GuiXmlModel>();
    ASSERT_EQ(Load(c.functions, "", "en", c.function), S_OK) << c.functions;
    std::int32_t online = -1;
    model_->GetFunctionIdIsOnline(online);
    EXPECT_EQ(online, c.online) << c.functions;
    EXPECT_EQ(Model().m_modules.size(), c.modules) << c.functions;
  }
}

TEST_F(LayoutReadersTest, VariableContentFollowsItsKeywordsExactly) {
  ASSERT_EQ(Load(R"(
      <VAR_DEC VAR_ID="__1ab"/>
      <VAR_DEC VAR_ID="__1a"/>
      <VAR_DEC VAR_ID="__1ab"> </VAR_DEC>
      <VAR_DEC VAR_ID="blank"><DATATYPE>DD_FLOAT </DATATYPE></VAR_DEC>
      <VAR_DEC VAR_ID="lower"><DATATYPE>dd_float</DATATYPE></VAR_DEC>
      <VAR_DEC VAR_ID="comment"><DATATYPE>DD_FLOAT<!-- c --></DATATYPE></VAR_DEC>
      <VAR_DEC VAR_ID="two"><DATATYPE STORAGE="DYNAMIC" SIZE_IN_BIT="16abc" COND="-1">DD_UINT8</DATATYPE>
        <DATATYPE STORAGE="other">DD_ENUM8</DATATYPE>
        <GUI_FORMAT DISPLAY_CONDITION="NOTZERO" FORMAT_CONTROL="%COND%"/>
        <GUI_FORMAT DISPLAY_CONDITION="always" FORMAT_CONTROL="%.2f" ALIGN="right"/>
        <MODIFIER HANDLING="COND"/>
        <ENUM_ITEM VALUE="1" DDSTRING="x"/><ENUM_ITEM VALUE="1"/><ENUM_ITEM VALUE="0x10"/><ENUM_ITEM/>
        <VALUE SOURCE="s">ignored</VALUE></VAR_DEC>
      <METAINFORMATION><VARIABLE_META VAR_ID="meta"><VALUE SOURCE="const">42</VALUE></VARIABLE_META>
        <VARIABLE_META VAR_ID="meta2"><VALUE>no source</VALUE></VARIABLE_META></METAINFORMATION>)"),
            S_OK);
  const auto& vars = Model().m_varDecs;
  ASSERT_EQ(vars.size(), 7u);
  EXPECT_EQ(vars[0]->m_nVarType, TYPE_DD_NOTUNIQUE);
  EXPECT_EQ(vars[1]->m_nVarType, TYPE_UNKNOWN);  // only four characters
  EXPECT_EQ(vars[2]->m_nVarType, TYPE_UNKNOWN);  // white space is a child node
  EXPECT_EQ(vars[3]->m_nVarType, TYPE_UNKNOWN);
  EXPECT_EQ(vars[4]->m_nVarType, TYPE_UNKNOWN);
  EXPECT_EQ(vars[5]->m_nVarType, TYPE_UNKNOWN);  // the comment is the last child
  const auto& two = *vars[6];
  EXPECT_EQ(two.m_nVarType, TYPE_DD_ENUM8);
  EXPECT_EQ(two.m_nStorage, 2);
  EXPECT_EQ(two.m_nSizeInBit, 16);
  EXPECT_EQ(two.m_nCondAttribute, -1);
  EXPECT_EQ(two.m_nDisplayCondition, kDISPLAYNOTZERO);
  EXPECT_EQ(two.m_strFormatControl, "%.2f");
  EXPECT_EQ(two.m_bConditionalFormat, 1);
  EXPECT_EQ(two.m_strAlign, "right");
  EXPECT_EQ(two.m_nHandling, kCONDITIONAL);
  ASSERT_EQ(two.m_enumItems.m_vecItems.size(), 3u);
  EXPECT_EQ(two.m_enumItems.m_vecItems[1]->m_nValue, 1);
  EXPECT_EQ(two.m_enumItems.m_vecItems[2]->m_nValue, 0);
  EXPECT_EQ(two.FindItem("1"), two.m_enumItems.m_vecItems[0].get());

  const auto& metas = Model().m_variableMetas;
  ASSERT_EQ(metas.size(), 2u);
  EXPECT_EQ(metas[0]->m_strValueSource, "const");
  EXPECT_EQ(metas[0]->m_strValue, "42");
  EXPECT_EQ(metas[1]->m_strValue, "");
}

TEST_F(LayoutReadersTest, ModulesOfTheSelectedFunctionGetTheirDeclarations) {
  ASSERT_EQ(Load(R"(<FUNCTION_ID ID="1"><MODULE MOD_REF="M"/><MODULE MOD_REF="N"/></FUNCTION_ID>
      <MODULE_DEC MOD_ID="M" MOD_ICON="m.ico" MOD_INTEGRATION="tab" MOD_INITSTRING="init">
        <NAVIGATION_AREA NAVIGATION_AREA_IMAGELIST="tree.bmp">
          <MENU MENU_REF="root" IMAGELIST_INDEX="0"/><MENU/>
          <MENU_DEC MENU_ID="root">
            <VARIABLE_NAV VAR_REF="v" PARDIS_REF="D" COND="1" LABEL_REF="L"/>
            <VARIABLE_NAV VAR_REF="nodisplay"/>
            <METHOD_NAV MET_REF="m"/>
            <MODULE_NAV MOD_REF="N"/>
            <MENU/>
          </MENU_DEC>
          <MENU_DEC MENU_ID="flagOff" RWRO_COND="0"><VARIABLE_NAV VAR_REF="v" PARDIS_REF="E" COND="1"/></MENU_DEC>
          <MENU_DEC MENU_ID="word"><VARIABLE_NAV VAR_REF="v" PARDIS_REF="E" COND="true"/></MENU_DEC>
          <MENU_DEC><VARIABLE_NAV VAR_REF="dropped" PARDIS_REF="E"/></MENU_DEC>
        </NAVIGATION_AREA>
        <LINK2MODULE FREF="ext.so"/>
        <FEATURES><FEATURE NAME="F" VALUE="1"/><FEATURE NAME="F" VALUE="2"/><FEATURE NAME="G"/></FEATURES>
        <HEADER_REF ONLINE="on"/><HEADER_REF ONLINE="" OFFLINE=""/>
        <PARDIS_AREA><PARDIS_DEC PARDIS_ID="D" xsi:type="tq:custompardisdecType"/>
          <PARDIS_DEC PARDIS_ID="E" xsi:type="tq:custompardisdecType"/></PARDIS_AREA>
      </MODULE_DEC>
      <MODULE_DEC MOD_ID="M" MOD_INTEGRATION="MENU"><NAVIGATION_AREA><MENU MENU_REF="second"/></NAVIGATION_AREA></MODULE_DEC>
      <MODULE_DEC MOD_ID="m" MOD_ICON="wrong case"/>
      <MODULE_DEC MOD_ID="Other"><FEATURES><FEATURE NAME="F" VALUE="other"/></FEATURES></MODULE_DEC>
      <MODULE_DEC/>
      <MODULE_DEC MOD_ID="N" MOD_ICON="never read"/>)"),
            S_OK);
  const auto& m = *Model().m_modules[0];
  EXPECT_EQ(m.m_strModIcon, "m.ico");
  EXPECT_EQ(m.m_nModIntegration, kMENU);  // "tab" kept kNONE, the second declaration gave MENU
  EXPECT_EQ(m.m_strModInitstring, "init");
  EXPECT_EQ(m.m_strNavigationAreaImagelist, "tree.bmp");
  ASSERT_EQ(m.m_rootMenu.m_lstNavItems.size(), 3u);
  EXPECT_EQ(m.m_rootMenu.m_lstNavItems.front().m_nType, ROOTMENU);
  EXPECT_EQ(std::next(m.m_rootMenu.m_lstNavItems.begin())->m_nType, UNKNOWN);
  EXPECT_EQ(m.m_rootMenu.m_lstNavItems.back().m_strRef, "second");
  ASSERT_EQ(m.m_vecMenus.size(), 3u);
  const auto& root = *m.m_vecMenus[0];
  ASSERT_EQ(root.m_lstNavItems.size(), 3u);  // variable, module and menu; two lack PARDIS_REF
  EXPECT_EQ(root.m_lstNavItems.front().m_strLabelRef, "L");
  EXPECT_EQ(std::next(root.m_lstNavItems.begin())->m_nType, MODULE);
  EXPECT_EQ(root.m_lstNavItems.back().m_nType, MENU);
  EXPECT_TRUE(root.m_bRwroCond);
  EXPECT_FALSE(m.m_vecMenus[1]->m_bRwroCond);
  EXPECT_FALSE(m.m_vecMenus[2]->m_bRwroCond);
  EXPECT_TRUE(m.m_vecDisplays[0]->m_bRwroCond);
  EXPECT_FALSE(m.m_vecDisplays[1]->m_bRwroCond);
  EXPECT_EQ(m.m_strFref, "ext.so");
  EXPECT_EQ(m.m_mapFeatures.size(), 1u);
  EXPECT_EQ(m.m_mapFeatures.at("F"), "2");
  EXPECT_EQ(m.m_strHeaderRefOnline, "on");
  EXPECT_EQ(m.m_strHeaderRefOffline, "");
  // The MODULE_DEC without MOD_ID ended the step.
  EXPECT_EQ(Model().m_modules[1]->m_strModIcon, "");
}

TEST_F(LayoutReadersTest, DisplayRowsKeepDocumentOrderWithTheirKindsAndDefaults) {
  ASSERT_EQ(Load(std::string(kOneModule) + R"(<MODULE_DEC MOD_ID="M"><PARDIS_AREA>
      <PARDIS_DEC PARDIS_ID="D" xsi:type="tq:singlemodulepardisdecType" VALIDITY_ID="valid">
        <VARIABLE_PARDIS VAR_REF="a"/>
        <VARIABLE_PARDIS VAR_REF="b" CONTROLSTYLE="edit" LABEL_REF="L" LEGEND="leg" HELPREF="h">
          <GUI_FORMAT DISPLAY_CONDITION="OFFLINE" FORMAT_CONTROL="%d" ALIGN="left"/><GUI_FORMAT ALIGN="center"/>
        </VARIABLE_PARDIS>
        <VARIABLE_PARDIS VAR_REF="c" CONTROLSTYLE="LED"/>
        <VARIABLE_PARDIS/>
        <HOR_NAV TARGET="NEXT" PARDIS_REF="n1"/><HOR_NAV TARGET="NEXT" PARDIS_REF="n2"/>
        <HOR_NAV TARGET="next" PARDIS_REF="x"/><HOR_NAV TARGET="HOME"/>
        <METHOD_PARDIS MET_REF="m"/><METHOD_PARDIS MET_REF="m" CONTROLSTYLE="BUTTON"/>
        <IMAGE_PARDIS IMAGE_REF="i"/>
        <MODULE_PARDIS MOD_ID="mod" MOD_PROGID="Prog.Id" MOD_INITSTRING="x=1" WIDTH="300" HEIGHT="120"/>
        <MODULE_PARDIS MOD_ID="noprog"/>
        <HEADLINE_PARDIS LABEL_REF="H" WEIGHT="700" COLOR_NORMAL="0x10" ITALIC="off" UNDERLINE="False"/>
        <HEADLINE_PARDIS HEIGHT="12"/>
        <EMPTYFIELD_PARDIS/><NEWCOLUMN_PARDIS/>
      </PARDIS_DEC>
      <PARDIS_DEC PARDIS_ID="plain" xsi:type="custompardisdecType"/>
      <PARDIS_DEC PARDIS_ID="untyped"/>
    </PARDIS_AREA></MODULE_DEC>)"),
            S_OK);
  const auto& displays = Model().m_modules[0]->m_vecDisplays;
  ASSERT_EQ(displays.size(), 2u);
  EXPECT_EQ(displays[1]->m_nDisplayType, DISPLAY_UNKNOWN);
  const auto& d = *displays[0];
  EXPECT_EQ(d.m_nDisplayType, DISPLAY_SINGLE_MODULE);
  EXPECT_EQ(d.m_strValidityId, "valid");
  EXPECT_EQ(d.m_strNext, "n2");
  EXPECT_EQ(d.m_strHome, "");
  struct Expected {
    std::int32_t parType;
    std::int32_t style;
    const char* ref;
  } expected[] = {{PAR_VARIABLE, CTRL_VAR_EDIT, "a"},    {PAR_VARIABLE, CTRL_UNKNOWN, "b"},
                  {PAR_VARIABLE, CTRL_VAR_LED, "c"},     {PAR_METHODE, CTRL_UNKNOWN, "m"},
                  {PAR_METHODE, CTRL_MET_BUTTON, "m"},   {PAR_IMAGE, CTRL_UNKNOWN, "i"},
                  {PAR_MODULE, CTRL_UNKNOWN, "mod"},     {PAR_HEADLINE, CTRL_VAR_HEADLINE, "H"},
                  {PAR_HEADLINE, CTRL_VAR_HEADLINE, ""}, {PAR_EMPTYELEMENT, CTRL_EMPTYFIELD, ""},
                  {PAR_EMPTYELEMENT, CTRL_NEWCOLUMN, ""}};
  ASSERT_EQ(d.m_vecItems.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(d.m_vecItems[i].m_nParType, expected[i].parType) << i;
    EXPECT_EQ(d.m_vecItems[i].m_nControlStyle, expected[i].style) << i;
    EXPECT_EQ(d.m_vecItems[i].m_strRef, expected[i].ref) << i;
  }
  const auto& b = d.m_vecItems[1];
  EXPECT_EQ(b.m_strLabelRef, "L");
  EXPECT_EQ(b.m_strLegend, "leg");
  EXPECT_EQ(b.m_strHelpref, "h");
  // The second GUI_FORMAT had only ALIGN: the format is emptied, the condition back to always.
  EXPECT_EQ(b.m_strAlign, "center");
  EXPECT_EQ(b.m_strFormatControl, "");
  EXPECT_EQ(b.m_nDisplayCondition, kDISPLAYALWAYS);
  const auto& module = d.m_vecItems[6];
  EXPECT_EQ(module.m_strLabelRef, "Prog.Id");
  EXPECT_EQ(module.m_strLegend, "x=1");
  EXPECT_EQ(module.m_nWeight, 300);
  EXPECT_EQ(module.m_nHeight, 120);
  const auto& headline = d.m_vecItems[7];
  EXPECT_EQ(headline.m_nWeight, 700);
  EXPECT_EQ(headline.m_nHeight, 0);
  EXPECT_EQ(headline.m_nColorNormal, 0);
  EXPECT_EQ(headline.m_nColorVisited, -1);
  EXPECT_TRUE(headline.m_bItalic);
  EXPECT_FALSE(headline.m_bUnderline);
  EXPECT_EQ(d.m_vecItems[8].m_nHeight, 0);  // no LABEL_REF: font attributes ignored
}

TEST_F(LayoutReadersTest, HeaderAndMetainformationEntries) {
  ASSERT_EQ(Load(R"(<HEADER_AREA USE="GENERAL">
        <VARIABLE_HEADER STYLEGUIDE_MAPPING="V0H1" VAR_REF="g" ORIGIN="" HEADER_VAR_TYPE="static" WIDTH="120px"/>
        <VARIABLE_HEADER STYLEGUIDE_MAPPING="V0H2" VAR_REF="s" ORIGIN="META" HEADER_VAR_TYPE="LED_HANDLING"
                         VAR_STATUS="st" MOD_ID="id" MOD_PROGID="P.1" MOD_INITSTRING="i" WIDTH="" HEIGHT="30"/>
        <VARIABLE_HEADER STYLEGUIDE_MAPPING="V1H1" VAR_REF="x"/>
        <IMAGE_HEADER LAYOUT_POSITION="V2H2" IMAGE_REF="img"/><IMAGE_HEADER LAYOUT_POSITION="V2H1"/>
      </HEADER_AREA>
      <HEADER_AREA USE="ONLINE"><VARIABLE_HEADER STYLEGUIDE_MAPPING="V0H1" VAR_REF="o" ORIGIN="METHODS"/></HEADER_AREA>
      <METAINFORMATION>
        <LANGUAGE_SUPPORT><LANGUAGE RFC1766ACR="en" LOCALLABEL="English"/><LANGUAGE RFC1766ACR="de"/></LANGUAGE_SUPPORT>
        <AUX_FILES><LOGO TYPE="DEVICE" HREF="dev.bmp"/><LOGO TYPE="VENDOR"/></AUX_FILES>
        <VARIABLE_META/>
        <VARIABLE_META VAR_ID="unread"/>
      </METAINFORMATION>)"),
            S_OK);
  const auto& headers = Model().m_headerItems;
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers[0]->m_nOrigin, PAR_VARIABLE);
  EXPECT_EQ(headers[0]->m_nHeaderVarType, HEADERVARTYPE_UNDEF);
  EXPECT_EQ(headers[0]->m_nWidth, 120);
  EXPECT_EQ(headers[1]->m_nOrigin, PAR_META);
  EXPECT_EQ(headers[1]->m_nHeaderVarType, HEADERVARTYPE_LED_HANDLING);
  EXPECT_EQ(headers[1]->m_strVarStatus, "st");
  EXPECT_EQ(headers[1]->m_nWidth, 0);
  EXPECT_EQ(headers[1]->m_nHeight, 30);
  EXPECT_EQ(headers[2]->m_nOrigin, PAR_IMAGE);
  EXPECT_EQ(headers[3]->m_nOrigin, PAR_METHODE);
  EXPECT_EQ(headers[3]->m_strMode, "ONLINE");
  ASSERT_EQ(Model().m_languages.size(), 1u);
  ASSERT_EQ(Model().m_logos.size(), 1u);
  EXPECT_EQ(Model().m_logos[0].m_nType, LOGO_DEVICE);
  EXPECT_TRUE(Model().m_variableMetas.empty());  // a VARIABLE_META without VAR_ID ends the section
}

TEST_F(LayoutReadersTest, MenuBarsStayFlatAndToolBarsStopAtAnItemWithoutType) {
  ASSERT_EQ(Load(R"(<MENUBAR>
        <MENUBAR_VARIABLE MENUBAR_MENU_ID="ignored" MENUBAR_VARIABLE_ID="x"/>
        <MENUBAR_POPUP MENUBAR_ID="P"><MENUBAR_VARIABLE MENUBAR_MENU_ID="menu" MENUBAR_VARIABLE_ID="var"/>
          <MENUBAR_ITEM MENUBAR_ID="I" MENUBAR_TYPE="FUNCTIONONLINE" MENUBAR_ACTION="7"/>
          <MENUBAR_POPUP MENUBAR_ID="Q"><MENUBAR_ITEM MENUBAR_ID="J" MENUBAR_TYPE="function"/></MENUBAR_POPUP>
          <MENUBAR_VARIABLE MENUBAR_MENU_ID="end" MENUBAR_VARIABLE_ID="v2"/>
          <MENUBAR_VARIABLE MENUBAR_MENU_ID="only"/>
          <MENUBAR_SEPARATOR/><MENUBAR_ITEM MENUBAR_ID="I" MENUBAR_TYPE="SETLANGUAGE"/>
        </MENUBAR_POPUP></MENUBAR>
      <TOOLBAR TOOLBAR_IMAGELIST="tools.bmp">
        <TOOLBARITEM_DEC TOOLBAR_ITEMTYPE="TOOLBAR_CHECK" TOOLBAR_ACTIONTYPE="FUNCTIONONLINE" TOOLBAR_ID="t1"
                         TOOLBAR_BITMAPINDEX="-1"/>
        <TOOLBARITEM_DEC TOOLBAR_ITEMTYPE="TOOLBAR_SEPARATOR" TOOLBAR_BITMAPINDEX="x"/>
        <TOOLBARITEM_DEC/>
        <TOOLBARITEM_DEC TOOLBAR_ITEMTYPE="TOOLBAR_BUTTON"/>
      </TOOLBAR>
      <TOOLBAR><TOOLBARITEM_DEC TOOLBAR_ITEMTYPE="odd" TOOLBAR_ACTIONTYPE="MODULE" TOOLBAR_ACTION="M"/></TOOLBAR>)"),
            S_OK);
  struct Expected {
    std::int32_t menuType;
    std::int32_t action;
    const char* id;
  } expected[] = {{kPOPUP_BEGIN, kENUM, "P"},     {kMENUITEM, kFUNCTION, "I"}, {kPOPUP_BEGIN, kDIALOGBOX, "Q"},
                  {kMENUITEM, kDIALOGBOX, "J"},   {kPOPUP_END, kENUM, ""},     {kSEPARATOR, kDIALOGBOX, ""},
                  {kMENUITEM, kSETLANGUAGE, "I"}, {kPOPUP_END, kDIALOGBOX, ""}};
  const auto& bar = Model().m_menubarItems;
  ASSERT_EQ(bar.size(), std::size(expected));
  for (std::size_t i = 0; i < bar.size(); ++i) {
    EXPECT_EQ(bar[i]->m_nMenuType, expected[i].menuType) << i;
    EXPECT_EQ(bar[i]->m_nActionType, expected[i].action) << i;
    EXPECT_EQ(bar[i]->m_strId, expected[i].id) << i;
  }
  EXPECT_EQ(bar[0]->m_strMenuId, "menu");
  EXPECT_EQ(bar[4]->m_strVariableId, "v2");
  EXPECT_EQ(Model().m_itemIndex.FindItem("I"), bar[1].get());

  const auto& tools = Model().m_toolbarItems;
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_EQ(tools[0]->m_nItemType, kTOOLBAR_CHECK);
  EXPECT_EQ(tools[0]->m_nActionType, kFUNCTIONONLINE);
  EXPECT_EQ(tools[0]->m_nBitmapIndex, -1);
  EXPECT_EQ(tools[1]->m_nItemType, kTOOLBAR_SEP);
  EXPECT_EQ(tools[1]->m_nBitmapIndex, 0);
  EXPECT_EQ(tools[2]->m_nItemType, kTOOLBAR_BUTTON);
  EXPECT_EQ(tools[2]->m_nActionType, kMODULE);
  EXPECT_EQ(Model().m_strToolbarImagelist, "tools.bmp");
}

}  // namespace
}  // namespace qv::layout::test
