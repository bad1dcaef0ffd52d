/*
 * Runs the reading of a layout from file paths to filled records. Initialize joins folder and
 * names and hands over to ParseFile, which parses and validates the layout, sends the DOM through
 * ParseDocument's sections, lets the modules mark their displays and finally reads the localized
 * texts. Each stage needs the one before, and the first failure ends the run with its own result
 * code. Schema errors do not throw: the error handler counts them on the model, and ParseFile
 * checks that count before it touches the document.
 */
#include "layoutmodel/CDDParserXML.h"

#include <iostream>

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "controls/base/Logger.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/files/RegularFile.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/Boundary.h"
#include "platform/terminaltext/TerminalText.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlFileInput.h"
#include "platform/xml/XmlSchemaSet.h"
#include "platform/xml/XmlStrings.h"

namespace qv::layout {

using namespace xercesc;

namespace {

// Only the address matters: it lies inside this library, which lets ModuleFolder find the
// library's folder.
const char kAnchor = 0;

// Gives line, column and message, such as "12(5) : text".
std::string ReportText(const SAXParseException& report) {
  return std::to_string(report.getLineNumber()) + "(" + std::to_string(report.getColumnNumber()) +
         ") : " + XmlToUtf8(report.getMessage());
}

// A diagnostic on the error stream escaped (a path it repeats forges no line there) and, as it
// stands, in the log.
void Diagnose(const std::string& text) {
  std::cerr << TerminalText(text) << '\n';
  // The text goes in as an argument, never as the format, since a percent sign in a path or
  // message would otherwise be read as a directive.
  Logger::Log("%s", text.c_str());
}

}  // namespace

std::vector<std::string> LayoutSchemaFiles() {
  const std::string folder = ModuleFolder(&kAnchor) + "/LayoutXmlReader/";
  return {folder + kLayoutSchemaFile, folder + kTextsSchemaFile};
}

// ---- Error handlers ----

void CParserErrorHandler::warning(const SAXParseException&) { ++m_nWarnings; }

// Returns normally, so the parser goes on and one run can log several schema errors; ParseFile
// rejects the layout afterwards by the count.
void CParserErrorHandler::error(const SAXParseException& report) {
  Logger::Log("%s", (" XMLERROR:  " + ReportText(report) + "\n").c_str());
  ++m_nErrors;
  m_bErrorsSeen = true;
}

// Counts before it shows the message, so the failure is on record even if the message box throws.
void CParserErrorHandler::fatalError(const SAXParseException& report) {
  ++m_nErrors;
  m_bErrorsSeen = true;
  // The box names where the parser stopped, so a malformed file can be found and mended: the
  // layout by the bytes of its name, which the report's UTF-16 name may not hold.
  model_.ShowMessage("FATAL ERROR found parsing TORVIK XML file! " +
                         ReportedFile(XmlToUtf8(report.getSystemId()), model_.m_strLayoutPath) + " " +
                         ReportText(report),
                     "XML Reader");
}

void CParserErrorHandler::resetErrors() {
  m_bErrorsSeen = false;
  m_nErrors = 0;
  m_nWarnings = 0;
}

namespace {

// Only writes to the log; nothing is counted here, so these reports alone do not tell a caller
// that the reading failed.
void LogLocReport(const char* kind, const SAXParseException& report) {
  const std::string line = std::string(kind) + " at file (" + XmlToUtf8(report.getSystemId()) + ") line,col (" +
                           std::to_string(report.getLineNumber()) + ", " + std::to_string(report.getColumnNumber()) +
                           ")=" + XmlToUtf8(report.getMessage()) + "\n";
  Logger::Log("%s", line.c_str());
}

}  // namespace

void CLocErrorHandler::warning(const SAXParseException& report) { LogLocReport("XMLWarning", report); }
void CLocErrorHandler::error(const SAXParseException& report) { LogLocReport("XMLError", report); }
// Replaces the Xerces default, which throws the report; here control returns to the parser.
void CLocErrorHandler::fatalError(const SAXParseException& report) { LogLocReport("Fatal XMLError", report); }

// ---- Model ----

CDDParserXML::CDDParserXML() : m_strModuleDirectory(ModuleFolder(&kAnchor) + "/") {}

// The label index owns its labels through raw pointers and must free them here. The records in the
// vectors are freed by their unique_ptrs.
CDDParserXML::~CDDParserXML() { m_guiLabelIndex.DeleteAll(); }

void CDDParserXML::ShowMessage(const std::string& text, const std::string& caption) {
  if (m_messageBox) {
    m_messageBox->ShowMessage(text, caption);
    return;
  }
  std::cerr << TerminalText(caption + ": " + text) << '\n';
}

// The helper returns the reason for a refusal, so an empty text means the file can be read.
bool CDDParserXML::CheckFileExists(const std::string& path) { return RegularFileReadRefusal(path).empty(); }

std::int32_t CDDParserXML::Initialize(const std::string& directory, const std::string& xmlFile,
                                      const std::string& localizedFile, const std::string& langId,
                                      std::int32_t functionId, const std::shared_ptr<ILayoutProgress>& progress) {
  m_strDirectory = directory;
  m_strXMLFile = xmlFile;
  // "/" joins unless the folder is written with backslashes only: a relative folder such as
  // "layouts" must give "layouts/layout.xml" here, not a file name with a backslash in it.
  const bool backslashesOnly = directory.find('\\') != std::string::npos && directory.find('/') == std::string::npos;
  // For example, "data\gui" is joined with a backslash, while "data/gui", "data\gui/x" and a bare
  // "layouts" get "/".
  const char separator = backslashesOnly ? '\\' : '/';
  if (m_strDirectory.empty() || m_strDirectory.back() != separator) m_strDirectory += separator;
  return ParseFile(m_strDirectory + xmlFile, m_strDirectory + localizedFile, langId, functionId, progress);
}

std::int32_t CDDParserXML::ParseFile(const std::string& layoutPath, const std::string& localizedPath,
                                     const std::string& langId, std::int32_t functionId,
                                     const std::shared_ptr<ILayoutProgress>& progress) {
  Logger::Log("Parsing file : %s", layoutPath.c_str());
  Logger::Log("Language : %s", langId.c_str());
  if (langId != m_strLangId) m_strLangId = langId;
  m_strLayoutPath = layoutPath;
  m_strLocalizedPath = localizedPath;
  m_nFunctionId = functionId;

  // Declared outside the try block because the parser owns the document, which is still read after
  // the block ends.
  std::shared_ptr<XercesDOMParser> parser;
  try {
    parser = XmlSchemaSet::Shared(LayoutSchemaFiles())->CreateDomParser(true);
  } catch (const ComError& error) {
    Diagnose("CDDParserXML: s_XercesInitialization(!Successful) failed! " + error.Description());
    return kLayoutNoParser;
  }
  if (!m_pParserErrorHandler) m_pParserErrorHandler = std::make_unique<CParserErrorHandler>(*this);
  // The handler serves every parse of this model: each parse counts its own errors, so a layout
  // that failed once does not fail every later one.
  m_pParserErrorHandler->resetErrors();
  // The parser does not adopt the handler; the model owns it and keeps it for the next parse.
  parser->setErrorHandler(m_pParserErrorHandler.get());
  // Starts each parse with the item index as the only fallback, dropping whatever an earlier
  // reading left there.
  m_vecFallback.clear();
  m_vecFallback.push_back(&m_itemIndex);

  try {
    // Read by the bytes of its name; one that cannot be read is the parser's to report.
    const XmlFileInput layout(layoutPath);
    if (layout.HasSource()) {
      parser->parse(layout.Source());
    } else {
      parser->parse(Utf8ToXml(layoutPath).c_str());
    }
    // Must come before the document is used: after mere schema errors parse() returns normally and
    // leaves a document behind.
    if (m_pParserErrorHandler->m_nErrors > 0) {
      Logger::Log("%s", (std::to_string(m_pParserErrorHandler->m_nErrors) + " error(s) found while parsing file:\n " +
                         layoutPath)
                            .c_str());
      return kLayoutSchemaErrors;
    }
  } catch (const XMLException&) {
    Diagnose("CDDParserXML: XMLException");
    return kLayoutXmlException;
  } catch (const DOMException&) {
    Diagnose("CDDParserXML: DOM_DOMException");
    return kLayoutDomException;
  } catch (...) {
    // Whatever else escaped the parse (an error handler's own failure included) ends the reading.
    Diagnose("CDDParserXML: ... Exception");
    // Has to run inside the catch block, where the current exception can still be examined.
    std::cerr << "  " << TerminalText(DescribeCurrentException()) << '\n';
    return kLayoutParseFailed;
  }

  if (ParseDocument(parser->getDocument(), functionId, progress) != 0) {
    Diagnose("CDDParserXML: ParseDocument(parser.getDocument()) failed!");
    return kLayoutSectionsFailed;
  }
  // Waits until all sections are read, when the module list is complete.
  for (const auto& module : m_modules) module->MarkRwroDisplays();
  return ParseLocFile() != 0 ? kLayoutTextsFailed : kLayoutParsed;
}

// A failing section sets the result to -1 but does not stop the later ones, so the model may be
// partly filled when this returns nonzero.
std::int32_t CDDParserXML::ParseDocument(const DOMDocument* document, std::int32_t functionId,
                                         const std::shared_ptr<ILayoutProgress>& progress) {
  if (progress) {
    // The shift puts 11 in the high word and leaves 0 in the low word, the way a Windows progress
    // bar packs its upper and lower limits. The ten sections below each send one step.
    progress->SendProgress(PBM_QX_SETRANGE, 0, 11 << 16);
    progress->SendProgress(PBM_QX_SETSTEP, 1, 0);
  }
  std::int32_t result = 0;
  auto section = [&](const char16_t* name, auto read) {
    if (progress) progress->SendProgress(PBM_QX_STEPIT, 0, 0);
    // The search covers the whole document at any depth. A section that is absent gives an empty
    // list, not null, and its reader is still called.
    if (read(document->getElementsByTagName(name)) != 0) result = -1;
  };
  section(u"LABEL_DEC", [&](DomNodeList* list) { return ReadLabelDecs(list); });
  section(u"VAR_DEC", [&](DomNodeList* list) { return ReadVarDecs(list); });
  section(u"FUNCTION_ID", [&](DomNodeList* list) { return ReadFunctionId(list, functionId); });
  section(u"MODULE_DEC", [&](DomNodeList* list) { return ReadModuleDecs(list); });
  section(u"HEADER_AREA", [&](DomNodeList* list) { return ReadHeaderArea(list); });
  section(u"METAINFORMATION", [&](DomNodeList* list) { return ReadMetainformation(list); });
  section(u"MET_DEC", [&](DomNodeList* list) { return ReadMetDecs(list); });
  section(u"IMAGE_DEC", [&](DomNodeList* list) { return ReadImageDecs(list); });
  section(u"MENUBAR", [&](DomNodeList* list) { return ReadMenubar(list); });
  section(u"TOOLBAR", [&](DomNodeList* list) { return ReadToolbar(list); });
  return result;
}

}  // namespace qv::layout
