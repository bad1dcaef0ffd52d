#pragma once
// CXMLTester: an optional check of the documents the DTM gives the frame. When the registry value
// "ValidateXmlDocuments" under "HART\FDT12" is above 0, each document is loaded once more and one
// that does not load is written to the trace (level -2); nothing is shown or refused. The FDT
// schemas are XDR and are not validated: the check is for well-formedness.

#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDDDebugTracer;
class XmlDocument;

class CXMLTester : public Object {
public:
  CXMLTester();
  ~CXMLTester() override;

  bool IsInitialized() const { return !schemaPath_.empty(); }
  bool ValidationEnabled() const { return enabled_; }
  void Init(const std::string& SchemaPath, std::shared_ptr<IDDDebugTracer> Tracer);
  void Test(const std::string& strXMLDoc, const std::string& strDocDesc);
  void DisConnect() noexcept;

private:
  bool enabled_ = false;
  std::shared_ptr<IDDDebugTracer> tracer_;
  std::shared_ptr<XmlDocument> document_;
  std::string schemaPath_;
};

}  // namespace qv
