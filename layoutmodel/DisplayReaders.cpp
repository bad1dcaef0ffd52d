// Readers of a module's display declarations and their rows.

#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"

namespace qv::layout {

namespace {

// The xsi:type text is looked up with its prefix, so the entries carry tq: as well. A type outside
// the table gives DISPLAY_UNKNOWN, and the display is still kept.
const Keyword kDisplayTypes[] = {{"tq:custompardisdecType", DISPLAY_CUSTOM},
                                 {"tq:singlemodulepardisdecType", DISPLAY_SINGLE_MODULE}};
const Keyword kVariableStyles[] = {
    {"COMBO", CTRL_VAR_COMBO},   {"LIST", CTRL_VAR_LIST}, {"RADIO", CTRL_VAR_RADIO}, {"CHECKBOX", CTRL_VAR_CHECKBOX},
    {"STATIC", CTRL_VAR_STATIC}, {"EDIT", CTRL_VAR_EDIT}, {"LED", CTRL_VAR_LED}};
const Keyword kMethodStyles[] = {{"BUTTON", CTRL_MET_BUTTON}};

CPardisItem VariableRow(DomElement* element, const std::string& ref) {
  CPardisItem row;
  row.m_nParType = PAR_VARIABLE;
  row.m_strRef = ref;
  row.m_strLabelRef = Attr(element, u"LABEL_REF").value_or("");
  row.m_strLegend = Attr(element, u"LEGEND").value_or("");
  const auto style = Attr(element, u"CONTROLSTYLE");
  // A missing CONTROLSTYLE means an edit field, while a text outside the table means an unknown
  // control: no attribute gives CTRL_VAR_EDIT, LED gives CTRL_VAR_LED and SLIDER gives
  // CTRL_UNKNOWN.
  row.m_nControlStyle = style ? MapKeyword(*style, kVariableStyles, CTRL_UNKNOWN) : CTRL_VAR_EDIT;
  row.m_strHelpref = Attr(element, u"HELPREF").value_or("");
  return row;
}

CPardisItem HeadlineRow(DomElement* element) {
  CPardisItem row;
  row.m_nParType = PAR_HEADLINE;
  row.m_nControlStyle = CTRL_VAR_HEADLINE;
  const auto label = Attr(element, u"LABEL_REF");
  // Without a label the row has only its type and style, and the font attributes are not read.
  // ReadPardisDec still adds it, so the headline keeps its place among the rows.
  if (!label) return row;
  row.m_strRef = row.m_strLabelRef = *label;
  // Each attribute from here on overwrites its field only when present; otherwise the value a new
  // CPardisItem starts with stays.
  if (const auto font = Attr(element, u"FONTNAME")) row.m_strFontname = *font;
  if (const auto color = Attr(element, u"COLOR_NORMAL")) row.m_nColorNormal = AtolText(*color);
  if (const auto color = Attr(element, u"COLOR_VISITED")) row.m_nColorVisited = AtolText(*color);
  if (const auto height = Attr(element, u"HEIGHT")) row.m_nHeight = AtolText(*height);
  if (const auto weight = Attr(element, u"WEIGHT")) row.m_nWeight = AtolText(*weight);
  if (const auto italic = Attr(element, u"ITALIC")) row.m_bItalic = FlagText(*italic);
  if (const auto underline = Attr(element, u"UNDERLINE")) row.m_bUnderline = FlagText(*underline);
  return row;
}

// Empty fields and column breaks share PAR_EMPTYELEMENT, so only the control style tells them
// apart.
CPardisItem SpacerRow(std::int32_t style) {
  CPardisItem row;
  row.m_nParType = PAR_EMPTYELEMENT;
  row.m_nControlStyle = style;
  return row;
}

// A row that only references an item: method and image rows.
CPardisItem ReferenceRow(std::int32_t parType, const std::string& ref, std::int32_t style) {
  CPardisItem row;
  row.m_nParType = parType;
  row.m_strRef = ref;
  row.m_nControlStyle = style;
  return row;
}

void ReadHorNav(DomElement* element, CPardisDec& display) {
  const auto target = Attr(element, u"TARGET");
  const auto ref = Attr(element, u"PARDIS_REF");
  if (!target || !ref) return;
  // Pairs each target name with the address of its field, so the loop writes straight into
  // display. A TARGET not listed here changes nothing, and a repeated one overwrites the earlier
  // reference.
  const std::pair<const char*, std::string*> buttons[] = {{"FIRST", &display.m_strFirst},
                                                          {"PREVIOUS", &display.m_strPrevious},
                                                          {"NEXT", &display.m_strNext},
                                                          {"LAST", &display.m_strLast},
                                                          {"HOME", &display.m_strHome}};
  for (const auto& [name, field] : buttons)
    if (*target == name) *field = *ref;
}

}  // namespace

void CDDParserXML::ReadPardisArea(DomElement* area, CModuleDec& module) {
  ForEachChildElement(area, [&](DomElement* child) {
    if (ElementNamed(child, u"PARDIS_DEC")) ReadPardisDec(child, module);
  });
}

// Fills a display completely before handing it to the module, which then owns it. Unless both
// PARDIS_ID and xsi:type are present, nothing is added and the children are not read.
void CDDParserXML::ReadPardisDec(DomElement* element, CModuleDec& module) {
  const auto id = Attr(element, u"PARDIS_ID");
  const auto type = Attr(element, u"xsi:type");
  if (!id || !type) return;
  auto display = std::make_unique<CPardisDec>();
  display->m_strId = *id;
  if (const auto validity = Attr(element, u"VALIDITY_ID")) display->m_strValidityId = *validity;
  display->m_nDisplayType = MapKeyword(*type, kDisplayTypes, DISPLAY_UNKNOWN);
  // Rows are added in the order of the child elements. HOR_NAV is the exception: it fills
  // navigation fields and adds no row. A return in this lambda skips one child, not the rest of
  // the display.
  ForEachChildElement(element, [&](DomElement* child) {
    if (ElementNamed(child, u"VARIABLE_PARDIS")) {
      const auto ref = Attr(child, u"VAR_REF");
      if (!ref) return;
      CPardisItem row = VariableRow(child, *ref);
      ReadRowGuiFormats(child, row);
      display->AddRow(row);
    } else if (ElementNamed(child, u"METHOD_PARDIS")) {
      const auto ref = Attr(child, u"MET_REF");
      if (!ref) return;
      const auto style = Attr(child, u"CONTROLSTYLE");
      // Only BUTTON gives a known style here; a method row has no edit-field default as a variable
      // row has.
      display->AddRow(ReferenceRow(PAR_METHODE, *ref, MapKeyword(style.value_or(""), kMethodStyles, CTRL_UNKNOWN)));
    } else if (ElementNamed(child, u"IMAGE_PARDIS")) {
      if (const auto ref = Attr(child, u"IMAGE_REF")) display->AddRow(ReferenceRow(PAR_IMAGE, *ref, CTRL_UNKNOWN));
    } else if (ElementNamed(child, u"MODULE_PARDIS")) {
      ReadModuleRow(child, *display);
    } else if (ElementNamed(child, u"HEADLINE_PARDIS")) {
      display->AddRow(HeadlineRow(child));
    } else if (ElementNamed(child, u"EMPTYFIELD_PARDIS")) {
      display->AddRow(SpacerRow(CTRL_EMPTYFIELD));
    } else if (ElementNamed(child, u"NEWCOLUMN_PARDIS")) {
      display->AddRow(SpacerRow(CTRL_NEWCOLUMN));
    } else if (ElementNamed(child, u"HOR_NAV")) {
      ReadHorNav(child, *display);
    }
  });
  module.AddDisplay(std::move(display));
}

void CDDParserXML::ReadModuleRow(DomElement* element, CPardisDec& display) {
  const auto id = Attr(element, u"MOD_ID");
  const auto progId = Attr(element, u"MOD_PROGID");
  if (!id || !progId) return;
  CPardisItem row;
  row.m_nParType = PAR_MODULE;
  // A module row borrows general fields: MOD_PROGID goes into the label reference, MOD_INITSTRING
  // into the legend and WIDTH into m_nWeight. GetDisplayItems puts them out in those same columns,
  // so a consumer has to look at the row type first: for PAR_MODULE a weight of 300 is a width.
  row.m_strRef = *id;
  row.m_strLabelRef = *progId;
  row.m_strLegend = Attr(element, u"MOD_INITSTRING").value_or("");
  if (const auto width = Attr(element, u"WIDTH")) row.m_nWeight = AtolText(*width);
  if (const auto height = Attr(element, u"HEIGHT")) row.m_nHeight = AtolText(*height);
  display.AddRow(row);
}

}  // namespace qv::layout
