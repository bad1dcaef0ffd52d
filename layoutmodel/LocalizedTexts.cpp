// The localized-text reading: the built-in GUI labels, the SAX2 read with the model as content
// handler, and the language change.

#include <iostream>

#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/XMLException.hpp>

#include "controls/base/Logger.h"
#include "layoutmodel/CDDParserXML.h"
#include "layoutmodel/LayoutDom.h"
#include "platform/terminaltext/TerminalText.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlFileInput.h"
#include "platform/xml/XmlSchemaSet.h"
#include "platform/xml/XmlStrings.h"

namespace qv::layout {

using namespace xercesc;

namespace {

const std::pair<const char*, const char*> kBuiltInLabels[] = {
    {"naviColumnHeadLabel", "Label"},
    {"naviColumnHeadValue", "Value"},
    {"naviColumnHeadUnit", "Unit"},
    {"toolInfoRanges", "Ranges:"},
    {"toolInfoRange", "Range:"},
    {"toolInfoRangeTo", "up to "},
    {"toolInfoRangeRest", " characters allowed"},
    {"toolInfoPressEnter", "Press Enter to confirm"},
    {"toolInfoOutOfRange", "Out of range."},
    {"toolInfoInvalidCharacter", "Invalid character"},
    {"toolInfoCharactersAllowed", "0..9, A..Z are allowed"},
    {"toolInfoAscii8BitAllowed", "Only ISO Latin-1 characters are allowed."},
    {"toolInfoDateFormat", "Format: DD.MM.YYYY (Year 1900 .. 2155)"},
    {"toolInfoStateErrorText", "Error: "},
    {"toolInfoStateErrorCode", "Error code: "},
    {"toolBarToggleTree", "toggle the tree window"},
    {"toolBarToggleHeader", "toggle the header window"},
    {"toolBarTogglePictures", "toggle pictures in display"},
    {"toolBarDtmHelp", "start DTM help"},
    {"toolBarUIHelp", "start user interface help"},
    {"navBarGoHome", "Go home"},
    {"navBarGoStart", "goto start"},
    {"navBarGoBack", "one step back"},
    {"navBarGoForward", "one step forward"},
    {"navBarGoLast", "goto last step"},
    {"navBarCloseButton", "Close"},
};

std::string Attribute(const Attributes& attributes, const char16_t* name) {
  return XmlToUtf8(attributes.getValue(name));
}

bool Is(const XMLCh* localname, const char16_t* name) { return XMLString::equals(localname, name); }

const Keyword kAnchors[] = {{"NO", kNO}, {"EQTOID", kEQTOID}, {"EQTOHELPTOPIC", kEQTOHELPTOPIC}};

}  // namespace

bool CDDParserXML::AddGuiLabel(const std::string& id, const std::string& text) {
  if (m_guiLabelIndex.FindItem(id)) return true;  // the present label keeps its text
  if (id.empty()) return true;                    // the index keeps no label without a name
  auto* label = new CLabelDec;
  label->m_strId = id;
  label->SetLabel(text, 0, {});
  m_guiLabelIndex.AddItem(label);
  return true;
}

void CDDParserXML::ResetLocState() {
  m_bInLanguage = false;
  m_strName.clear();
  m_strEnumId.clear();
  m_strEnumLegend.clear();
  m_strCurDdString.clear();
  m_strCharacters.clear();
  m_vecScopes.clear();
  m_bSkipScope = m_bLabel = m_bToolTip = m_bHelpTopic = m_bEnum = false;
}

std::int32_t CDDParserXML::ParseLocFile() {
  ResetLocState();
  if (Logger::m_bActiveLog) {
    Logger::Log("%s", ("Parsing file : " + m_strLocalizedPath).c_str());
    Logger::Log("%s", ("Language : " + m_strLangId).c_str());
  }
  for (const auto& [id, text] : kBuiltInLabels)
    if (!AddGuiLabel(id, text)) return -6;
  try {
    if (ParseWithSAX(m_strLocalizedPath) == 0) return 0;
    std::cerr << "CDDParserXML: ParseLocFile failed!\n";
    Logger::Log("CDDParserXML: ParseLocFile() failed!");
    return -5;
  } catch (const XMLException&) {
    std::cerr << "CDDParserXML: XML Exception\n";
    Logger::Log("CDDParserXML: XML Exception");
    return -4;
  } catch (const SAXException&) {
    std::cerr << "CDDParserXML: SAX Exception\n";
    Logger::Log("CDDParserXML: SAX Exception");
    return -4;
  }
}

std::int32_t CDDParserXML::ParseWithSAX(const std::string& path) {
  std::shared_ptr<SAX2XMLReader> reader;
  try {
    reader = XmlSchemaSet::Shared(LayoutSchemaFiles())->CreateSaxReader(false);
  } catch (const ComError& error) {
    std::cerr << "Error during initialization! :\n" << TerminalText(error.Description()) << '\n';
    return 1;
  }
  reader->setContentHandler(this);
  reader->setErrorHandler(&m_locErrorHandler);
  XMLSize_t errors = 0;
  try {
    // Read by the bytes of its name; one that cannot be read is the reader's to report.
    const XmlFileInput texts(path);
    if (texts.HasSource()) {
      reader->parse(texts.Source());
    } else {
      reader->parse(Utf8ToXml(path).c_str());
    }
    errors = reader->getErrorCount();
  } catch (const XMLException& error) {
    std::cerr << "\nAn error occurred\n  Error: " << TerminalText(XmlToUtf8(error.getMessage())) << "\n";
    return 4;
  } catch (const SAXParseException&) {
    errors = reader->getErrorCount();
    if (errors == 0) errors = 1;
  }
  return errors > 0 ? 4 : 0;
}

void CDDParserXML::startElement(const XMLCh*, const XMLCh* localname, const XMLCh*, const Attributes& attributes) {
  if (!m_bInLanguage) {
    if (Is(localname, u"LANG")) {
      if (Attribute(attributes, u"DEFAULT") == "1" || Attribute(attributes, u"ID") == m_strLangId) {
        m_bInLanguage = true;
        m_nLanguageState = 1;
      }
    } else if (Is(localname, u"LANGUAGE_SUPPORT")) {
      m_nLanguageState = 0;
    }
    return;
  }
  if (m_bSkipScope) return;
  if (Is(localname, u"SCOPE")) {
    m_bSdkStdGui = false;
    const std::string id = Attribute(attributes, u"ID");
    if (id == "GLOBAL") {
      m_vecScopes.push_back(&m_itemIndex);
    } else if (id == "SDKSTDGUI") {
      m_vecScopes.push_back(&m_guiLabelIndex);
      m_bSdkStdGui = true;
    } else if (CModuleDec* module = FindModule(id)) {
      m_vecScopes.push_back(module);
    } else {
      m_bSkipScope = true;
    }
  } else if (Is(localname, u"ID")) {
    m_strName = Attribute(attributes, u"NAME");
    if (m_vecScopes.empty() || !m_vecScopes.back()) return;
    CItemBase* top = m_vecScopes.back();
    CItemBase* found = top->FindItem(m_strName);
    if (!found && m_bSdkStdGui) {
      AddGuiLabel(m_strName, {});
      found = top->FindItem(m_strName);
    }
    if (found) m_vecScopes.push_back(found);
  } else if (Is(localname, u"LABEL")) {
    m_strCurDdString = Attribute(attributes, u"DDSTRING");
    m_bLabel = true;
  } else if (Is(localname, u"TOOLTIP")) {
    m_strCurDdString = Attribute(attributes, u"DDSTRING");
    m_bToolTip = true;
  } else if (Is(localname, u"HELPTOPIC")) {
    m_bHelpTopic = true;
  } else if (Is(localname, u"ENUM")) {
    m_strEnumId = Attribute(attributes, u"ID");
    m_bEnum = true;
    m_strEnumLegend = Attribute(attributes, u"LEGEND");
    m_strCurDdString = Attribute(attributes, u"DDSTRING");
  } else if (Is(localname, u"HELPFILE") || Is(localname, u"UIHELPFILE")) {
    const bool dtm = Is(localname, u"HELPFILE");
    (dtm ? m_strHelpFile : m_strUiHelpFile) = Attribute(attributes, u"FREF");
    std::int32_t& anchors = dtm ? m_nHelpFileAnchors : m_nUiHelpFileAnchors;
    anchors = MapKeyword(Attribute(attributes, u"ANCHORS"), kAnchors, anchors);
  }
}

void CDDParserXML::characters(const XMLCh* chars, const XMLSize_t length) {
  if (!m_bSkipScope) m_strCharacters += XmlToUtf8(std::u16string_view(chars, length));
}

void CDDParserXML::endElement(const XMLCh*, const XMLCh* localname, const XMLCh*) {
  CommitLocText();
  m_strCharacters.clear();
  if (Is(localname, u"LANGUAGE_SUPPORT")) {
    m_nLanguageState = 2;
  } else if (Is(localname, u"LANG")) {
    m_bInLanguage = false;
    m_vecScopes.clear();
    m_nLanguageState = 2;
  } else if (!m_bInLanguage) {
    return;
  } else if (Is(localname, u"SCOPE")) {
    if (!m_vecScopes.empty()) m_vecScopes.pop_back();
    m_bSkipScope = false;
  } else if (Is(localname, u"ID")) {
    m_strName.clear();
    if (m_vecScopes.size() > 1) m_vecScopes.pop_back();
  } else if (Is(localname, u"LABEL")) {
    m_bLabel = false;
    m_strCurDdString.clear();
  } else if (Is(localname, u"TOOLTIP")) {
    m_bToolTip = false;
    m_strCurDdString.clear();
  } else if (Is(localname, u"HELPTOPIC")) {
    m_bHelpTopic = false;
  } else if (Is(localname, u"ENUM")) {
    m_bEnum = false;
    m_strEnumId.clear();
    m_strEnumLegend.clear();
    m_strCurDdString.clear();
  }
}

void CDDParserXML::CommitLocText() {
  if (m_nLanguageState != 1 || !(m_bLabel || m_bToolTip || m_bHelpTopic || m_bEnum) || m_vecScopes.empty()) return;
  if (m_vecScopes.size() >= 2) {
    ApplyLocText(*m_vecScopes.back(), m_strCharacters);
    return;
  }
  for (CItemBase* fallback : m_vecFallback) {
    if (!fallback) continue;
    if (CItemBase* record = fallback->FindItem(m_strName)) ApplyLocText(*record, m_strCharacters);
  }
}

void CDDParserXML::ApplyLocText(CItemBase& record, const std::string& text) {
  if (m_bLabel) {
    record.SetLabel(text, 0, m_strCurDdString);
  } else if (m_bToolTip) {
    record.SetToolTip(text, m_strCurDdString);
  } else if (m_bHelpTopic) {
    record.SetHelpTopic(text);
  } else if (m_bEnum && !m_strEnumId.empty()) {
    CItemBase* entry =
        m_strCurDdString.empty() ? record.FindItem(m_strEnumId) : record.FindItemByText(m_strEnumId, m_strCurDdString);
    if (!entry) return;
    entry->SetLabel(text, record.NextLabelOrder(), {});
    entry->SetLegend(m_strEnumLegend);
  }
}

std::int32_t CDDParserXML::ChangeLanguage(const std::string& langId) {
  if (langId == m_strLangId) return 0;
  m_strLangId = langId;
  return ParseLocFile();
}

std::int32_t CDDParserXML::OnLanguageIDChange(const std::string& langId) {
  const std::int32_t result = ChangeLanguage(langId);
  if (result != 0) ShowMessage(m_strDirectory + m_strXMLFile, "Open failed!");
  return result;
}

}  // namespace qv::layout
