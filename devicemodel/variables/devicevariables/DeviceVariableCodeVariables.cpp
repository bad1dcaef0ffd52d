// Variables whose values are device-variable codes: the four dynamic-variable codes, the general
// and the trim code, and the eight numbered codes. Each is an index into its device-variable
// array, whose element indexes become its valid values at every evaluation.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// A one-byte index into a device-variable array.
VarTypeSpec IndexInto(const char* array) { return IndexType(1, array); }

// A numbered code: no texts, local, an index into the device variables.
VarSpec NumberedCode() { return VarSpec{.classFlags = {DDClassFlag::Local}, .type = IndexInto("deviceVariables")}; }

}  // namespace
}  // namespace qv

// The row is the same for each call, so it is a function-local static: built on the first call and
// reused afterwards. It stores only the name of the array, not its indexes, so keeping the row
// does not freeze the set of valid values.
QV_VAR_ATTRS(primary_variable_code) {
  // Designated initializers must follow the declaration order of the VarSpec members, so a new
  // attribute has to be inserted at its proper place. The help is a single string made of adjacent
  // literals: a comma between them would end the initializer, and the space that closes a piece
  // keeps the words apart.
  static const qv::VarSpec spec{
      .label = "|en|Primary Variable",
      .help = "Primary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
              "dynamic variable has been mapped into the Primary Variable dynamic variable."
              "|fr|Index primaire de groupe de variables dynamiques- Index indiquant à quelle variable dynamique "
              "d'instrument correspond la variable dynamique primaire."
              "|de|Erster Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
              "dynamische Variable eines Feldgerätes eingetragen wurde als erste dynamische Variable.",
      .classFlags = {qv::DDClassFlag::Hart},
      .type = qv::IndexInto("deviceVariables"),
  };
  // Runs on each call with the kept row. Whatever depends on the current device has to be worked
  // out from Kernel, ComponentModel and Obj, since the row itself is constant.
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Differs from the primary code only in its label and help; class and array are the same. A change
// to the class or the array of one dynamic-variable code therefore usually belongs in all four
// procedures.
QV_VAR_ATTRS(secondary_variable_code) {
  static const qv::VarSpec spec{
      .label = "|en|Second Variable",
      .help = "Secondary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
              "dynamic variable has been mapped into the Secondary Variable dynamic variable."
              "|fr|Index secondaire de groupe de variables dynamiques- Index indiquant à quelle variable dynamique "
              "d'instrument correspond la variable dynamique secondaire."
              "|de|Zweiter Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
              "dynamische Variable eines Feldgerätes eingetragen wurde als zweite dynamische Variable.",
      .classFlags = {qv::DDClassFlag::Hart},
      .type = qv::IndexInto("deviceVariables"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// The label counts in ordinals (Third) while the help speaks of the Tertiary Variable; both mean
// the same dynamic variable.
QV_VAR_ATTRS(tertiary_variable_code) {
  static const qv::VarSpec spec{
      .label = "|en|Third Variable",
      .help = "Tertiary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
              "dynamic variable has been mapped into the Tertiary Variable dynamic variable."
              "|fr|Index tertiaire de groupe de variables dynamiques- Index indiquant à quelle variable dynamique "
              "d'instrument correspond la variable dynamique tertiaire."
              "|de|Dritter Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
              "dynamische Variable eines Feldgerätes eingetragen wurde als dritte dynamische Variable.",
      .classFlags = {qv::DDClassFlag::Hart},
      .type = qv::IndexInto("deviceVariables"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// The last of the four dynamic-variable codes. All four index deviceVariables, so nothing in these
// rows stops two of them from holding the same index.
QV_VAR_ATTRS(quaternary_variable_code) {
  static const qv::VarSpec spec{
      .label = "|en|Fourth Variable",
      .help = "Quaternary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
              "dynamic variable has been mapped into the Quaternary Variable dynamic variable."
              "|fr|Index quatrième de groupe de variables dynamiques- Index indiquant à quelle variable dynamique "
              "d'instrument correspond la variable dynamique quatrième."
              "|de|Vierter Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
              "dynamische Variable eines Feldgerätes eingetragen wurde als vierte dynamische Variable.",
      .classFlags = {qv::DDClassFlag::Hart},
      .type = qv::IndexInto("deviceVariables"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Has the class Local where the four codes above have Hart, yet it indexes the same array and so
// accepts the same device variables. Its label is written without the |en| tag that the four
// labels above carry.
QV_VAR_ATTRS(device_variable_code) {
  static const qv::VarSpec spec{
      .label = "Device Variable",
      .help = "Index into Dynamic Variables Array- An index that identifies a Field Device Variable that is dynamic "
              "with respect to time, with no user input."
              "|fr|Index de groupe de variables dynamiques- Index identifiant une variable d'instrument qui varie en "
              "fonction du temps sans intervention de l'utilisateur."
              "|de|Index in Aufstellung dynamischer Variablen- ein Index zur Identifizierung einer Feldgeräte "
              "Variablen, die ohne Zutun des Bedieners sich ändern kann.",
      .classFlags = {qv::DDClassFlag::Local},
      .type = qv::IndexInto("deviceVariables"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Indexes trim_deviceVariables instead of deviceVariables, which confines the choice to the
// variables in that array. Pointing it at the general array would also offer variables that do not
// support the trim procedure. The help is English only.
QV_VAR_ATTRS(device_variable_trim_code) {
  static const qv::VarSpec spec{
      .label = "Variable to trim",
      .help = "Device Variable Trim Code- An index that identifies a Field Device Variable that supports the trim "
              "procedure.",
      .classFlags = {qv::DDClassFlag::Local},
      .type = qv::IndexInto("trim_deviceVariables"),
  };
  // The returned object is built from a row of the same shape as the others; only the array name
  // makes this a trim selection.
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// The macro receives the function itself and not the result of a call, unlike the rows of the
// computed variables. All eight codes share NumberedCode, so a change there affects every one of
// them. A code that needs its own label, help or array has to leave this group and get a full
// procedure like those above.
QV_VAR_KEPT_ROW(device_variable_code_1, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_2, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_3, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_4, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_5, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_6, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_7, qv::NumberedCode)
QV_VAR_KEPT_ROW(device_variable_code_8, qv::NumberedCode)
