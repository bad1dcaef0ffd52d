#pragma once
// Evaluation errors of the item procedures: a reference that cannot be resolved is reported to the
// GUI manager with its place in the DD source and a fixed text, and the procedure goes on.
//
// Message: the source path, ":", the line right-aligned in 4, ",", the column right-aligned in 3,
// ":", a blank and the text, e.g. "...menus_basic.dd: 480, 48: reference evaluates to Nothing".

#include <string>
#include <string_view>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// The DD source files whose references the procedures hold.
enum class DDSource {
  Main,            // the device's main file
  Commands,        // device-specific commands
  Methods,         // methods
  Relations,       // unit and refresh relations
  MenusBasic,      // menus
  Universal,       // the HART universal commands
  CommonPractice,  // the HART common-practice commands
  CommandsFile,    // device-specific commands, cited by file name alone (min/max commands)
};

struct SourcePosition {
  DDSource source = DDSource::Main;
  int line = 0;
  int column = 0;
};

// The fixed texts of the reports.
namespace EvalText {
inline constexpr const char* kNothing = "reference evaluates to Nothing";
inline constexpr const char* kMustBeVariable = "reference must evaluate to variable";
inline constexpr const char* kMustBeVariables = "reference must evaluate to variables";
inline constexpr const char* kMustBeVariableInBody = "reference must evaluate to Variable";
inline constexpr const char* kMustBeCollections = "reference must evaluate to collections";
inline constexpr const char* kMustBeCollection = "reference must evaluate to collection";
inline constexpr const char* kMustBeMenuEntry =
    "reference must evaluate to variables, menus, edit displays, or methods ";
}  // namespace EvalText

// The path of a DD source file as the compiler recorded it.
std::string_view SourcePath(DDSource source);
// The whole message of a report.
std::string EvaluationMessage(const SourcePosition& position, std::string_view text);
// Reports the message through the component model's GUI manager (asked anew for every report).
void ReportEvaluationError(const IDDComponentsPtr& ComponentModel, const std::string& message);
void ReportEvaluationError(const IDDComponentsPtr& ComponentModel, const SourcePosition& position,
                           std::string_view text);

}  // namespace qv
