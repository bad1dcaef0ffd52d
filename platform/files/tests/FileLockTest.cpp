// The writer lock of a kept file: one holder at a time, a bounded wait, the lock file kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/files/FileLock.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Works in a folder named after the process id, so that test processes running side by side do not
// meet in the same lock files. TearDown removes it together with the lock files that stay after
// use.
class FileLockTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("qv-filelock-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Shows a.ds whichever target a test locks, so a test with another target can tell the shown
  // name from the locked path in a message.
  KeptFileName Name() const { return {"data set", "test", (folder / "a.ds").string()}; }
  fs::path folder;
};

TEST_F(FileLockTest, ASecondHolderIsRefusedAfterItsWaitAndTakesItOnceReleased) {
  const auto target = (folder / "a.ds").string();
  // Held by pointer, so that the test can release the lock in the middle of its scope.
  auto first = std::make_unique<FileLock>(target, Name(), std::chrono::milliseconds(0), -1);
  try {
    // An flock lock belongs to the open file and not to the process, so two FileLock objects in
    // one process contend as two processes would.
    FileLock second(target, Name(), std::chrono::milliseconds(20), -1);
    FAIL() << "a second holder got the lock";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "data set " + target + ": stayed locked by another process for 0.02 s");
    EXPECT_EQ(error.Source(), "test");
  }
  first.reset();
  EXPECT_NO_THROW(FileLock(target, Name(), std::chrono::milliseconds(0), -1));
  EXPECT_TRUE(fs::exists(target + ".lock")) << "the lock file stays";
  EXPECT_FALSE(fs::exists(target)) << "locking creates no data";
}

TEST_F(FileLockTest, AWaitingHolderGetsTheLockWhenTheOtherLetsGo) {
  const auto target = (folder / "a.ds").string();
  auto first = std::make_unique<FileLock>(target, Name(), std::chrono::milliseconds(0), -1);
  const auto start = std::chrono::steady_clock::now();
  // The thread may start waiting before the reset below or find the lock free after it; the test
  // holds for both orders.
  std::thread waiter([&] { EXPECT_NO_THROW(FileLock(target, Name(), std::chrono::seconds(20), -1)); });
  first.reset();
  waiter.join();
  // Ten seconds is half the waiter's bound, so a waiter that slept its 20 s out fails here even if
  // it got the lock in the end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "woken by the release";
}

// The wake descriptor gives the wait up at once, readable before the wait or during it, and the
// other holder keeps the lock; a free lock is taken though it is readable.
TEST_F(FileLockTest, AReadableWakeGivesTheWaitUpAndTakesNoFreeLockAway) {
  const auto target = (folder / "a.ds").string();
  int wake[2];
  // The read end serves as the wake descriptor: one byte written makes it readable, and it stays
  // so until that byte is read.
  ASSERT_EQ(::pipe(wake), 0);
  auto first = std::make_unique<FileLock>(target, Name(), std::chrono::milliseconds(0), -1);
  for (const bool beforeTheWait : {true, false}) {
    SCOPED_TRACE(beforeTheWait ? "readable before the wait" : "readable during it");
    const auto start = std::chrono::steady_clock::now();
    std::thread waker;
    // In the second round the byte comes from a thread while the main thread goes on to the lock.
    // Should the thread be quicker, the wait finds the byte there already and ends the same way.
    if (beforeTheWait) ASSERT_EQ(::write(wake[1], "x", 1), 1);
    else waker = std::thread([&] { EXPECT_EQ(::write(wake[1], "x", 1), 1); });
    try {
      FileLock second(target, Name(), std::chrono::seconds(20), wake[0]);
      ADD_FAILURE() << "a second holder got the lock";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), E_ABORT);
      EXPECT_EQ(error.Description(), "data set " + target + ": the wait for its lock was given up");
    }
    // Joined before the read below, so that the byte has been written, and before the thread
    // object goes, which would end the program if still joinable.
    if (waker.joinable()) waker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    char byte = 0;
    // Shows that FileLock left the byte in the pipe, and empties the pipe so that the next round
    // starts with a wake that is not readable.
    ASSERT_EQ(::read(wake[0], &byte, 1), 1) << "the wait leaves the wake as it found it";
  }
  EXPECT_THROW(FileLock(target, Name(), std::chrono::milliseconds(0), -1), ComError) << "the first still holds it";
  first.reset();
  // The lock is free now and the wake readable: the wake ends a wait, and here there is none to
  // end.
  ASSERT_EQ(::write(wake[1], "x", 1), 1);
  EXPECT_NO_THROW(FileLock(target, Name(), std::chrono::seconds(20), wake[0]));
  ::close(wake[0]);
  ::close(wake[1]);
}

// A lock file that cannot be made names its path escaped (a line end cannot forge a line), and one
// in a missing folder says so in the words every kept file uses.
TEST_F(FileLockTest, ALockFileThatCannotBeMadeNamesItsPathOrMissingFolder) {
  struct Case {
    const char* name;
    std::string target;
    bool lockIsAFolder;
    std::string says;
  };
  const std::string missing = (folder / "no").string();
  // The line end is part of the target's name and must come out as \x0A in the message.
  const std::string lined = (folder / "a\nfake: y.ds").string();
  const Case cases[] = {
      {"a missing folder", missing + "/a.ds", false, "no such folder " + missing},
      {"a folder in the lock file's place, a line end in its name", lined, true,
       "cannot lock it with " + (folder / "a\\x0Afake: y.ds.lock").string() + ": a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lockIsAFolder) fs::create_directories(c.target + ".lock");
    try {
      FileLock lock(c.target, Name(), std::chrono::milliseconds(0), -1);
      ADD_FAILURE() << "locked";
    } catch (const ComError& error) {
      // The message opens with the shown name a.ds, although the path being locked is another one.
      EXPECT_EQ(error.Description(), "data set " + Name().shown + ": " + c.says);
    }
  }
  // The refusal must not have created the missing folder on the way.
  EXPECT_FALSE(fs::exists(missing));
}

// What stands in the lock file's place is no regular file: refused by its kind without being
// followed, opened or blocked on, and nothing is created or written.
TEST_F(FileLockTest, ALockFileThatIsNoRegularFileIsRefusedByItsKind) {
  struct Case {
    const char* name;
    // Puts the case's obstacle at the lock file's path, which it is handed.
    std::function<void(const fs::path& lock)> plant;
    const char* kind;
  };
  // Stands for a file of the user's that a link in the lock file's place points to; its content is
  // compared after each case.
  const fs::path fixture = folder / "notes.txt";
  const Case cases[] = {
      {"a dangling link", [&](const fs::path& lock) { fs::create_symlink(folder / "made-by-lock.txt", lock); },
       "a symbolic link"},
      {"a link to a file of the user's", [&](const fs::path& lock) { fs::create_symlink(fixture, lock); },
       "a symbolic link"},
      {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }, "a FIFO"},
      {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }, "a folder"},
      {"a link to a folder",
       [&](const fs::path& lock) {
         fs::create_directories(folder / "kept");
         fs::create_symlink(folder / "kept", lock);
       },
       "a symbolic link"},
      {"a link to a FIFO",
       [&](const fs::path& lock) {
         if (!fs::exists(folder / "pipe")) {
           ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
         }
         fs::create_symlink(folder / "pipe", lock);
       },
       "a symbolic link"},
  };
  // A set, so that the order in which the folder lists its entries does not matter.
  const auto names = [&] {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
    return found;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(fixture, std::ios::trunc) << "notes\n";
    const std::string target = (folder / "a.ds").string();
    c.plant(target + ".lock");
    // Taken after the planting, so that the obstacle itself is in both lists. Creating a file
    // through the dangling link would add made-by-lock.txt to the second.
    const auto before = names();
    try {
      FileLock lock(target, Name(), std::chrono::seconds(20), -1);
      ADD_FAILURE() << "locked";
    } catch (const ComError& error) {
      // The kind is that of the entry itself: a link to a folder or to a FIFO is still reported as
      // a symbolic link.
      EXPECT_EQ(error.Description(),
                "data set " + target + ": cannot lock it with " + target + ".lock: " + c.kind + ", not a regular file");
    }
    EXPECT_EQ(names(), before) << "nothing created";
    std::stringstream kept;
    kept << std::ifstream(fixture).rdbuf();
    EXPECT_EQ(kept.str(), "notes\n");
    // Removes a link and not what it points to, which frees the lock file's place for the next
    // case.
    fs::remove(target + ".lock");
  }
}

}  // namespace
}  // namespace qv
