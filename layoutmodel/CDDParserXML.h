#pragma once
// CDDParserXML: the layout model. It reads the layout XML (validating DOM parse, then ten sections
// in a fixed order) and the localized texts (validating SAX2 read with the model as content
// handler) into the records, and answers the lookups behind IGuiXmlModel.
//
// The readers live in the *Readers.cpp files, the localized texts in LocalizedTexts.cpp, the
// lookups in LayoutLookups.cpp.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "interfaces/layoutmodel/ILayoutModelHost.h"
#include "layoutmodel/ModuleRecords.h"

namespace qv::layout {

class CDDParserXML;

// Counts the DOM parse's errors; each error is logged with its line and column.
class CParserErrorHandler : public xercesc::ErrorHandler {
public:
  explicit CParserErrorHandler(CDDParserXML& model) : model_(model) {}
  void warning(const xercesc::SAXParseException& report) override;
  void error(const xercesc::SAXParseException& report) override;
  void fatalError(const xercesc::SAXParseException& report) override;
  void resetErrors() override;

  bool m_bErrorsSeen = false;
  std::int32_t m_nErrors = 0;
  std::int32_t m_nWarnings = 0;

private:
  CDDParserXML& model_;
};

// Logs each report of the localized-text reading.
class CLocErrorHandler : public xercesc::DefaultHandler {
public:
  void warning(const xercesc::SAXParseException& report) override;
  void error(const xercesc::SAXParseException& report) override;
  void fatalError(const xercesc::SAXParseException& report) override;
};

// ParseFile's results. Callers test only for kLayoutParsed; -4 stands for two failures.
enum LayoutParseResult : std::int32_t {
  kLayoutParsed = 0,
  kLayoutSchemaErrors = -1,  // the layout broke its schema
  kLayoutXmlException = -2,
  kLayoutDomException = -3,
  kLayoutNoParser = -4,                  // no parser could be made for the layout's schemas
  kLayoutParseFailed = kLayoutNoParser,  // any other failure that escaped the parse
  kLayoutSectionsFailed = -5,            // a section of the layout could not be read
  kLayoutTextsFailed = -6,               // the localized texts could not be read
};

using DomElement = const xercesc::DOMElement;
using DomNodeList = const xercesc::DOMNodeList;

class CDDParserXML : public xercesc::DefaultHandler {
public:
  CDDParserXML();
  ~CDDParserXML() override;
  CDDParserXML(const CDDParserXML&) = delete;
  CDDParserXML& operator=(const CDDParserXML&) = delete;

  // ---- Front end ----
  std::int32_t Initialize(const std::string& directory, const std::string& xmlFile, const std::string& localizedFile,
                          const std::string& langId, std::int32_t functionId,
                          const std::shared_ptr<ILayoutProgress>& progress);
  std::int32_t ParseFile(const std::string& layoutPath, const std::string& localizedPath, const std::string& langId,
                         std::int32_t functionId, const std::shared_ptr<ILayoutProgress>& progress);
  std::int32_t ParseDocument(const xercesc::DOMDocument* document, std::int32_t functionId,
                             const std::shared_ptr<ILayoutProgress>& progress);
  static bool CheckFileExists(const std::string& path);
  // The folder of the LayoutXmlReader library, ending in "/".
  std::string GetModuleDirectory() const { return m_strModuleDirectory; }
  void SetMessageBox(std::shared_ptr<ILayoutMessageBox> messageBox) { m_messageBox = std::move(messageBox); }
  void ShowMessage(const std::string& text, const std::string& caption);

  // ---- Localized texts ----
  std::int32_t ParseLocFile();
  std::int32_t ChangeLanguage(const std::string& langId);
  std::int32_t OnLanguageIDChange(const std::string& langId);
  bool AddGuiLabel(const std::string& id, const std::string& text);

  // ---- Lookups ----
  void LookupLanguage(std::string& langId) const { langId = m_strLangId; }
  void StoreLanguage(const std::string& langId) { m_strLangId = langId; }
  std::int32_t CollectLanguages(std::map<std::string, std::string>& languages) const;
  std::int32_t GetHelpFilePath(std::int32_t helpFileType, std::string& path, std::int32_t& anchor);
  CModuleDec* FindModule(const std::string& moduleId) const;
  std::int32_t CollectTabModules(std::int32_t isTab, std::vector<std::string>& ids) const;
  std::int32_t CollectRootMenus(const std::string& moduleId, std::vector<std::string>& refs) const;
  std::int32_t CollectMenuItems(const std::string& moduleId, const std::string& menuId,
                                std::vector<CNavItem>& items) const;
  std::int32_t LookupItemInfo(const std::string& moduleId, const std::string& parentMenuId, const std::string& itemId,
                              std::string& label, std::string& displayId, std::string& imageIndex, std::int32_t& type,
                              std::int32_t& conditional) const;
  const CPardisDec* LookupDisplay(const std::string& moduleId, const std::string& displayId, bool laterModules) const;
  std::int32_t LookupParameterType(const std::string& id, std::int32_t parType, std::int32_t& varType,
                                   std::int32_t& handling) const;
  std::int32_t LookupParameterInfo(const std::string& id, const std::string& labelRef, std::int32_t parType,
                                   std::string& value, std::string& label, std::int32_t& conditional,
                                   std::string& toolTip, std::string& helpTopic, std::string& helpRef) const;
  std::int32_t LookupParameterFormat(const std::string& id, std::int32_t parType, std::string& format,
                                     std::string& align, std::int32_t& displayCondition, std::string& style,
                                     std::int32_t& conditionalFormat) const;
  std::int32_t LookupParameterDatatype(const std::string& id, std::int32_t parType, std::int32_t& varType,
                                       std::int32_t& sizeInBit, std::int32_t& condAttribute, std::string& storage,
                                       std::string& handling) const;
  std::int32_t CollectEnumItems(const std::string& id, std::vector<CEnumItem*>& items) const;
  std::int32_t LookupParameterRef(const std::string& id, std::int32_t parType, std::int32_t size,
                                  std::string& ref) const;
  std::int32_t CollectCondLabels(const std::string& id, std::vector<CCondLabel>& labels) const;
  std::int32_t LookupGuiLabel(const std::string& id, std::string& text) const;
  const CHeaderItem* LookupHeader(std::int32_t mode, const std::string& mapping) const;
  void StoreSdkInitialization(const std::string& text);
  static std::string InitValue(const std::string& text, const std::string& name);

  // A layout path: the Initialize directory followed by the name, when the name is not empty.
  std::string LayoutPath(const std::string& name) const { return name.empty() ? name : m_strDirectory + name; }

  // ---- State (public for the queries and the tests) ----
  std::int32_t m_nFunctionId = -1;
  std::string m_strLayoutPath;
  std::string m_strLocalizedPath;
  std::string m_strLangId;
  std::string m_strHelpFile;
  std::int32_t m_nHelpFileAnchors = kEQTOID;
  std::string m_strUiHelpFile;
  std::int32_t m_nUiHelpFileAnchors = kEQTOID;
  std::unique_ptr<CParserErrorHandler> m_pParserErrorHandler;

  CItemMap m_itemIndex;
  CItemMap m_guiLabelIndex;  // owns its labels
  std::vector<std::unique_ptr<CVarDec>> m_varDecs;
  std::vector<std::unique_ptr<CMetDec>> m_metDecs;
  std::vector<std::unique_ptr<CLabelDec>> m_labelDecs;
  std::vector<std::unique_ptr<CImageDec>> m_imageDecs;
  std::vector<std::unique_ptr<CVariableMeta>> m_variableMetas;
  std::vector<std::unique_ptr<CModuleDec>> m_modules;
  std::vector<std::unique_ptr<CHeaderItem>> m_headerItems;
  std::vector<CLogo> m_logos;
  std::vector<std::unique_ptr<CLanguage>> m_languages;
  std::vector<std::unique_ptr<CMenubarItem>> m_menubarItems;
  std::vector<std::unique_ptr<CToolbarItem>> m_toolbarItems;
  std::string m_strToolbarImagelist;

  CLocErrorHandler m_locErrorHandler;
  std::int32_t m_nFunctionOnline = 1;
  std::string m_strDirectory;
  std::string m_strXMLFile;
  std::string m_strModuleDirectory;

  // Help-file cache.
  std::string m_strHelpCachePath;
  std::string m_strHelpCacheLanguage;
  bool m_bHelpCacheValid = false;
  bool m_bHelpFileExists = true;
  std::string m_strDefaultHelpPath;

  // SDK initialisation.
  std::string m_strSdkInitialization;
  std::string m_strHelpApplication;
  std::string m_strHelpParameter;

  // ---- SAX2 content handler of the localized texts ----
  void startElement(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname) override;
  void characters(const XMLCh* chars, const XMLSize_t length) override;

private:
  // Section readers (the fixed reading order is in ParseDocument).
  std::int32_t ReadLabelDecs(DomNodeList* elements);
  std::int32_t ReadVarDecs(DomNodeList* elements);
  std::int32_t ReadMetDecs(DomNodeList* elements);
  std::int32_t ReadImageDecs(DomNodeList* elements);
  std::int32_t ReadFunctionId(DomNodeList* elements, std::int32_t functionId);
  void ReadFunctionModules(DomElement* function);
  std::int32_t ReadModuleDecs(DomNodeList* elements);
  void ReadModuleContent(DomElement* declaration, CModuleDec& module);
  void ReadNavigationArea(DomElement* area, CModuleDec& module);
  void ReadMenuDec(DomElement* element, CModuleDec& module);
  void ReadRootMenu(DomElement* element, CModuleDec& module);
  void ReadFeatures(DomElement* features, CModuleDec& module);
  void ReadPardisArea(DomElement* area, CModuleDec& module);
  void ReadPardisDec(DomElement* element, CModuleDec& module);
  void ReadModuleRow(DomElement* element, CPardisDec& display);
  std::int32_t ReadHeaderArea(DomNodeList* elements);
  std::int32_t ReadMetainformation(DomNodeList* elements);
  std::int32_t ReadMenubar(DomNodeList* elements);
  void ReadMenubarItems(DomElement* parent, std::vector<std::unique_ptr<CMenubarItem>>& list);
  std::int32_t ReadToolbar(DomNodeList* elements);
  // Variable content.
  void ReadVarChildren(DomElement* element, CVarDec& record);
  void ReadGuiFormat(DomElement* element, CVarDec& record);
  void ReadDataType(DomElement* element, CVarDec& record);
  void ReadEnumItem(DomElement* element, CVarDec& record);
  void ReadValue(DomElement* element, CVarDec& record);
  void ReadRowGuiFormats(DomElement* element, CPardisItem& row);

  // Localized texts.
  std::int32_t ParseWithSAX(const std::string& path);
  void ResetLocState();
  void CommitLocText();
  void ApplyLocText(CItemBase& record, const std::string& text);

  bool m_bInLanguage = false;
  std::string m_strName;
  std::string m_strEnumId;
  std::string m_strEnumLegend;
  std::string m_strCurDdString;
  std::string m_strCharacters;
  std::vector<CItemBase*> m_vecScopes;
  std::vector<CItemBase*> m_vecFallback;
  bool m_bSkipScope = false;
  bool m_bLabel = false;
  bool m_bToolTip = false;
  bool m_bHelpTopic = false;
  bool m_bEnum = false;
  std::int32_t m_nLanguageState = 2;
  bool m_bSdkStdGui = false;

  std::shared_ptr<ILayoutMessageBox> m_messageBox;
};

// The handling of a MODIFIER element; another value, or none, leaves it.
void ReadModifier(DomElement* element, std::int32_t& handling);

// The schemas of the layout and the localized-text files, beside the library.
std::vector<std::string> LayoutSchemaFiles();

}  // namespace qv::layout
