#pragma once
// The kinds of object error the kernel reports through IDDDTMGUI::ObjectError, and the string
// resources that hold their texts: kind n is shown with resource 1200 + n.

#include <cstdint>

namespace qv {

namespace ObjectErrorKind {
enum Kind : std::int32_t {
  CyclicCommand = -2,   // raises unless a handler takes it
  CyclicVariable = -1,  // raises unless a handler takes it
  Title = 0,            // no error: the title of the messages, "Object Error"
  NotReadable = 1,
  NoCommunication = 2,
  NotValid = 3,
  NotWritableToDevice = 4,
  CannotBeWritten = 5,
  NotValidSilent = 6,  // recorded on the variable and traced, not shown
  UnknownMenuItem = 7,
  DisplayItemNotVariable = 8,
  EditItemNotVariable = 9,
  NotAnEditItem = 10,
  HighlightedNotAllChecked = 11,
  MethodNotValid = 12,  // traced only
  NotEditableNow = 13,
};
}  // namespace ObjectErrorKind

// The string resource of the first kind's text; kind n has the resource kObjectErrorTextBase + n.
inline constexpr std::int32_t kObjectErrorTextBase = 1200;

// The string resource that holds the text of the kind.
constexpr std::int32_t ObjectErrorTextId(std::int32_t kind) { return kObjectErrorTextBase + kind; }

}  // namespace qv
