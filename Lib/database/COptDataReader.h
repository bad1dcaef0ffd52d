#pragma once
// COptDataReader: reads the device's command optimisation file "OptData.Ini" once, when the
// component container initialises. Its section [STATICOBJECTS] names DD objects whose attributes
// never change (handed to the parameter database), [ARRAYCOMMANDS] the commands that read or write
// the elements of a DD array through an index variable (handed to the kernel). The file lies in a
// folder named like the device library without its extension, beside that library.
//
// Array-command line:  command # transaction : array , index-variable
// Problems never stop the container: they are collected in ErrorReport, one line each.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class COptCommandData;
class Collection;

class COptDataReader : public Object {
public:
  enum Section : std::int16_t { None = 0, StaticObjects = 1, ArrayCommands = 2, Finished = 3 };

  static constexpr const char* kFileName = "OptData.Ini";
  static constexpr const char* kWrongDatabase = "Wrong private object. Static objects list could not be stored.";
  static constexpr const char* kWrongKernel = "Wrong private object. Array commands list could not be stored.";

  COptDataReader();
  ~COptDataReader() override;

  // Reads the file of the container's device library and stores both lists; true when the file
  // was read to its end, false when it could not be opened or a line could not be split (then
  // nothing is stored).
  bool ConfigureOptimization(const IDDComponentsPtr& Components);
  const std::string& ErrorReport() const noexcept { return errorReport_; }

  // The file of a device library: ServerPath "/" ServerName cut before its last ".", "/OptData.Ini".
  static std::string OptimizationFile(const std::string& serverPath, const std::string& serverName);

  // What the last reading collected.
  const std::shared_ptr<Collection>& StaticObjectNames() const noexcept { return staticObjects_; }
  const std::vector<std::shared_ptr<COptCommandData>>& ArrayCommandList() const noexcept { return arrayCommands_; }
  Section CurrentSection() const noexcept { return section_; }

private:
  void ReadStaticObjectLine(const std::string& line);
  // False when the line cannot be split (the reading ends).
  bool ReadArrayCommandLine(const std::string& line);
  void Report(const std::string& line);
  void Store(const IDDComponentsPtr& Components);

  Section section_ = None;
  std::int32_t lineNumber_ = 0;
  std::shared_ptr<Collection> staticObjects_;
  std::vector<std::shared_ptr<COptCommandData>> arrayCommands_;
  std::string errorReport_;
};

}  // namespace qv
