/*
 * Decides which download variables carry the to-be-written mark, remembers which of them the
 * device took, and afterwards clears marks or words a report from that. The memory is two sets of
 * folded DD names, written and held, which last until ForgetWritten empties them. Marks live in
 * two places: SetVariablesToBeWritten and the report work on the online model's database, while
 * ClearWrittenMarksInDataSet changes the offline data set. A variable must therefore have gone
 * through NoteWritten before the clearing runs, or its mark stays.
 */
#include "Lib/jobs/DownloadWriteList.h"

#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {
constexpr const char* kBreak = "\r\n";

// Without settings the method is 0, which PassesDownloadMethod treats as no restriction.
std::int32_t DownloadMethod() {
  const auto& settings = StdCodeParams();
  return settings ? settings->PrmDownloadMethod() : 0;
}

bool NamesVariable(const DDMenuItem& item) {
  return item.Definition() && item.Definition()->Kind() == DDItemKind::Variable;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // A text of spaces only ends here as empty; going on would call substr with npos and throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

// The order of the tests matters: a missing value is handled first, so even a read-only or local
// variable without one becomes unavailable. Only the passed object is changed here; no database is
// written.
void DownloadWriteList::MarkDownloadVariable(DDVariable& variable, const DDMenuItem& item) const {
  if (variable.Value().IsEmpty()) {
    // The data set holds no value for it (never read, or not kept): there is nothing to write, and
    // the device is asked for it, a variable it may only read too.
    variable.SetToBeWritten(false);
    variable.SetAvailable(false);
    return;
  }
  if (variable.IsLocal() || !variable.Handling(DDHandling::Write) || item.IsReadOnly() || !variable.Validity()) {
    variable.SetToBeWritten(false);
    return;
  }
  // An existing mark stays as it is. An unmarked variable that is not available gets a mark only
  // under the write-all flag.
  if (!variable.ToBeWritten() && (variable.Available() || handler_.HasDownloadMethodFlag(kWriteAll))) {
    variable.SetToBeWritten(true);
  }
}

bool DownloadWriteList::PassesDownloadMethod(const DDMenuItem& item, const DDVariable& variable) const {
  // The mask keeps the low five bits, so the write-all flag (32) does not disturb the choice: a
  // setting of 34 gives 2, and 32 alone gives 0, which lets everything pass.
  switch (DownloadMethod() & 31) {
    case 1:
      return !item.IsReadOnly();
    case 2:
      return variable.Handling(DDHandling::Write) && !item.IsReadOnly();
    default:
      return true;
  }
}

void DownloadWriteList::SetVariablesToBeWritten(bool value) {
  const auto online = handler_.OnlineModel();
  if (!online) return;
  const auto database = online->DDWorkerDB();
  auto own = InternalServicesOf(database);
  if (!own) {
    // Without the internal services the variables cannot be listed, so one call with a null
    // definition replaces the walk and nothing is shown.
    database->SetVariableToBeWritten(nullptr, value);
    return;
  }
  const auto definitions = own->GetDefinitionsByKind(DDItemKind::Variable);
  const auto gui = online->DDGUI();
  for (const auto& item : *definitions) {
    auto definition = std::dynamic_pointer_cast<DDDefinition>(item.AsObject());
    auto entry = definition ? database->ReadObject(definition) : nullptr;
    auto variable = entry ? entry->Variable() : nullptr;
    if (!variable) continue;
    variable->SetToBeWritten(value);
    database->WriteObject(entry);
    if (gui) TryStep([&] { gui->ShowObject(entry); });
  }
}

void DownloadWriteList::ClearWrittenMarksInDataSet(const DDMenuPtr& list) {
  const auto offline = handler_.OfflineModel();
  const auto online = handler_.OnlineModel();
  if (!offline || !online || !list) return;
  const auto offlineDatabase = offline->DDWorkerDB();
  for (const auto& item : list->Items()->Items()) {
    if (!item || !NamesVariable(*item)) continue;
    // An unmarked online variable alone does not tell: a refused write also loses its online mark.
    if (!WasWritten(item->Definition())) continue;
    auto offlineEntry = offlineDatabase->ReadObject(item->Definition());
    auto offlineVariable = offlineEntry ? offlineEntry->Variable() : nullptr;
    // A variable the data set no longer holds marked is left untouched, its availability included.
    if (!offlineVariable || !offlineVariable->ToBeWritten()) continue;
    offlineDatabase->SetVariableToBeWritten(item->Definition(), false);
    // Write-all can mark a variable that was not available; once the device took it, it becomes
    // available here.
    if (handler_.HasDownloadMethodFlag(kWriteAll)) offlineDatabase->SetVariableAvailable(item->Definition(), true);
    if (auto gui = offline->DDGUI()) TryStep([&] { gui->ShowObject(offlineDatabase->ReadObject(item->Definition())); });
  }
}

void DownloadWriteList::NoteWritten(const DDDefinitionPtr& definition) {
  // Lookups fold the name the same way, so both sides must keep using FoldKey. Noting a variable
  // twice changes nothing.
  if (definition) written_.insert(Collection::FoldKey(definition->Name()));
}

bool DownloadWriteList::WasWritten(const DDDefinitionPtr& definition) const {
  return definition && written_.contains(Collection::FoldKey(definition->Name()));
}

void DownloadWriteList::NoteHeld(const DDDefinitionPtr& definition) {
  if (definition) held_.insert(Collection::FoldKey(definition->Name()));
}

bool DownloadWriteList::Holds(const DDDefinitionPtr& definition) const {
  return definition && held_.contains(Collection::FoldKey(definition->Name()));
}

std::string DownloadWriteList::Language() {
  const auto online = handler_.OnlineModel();
  auto gui = online ? online->DDGUI() : nullptr;
  return gui ? TryValue([&] { return gui->LanguageID(); }).value_or("en") : "en";
}

// The variable must not be null. If its attributes are not available, the online kernel is asked
// for a computed one to take the label from; should that fail, the given variable serves.
std::string DownloadWriteList::GetVariableCaption(const DDVariablePtr& variable) {
  DDVariablePtr described = variable;
  const auto entry = variable->MakeObject();
  if (entry && !entry->AttributesAvailable()) {
    if (const auto online = handler_.OnlineModel()) {
      if (auto computed =
              TryValue([&] { return online->DDKernel()->GetVariable(variable->Definition()); }).value_or(nullptr)) {
        described = computed;
      }
    }
  }
  const std::string caption = Trim(LangText(described->Label(), Variant(Language())));
  return caption.empty() ? variable->Definition()->Name() : caption;
}

// Reads the online marks and error states, so it has to run before those marks are cleared, as
// EndCancelled does. An empty result tells that caller there is nothing to report.
std::string DownloadWriteList::BuildNotWrittenReport(const CJobStatusClass& job, std::int32_t reason) {
  const auto list = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  const auto online = handler_.OnlineModel();
  std::string lines;
  if (list && online) {
    const auto database = online->DDWorkerDB();
    for (const auto& item : list->Items()->Items()) {
      if (!item || item->IsReadOnly() || !NamesVariable(*item)) continue;
      auto entry = database->ReadObject(item->Definition());
      auto variable = entry ? entry->Variable() : nullptr;
      if (!variable) continue;
      // Busy is not an error by itself. A marked variable with Busy and no error text falls to the
      // next branch and, with reason 3, is listed as "Cancel by User"; an unmarked one is not
      // listed.
      if ((variable->ErrorCode() != 0 && variable->ErrorCode() != HartResponseCode::Busy) ||
          !variable->ErrorText().empty()) {
        lines += kBreak + GetVariableCaption(variable) + ", " + LangText(variable->ErrorText(), Variant(Language()));
      } else if (variable->ToBeWritten()) {
        lines += kBreak + GetVariableCaption(variable) +
                 (reason == kReasonCancelled ? ", Cancel by User" : ", Communication Error");
      }
    }
  }
  if (lines.empty()) return {};
  return std::string("One or more parameter values were not written to the device:") + kBreak +
         "Parameter Name, Reason" + kBreak + kBreak + lines + kBreak + kBreak +
         "The device might be in a non-consistent state;" + kBreak + "please repeat the download.";
}

}  // namespace qv
