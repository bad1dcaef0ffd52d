#pragma once
// The user's answers on a descriptor of each kind they come on: a file (--answers), a pipe
// (standard input of a script) and a terminal (a pseudo-terminal without echo, ended by Ctrl-D);
// and a pipe a person answers on as the prompts come.

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/files/testing/TempFolder.h"

namespace qv::testing {

enum class AnswerSourceKind { File, Pipe, Terminal };

inline const char* AnswerSourceName(AnswerSourceKind kind) {
  return kind == AnswerSourceKind::File ? "file" : kind == AnswerSourceKind::Pipe ? "pipe" : "terminal";
}

class AnswerDescriptor {
public:
  // The descriptor gives the text, then the end (a pipe's text stays below its capacity).
  AnswerDescriptor(AnswerSourceKind kind, const std::string& text) {
    if (kind == AnswerSourceKind::File) {
      descriptor_ = ::open(folder_.Write("answers.txt", text).c_str(), O_RDONLY | O_CLOEXEC);
    } else if (kind == AnswerSourceKind::Pipe) {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) != 0) return;
      descriptor_ = ends[0];
      WriteAll(ends[1], text);
      ::close(ends[1]);
    } else if (::openpty(&terminal_, &descriptor_, nullptr, nullptr, nullptr) == 0) {
      termios settings{};
      ::tcgetattr(descriptor_, &settings);
      settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      ::tcsetattr(descriptor_, TCSANOW, &settings);
      WriteAll(terminal_, text + static_cast<char>(settings.c_cc[VEOF]));
    }
  }
  ~AnswerDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (terminal_ >= 0) ::close(terminal_);
  }
  AnswerDescriptor(const AnswerDescriptor&) = delete;
  AnswerDescriptor& operator=(const AnswerDescriptor&) = delete;

  int Descriptor() const { return descriptor_; }

private:
  static void WriteAll(int descriptor, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t got = ::write(descriptor, text.data() + written, text.size() - written);
      if (got <= 0) return;
      written += static_cast<std::size_t>(got);
    }
  }

  TempFolder folder_{"qv-answers"};
  int descriptor_ = -1;
  int terminal_ = -1;
};

// A person answering on a pipe that stays open: each line is given when the test says it, so a
// wait in between sees no line and no end of the answers.
class LiveAnswerPipe {
public:
  LiveAnswerPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    reading_ = ends[0];
    writing_ = ends[1];
  }
  ~LiveAnswerPipe() {
    if (reading_ >= 0) ::close(reading_);
    if (writing_ >= 0) ::close(writing_);
  }
  LiveAnswerPipe(const LiveAnswerPipe&) = delete;
  LiveAnswerPipe& operator=(const LiveAnswerPipe&) = delete;

  int Descriptor() const { return reading_; }
  void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(writing_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::close(writing_);
  }

private:
  int reading_ = -1;
  int writing_ = -1;
};

}  // namespace qv::testing
