#include "Lib/documents/CXMLTester.h"

#include "interfaces/dd/IDDDebugTracer.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"
#include "platform/xml/XmlDocument.h"

namespace qv {

namespace {

constexpr const char* kFdt12Key = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\FDT12";

bool ValidationSwitchedOn() {
  return TryValue([] {
           auto hive = RegistryHive::Default();
           if (!hive) return false;
           auto value = hive->FindValue(RegistryKeyPath::Parse(kFdt12Key), "ValidateXmlDocuments");
           return value && CDbl(value->Data()) > 0;
         }).value_or(false);
}

}  // namespace

CXMLTester::CXMLTester() : enabled_(ValidationSwitchedOn()), document_(XmlDocument::Create()) {}

CXMLTester::~CXMLTester() { DisConnect(); }

void CXMLTester::Init(const std::string& SchemaPath, std::shared_ptr<IDDDebugTracer> Tracer) {
  schemaPath_ = SchemaPath;
  tracer_ = std::move(Tracer);
}

void CXMLTester::Test(const std::string& strXMLDoc, const std::string& strDocDesc) {
  if (!enabled_ || !tracer_ || !document_) return;
  if (document_->LoadXml(strXMLDoc)) return;
  const XmlParseError& error = document_->parseError();
  tracer_->TraceText(-2, "XML Document Validation Failed:\r\nDocument: " + strDocDesc + "\r\nError: " + error.reason +
                             " at Line " + std::to_string(error.line) + "\r\n" + strXMLDoc);
}

void CXMLTester::DisConnect() noexcept {
  tracer_.reset();
  document_.reset();
}

}  // namespace qv
