#pragma once
// The user's answers of a scripted method run, one a line, written by what they mean:
// AnswerScript().Answer("2").Acknowledge().Answer("20").Acknowledge(10).

#include <string>
#include <string_view>

namespace qv::testing {

class AnswerScript {
public:
  // One answer: a choice's number or a value, as the user types it.
  AnswerScript& Answer(std::string_view text) {
    text_.append(text);
    text_.push_back('\n');
    return *this;
  }
  // Empty answers: each takes a message's OK or an input's default.
  AnswerScript& Acknowledge(int times = 1) {
    text_.append(static_cast<std::size_t>(times), '\n');
    return *this;
  }
  // Answers already written one a line, such as a test's shared opening.
  AnswerScript& Lines(std::string_view lines) {
    text_.append(lines);
    return *this;
  }

  operator std::string() const { return text_; }

private:
  std::string text_;
};

}  // namespace qv::testing
