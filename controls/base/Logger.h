#pragma once
// The display controls' log: one line per call, behind two time stamps, written only while the
// switch is on and the stream has been opened. Logging never fails towards its caller.

#include <cstdint>
#include <string>

namespace qv {

class Logger {
public:
  // 0 when the library is loaded; non-zero switches logging on.
  static std::int32_t m_bActiveLog;

  // Formats the values (printf style) into at most 512 characters and hands the text to LogIt for
  // stream 0. A caller with finished text passes it as Log("%s", text).
  static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // As Log, the line beginning "in :", "out:" or "sum:" (prefix and text at most 511 characters).
  static void LogIn(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void LogOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void LogSum(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Writes the text as one line, prefixed "{seconds since start|seconds since the previous line}".
  static void LogIt(int stream, const std::string& text);

  // Opens stream 0 for appending at the path (the default path when empty); false when it cannot.
  static bool OpenStream(const std::string& path = {});
  static void CloseStream();
  // $XDG_STATE_HOME/quorvane/gui.log, else ~/.local/state/quorvane/gui.log.
  static std::string DefaultLogPath();
};

}  // namespace qv
