#pragma once
// The download's write list: which variables are marked to be written when a download starts,
// which download-menu items enter the list, how the marks are cleared afterwards, and the report
// of the variables that were not written.

#include <cstdint>
#include <set>
#include <string>

#include "Lib/jobs/CJobStatusClass.h"
#include "interfaces/FieldTypesFwd.h"

namespace qv {

class CAsnycDataHandler;

class DownloadWriteList {
public:
  static constexpr std::int32_t kWriteAll = 32;
  static constexpr std::int32_t kReasonCancelled = 3;
  static constexpr std::int32_t kReasonFailed = 1;

  explicit DownloadWriteList(CAsnycDataHandler& handler) : handler_(handler) {}

  // Marks the variable to be written, or clears its mark, by its kind, handling, item and value.
  void MarkDownloadVariable(DDVariable& variable, const DDMenuItem& item) const;
  // Whether a variable item of the download menu enters the list (download method And 31).
  bool PassesDownloadMethod(const DDMenuItem& item, const DDVariable& variable) const;
  // Sets every online variable's to-be-written mark to the value and shows it.
  void SetVariablesToBeWritten(bool value);
  // The variables the device took during the running download (a write it accepted).
  void NoteWritten(const DDDefinitionPtr& definition);
  bool WasWritten(const DDDefinitionPtr& definition) const;
  void ForgetWritten() {
    written_.clear();
    held_.clear();
  }
  // The variables the data set holds a value for: the download writes none but these, and reads
  // the others listed (a value read from the device on the way, to build the list, is not the data
  // set's to write back).
  void NoteHeld(const DDDefinitionPtr& definition);
  bool Holds(const DDDefinitionPtr& definition) const;
  // Clears the data set's marks of the listed variables the device took; a variable whose write
  // failed or never went keeps its mark.
  void ClearWrittenMarksInDataSet(const DDMenuPtr& list);
  // The name under which the report lists a variable: its label, else its DD name.
  std::string GetVariableCaption(const DDVariablePtr& variable);
  // The report of the listed variables that were not written; "" when all were.
  std::string BuildNotWrittenReport(const CJobStatusClass& job, std::int32_t reason);

private:
  std::string Language();
  CAsnycDataHandler& handler_;
  std::set<std::string> written_;  // folded DD names
  std::set<std::string> held_;
};

}  // namespace qv
