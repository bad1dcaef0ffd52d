/*
 * Drives the static Logger through real files in a temporary folder and reads back what it wrote.
 * The switch m_bActiveLog and the open streams are shared by the whole process, so the fixture
 * clears both after each test and points XDG_STATE_HOME into its own folder. Most checks drop the
 * 26-character stamp from a line and compare the text that remains.
 */
#include "controls/base/Logger.h"
#include "platform/files/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// A file that cannot be opened reads as empty text, so a missing file and an empty one look alike
// here; tests that care ask exists() instead.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of each line after its time stamps.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::istringstream text(ReadText(path));
  std::vector<std::string> lines;
  // The stamp is 1 + 13 + 1 + 10 + 1 = 26 characters. A shorter line makes substr throw, which
  // fails the test.
  for (std::string line; std::getline(text, line);) lines.push_back(line.substr(26));
  return lines;
}

// Logging off, no stream, and the state folder in a fresh temporary folder.
class LoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Copied into a string, because the setenv below may invalidate the pointer getenv returned.
    // An empty optional records that the variable was unset, which TearDown has to tell from an
    // empty value.
    savedState_ = state ? std::optional<std::string>(state) : std::nullopt;
    ::setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
  }
  void TearDown() override {
    // Streams are closed while the temporary folder still exists; the folder goes with the
    // fixture's members, after TearDown.
    Logger::CloseStreams();
    Logger::m_bActiveLog = 0;
    if (savedState_) ::setenv("XDG_STATE_HOME", savedState_->c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
  }
  std::string Written() const { return ReadText(path_); }
  std::filesystem::path StateLog() const { return folder_ / "state" / "quorvane" / "gui.log"; }

  // Members are built in the order of declaration: folder_ reads temp_, and path_ reads folder_,
  // so these three must stay in this order.
  qv::testing::TempFolder temp_{"viewbase-log"};
  const std::filesystem::path folder_ = temp_.Path();
  const std::filesystem::path path_ = folder_ / "gui.log";
  std::optional<std::string> savedState_;
};

TEST_F(LoggerTest, WritesStampedLinesOnlyWhileSwitchedOn) {
  // Switched off, nothing opens a file.
  EXPECT_EQ(Logger::initLog(path_.string()), 0);
  { Logger logger("Dialog", 0, 0); }
  Logger::Log("switched off %d", 2);
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "state"));

  Logger::m_bActiveLog = 1;
  ASSERT_EQ(Logger::initLog(path_.string()), 0);
  // The percent sign arrives as an argument, so it must come out as it stands and not start
  // another conversion.
  Logger::Log("value %d of %s", 3, "100%");
  const std::string text = Written();
  ASSERT_EQ(text.rfind('{', 0), 0u) << text;
  EXPECT_NE(text.find("}value 3 of 100%\n"), std::string::npos) << text;
  // "{%013.6f|%010.6f}": 13 and 10 characters.
  EXPECT_EQ(text.find('|'), 14u);
  EXPECT_EQ(text.find('}'), 25u);
  Logger::m_bActiveLog = 0;
  Logger::Log("off again");
  EXPECT_EQ(Written(), text);
}

TEST_F(LoggerTest, EachPathHasItsStreamAndLinesGoToTheStreamNamed) {
  Logger::m_bActiveLog = 1;
  const auto other = folder_ / "other.log";
  // Leftover content, so that the later check can tell truncating from appending.
  std::ofstream(other) << "from an earlier run\n";
  // The result is the index of the stream: 0 for the first path, 1 for the second, and 0 again
  // when the first path is repeated.
  EXPECT_EQ(Logger::initLog(path_.string()), 0);
  EXPECT_EQ(Logger::initLog(other.string()), 1);
  EXPECT_EQ(Logger::initLog(path_.string()), 0);
  EXPECT_EQ(ReadText(other), "") << "a new stream starts its file afresh";
  Logger::LogIt("second", 1);
  // Indexes 2 and -1 name no stream; their lines must vanish without reaching either file.
  Logger::LogIt("nowhere", 2);
  Logger::LogIt("nowhere", -1);
  Logger::Log("first");
  EXPECT_EQ(Lines(path_), std::vector<std::string>{"first"});
  EXPECT_EQ(Lines(other), std::vector<std::string>{"second"});
}

TEST_F(LoggerTest, TheFirstLoggerOpensTheStateLogAndAnOwnerClosesTheStreams) {
  Logger::m_bActiveLog = 1;
  {
    // The last argument makes this logger the owner. Its empty name leaves no line in the log,
    // which is why the expected list starts with "Dialog->".
    Logger owner("", 0, 1);
    Logger dialog("Dialog", 0, 0);
    Logger tree("Tree", 0, 0);
    Logger::Log("shown");
    // The length limit lies between these two names: 1024 characters are replaced by a notice,
    // 1023 are written whole.
    Logger longName(std::string(1024, 'n'), 0, 0);
    Logger nearlyLong(std::string(1023, 'n'), 0, 0);
    EXPECT_EQ(Lines(StateLog()), (std::vector<std::string>{"Dialog->", "Tree->", "shown", "msg too long->",
                                                           std::string(1023, 'n') + "->"}));
  }
  // The owner's end closed every stream: nothing more is written until a logger opens it again.
  Logger::Log("after the owner");
  EXPECT_EQ(Lines(StateLog()).size(), 5u);
  // Index 0 is given out again, which shows that closing also emptied the list of streams.
  EXPECT_EQ(Logger::initLog(path_.string()), 0);
  { Logger again("Again", 0, 0); }
  EXPECT_EQ(Lines(path_), std::vector<std::string>{"Again->"});
}

TEST_F(LoggerTest, CutsLongTextTo511Characters) {
  Logger::m_bActiveLog = 1;
  ASSERT_EQ(Logger::initLog(path_.string()), 0);
  Logger::Log("%s", std::string(600, 'x').c_str());
  const std::string text = Written();
  // Stamp, cut text and line feed: 26 + 511 + 1 = 538 characters.
  EXPECT_EQ(text.size(), 26u + 511u + 1u);
}

TEST_F(LoggerTest, EntryExitAndSumLinesCarryTheirPrefixWithinTheLineLimit) {
  Logger::m_bActiveLog = 1;
  ASSERT_EQ(Logger::initLog(path_.string()), 0);
  Logger::LogIn("%s", "Initialize");
  Logger::LogOut("%s %d", "Initialize", 0);
  Logger::LogSum("%d displays", 12);
  Logger::LogIn("%s", std::string(600, 'y').c_str());
  std::istringstream lines(Written());
  // The four-character prefix counts towards the limit of 511, so 507 of the 600 letters remain.
  const std::vector<std::string> expected = {"in :Initialize", "out:Initialize 0", "sum:12 displays",
                                             "in :" + std::string(507, 'y')};
  std::string line;
  for (const auto& text : expected) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.substr(26), text);
  }
  EXPECT_FALSE(std::getline(lines, line));
}

// Runs without the fixture, so it saves and restores the variable itself.
TEST(LoggerPathTest, FollowsTheStateFolder) {
  const char* before = std::getenv("XDG_STATE_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_STATE_HOME", "/tmp/state-here", 1);
  EXPECT_EQ(Logger::DefaultLogPath(), "/tmp/state-here/quorvane/gui.log");
  ::unsetenv("XDG_STATE_HOME");
  // Searched for and not compared whole, since the part in front depends on the user's home
  // folder.
  EXPECT_NE(Logger::DefaultLogPath().find("/.local/state/quorvane/gui.log"), std::string::npos);
  if (before) ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace qv
