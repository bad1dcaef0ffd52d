// The reader of a method's answers: a script in memory and a descriptor read alike, lines bounded,
// an editor's byte-order mark skipped, and a wait for the next line ended at once by Ctrl-C.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <string>

#include "frame/host/console/AnswerReader.h"
#include "frame/host/console/InterruptRequest.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv {
namespace {

using Read = AnswerReader::Read;

// Each line the reader gives, then how it ended.
std::string ReadAll(AnswerReader& reader) {
  std::string seen;
  std::string line;
  for (Read read; (read = reader.Next(line)) == Read::Line;) seen += "[" + line + "]";
  return seen + (reader.Ended() ? " end" : " open");
}

TEST(AnswerReader, AScriptAndADescriptorGiveTheSameLines) {
  const std::string tooLong(AnswerReader::kLongestLine + 1, 'x');
  const std::string longest(AnswerReader::kLongestLine, 'y');
  struct Case {
    std::string text;
    std::string lines;
  } cases[] = {
      {"a\n\nb\n", "[a][][b] end"},
      {"last without end", "[last without end] end"},
      {"\xEF\xBB\xBF"
       "first\n\xEF\xBB\xBF"
       "second\n",
       "[first][\xEF\xBB\xBF"
       "second] end"},
      {"ok\n" + tooLong + "\nnever read\n", "[ok] end"},
      {longest + "\n", "[" + longest + "] end"},
      {"", " end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::istringstream script(c.text);
    AnswerReader fromScript(script);
    EXPECT_EQ(ReadAll(fromScript), c.lines);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Written from a child, so that a text beyond the pipe's capacity does not block the test.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(ends[0]);
      for (std::size_t at = 0; at < c.text.size();) {
        const ssize_t got = ::write(ends[1], c.text.data() + at, c.text.size() - at);
        if (got <= 0) ::_exit(1);
        at += static_cast<std::size_t>(got);
      }
      ::_exit(0);
    }
    ::close(ends[1]);
    AnswerReader fromPipe(ends[0], -1);
    EXPECT_EQ(ReadAll(fromPipe), c.lines);
    ::close(ends[0]);
    ::kill(writer, SIGTERM);
    int status = 0;
    ::waitpid(writer, &status, 0);
  }
}

// A line too long ends the answers and says so once; then the end.
TEST(AnswerReader, ALineTooLongEndsTheAnswers) {
  std::istringstream script(std::string(AnswerReader::kLongestLine + 1, 'x') + "\nok\n");
  AnswerReader reader(script);
  std::string line;
  EXPECT_EQ(reader.Next(line), Read::TooLong);
  EXPECT_EQ(reader.Next(line), Read::End);
  EXPECT_TRUE(reader.Ended());
}

// Ctrl-C while the reader waits on a pipe whose writer stays open (a FIFO's case) ends the wait at
// once; the line written afterwards is read as the next answer, nothing lost.
TEST(AnswerReader, CtrlCEndsTheWaitForTheNextLineAtOnce) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const InterruptRequest interrupt;
  AnswerReader reader(ends[0], interrupt.WakeDescriptor());
  EXPECT_FALSE(reader.LineWaiting());
  EXPECT_FALSE(reader.Ended());
  InterruptRequest::Raise();
  // A reader that does not watch for Ctrl-C would wait here for good: the alarm ends the test.
  ::alarm(30);
  std::string line;
  EXPECT_EQ(reader.Next(line), Read::Interrupted);
  ::alarm(0);
  ASSERT_EQ(::write(ends[1], "0\n", 2), 2);
  EXPECT_EQ(reader.Next(line), Read::Line);
  EXPECT_EQ(line, "0");
  ::close(ends[1]);
  EXPECT_EQ(reader.Next(line), Read::End);
  ::close(ends[0]);
}

// A reader given a loop turns it while it waits for the next line: the loop's timers (a session's
// keep-alive) run meanwhile, and a line that comes then is read at once. Ctrl-C still ends the wait.
TEST(AnswerReader, AWaitForTheNextLineTurnsTheLoop) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const auto loop = std::make_shared<ManualEventLoop>();
  const InterruptRequest interrupt;
  AnswerReader reader(ends[0], interrupt.WakeDescriptor());
  reader.TurnWhileWaiting(*loop);
  int keepAlives = 0;
  const int keepAlive = loop->StartTimer(200, [&keepAlives] { ++keepAlives; });
  const int person = loop->StartTimer(700, [&] {
    if (loop->Now() == 700) {
      ASSERT_EQ(::write(ends[1], "0\n", 2), 2);
    }
  });
  std::string line;
  EXPECT_EQ(reader.Next(line), Read::Line);
  EXPECT_EQ(line, "0");
  EXPECT_EQ(loop->Now(), 700);
  EXPECT_EQ(keepAlives, 3);
  loop->StopTimer(person);

  InterruptRequest::Raise();
  EXPECT_EQ(reader.Next(line), Read::Interrupted);
  loop->StopTimer(keepAlive);
  ::close(ends[1]);
  EXPECT_EQ(reader.Next(line), Read::End);
  ::close(ends[0]);
}

}  // namespace
}  // namespace qv
