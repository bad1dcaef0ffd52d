// The writer lock of a kept file: one holder at a time, a bounded wait, the lock file kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

#include "platform/files/FileLock.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("qv-filelock-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  KeptFileName Name() const { return {"data set", "test", (folder / "a.ds").string()}; }
  fs::path folder;
};

TEST_F(FileLockTest, ASecondHolderIsRefusedAfterItsWaitAndTakesItOnceReleased) {
  const auto target = (folder / "a.ds").string();
  auto first = std::make_unique<FileLock>(target, Name(), std::chrono::milliseconds(0));
  try {
    FileLock second(target, Name(), std::chrono::milliseconds(20));
    FAIL() << "a second holder got the lock";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "data set " + target + ": stayed locked by another process for 0.02 s");
    EXPECT_EQ(error.Source(), "test");
  }
  first.reset();
  EXPECT_NO_THROW(FileLock(target, Name(), std::chrono::milliseconds(0)));
  EXPECT_TRUE(fs::exists(target + ".lock")) << "the lock file stays";
  EXPECT_FALSE(fs::exists(target)) << "locking creates no data";
}

TEST_F(FileLockTest, AWaitingHolderGetsTheLockWhenTheOtherLetsGo) {
  const auto target = (folder / "a.ds").string();
  auto first = std::make_unique<FileLock>(target, Name(), std::chrono::milliseconds(0));
  const auto start = std::chrono::steady_clock::now();
  std::thread waiter([&] { EXPECT_NO_THROW(FileLock(target, Name(), std::chrono::seconds(20))); });
  first.reset();
  waiter.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "woken by the release";
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeNamesItsPath) {
  const auto target = (folder / "no" / "a.ds").string();
  try {
    FileLock lock(target, Name(), std::chrono::milliseconds(0));
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(),
              "data set " + Name().shown + ": cannot lock it with " + target + ".lock: no such file or directory");
  }
}

}  // namespace
}  // namespace qv
