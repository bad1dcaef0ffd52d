#include "platform/com/HallmoorError.h"

namespace qv {

std::string FrameErrorDescription(HRESULT number, const std::string& text) {
  switch (number) {
    case FRAME_E_DOWNLOAD_PARAMETER:
      return "Ungültiger Downloadparameter " + text;
    case FRAME_E_UPLOAD_PARAMETER:
      return "Ungültiger Uploadparameter " + text;
    case FRAME_E_DEVICE_TYPE:
      // The "%s" belongs to the text.
      return "Der Gerätetyp \"" + text + "\" wird vom Treiber %s nicht unterstützt";
    case FRAME_E_USER_INTERFACE_TYPE:
      return "Der Benutzerinterfacetyp \"" + text + "\" wird vom Treiber " + text + " nicht unterstützt";
    case FRAME_E_USER_ABORT:
      return "Benutzer Abbruch!";
    case FRAME_E_TEXT:
    case FRAME_E_OWN_TEXT:
      return text;
    case FRAME_E_COMMUNICATION:
      return "Kommunikation fehlgeschlagen (" + text + ")";
    case FRAME_E_TIMEOUT:
      return "Kommunikations TIMEOUT";
    default:
      return "Unbekannter Fehler";
  }
}

void RaiseFrameError(HRESULT number, const std::string& text) {
  throw ComError(number, FrameErrorSource, FrameErrorDescription(number, text));
}

}  // namespace qv
