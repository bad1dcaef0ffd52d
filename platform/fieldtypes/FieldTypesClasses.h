#pragma once
// Creation of the item classes by class identifier or ProgID ("FieldTypesLib.<Class>", e.g.
// "FieldTypesLib.DDVariable"). The classes register themselves in the process's class registry
// when the library is loaded; RegisterFieldTypesClasses does it again explicitly (harmless) and
// makes sure a program that creates them only by name links the library.

#include <string>
#include <vector>

namespace qv {

struct FieldTypesClassInfo {
  const char* progId;
  const char* clsid;  // "" for a class known by ProgID only
};

// Registers every item class; returns how many registrations the registry accepted.
int RegisterFieldTypesClasses();

// The ProgIDs and class identifiers of the item classes.
const std::vector<FieldTypesClassInfo>& FieldTypesClassList();

}  // namespace qv
