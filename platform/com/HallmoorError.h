#pragma once
// Frame-style errors: COM errors with the source "Hallmoor Intern" and a description chosen by the
// error number.

#include <string>

#include "platform/com/errors/ComError.h"

namespace qv {

constexpr HRESULT FRAME_E_DOWNLOAD_PARAMETER = static_cast<HRESULT>(0x80041000u);
constexpr HRESULT FRAME_E_UPLOAD_PARAMETER = static_cast<HRESULT>(0x80041001u);
constexpr HRESULT FRAME_E_DEVICE_TYPE = static_cast<HRESULT>(0x80041002u);
constexpr HRESULT FRAME_E_USER_INTERFACE_TYPE = static_cast<HRESULT>(0x80041003u);
constexpr HRESULT FRAME_E_USER_ABORT = static_cast<HRESULT>(0x80041004u);
constexpr HRESULT FRAME_E_TEXT = static_cast<HRESULT>(0x80041005u);
constexpr HRESULT FRAME_E_OWN_TEXT = static_cast<HRESULT>(0x80041006u);
constexpr HRESULT FRAME_E_COMMUNICATION = static_cast<HRESULT>(0x80045002u);
constexpr HRESULT FRAME_E_TIMEOUT = static_cast<HRESULT>(0x80045003u);

inline constexpr const char* FrameErrorSource = "Hallmoor Intern";

// The description of a frame-style error; text fills the numbers that take one.
std::string FrameErrorDescription(HRESULT number, const std::string& text);

[[noreturn]] void RaiseFrameError(HRESULT number, const std::string& text);

}  // namespace qv
