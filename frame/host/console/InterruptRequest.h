#pragma once
// Ctrl-C as a request to stop: while an InterruptRequest lives, SIGINT only sets a flag that the
// waiting code looks at (and then cancels what runs); a second SIGINT ends the process at once
// with exit code 1, its last line counting the Ctrl-Cs heard, then the lines kept ready for it.
// The handler before it is restored at the end. Each Ctrl-C also makes a descriptor readable, so
// that a loop waiting for events wakes on it. Once the process hears Ctrl-C for its whole life
// (HearForTheProcess), a Ctrl-C heard before an InterruptRequest is made counts as heard by it;
// once the work is settled, Ctrl-C changes nothing.

#include <csignal>
#include <string>
#include <vector>

namespace qv {

class InterruptRequest {
public:
  InterruptRequest();
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  // True once Ctrl-C was pressed while this object lived.
  bool Requested() const noexcept;
  // True once Ctrl-C was pressed while the InterruptRequest that lives now lived (code that cannot
  // reach the object, under the one its run holds).
  static bool Heard() noexcept;
  // How often Ctrl-C was pressed while the InterruptRequest that lives now lived.
  static int HeardCount() noexcept;
  // How often Ctrl-C was pressed while this object lived.
  int Count() const noexcept;
  // From now on while this request lives, a second Ctrl-C is heard as the first is (the run stops
  // what it does itself); a third ends the process at once.
  static void HearSecond() noexcept;
  // Called, with only what a signal handler may call, right before a Ctrl-C ends the process at
  // once (the run's state that must survive it); nullptr calls nothing.
  using LastWords = void (*)() noexcept;
  static void BeforeEndingAtOnce(LastWords words) noexcept;
  // The lines a Ctrl-C that ends the process at once writes after its own (each state of the
  // device that may remain), made ready here, where text may still be made: the signal handler
  // writes them as they stand. Empty: none. Lines longer than the room kept for them are cut.
  static void KeepReadyForEndingAtOnce(const std::vector<std::string>& lines) noexcept;
  // As if Ctrl-C had been pressed (for tests; it never ends the process).
  static void Raise() noexcept;
  // From now to the process's end SIGINT is heard as by an InterruptRequest; the requests made
  // later start with what was heard before them.
  static void HearForTheProcess() noexcept;
  // The work is done unless a Ctrl-C came before: false then. Once true, every later Ctrl-C is
  // ignored.
  static bool Settle() noexcept;
  // SIGINT raised here when the environment's QV_TEST_CTRL_C_AT names the point (for tests of the
  // program); then a byte written to the descriptor QV_TEST_CTRL_C_TOLD_FD names, if any, so that
  // the test learns when the Ctrl-C came.
  static void TestPoint(const char* point) noexcept;
  // As TestPoint, twice: a Ctrl-C and a second one right after it.
  static void TestPointTwice(const char* point) noexcept;
  // Readable after a Ctrl-C (or Raise) until drained; -1 when no pipe could be made.
  int WakeDescriptor() const noexcept;
  // Readable from the first Ctrl-C the process hears for good (never drained), for a wait outside
  // the event loop that no request reaches (a lock's); -1 before HearForTheProcess.
  static int HeardDescriptor() noexcept;
  // Reads what a Ctrl-C left in the descriptor.
  void DrainWake() const noexcept;

private:
  struct sigaction previous_ {};
};

}  // namespace qv
