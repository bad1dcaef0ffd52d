#pragma once
// The upload menu follows the data set's choices: the PV and the sensor types (the PV's units and
// damping are those of the device variable it selects). A variable that another choice's menu
// lists is held by the data set, but neither shown nor downloaded while this choice stands.

#include <optional>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// The entry of menu that stands where name stands in other (the menu of another choice): between
// the same neighbours that both menus list, as far from the first of them; nothing where menu has
// no entry of its own there.
std::optional<std::string> EntryInThePlaceOf(const std::vector<std::string>& other,
                                             const std::vector<std::string>& menu, const std::string& name);

// The choice that leaves a variable out of the menu: "the PV is Average Temp" ("sensor 1's type is
// ..." for a sensor type), the value as show prints it, and the variable the menu lists in its place
// when set can change it.
struct LeavingChoice {
  std::string clause;
  std::optional<std::string> inItsPlace;
};

// The choice whose other value would list the variable in the upload menu, which does not list it
// now; nothing when no value of a choice does. It tries the other values in the kernel, and leaves
// the choices as they were given back: for a data set that is not saved.
std::optional<LeavingChoice> ChoiceLeavingOut(const IFdtModelProviderPtr& provider, const IDDDisplayTextPtr& texts,
                                              const std::string& name);

// Why set refuses a variable the upload menu does not list now: "<name>: the data set does not
// keep this variable while <clause> (it keeps <in its place>)", or without the bracket where
// nothing stands in its place; "(it keeps the variables of the upload menu)" where no choice lists
// it. As ChoiceLeavingOut, for a data set that is not saved.
std::string NotKeptReason(const IFdtModelProviderPtr& provider, const IDDDisplayTextPtr& texts,
                          const std::string& name);

// A value as a warning names it: a number by seven significant digits, another value as show
// prints it without its unit.
std::string ValueAsNamed(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts, const std::string& name);

}  // namespace qv
