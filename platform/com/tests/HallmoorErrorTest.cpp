/*
 * Raises frame errors by number and compares the number, source and German text that arrive in the
 * ComError, then asks FrameErrorDescription for the same kind of text directly. "X" is the detail
 * passed in, so its place in each expected text shows where the detail lands.
 */
#include <gtest/gtest.h>

#include "platform/com/HallmoorError.h"

namespace qv {
namespace {

TEST(HallmoorError, DescriptionsByNumber) {
  struct Case {
    std::uint32_t number;
    const char* description;
  };
  // The last four numbers have no text of their own and share the fallback, which leaves the
  // detail out.
  const Case cases[] = {
      {0x80041000u, "Ungültiger Downloadparameter X"},
      {0x80041001u, "Ungültiger Uploadparameter X"},
      {0x80041002u, "Der Gerätetyp \"X\" wird vom Treiber %s nicht unterstützt"},
      {0x80041003u, "Der Benutzerinterfacetyp \"X\" wird vom Treiber X nicht unterstützt"},
      {0x80041004u, "Benutzer Abbruch!"},
      {0x80041005u, "X"},
      {0x80041006u, "X"},
      {0x80045002u, "Kommunikation fehlgeschlagen (X)"},
      {0x80045003u, "Kommunikations TIMEOUT"},
      {0x80004005u, "Unbekannter Fehler"},
      {0x80004001u, "Unbekannter Fehler"},
      {0x80045001u, "Unbekannter Fehler"},
      {0u, "Unbekannter Fehler"},
  };
  for (const auto& c : cases) {
    const auto number = static_cast<HRESULT>(c.number);
    try {
      RaiseFrameError(number, "X");
      // The expectations run only in the handler, so a call that returned would otherwise pass
      // unnoticed.
      ADD_FAILURE() << "not raised";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), number);
      EXPECT_EQ(error.Source(), "Hallmoor Intern");
      EXPECT_EQ(error.Description(), c.description) << std::hex << c.number;
    }
  }
}

TEST(HallmoorError, TextsAreUtf8ByteForByte) {
  // "ü" and "ä" as their two UTF-8 bytes each.
  EXPECT_EQ(FrameErrorDescription(FRAME_E_DOWNLOAD_PARAMETER, ""), "Ung\xC3\xBCltiger Downloadparameter ");
  // Only the detail is filled in; the %s stays in the text as it is.
  EXPECT_EQ(FrameErrorDescription(FRAME_E_DEVICE_TYPE, "Q480"),
            "Der Ger\xC3\xA4tetyp \"Q480\" wird vom Treiber %s nicht unterst\xC3\xBCtzt");
  EXPECT_EQ(FrameErrorDescription(FRAME_E_OWN_TEXT, ""), "");
}

}  // namespace
}  // namespace qv
