#pragma once
// A change that set makes never converts a finite float of the data set beyond a float's range:
// not in the model at once (a units change converts the values in those units), nor when the
// saved data set loads again (a value whose unit variable changed, the range with the PV, is
// carried into its new unit on load). The value entered would be lost.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/host/session/DtmInstance.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

// The kept float variables of the kernel that hold a finite value, with it.
std::map<std::string, double> FiniteFloats(const IDDKernelPtr& kernel, const std::set<std::string>& kept);

// Raises E_INVALIDARG "<changed>: the change converts <name> (<value>) beyond the range of a float"
// for the first of the finite floats that the kernel no longer holds within a float's range.
void RefuseFloatsConvertedOutOfRange(const IDDKernelPtr& kernel, const std::map<std::string, double>& finite,
                                     const std::string& changed);

// A value set took, as the kernel was given it.
struct TakenChange {
  std::string name;
  Variant value;
};

// The unit variable each unit relation of the model gives its dependents, by the relation's name,
// as the device model computes it from the values the model holds now.
std::map<std::string, std::string> UnitVariablesOfRelations(const IDDComponentsPtr& model);

// Whether one of the changes can carry a float into other units when the data set loads again, by
// the model's unit relations as they stood before the changes and after: a change of a relation's
// unit variable, or changes that gave a relation another unit variable (the PV's range with it).
bool ChangesCarryUnits(const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after, const std::vector<TakenChange>& changes);

// Whether the kernel holds one of the finite floats beyond a float's range.
bool HoldsOutOfRange(const IDDKernelPtr& kernel, const std::map<std::string, double>& finite);

// Refuses as above the changes when the data set they give (after), loaded again, holds one of the
// finite floats beyond a float's range, naming the first change after which it does: the changes
// are made again one at a time on the data set they were made on (before).
void RefuseFloatsCarriedOutOfRangeOnLoad(const DtmInstance::Settings& settings, const std::vector<std::uint8_t>& before,
                                         const std::vector<std::uint8_t>& after,
                                         const std::vector<TakenChange>& changes, const std::set<std::string>& kept,
                                         const std::map<std::string, double>& finite);

}  // namespace qv
