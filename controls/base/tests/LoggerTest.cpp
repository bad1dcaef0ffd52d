#include "controls/base/Logger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

class LoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("viewbase-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
    std::filesystem::remove(path_);
  }
  void TearDown() override {
    Logger::CloseStream();
    Logger::m_bActiveLog = 0;
    std::filesystem::remove(path_);
  }
  std::string Written() const {
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path path_;
};

TEST_F(LoggerTest, WritesStampedLinesOnlyWhileSwitchedOnAndOpen) {
  Logger::Log("before opening %d", 1);
  ASSERT_TRUE(Logger::OpenStream(path_.string()));
  Logger::Log("switched off %d", 2);
  Logger::m_bActiveLog = 1;
  Logger::Log("value %d of %s", 3, "100%");
  const std::string text = Written();
  EXPECT_EQ(text.find("before"), std::string::npos);
  EXPECT_EQ(text.find("switched off"), std::string::npos);
  ASSERT_EQ(text.rfind('{', 0), 0u) << text;
  EXPECT_NE(text.find("}value 3 of 100%\n"), std::string::npos) << text;
  // "{%013.6f|%010.6f}": 13 and 10 characters.
  EXPECT_EQ(text.find('|'), 14u);
  EXPECT_EQ(text.find('}'), 25u);
}

TEST_F(LoggerTest, CutsLongTextTo511Characters) {
  ASSERT_TRUE(Logger::OpenStream(path_.string()));
  Logger::m_bActiveLog = 1;
  Logger::Log("%s", std::string(600, 'x').c_str());
  const std::string text = Written();
  EXPECT_EQ(text.size(), 26u + 511u + 1u);
}

TEST_F(LoggerTest, EntryExitAndSumLinesCarryTheirPrefixWithinTheLineLimit) {
  ASSERT_TRUE(Logger::OpenStream(path_.string()));
  Logger::m_bActiveLog = 1;
  Logger::LogIn("%s", "Initialize");
  Logger::LogOut("%s %d", "Initialize", 0);
  Logger::LogSum("%d displays", 12);
  Logger::LogIn("%s", std::string(600, 'y').c_str());
  std::istringstream lines(Written());
  const std::vector<std::string> expected = {"in :Initialize", "out:Initialize 0", "sum:12 displays",
                                             "in :" + std::string(507, 'y')};
  std::string line;
  for (const auto& text : expected) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.substr(26), text);
  }
  EXPECT_FALSE(std::getline(lines, line));
}

TEST(LoggerPathTest, FollowsTheStateFolder) {
  const char* before = std::getenv("XDG_STATE_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_STATE_HOME", "/tmp/state-here", 1);
  EXPECT_EQ(Logger::DefaultLogPath(), "/tmp/state-here/quorvane/gui.log");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_NE(Logger::DefaultLogPath().find("/.local/state/quorvane/gui.log"), std::string::npos);
  if (before) ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace qv
