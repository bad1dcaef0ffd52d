// The library's window helpers: event hooks, the page browser's hooks, GUID texts and languages.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QTextBrowser>

#include "Ctrl/common/API32Helpers.h"
#include "Ctrl/common/ISubclass.h"
#include "Ctrl/common/MSubclass.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/common/clsIESubclass.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

// Counts the events it receives and gives back a fixed answer, so a test can tell who was called
// and whether the answer affects the others.
class Subscriber : public ISubclass {
public:
  explicit Subscriber(long answer) : answer_(answer) {}
  long WindowProc(QObject*, QEvent*) override {
    ++calls;
    return answer_;
  }
  int calls = 0;

private:
  long answer_;
};

// Subscriptions are kept per window and event type. The first subscriber answers 1, yet the second
// is still called, so a nonzero answer doesn't end the round.
TEST(MSubclass, SubscribersTakeTheEventOverInOrder) {
  OffscreenApplication();
  QWidget window;
  Subscriber first(1), second(2);
  MSubclass::HookMessage(&first, &window, QEvent::User);
  MSubclass::HookMessage(&second, &window, QEvent::User);
  QEvent event(QEvent::User);
  QApplication::sendEvent(&window, &event);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  // A try block is used rather than EXPECT_THROW because the error's number and text are checked
  // too. FAIL leaves the test if the second subscription of the same object is accepted.
  try {
    MSubclass::HookMessage(&first, &window, QEvent::User);
    FAIL();
  } catch (const ComError& error) {
    // The code has its top bit set and is negative as a signed 32-bit number, hence the comparison
    // as unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(error.Number()), 0x8004331Au);
    EXPECT_EQ(error.Description(), "Message already handled by another class");
  }
  EXPECT_EQ(MSubclass::SubscriberCount(&window, QEvent::User), 2);
  Subscriber stranger(0);
  // Removing an object that never subscribed must leave the other subscribers in place.
  MSubclass::UnhookMessage(&stranger, &window, QEvent::User);
  EXPECT_EQ(MSubclass::SubscriberCount(&window, QEvent::User), 2);
  MSubclass::UnhookMessage(&first, &window, QEvent::User);
  EXPECT_EQ(MSubclass::SubscriberCount(&window, QEvent::User), 1);
  MSubclass::UnhookMessage(&second, &window, QEvent::User);
  // Removing the same subscriber twice is allowed. Once the last one has gone, the window no
  // longer counts as hooked.
  MSubclass::UnhookMessage(&second, &window, QEvent::User);
  EXPECT_FALSE(MSubclass::IsHooked(&window));
  EXPECT_THROW(MSubclass::HookMessage(&first, nullptr, QEvent::User), ComError);
}

TEST(clsIESubclass, PageBrowserLosesItsContextMenuWhileAttached) {
  OffscreenApplication();
  QWidget panel;
  // The panel is the Qt parent and deletes the browser, so the test must not.
  auto* browser = new QTextBrowser(&panel);
  clsIESubclass hooks;
  EXPECT_FALSE(hooks.DetachBrowser());
  QWidget empty;
  // Attaching to a widget without a browser returns false but still leaves the object attached,
  // which is why the following detach succeeds.
  EXPECT_FALSE(hooks.AttachBrowser(&empty, true));
  EXPECT_TRUE(hooks.Attached());
  EXPECT_TRUE(hooks.DetachBrowser());
  ASSERT_TRUE(hooks.AttachBrowser(&panel, true));
  EXPECT_EQ(MSubclass::SubscriberCount(browser->viewport(), QEvent::ContextMenu), 1);
  EXPECT_EQ(MSubclass::SubscriberCount(browser->viewport(), QEvent::ShortcutOverride), 1);
  // Attaching again without a detach replaces the earlier hooks. With false as the second argument
  // the ShortcutOverride subscription disappears.
  ASSERT_TRUE(hooks.AttachBrowser(&panel, false));
  EXPECT_EQ(MSubclass::SubscriberCount(browser->viewport(), QEvent::ShortcutOverride), 0);
  EXPECT_TRUE(hooks.DetachBrowser());
  EXPECT_FALSE(MSubclass::IsHooked(browser->viewport()));
}

TEST(API32Helpers, GuidTextsAndViewers) {
  const std::string a = API32Helpers::NewGuidText(), b = API32Helpers::NewGuidText();
  EXPECT_NE(a, b);
  // The text has three hyphens, not the four of the usual GUID notation, and its hexadecimal
  // digits are upper case.
  EXPECT_EQ(std::count(a.begin(), a.end(), '-'), 3);
  EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
  std::vector<std::string> opened;
  API32Helpers::SetShellOpener([&](const std::string& f) {
    opened.push_back(f);
    return true;
  });
  // The CHM file is refused before the opener is called, so only the PDF path ends up in the list.
  EXPECT_FALSE(API32Helpers::ShellOpen("/help/HELP-DTM.CHM"));
  EXPECT_TRUE(API32Helpers::ShellOpen("/help/HELP-DTM.pdf"));
  EXPECT_EQ(opened, std::vector<std::string>{"/help/HELP-DTM.pdf"});
  // The opener refers to the local list, so it has to be removed before that list goes out of
  // scope.
  API32Helpers::SetShellOpener(nullptr);
}

TEST(StdCodeCtlCompat, LanguageIsKeptWithItsBar) {
  StdCodeCtlCompat::SetDisplayTexts(nullptr);
  StdCodeCtlCompat::SetLanguageID("|de");
  EXPECT_EQ(StdCodeCtlCompat::GetLanguageID(), "|de");
  // Without the library's texts the first segment shows.
  EXPECT_EQ(StdCodeCtlCompat::LangText("Device|de|Gerät"), "Device");
  StdCodeCtlCompat::SetLanguageID("");
}

}  // namespace
}  // namespace qv::testing
