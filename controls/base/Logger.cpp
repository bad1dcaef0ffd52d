/*
 * Writes time-stamped lines to a list of files that the whole process shares. The printf-style
 * calls format and cut their text and pass it to LogIt, which alone writes to a file. A stream's
 * index is its place in the list, so streams are only appended until CloseStreams drops them all.
 * One mutex guards the list and the time of the last line.
 */
#include "controls/base/Logger.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

namespace qv {

std::int32_t Logger::m_bActiveLog = 0;

namespace {

constexpr std::size_t kMaxCharacters = 512;
constexpr std::size_t kMaxNameCharacters = 1024;

struct LogStream {
  std::string path;
  std::ofstream file;
};

// The streams, owned by the library, and the time of the last line.
struct LogStreams {
  std::mutex mutex;
  std::vector<std::unique_ptr<LogStream>> streams;
  double last = Logger::GetTicker();
};

// Built on first use, which also makes it usable from static initialisers of other modules.
LogStreams& Streams() {
  static LogStreams streams;
  return streams;
}

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter counts
// once.
std::size_t CountCharacters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Cuts UTF-8 text to at most the number of characters (code points).
void CutToCharacters(std::string& text, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == characters) {
      // Cuts before the first byte of the surplus character, so none is split: "aéb" cut to 2
      // characters keeps 3 bytes.
      text.resize(i);
      return;
    }
  }
}

// Appends a stream for the path, created or truncated; a file that cannot be opened leaves a
// stream that receives nothing. Returns its index. The caller holds the lock.
int OpenStreamLocked(LogStreams& log, const std::string& path) {
  // With an error code the call does not throw; a folder that could not be made shows up as a file
  // that does not open.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  auto stream = std::make_unique<LogStream>();
  stream->path = path;
  stream->file.open(path, std::ios::out | std::ios::trunc);
  log.streams.push_back(std::move(stream));
  return static_cast<int>(log.streams.size() - 1);
}

// The prefix and the formatted text as one line of at most 511 characters, to stream 0.
void LogFormatted(const char* prefix, const char* format, va_list args) {
  if (!Logger::m_bActiveLog || !format) return;
  // UTF-8 takes at most four bytes a character, so the buffer holds 512 of any kind and the cut
  // below sets the limit.
  char buffer[kMaxCharacters * 4 + 1];
  if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) return;
  std::string text = prefix + std::string(buffer);
  CutToCharacters(text, kMaxCharacters - 1);
  Logger::LogIt(text, 0);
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

int Logger::initLog(const std::string& path) {
  if (!m_bActiveLog) return 0;
  auto& log = Streams();
  std::lock_guard lock(log.mutex);
  for (std::size_t i = 0; i < log.streams.size(); ++i)
    if (log.streams[i]->path == path) return static_cast<int>(i);
  return OpenStreamLocked(log, path);
}

void Logger::LogIt(const std::string& text, int index) {
  if (!m_bActiveLog) return;
  auto& log = Streams();
  std::lock_guard lock(log.mutex);
  if (index < 0 || static_cast<std::size_t>(index) >= log.streams.size()) return;
  auto& file = log.streams[static_cast<std::size_t>(index)]->file;
  if (!file.is_open()) return;
  const double now = GetTicker();
  char stamps[64];
  // At 12.5 seconds, with the last line at 12.25, this gives "{000012.500000|000.250000}". The
  // difference counts from the last line of any stream.
  std::snprintf(stamps, sizeof stamps, "{%013.6f|%010.6f}", now, now - log.last);
  log.last = now;
  file << stamps << text;
  if (text.empty() || text.back() != '\n') file << '\n';
  file.flush();
}

double Logger::GetTicker() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Logger::Logger(const std::string& name, int index, int owner) {
  if (!m_bActiveLog) return;
  {
    auto& log = Streams();
    std::lock_guard lock(log.mutex);
    // The lock ends with this block because LogIt takes the same mutex, which is not recursive;
    // holding it on would deadlock.
    if (log.streams.empty()) OpenStreamLocked(log, DefaultLogPath());
  }
  m_nOwner = owner;
  m_nIndex = index;
  if (owner != 0) return;
  m_name = CountCharacters(name) >= kMaxNameCharacters ? "msg too long" : name;
  LogIt(m_name + "->", 0);
}

Logger::~Logger() {
  // The owner mark is set only if logging was on at construction, so an object made earlier closes
  // nothing.
  if (m_bActiveLog && m_nOwner) CloseStreams();
}

void Logger::CloseStreams() {
  auto& log = Streams();
  std::lock_guard lock(log.mutex);
  log.streams.clear();
}

std::string Logger::DefaultLogPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state) return std::string(state) + "/quorvane/gui.log";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/state/quorvane/gui.log";
}

}  // namespace qv
