#pragma once
// References of the item procedures: other items named by a new definition made on the spot,
// variable values read anew through the kernel at every mention, and references that reach an
// item through an array element and collection members, resolved link by link at every run.

#include <cstdint>
#include <string>
#include <vector>

#include "devicemodel/framework/EvaluationError.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class Variant;

// A new definition of that name and kind.
DDDefinitionPtr NewDefinition(const std::string& name, std::int32_t kind);

// The current value of a variable: ReadVariable with a new definition (kind 0), then its Value.
// A variable the kernel cannot supply raises 91.
Variant ReadValue(const IDDKernelPtr& Kernel, const std::string& name);

// One link after the element: a collection member by name, or (member empty) a further element
// by a constant index.
struct ReferenceStep {
  std::string member;
  std::int16_t index = 0;
};

// array[index].MEMBER...: the index is a variable's value or a constant.
struct ItemReference {
  std::string array;
  std::string indexVariable;  // empty: the constant index below
  std::int16_t index = 0;
  std::vector<ReferenceStep> steps;
  SourcePosition elementPosition;  // the test after the element
  SourcePosition position;         // the tests after every later link, and the kind test
};

// Builders of the common forms.
ItemReference Ref(std::string array, std::string indexVariable, std::vector<std::string> members,
                  SourcePosition position);
ItemReference Ref(std::string array, std::int16_t index, std::vector<std::string> members, SourcePosition position);
// The same, with a position of its own for the element's test.
ItemReference Ref(std::string array, std::int16_t index, std::vector<std::string> members,
                  SourcePosition elementPosition, SourcePosition position);

// What the resolved item must be; a wrong kind is reported with the given text.
enum class ReferenceKindTest {
  None,          // collections: any kind
  Variable,      // commands: "reference must evaluate to variable"
  Variables,     // relations: "reference must evaluate to variables"
  MenuEntry,     // menus: kinds 0, 2, 3 and 4
};

// Which failing tests of a reference are reported.
enum class ReferenceReports {
  EveryLink,     // every link's test after the first failure fails again and is reported again
  FirstFailure,  // only the first failing test: one report per unresolved reference
};

// Resolves the reference as the attribute procedures do: every link's test runs, also after an
// earlier link failed (a link whose input is nothing yields nothing), each failing test reported
// as reports says. The definition of the item reached, or nullptr.
DDDefinitionPtr ResolveReference(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                 const ItemReference& reference, ReferenceKindTest kindTest,
                                 ReferenceReports reports = ReferenceReports::EveryLink);

}  // namespace qv
