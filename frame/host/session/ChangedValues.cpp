#include "frame/host/session/ChangedValues.h"

#include <algorithm>

#include "frame/host/dataset/UploadMenu.h"
#include "frame/host/session/FailedValue.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

bool Marked(const IDDWorkerDBPtr& database, const std::string& name) {
  return TryValue([&] {
           const auto entry = database->ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
           const auto variable = entry ? entry->Variable() : nullptr;
           return variable && variable->ToBeWritten();
         })
      .value_or(false);
}

IDDComponentsPtr OfflineModel(const IFdtModelProviderPtr& provider) {
  return provider ? TryValue([&] { return provider->OfflineComponentsObject(); }).value_or(nullptr) : nullptr;
}

IDDWorkerDBPtr DatabaseOf(const IDDComponentsPtr& model) {
  return model ? TryValue([&] { return model->DDWorkerDB(); }).value_or(nullptr) : nullptr;
}

}  // namespace

ChangedValues ChangedValues::MarkedIn(const IFdtModelProviderPtr& provider) {
  ChangedValues changed;
  const auto database = DatabaseOf(OfflineModel(provider));
  if (!database) return changed;
  for (const auto& name : KeptVariableNames(provider)) {
    if (Marked(database, name)) changed.names_.push_back(name);
  }
  return changed;
}

std::vector<std::string> ChangedValues::NoLongerMarkedIn(const IFdtModelProviderPtr& provider) const {
  std::vector<std::string> captions;
  const auto model = OfflineModel(provider);
  const auto database = DatabaseOf(model);
  if (!database) return captions;
  for (const auto& name : names_) {
    if (!Marked(database, name)) captions.push_back(ValueCaption(model, name));
  }
  return captions;
}

bool ChangedValues::Holds(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::string ChangedValues::FirstStillMarkedOf(const IFdtModelProviderPtr& provider, std::int32_t command,
                                              const std::set<std::string>* among) const {
  const auto model = OfflineModel(provider);
  const auto database = DatabaseOf(model);
  if (!database) return {};
  for (const auto& name : names_) {
    if (among && !among->count(name)) continue;
    if (Marked(database, name) && CommandCarriesValue(model, command, name)) return name;
  }
  return {};
}

namespace {

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& captions) {
  std::string listed;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == captions.size() ? " and " : ", ") + captions[i];
  }
  return listed;
}

}  // namespace

std::string TakenValuesClause(const std::vector<std::string>& captions, bool someNotTaken) {
  if (captions.empty()) return {};
  return "the device took " + Listed(captions) + (someNotTaken ? " and might be in a non-consistent state" : "");
}

std::string DownloadChangesClause(const std::vector<std::string>& taken, const std::vector<std::string>& mayHaveTaken,
                                  bool someNotTaken) {
  std::string clause = TakenValuesClause(taken, someNotTaken);
  if (mayHaveTaken.empty()) return clause;
  return (clause.empty() ? "" : clause + "; ") + "the device may have taken " + Listed(mayHaveTaken);
}

std::vector<std::string> ChangedValues::Names() const { return names_; }

}  // namespace qv
