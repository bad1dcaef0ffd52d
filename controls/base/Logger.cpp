#include "controls/base/Logger.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace qv {

std::int32_t Logger::m_bActiveLog = 0;

namespace {

constexpr std::size_t kMaxCharacters = 512;

struct LogStream {
  std::mutex mutex;
  std::ofstream file;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point previous = start;
};

LogStream& Stream() {
  static LogStream stream;
  return stream;
}

// Cuts UTF-8 text to at most the number of characters (code points).
void CutToCharacters(std::string& text, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == characters) {
      text.resize(i);
      return;
    }
  }
}

// The prefix and the formatted text as one line of at most 511 characters, to stream 0.
void LogFormatted(const char* prefix, const char* format, va_list args) {
  if (!Logger::m_bActiveLog || !format) return;
  char buffer[kMaxCharacters * 4 + 1];
  if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) return;
  std::string text = prefix + std::string(buffer);
  CutToCharacters(text, kMaxCharacters - 1);
  Logger::LogIt(0, text);
}

}  // namespace

#define QV_LOG_WITH_PREFIX(name, prefix)       \
  void Logger::name(const char* format, ...) { \
    va_list args;                              \
    va_start(args, format);                    \
    LogFormatted(prefix, format, args);        \
    va_end(args);                              \
  }
QV_LOG_WITH_PREFIX(Log, "")
QV_LOG_WITH_PREFIX(LogIn, "in :")
QV_LOG_WITH_PREFIX(LogOut, "out:")
QV_LOG_WITH_PREFIX(LogSum, "sum:")
#undef QV_LOG_WITH_PREFIX

void Logger::LogIt(int stream, const std::string& text) {
  if (!m_bActiveLog || stream != 0) return;
  auto& log = Stream();
  std::lock_guard lock(log.mutex);
  if (!log.file.is_open()) return;
  const auto now = std::chrono::steady_clock::now();
  const double sinceStart = std::chrono::duration<double>(now - log.start).count();
  const double sincePrevious = std::chrono::duration<double>(now - log.previous).count();
  log.previous = now;
  char stamps[64];
  std::snprintf(stamps, sizeof stamps, "{%013.6f|%010.6f}", sinceStart, sincePrevious);
  log.file << stamps << text;
  if (text.empty() || text.back() != '\n') log.file << '\n';
  log.file.flush();
}

bool Logger::OpenStream(const std::string& path) {
  const std::string target = path.empty() ? DefaultLogPath() : path;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ignored);
  auto& log = Stream();
  std::lock_guard lock(log.mutex);
  if (log.file.is_open()) log.file.close();
  log.file.open(target, std::ios::app);
  return log.file.is_open();
}

void Logger::CloseStream() {
  auto& log = Stream();
  std::lock_guard lock(log.mutex);
  if (log.file.is_open()) log.file.close();
}

std::string Logger::DefaultLogPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state) return std::string(state) + "/quorvane/gui.log";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/state/quorvane/gui.log";
}

}  // namespace qv
