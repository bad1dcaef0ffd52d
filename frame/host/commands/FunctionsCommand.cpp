/*
 * Prints two XML documents a DTM gives about itself, its functions and its information, as plain
 * text. Each Run function first checks the template files, then obtains a DTM, passes its document
 * to the matching Format function and writes the finished text. The Format functions depend only
 * on the document string, so they can be used without a DTM. An empty or malformed document raises
 * a ComError, while a missing element or attribute only leaves a gap or a default in the text.
 */
#include "frame/host/commands/FunctionsCommand.h"

#include <optional>
#include <ostream>
#include <vector>

#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/session/HostDtmSettings.h"
#include "frame/host/session/RestoreDataSetFile.h"
#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/common/ReadableDtmMessage.h"
#include "frame/host/common/ProgramFiles.h"
#include "frame/host/common/ShownText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtmInformation.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";

// Emptiness is tested before parsing so that a DTM that gave nothing is reported apart from one
// that gave bad XML.
std::shared_ptr<XmlDocument> Parsed(const std::string& document, const char* what) {
  auto xml = XmlDocument::Create();
  if (document.empty()) throw ComError(E_FAIL, kSource, std::string("The DTM gave no ") + what + ".");
  if (!xml->LoadXml(document))
    throw ComError(E_FAIL, kSource, std::string("The DTM's ") + what + " is not well-formed.");
  return xml;
}

// A null element reads like a missing attribute, which lets callers pass on the result of a failed
// selectSingleNode or cast untested.
std::string Attribute(const std::shared_ptr<XmlElement>& element, const char* name) {
  return element ? element->getAttribute(name).value_or("") : std::string();
}

std::vector<std::shared_ptr<XmlElement>> Elements(const std::shared_ptr<XmlNode>& node, const char* tag) {
  std::vector<std::shared_ptr<XmlElement>> elements;
  // The leading dot keeps the search below the given node. Without it the path would start at the
  // document root, and each device type would list the languages and protocols of all of them. The
  // node itself is not matched.
  const auto list = node ? node->selectNodes(std::string(".//") + tag) : nullptr;
  for (long i = 0; list && i < list->length(); ++i) {
    if (auto element = std::dynamic_pointer_cast<XmlElement>(list->item(i))) elements.push_back(element);
  }
  return elements;
}

// Line ends of a text shown on one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    // Characters are replaced one for one, so a CR LF pair leaves two blanks.
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string FunctionKind(const XmlElement& function) {
  if (function.tagName() == "StandardFunction") {
    // The first child element, whatever its tag, carries the applicationId; with no child the kind
    // is just "standard" and a blank.
    const auto application = std::dynamic_pointer_cast<XmlElement>(function.selectSingleNode("*"));
    return std::string("standard ").append(Attribute(application, "applicationId"));
  }
  if (function.getAttribute("separator").value_or("0") == "1") return "separator";
  // A missing hasGUI counts as 1, so a function that states neither attribute is listed as a
  // window.
  return function.getAttribute("hasGUI").value_or("1") == "1" ? "window" : "no window";
}

// A line of the functions' table: the DTM's texts escaped, padded by the characters shown.
std::string FunctionColumns(const std::string& id, const std::string& label, const std::string& kind) {
  return PaddedLeft(EscapedText(id), 7) + "  " + PaddedRight(EscapedText(label), 32) + " " + EscapedText(kind) + "\n";
}

// A standard function is labelled by its name, another by its label and then its name, with "-" as
// the last resort. A function with no label, the name Trend, enabled="0" and no hasGUI gives the
// label "Trend" and the kind "window, disabled".
std::string FunctionLine(const XmlElement& function) {
  const bool standard = function.tagName() == "StandardFunction";
  std::string label = function.getAttribute(standard ? "name" : "label").value_or("");
  if (label.empty()) label = function.getAttribute("name").value_or("");
  if (label.empty()) label.assign(1, '-');
  std::string flags;
  const auto flag = [&](const char* attribute, const char* value, const char* text) {
    // A missing attribute reads as an empty text, which equals neither "0" nor "1", so a flag
    // appears only where the document states it.
    if (function.getAttribute(attribute).value_or("") == value) flags.append(", ").append(text);
  };
  flag("enabled", "0", "disabled");
  flag("hidden", "1", "hidden");
  flag("printable", "1", "printable");
  return FunctionColumns(function.getAttribute("functionId").value_or("?"), label, FunctionKind(function) + flags);
}

// The value is a copy, so trimming leaves the caller's text alone. A value of blanks only becomes
// empty, since find_first_not_of then gives npos and erase removes everything.
std::string Row(const char* name, std::string value) {
  // A value the DTM leads with a blank (the device model's version) is shown without it.
  value.erase(0, value.find_first_not_of(' '));
  return "  " + PaddedRight(name, 13) + EscapedText(value) + "\n";
}

// Only the HART category gets a readable name, with its identifier kept in brackets; another
// category is shown by its identifier alone.
std::string Protocol(const std::string& category) {
  return category == FdtProtocol::Hart ? std::string("HART (").append(category).append(1, ')') : category;
}

}  // namespace

std::string FormatFunctions(const std::string& document) {
  const auto xml = Parsed(document, "functions document");
  const auto lists = xml->getElementsByTagName("DtmFunctions");
  std::vector<std::shared_ptr<XmlElement>> functions;
  // Only direct children of the first DtmFunctions element are taken, so functions nested deeper
  // are not listed. Without such an element the result is "Functions (0)" and the column heads.
  const auto children = lists && lists->length() > 0 ? lists->item(0)->childNodes() : nullptr;
  for (long i = 0; children && i < children->length(); ++i) {
    // Child nodes can also be white space or comments; the cast drops them, which keeps them out
    // of the count. Separators and hidden functions are elements and are counted.
    if (auto element = std::dynamic_pointer_cast<XmlElement>(children->item(i))) functions.push_back(element);
  }
  std::string text = std::string("Functions (").append(std::to_string(functions.size())).append(")\n");
  text += FunctionColumns("ID", "LABEL", "KIND");
  for (const auto& function : functions) text += FunctionLine(*function);
  return text;
}

std::string FormatInformation(const std::string& document) {
  const auto xml = Parsed(document, "information document");
  const auto root = xml->documentElement();
  const auto information = Elements(root, "DtmInformation");
  // The path has no leading ".//", so it matches a direct child only: the DTM's own version, not
  // one that belongs to a device type further down.
  const auto dtm =
      information.empty()
          ? nullptr
          : std::dynamic_pointer_cast<XmlElement>(information[0]->selectSingleNode("fdt:VersionInformation"));
  std::string text = std::string("DTM          ")
                         .append(Attribute(dtm, "name"))
                         .append(1, ' ')
                         .append(Attribute(dtm, "version"))
                         .append(" (")
                         .append(Attribute(dtm, "date"))
                         .append("), ")
                         .append(Attribute(dtm, "vendor"))
                         .append(1, '\n');
  for (const auto& type : Elements(root, "fdt:DtmDeviceType")) {
    // May be null; the rows below then show empty values. The Version row would be built as " ()",
    // and Row trims it to "()".
    const auto version = std::dynamic_pointer_cast<XmlElement>(type->selectSingleNode("fdt:VersionInformation"));
    text.append("Device type  ")
        .append(Attribute(type, "name"))
        .append(" (")
        .append(Attribute(type, "subDeviceType"))
        .append(")\n");
    text += Row("Vendor", Attribute(version, "vendor"));
    text += Row("Version", Attribute(version, "version") + " (" + Attribute(version, "date") + ")");
    text += Row("Identity", std::string("manufacturer ")
                                .append(Attribute(type, "manufacturerId"))
                                .append(", device type ")
                                .append(Attribute(type, "deviceTypeId")));
    text += Row("Class", Attribute(type, "classification"));
    text += Row("Information", OneLine(Attribute(type, "deviceInformation")));
    std::string languages;
    // The separator is added only once something is in the list, so languageId 9 followed by 7
    // gives "9 7" with no blank at either end.
    for (const auto& language : Elements(type, "fdt:LanguageId"))
      languages.append(languages.empty() ? "" : " ").append(Attribute(language, "languageId"));
    text += Row("Languages", languages);
    std::string protocols;
    for (const auto& category : Elements(type, "fdt:BusCategory")) {
      protocols.append(protocols.empty() ? "" : ", ").append(Protocol(Attribute(category, "busCategory")));
    }
    text += Row("Protocols", protocols);
  }
  return text;
}

int RunFunctionsCommand(const FunctionsCommandContext& context) {
  // The templates the document is made from, named at once where one cannot be read.
  CheckProgramFile("DtmCoreLib/DtmFunctions.XML", "the DTM's functions template");
  CheckProgramFile("DtmCoreLib/StandardFunction.XML", "the DTM's standard-function template");
  CheckProgramFile("DtmCoreLib/Function.XML", "the DTM's function-entry template");
  FdtFrame::Handlers handlers;
  // Messages go to err, apart from the table on out. The lambda holds context by reference, which
  // holds good because the DTM instance is local and ends before the caller's context does.
  handlers.message = [&](const std::string& message) {
    context.err << "dtmframe: the DTM says: " << ReadableDtmMessage(message) << "\n";
  };
  DtmInstance dtm(HostDtmSettings(context.options, context.dtm), std::make_shared<FdtFrame>("", "", handlers));
  // With a data set file the functions are those the DTM gives for that restored data; otherwise
  // they are those of a newly started DTM.
  if (context.options.dataSetFile.empty()) {
    dtm.StartNew();
  } else {
    RestoreDataSetFile(dtm, context.options.dataSetFile);
  }
  // The whole text is built before it is written, so a document that can't be parsed raises
  // without leaving half a table on out. Release comes after the document has been read.
  context.out << FormatFunctions(dtm.Functions());
  dtm.Release();
  return kExitDone;
}

int RunInfoCommand(const FunctionsCommandContext& context) {
  // The templates the document is made from, named at once where one cannot be read.
  CheckProgramFile("DtmCoreLib/DtmInformation.XML", "the DTM's information template");
  CheckProgramFile("DtmCoreLib/DtmDeviceType.XML", "the DTM's device-type template");
  // A frame reads the information of a DTM it has just created, before anything else; a DTM takes
  // a language only once configured, so one asked for in a language is started first.
  const DtmInstance::Settings settings = HostDtmSettings(context.options, context.dtm);
  // Declared outside the branch, and before dtm, so that the started instance lives until the
  // document is read and outlasts the pointer taken from it.
  std::optional<DtmInstance> started;
  ObjectPtr dtm;
  // Zero stands for no language asked for; the bare object made in the other branch is never
  // started, so it needs no Release at the end.
  if (settings.languageId != 0) {
    started.emplace(settings, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
    started->StartNew();
    dtm = started->Dtm();
  } else {
    dtm = CreateObject(settings.progId);
  }
  // The cast also gives null for a null object, so both cases end in the same E_NOINTERFACE error
  // naming the progId.
  const auto information = std::dynamic_pointer_cast<IDtmInformation>(dtm);
  if (!information) throw ComError(E_NOINTERFACE, kSource, settings.progId + " gives no information document.");
  context.out << FormatInformation(information->GetInformation());
  if (started) started->Release();
  return kExitDone;
}

}  // namespace qv
