#pragma once
// The display controls' log: numbered streams, each a file, and one line per call behind two time
// stamps. Logging is off until a caller sets m_bActiveLog; while it is off nothing is opened or
// written. Stream 0 is the log file in the user's state folder, opened by the first Logger object
// made while logging is on. Logging never fails towards its caller.

#include <cstdint>
#include <string>

namespace qv {

class Logger {
public:
  // 0 when the library is loaded; non-zero switches logging on.
  static std::int32_t m_bActiveLog;

  // With logging on, the index of the stream of that path, opened (created or truncated) and
  // appended when there is none; 0 with logging off.
  static int initLog(const std::string& path);

  // Formats the values (printf style) into at most 512 characters and hands the text to LogIt for
  // stream 0. A caller with finished text passes it as Log("%s", text).
  static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // As Log, the line beginning "in :", "out:" or "sum:" (prefix and text at most 511 characters).
  static void LogIn(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void LogOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void LogSum(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Writes the text as one line to the stream, prefixed "{seconds|seconds since the previous line}";
  // nothing with logging off or for a stream that does not exist or is not open.
  static void LogIt(const std::string& text, int index);
  // Seconds of a steady clock since the library's first use of it.
  static double GetTicker();

  // With logging on: opens stream 0 at DefaultLogPath() when no stream exists yet, and, for a
  // logger that is no owner, logs "name->" to stream 0. With logging off it does nothing.
  Logger(const std::string& name, int index, int owner);
  // An owner closes every stream when logging is on.
  ~Logger();
  Logger(const Logger&) = default;
  Logger& operator=(const Logger&) = default;

  // Closes and forgets every stream (what an owner does at its end).
  static void CloseStreams();
  // $XDG_STATE_HOME/quorvane/gui.log, else ~/.local/state/quorvane/gui.log.
  static std::string DefaultLogPath();

  const std::string& Name() const { return m_name; }
  int Index() const { return m_nIndex; }

private:
  int m_nOwner = 0;
  std::string m_name;
  int m_nIndex = 0;
};

}  // namespace qv
