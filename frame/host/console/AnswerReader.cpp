/*
 * Hands out answers line by line from a stream or a descriptor, both gathered in one buffer. Next
 * waits until the buffer holds a line or the input has ended; the peeking calls make one attempt
 * to fill it and leave the line in place. On a descriptor, the wait can also be broken off by the
 * wake descriptor or a signal, and can run through an event loop so that its other work goes on.
 * An overlong line closes the reader for good.
 */
#include "frame/host/console/AnswerReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <utility>
#include <vector>

#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kChunk = 4096;
constexpr int kLoopTurnMs = 1000;  // the longest a turn of the loop blocks
}  // namespace

AnswerReader::AnswerReader(std::istream& script) : script_(&script) {}

AnswerReader::AnswerReader(int descriptor, int wake)
    : descriptor_(descriptor), wake_(wake), terminal_(::isatty(descriptor) == 1) {}

// An overfull buffer counts as a line, which stops Fill from growing it; Next then reports
// TooLong.
bool AnswerReader::HasLine() const { return buffer_.find('\n') != std::string::npos || buffer_.size() > kLongestLine; }

// False means that the fill was broken off, by a wake or by a signal during a wait; true means
// that the buffer and atEnd_ are worth a look, not that a line is there.
bool AnswerReader::Fill(bool wait) {
  if (atEnd_ || HasLine()) return true;
  char chunk[kChunk];
  if (script_) {
    // Takes one character with get(), because readsome() may give nothing although more input
    // follows.
    const int first = script_->get();
    if (first == std::char_traits<char>::eof()) {
      atEnd_ = true;
      // The stream's end flags are cleared; atEnd_ alone remembers the end from here on.
      script_->clear();
      return true;
    }
    buffer_.push_back(static_cast<char>(first));
    const auto got = script_->readsome(chunk, sizeof chunk);
    if (got > 0) buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
  while (!atEnd_ && !HasLine()) {
    pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wake_, POLLIN, 0}};
    const int ready = Poll(watched, wake_ >= 0 ? 2 : 1, wait);
    // A signal broke the wait off: the caller asks whether it was Ctrl-C.
    if (ready < 0 && errno == EINTR) return !wait;
    if (ready < 0) {
      atEnd_ = true;
      return true;
    }
    if (wake_ >= 0 && (watched[1].revents & POLLIN) != 0) {
      char bytes[16];
      // Drains all pending wakes so that one does not break off the next wait too. The wake
      // descriptor must be non-blocking, or the last read would hang.
      while (::read(wake_, bytes, sizeof bytes) > 0) {
      }
      return false;
    }
    // A closed wake descriptor would make every poll return at once, so it is no longer watched.
    if (wake_ >= 0 && (watched[1].revents & POLLNVAL) != 0) wake_ = -1;
    if (watched[0].revents == 0) {
      if (!wait) return true;
      continue;
    }
    const ssize_t got = ::read(descriptor_, chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      atEnd_ = true;
    }
    if (!wait) return true;
  }
  return true;
}

int AnswerReader::Poll(pollfd* watched, int count, bool wait) {
  const auto descriptors = static_cast<nfds_t>(count);
  if (!wait || !loop_) return ::poll(watched, descriptors, wait ? -1 : 0);
  // Input that is already there is reported without registering any watch.
  const int ready = ::poll(watched, descriptors, 0);
  if (ready != 0) return ready;
  // The loop's watches only wake the wait; the descriptors are read here.
  struct Watches {
    EventLoop& loop;
    std::vector<int> ids;
    void Unwatch() {
      // The exchange empties the list first, so the destructor does not unwatch the same ids
      // again.
      for (const int id : std::exchange(ids, {})) loop.UnwatchSocket(id);
    }
    ~Watches() { Unwatch(); }
  } watches{*loop_, {}};
  bool woken = false;
  const auto wakeUp = [&] {
    woken = true;
    watches.Unwatch();
  };
  for (int i = 0; i < count; ++i)
    watches.ids.push_back(loop_->WatchSocket(watched[i].fd, EventLoop::SocketDirection::Read, wakeUp));
  while (!woken) loop_->WaitForEvents(kLoopTurnMs);
  // The loop does not fill in revents, so this second poll does. It may find nothing, and Fill
  // then waits again.
  return ::poll(watched, descriptors, 0);
}

AnswerReader::Read AnswerReader::Next(std::string& line) {
  line.clear();
  if (closed_) return Read::End;
  while (!HasLine() && !atEnd_) {
    if (!Fill(true)) return Read::Interrupted;
  }
  const auto end = buffer_.find('\n');
  // The limit also holds for a last line without a line end, which is measured by the whole
  // buffer.
  if ((end == std::string::npos ? buffer_.size() : end) > kLongestLine) {
    closed_ = true;
    buffer_.clear();
    return Read::TooLong;
  }
  // Only an empty buffer is the end: input "yes" without a line end still gives the line "yes"
  // first.
  if (buffer_.empty()) return Read::End;
  std::size_t taken = 0;
  line = FirstLine(taken);
  buffer_.erase(0, taken);
  firstLine_ = false;
  return Read::Line;
}

std::string AnswerReader::FirstLine(std::size_t& taken) const {
  const auto end = buffer_.find('\n');
  std::string line = buffer_.substr(0, end);
  // The line end is consumed but not returned: "ab\ncd" gives "ab" with taken 3.
  taken = end == std::string::npos ? buffer_.size() : end + 1;
  // An editor's byte-order mark before the first line is no part of the answer.
  if (firstLine_ && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  return line;
}

bool AnswerReader::PeekLine(std::string& line) {
  if (!LineWaiting() || buffer_.find('\n') > kLongestLine) return false;
  std::size_t taken = 0;
  // Neither the buffer nor firstLine_ changes, so Next later gives this same line.
  line = FirstLine(taken);
  return true;
}

bool AnswerReader::LineWaiting() {
  if (closed_) return false;
  Fill(false);
  return HasLine() || (atEnd_ && !buffer_.empty());
}

bool AnswerReader::Ended() {
  if (closed_) return true;
  Fill(false);
  return atEnd_ && buffer_.empty();
}

}  // namespace qv
