#pragma once
// The user's answers to a method's prompts, one a line, read alike from a script in memory and
// from a descriptor (the terminal, a pipe, a file or a FIFO): a line is taken only up to a bound,
// a byte-order mark before the first line is skipped, and a wait for the next line ends at once
// when Ctrl-C makes the wake descriptor readable.

#include <cstddef>
#include <iosfwd>
#include <string>

struct pollfd;

namespace qv {

class EventLoop;

class AnswerReader {
public:
  // The longest answer line taken, in bytes; a longer one ends the answers.
  static constexpr std::size_t kLongestLine = 4096;

  enum class Read {
    Line,         // a line, its line end dropped
    End,          // no more answers
    TooLong,      // a line longer than kLongestLine: the answers end here
    Interrupted,  // Ctrl-C (or another signal) while waiting
  };

  // A script in memory (a string stream): every line is there at once.
  explicit AnswerReader(std::istream& script);
  // Reads the descriptor as its bytes come (not owned); wake, when not -1, is readable after a Ctrl-C.
  AnswerReader(int descriptor, int wake);
  AnswerReader(const AnswerReader&) = delete;
  AnswerReader& operator=(const AnswerReader&) = delete;

  // The next line, waiting for it.
  Read Next(std::string& line);
  // Whether a whole line is there to be read without waiting.
  bool LineWaiting();
  // The line that Next would give now, when one waits; nothing is taken.
  bool PeekLine(std::string& line);
  // Whether the answers have ended, as far as is known without waiting.
  bool Ended();
  // Ends the answers: every later read gives End.
  void Close() { closed_ = true; }
  // Whether the answers come from a terminal, where a person reads each refusal.
  bool FromTerminal() const { return terminal_; }
  // A wait for the next line turns this loop (a session's keep-alive goes on meanwhile) until the
  // descriptor or the wake descriptor is readable; without it, the wait blocks on them alone.
  void TurnWhileWaiting(EventLoop& loop) { loop_ = &loop; }

private:
  // Takes what is there into the buffer, waiting for more when wait; false on a Ctrl-C.
  bool Fill(bool wait);
  // poll(2) of the descriptors, waiting until one is readable when wait.
  int Poll(pollfd* watched, int count, bool wait);
  // Whether the buffer holds a whole line, or more than a line may hold.
  bool HasLine() const;
  // The buffer's first line as an answer, and the bytes it takes with its line end.
  std::string FirstLine(std::size_t& taken) const;

  std::istream* script_ = nullptr;
  int descriptor_ = -1;
  int wake_ = -1;
  EventLoop* loop_ = nullptr;
  bool terminal_ = false;
  std::string buffer_;
  bool atEnd_ = false;  // the source has no more bytes
  bool closed_ = false;
  bool firstLine_ = true;
};

}  // namespace qv
