#pragma once
// Codes shared by the display controls and their callers.

#include <cstdint>

namespace qv {

// How a parameter control shows and edits its value.
enum enumValueKind : std::int32_t {
  vkText = 0,
  vkInteger = 2,
  vkReal = 4,
  vkDate = 6,
  vkList = 8,
  vkBitList = 9,
  vkTimeText = 10,
};

// The control's own input check; 0 when the input is accepted.
enum enumCheckResult : std::int32_t {
  crOk = 0,
  crSpecificError = 1,
  crDataTypeError = 2,
  crSyntaxError = 3,
  crRangeError = 4,
  crTooManyCharacters = 5,
  crIllegalCharacter = 6,
};

// Kinds of action items.
enum enumActionKind : std::int32_t {
  akSubMenu = 0,
  akMethod = 1,
  akEditDisplayOrText = 2,
};

// Kind of a parameter item as the page builder adds it.
inline constexpr std::int32_t kParameterItemKind = 4;

// State bits of a parameter item.
enum enumParamState : std::int32_t {
  psReadOnly = 0x001,
  psDynamic = 0x002,
  psChangedByUser = 0x004,
  psHasToBeEdited = 0x008,
  psCheckFailed = 0x010,
  psOutOfRange = 0x020,
  psError = 0x040,
  psWritePending = 0x080,
  psInitialValue = 0x100,
  psDynamicOffline = 0x200,
};

// Key codes the controls report.
enum enumKeyCode : std::int32_t {
  kcEnter = 13,
  kcEscape = 27,
  kcF1 = 112,
};

// Tags of the buttons of an edit display or message.
inline constexpr std::int32_t kButtonTagOk = 1;
inline constexpr std::int32_t kButtonTagCancel = 2;

// Pictures of the display's image source.
enum enumStockPicture : std::int32_t {
  spError = 15,
  spWarning = 16,
  spQuestion = 17,
  spInformation = 18,
};

// Colours are OLE colours; 0x80000000 and up name a system colour.
inline constexpr std::int32_t kColorWindowText = static_cast<std::int32_t>(0x80000008u);

}  // namespace qv
