#pragma once
// What the frame host reads from a connected DTM and shows: the device's identity, configuration
// and range, the dynamic variables with the device variable each one is, and the set bits of the
// device status, each as a row with its display strings, or with the reason it was not read.

#include <set>
#include <string>
#include <vector>

#include "frame/host/common/ReadingRows.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/IVariableReadOutcome.h"

namespace qv {

class OnlineDtm;

class DeviceReadings {
public:
  // The DTM's texts in the language ("en", "de", "fr").
  explicit DeviceReadings(OnlineDtm& dtm, std::string language = "en");

  // The identity, configuration and range rows; the dynamic-variable rows; the device status byte
  // of the last reply, one row a set bit with its text. Each set of rows is one read operation.
  std::vector<ReadingRow> IdentityRows();
  std::vector<ReadingRow> DynamicRows();
  std::vector<ReadingRow> DeviceStatusRows();

  // A member ("DIGITAL_VALUE", "DIGITAL_UNITS" ...) of the device variable a dynamic-variable code
  // variable ("primary_variable_code" ...) selects, read from the device.
  DDVariablePtr ReadDeviceVariableMember(const std::string& codeVariable, const std::string& member);
  // Whether the device data model computes the attributes of such a member (no device read).
  bool Described(const std::string& codeVariable, const std::string& member);
  // The display string of a variable's value in the readings' language.
  std::string DisplayString(const DDVariablePtr& variable) const;
  // The variables the rows read so far show, with their value or their failure.
  const std::set<std::string>& ShownNames() const noexcept { return shown_; }

private:
  std::string InLanguage(const std::string& text) const;
  ReadingRow ValueRow(const std::string& title, const std::string& name, const std::string& units = std::string());
  ReadingRow DynamicRow(const std::string& title, const std::string& codeVariable);
  DDDefinitionPtr DeviceVariableMember(const std::string& codeVariable, const std::string& member);
  std::string UnitsText(const DDVariablePtr& units);
  VariableReadOutcome ReadMember(const std::string& codeVariable, const std::string& member);
  // Marks the row not read when the read's own transaction failed or the device reported an error.
  void Check(ReadingRow& row, const VariableReadOutcome& read) const;
  // Marks the row not read with the error of a read that raised.
  void Fail(ReadingRow& row, const std::string& reason) const;

  OnlineDtm& dtm_;
  IDDDisplayTextPtr texts_;
  std::string language_;
  std::set<std::string> shown_;
};

}  // namespace qv
