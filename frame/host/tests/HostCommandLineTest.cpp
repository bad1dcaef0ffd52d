/*
 * Checks the host's command line parser from the outside: a list of words goes in, and either
 * filled options or an exit code comes back, together with the text written to two captured
 * streams. The tests are mostly tables whose rows pair the words with the expected fields or with
 * a piece of the expected message. Rows share nothing, because the helper they go through builds
 * new streams for each call. Accepted input has to give options, a help request exit code 0, and a
 * usage error exit code 2 with a message that contains the expected piece. Since the pieces are
 * literal text, rewording a message in the parser means changing the matching rows here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frame/host/common/HostCommandLine.h"
#include "frame/host/session/HostDtmSettings.h"

namespace qv {
namespace {

// The outcome of one parser call, held by value, so references taken from it stay good as long as
// the object has a name.
struct Parsed {
  // Holds options when the program may go on, or the exit code when it should stop: 0 after help,
  // 2 after a usage error.
  std::variant<HostOptions, int> result;
  std::string out;
  std::string err;
};

// The pointers are only borrowed, so the strings behind them must outlive the call. Literals do,
// and so do the named strings some tests use. The caller leaves out the program name.
Parsed Parse(std::vector<const char*> arguments) {
  // Takes the place of argv[0], so that the first word given by the test is argv[1]. Unlike the
  // argv of main there is no null entry after the last word: the count alone marks the end.
  arguments.insert(arguments.begin(), "dtmframe");
  std::ostringstream out;
  std::ostringstream err;
  auto result = ParseHostCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
  // The streams are read only after the parser has returned, so both texts are complete.
  return {std::move(result), out.str(), err.str()};
}

// Walks through the accepted forms of the general options and compares six fields each time, so
// that an option which also changes a neighbouring field is noticed.
TEST(HostCommandLine, KeepsEveryOptionAndItsMeaning) {
  struct Case {
    std::vector<const char*> arguments;
    HostMode mode;
    bool timing;
    bool registerModules;
    const char* hive;
    const char* host;
    int port;
  };
  // With no words at all the mode is Simulate, and --hart-timing alone leaves it so. A value may
  // follow as the next word or after an equals sign. The brackets of an IPv6 address are taken
  // off: [::1]:20004 gives host ::1 and port 20004. Without --hart-ip the host stays empty and the
  // port 0. Giving --offline twice is no contradiction.
  const Case cases[] = {
      {{}, HostMode::Simulate, false, true, "", "", 0},
      {{"--simulate", "--hart-timing"}, HostMode::Simulate, true, true, "", "", 0},
      {{"--hart-timing"}, HostMode::Simulate, true, true, "", "", 0},
      {{"--hart-ip", "gateway.local:5094"}, HostMode::HartIp, false, true, "", "gateway.local", 5094},
      {{"--hart-ip=[::1]:20004"}, HostMode::HartIp, false, true, "", "::1", 20004},
      {{"--offline", "--hive", "/tmp/x.reg", "--no-register"}, HostMode::Offline, false, false, "/tmp/x.reg", "", 0},
      {{"--hive=/tmp/y.reg", "--offline", "--offline"}, HostMode::Offline, false, true, "/tmp/y.reg", "", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.arguments);
    // Must stop the test here, because std::get on the wrong alternative throws. The parser's
    // error text is shown with the failure, but the rows after it are not run.
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << parsed.err;
    const auto& options = std::get<HostOptions>(parsed.result);
    EXPECT_EQ(options.mode, c.mode);
    EXPECT_EQ(options.hartTiming, c.timing);
    EXPECT_EQ(options.registerModules, c.registerModules);
    EXPECT_EQ(options.hivePath, c.hive);
    EXPECT_EQ(options.hartIpHost, c.host);
    EXPECT_EQ(options.hartIpPort, c.port);
    // Accepted input is silent on both streams.
    EXPECT_TRUE(parsed.out.empty() && parsed.err.empty());
  }
}

TEST(HostCommandLine, UsageErrorsGoToStandardErrorNamingTheOption) {
  struct Case {
    std::vector<const char*> arguments;
    const char* says;
  };
  // The numbers sit at the edges of their ranges: ports 0 and 65536 are one step outside 1 to
  // 65535, and the seed 18446744073709551616 is 2^64, one more than 64 unsigned bits hold.
  // Trailing characters, as in 50x, make a number invalid instead of being dropped. The order of
  // two names in an "excludes" message need not be that of the command line: --offline before
  // --hart-ip still reads "--hart-ip excludes --offline".
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--hive"}, "--hive"},
      {{"--hart-ip"}, "--hart-ip"},
      {{"--hart-ip", "host"}, "--hart-ip: needs HOST:PORT with a port from 1 to 65535, not \"host\""},
      {{"--hart-ip", "host:0"}, "not \"host:0\""},
      {{"--hart-ip", "host:65536"}, "not \"host:65536\""},
      {{"--hart-ip", ":5094"}, "not \":5094\""},
      {{"--hart-ip", "host:50x"}, "not \"host:50x\""},
      // Options that contradict each other.
      {{"--simulate", "--offline"}, "--simulate excludes --offline"},
      {{"--offline", "--hart-ip", "h:1"}, "--hart-ip excludes --offline"},
      {{"--simulate", "--hart-ip", "h:1"}, "--simulate excludes --hart-ip"},
      {{"--hart-timing", "--hart-ip", "h:1"}, "--hart-timing excludes --hart-ip"},
      {{"--hart-timing", "--offline"}, "--hart-timing excludes --offline"},
      {{"--sim-fault"}, "--sim-fault"},
      {{"--sim-fault", "bogus"}, "--sim-fault: Invalid fault \"bogus\": unknown kind"},
      {{"--sim-fault", "busy:70000"}, "Invalid fault \"busy:70000\""},
      {{"--sim-fault", "busy:1:x"}, "Invalid fault \"busy:1:x\""},
      {{"--sim-fault", "busy:1:2:3"}, "Invalid fault \"busy:1:2:3\""},
      {{"--sim-fault", "busy", "--offline"}, "--sim-fault excludes --offline"},
      {{"--sim-fault", "busy", "--hart-ip", "h:1"}, "--hart-ip excludes --sim-fault"},
      {{"--sim-seed", "-1"}, "--sim-seed: needs a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--sim-seed", "18446744073709551616"}, "--sim-seed"},
      {{"--sim-seed", "x"}, "--sim-seed"},
      {{"--sim-seed", "1", "--offline"}, "--sim-seed excludes --offline"},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << c.says;
    EXPECT_EQ(std::get<int>(parsed.result), 2) << c.says;
    EXPECT_TRUE(parsed.out.empty()) << parsed.out;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and does not scan the rest of the text.
    EXPECT_EQ(parsed.err.rfind("dtmframe: ", 0), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
  }
}

// A fault is written as a kind, then optionally a command and a count, parted by colons. The
// option may be repeated, and each use adds one entry.
TEST(HostCommandLine, SimulatedTransmitterFaultsAndSeed) {
  const auto parsed = Parse({"--sim-fault", "no-answer", "--sim-seed", "18446744073709551615", "--sim-fault",
                             "refusal:3:always", "--sim-fault=busy:all:2", "status"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << parsed.err;
  const auto& options = std::get<HostOptions>(parsed.result);
  EXPECT_EQ(options.command, HostCommand::Status);
  // The largest value of 64 unsigned bits, which a signed or narrower type on the way would spoil.
  EXPECT_EQ(options.simSeed, 18446744073709551615u);
  // Checked with ASSERT since the lines below index the first three entries.
  ASSERT_EQ(options.simFaults.size(), 3u);
  EXPECT_EQ(options.simFaults[0].kind, SimFaultKind::NoAnswer);
  // A bare kind gets the defaults: command -1 and one time. In the next entry refusal:3:always
  // gives command 3 and times -1, so -1 in times stands for "always". The entries keep the order
  // in which they were given.
  EXPECT_EQ(options.simFaults[0].command, -1);
  EXPECT_EQ(options.simFaults[0].times, 1);
  EXPECT_EQ(options.simFaults[1].kind, SimFaultKind::Refusal);
  EXPECT_EQ(options.simFaults[1].command, 3);
  EXPECT_EQ(options.simFaults[1].times, -1);
  EXPECT_EQ(options.simFaults[2].kind, SimFaultKind::Busy);
  EXPECT_EQ(options.simFaults[2].times, 2);

  // Without the options the fault list is empty and the seed is the named default, not zero.
  const auto plain = Parse({});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(plain.result));
  EXPECT_TRUE(std::get<HostOptions>(plain.result).simFaults.empty());
  EXPECT_EQ(std::get<HostOptions>(plain.result).simSeed, kDefaultSimSeed);
}

TEST(HostCommandLine, SubcommandsAndTheirArguments) {
  struct Case {
    std::vector<const char*> arguments;
    HostCommand command;
    const char* file;
    std::vector<std::string> assignments;
  };
  // General options are accepted on either side of the subcommand, as the upload rows show. An
  // assignment is one word and may hold a blank: "tag=TT 1" arrives whole. For upload the file
  // field holds the output, for the others the data set read from the command line. For channels
  // and gui the file may be left out.
  const Case cases[] = {
      {{"read"}, HostCommand::Read, "", {}},
      {{"upload", "-o", "q.ds"}, HostCommand::Upload, "q.ds", {}},
      {{"--hart-ip", "h:5094", "upload", "--output=q.ds"}, HostCommand::Upload, "q.ds", {}},
      {{"upload", "-o", "q.ds", "--hart-timing"}, HostCommand::Upload, "q.ds", {}},
      {{"show", "q.ds", "--xml"}, HostCommand::Show, "q.ds", {}},
      {{"set", "q.ds", "tag=TT 1", "damping_value=2.5"}, HostCommand::Set, "q.ds", {"tag=TT 1", "damping_value=2.5"}},
      {{"download", "q.ds", "--user-level", "maintenance"}, HostCommand::Download, "q.ds", {}},
      {{"compare", "q.ds"}, HostCommand::Compare, "q.ds", {}},
      {{"status"}, HostCommand::Status, "", {}},
      {{"channels"}, HostCommand::Channels, "", {}},
      {{"channels", "q.ds"}, HostCommand::Channels, "q.ds", {}},
      {{"doc", "q.ds", "--xml"}, HostCommand::Doc, "q.ds", {}},
      {{"method", "--list"}, HostCommand::Method, "", {}},
      {{"gui", "q.ds", "--function", "offline"}, HostCommand::Gui, "q.ds", {}},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << parsed.err;
    const auto& options = std::get<HostOptions>(parsed.result);
    // Every row needs at least one word, because front() on an empty vector is undefined.
    EXPECT_EQ(options.command, c.command) << c.arguments.front();
    EXPECT_EQ(options.dataSetFile, c.file);
    EXPECT_EQ(options.assignments, c.assignments);
  }
  // The options are moved out of the temporary into a variable of their own; a reference would
  // dangle after this statement. There is no check before std::get here, so a refusal by the
  // parser shows up as an exception that ends the test.
  const auto method = std::get<HostOptions>(Parse({"method", "loop_test", "--answers", "a.txt"}).result);
  EXPECT_TRUE(method.method.active);
  EXPECT_EQ(method.method.name, "loop_test");
  EXPECT_EQ(method.method.answersFile, "a.txt");
  EXPECT_EQ(std::get<HostOptions>(Parse({"show", "q.ds", "--xml"}).result).xml, true);
  EXPECT_EQ(std::get<HostOptions>(Parse({"status", "--user-level", "observer"}).result).userLevel, "observer");
  EXPECT_EQ(std::get<HostOptions>(Parse({}).result).userLevel, "planningEngineer");
  const auto gui = std::get<HostOptions>(Parse({"gui", "--screenshot", "w.png"}).result);
  // The defaults of gui when only a picture is asked for: the online function and 0 seconds.
  EXPECT_EQ(gui.gui.function, "online");
  EXPECT_EQ(gui.gui.screenshot, "w.png");
  EXPECT_EQ(gui.gui.seconds, 0);
  // The upper limit itself is accepted. Its neighbour 86401 is refused in SubcommandUsageErrors,
  // so the two tests have to change together.
  EXPECT_EQ(std::get<HostOptions>(Parse({"gui", "--seconds", "86400"}).result).gui.seconds, 86400);
  const auto help = Parse({"gui", "--help"});
  EXPECT_NE(help.out.find("online (parameterize, the default)"), std::string::npos) << help.out;
}

// The list of subcommands the tables take holds every command once, by the name the parser takes.
TEST(HostCommandLine, TheSubcommandListNamesEveryCommandOnce) {
  const auto subcommands = HostSubcommands();
  // Counts through the enumeration by number, which relies on its values running from 0 without
  // gaps and on Gui being the last. A command added behind Gui is not reached until this bound is
  // moved.
  for (int command = 0; command <= static_cast<int>(HostCommand::Gui); ++command) {
    const auto count = std::count_if(subcommands.begin(), subcommands.end(), [&](const HostSubcommand& subcommand) {
      return subcommand.command == static_cast<HostCommand>(command);
    });
    EXPECT_EQ(count, 1) << "command " << command;
  }
  // The other direction: every name in the list has to be one the parser knows. Asking for help is
  // enough for that, even where the subcommand needs a FILE, because help is answered before a
  // missing argument is complained about.
  for (const auto& subcommand : subcommands) {
    const auto help = Parse({subcommand.name.c_str(), "--help"});
    ASSERT_TRUE(std::holds_alternative<int>(help.result)) << subcommand.name;
    EXPECT_EQ(std::get<int>(help.result), 0) << subcommand.name << "\n" << help.err;
    EXPECT_NE(help.out.find("dtmframe " + subcommand.name), std::string::npos) << help.out;
  }
}

// The language by its locale identifier, for every subcommand; 0 when none is asked for.
TEST(HostCommandLine, TheLanguageIsHandedOnAsItsLocaleIdentifier) {
  struct Case {
    std::vector<const char*> arguments;
    std::int32_t languageId;
  };
  // The numbers are Windows locale identifiers: 1033 is English (United States), 1031 German
  // (Germany) and 1036 French (France). The option works before a subcommand, after it and without
  // one.
  const Case cases[] = {
      {{}, 0},
      {{"--language", "en"}, 1033},
      {{"--language", "de", "method", "--list"}, 1031},
      {{"--language=fr", "gui", "--function", "layout"}, 1036},
      {{"show", "q.ds", "--language", "de"}, 1031},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << parsed.err;
    const auto& options = std::get<HostOptions>(parsed.result);
    EXPECT_EQ(options.languageId, c.languageId) << parsed.err;
    // Follows the value one step further, into the settings built from the options, so a language
    // that is parsed but then lost on the way fails here.
    EXPECT_EQ(HostDtmSettings(options).languageId, c.languageId);
  }
  // Refused are a language not offered, a known one in capitals, an empty word and the identifier
  // itself: the user has to give the short name in small letters.
  for (const char* refused : {"it", "DE", "", "1031"}) {
    const auto parsed = Parse({"--language", refused, "info"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << refused;
    EXPECT_EQ(std::get<int>(parsed.result), 2) << refused;
    EXPECT_NE(parsed.err.find("--language"), std::string::npos) << parsed.err;
  }
}

TEST(HostCommandLine, SubcommandUsageErrors) {
  struct Case {
    std::vector<const char*> arguments;
    const char* says;
  };
  // Subcommands that work on a stored data set refuse the options for a connection or a simulated
  // device, even a mere --sim-seed, since these would have no effect. With --list a name is
  // refused in each form, also when it is empty or joined on with an equals sign. A second
  // subcommand counts as a stray word.
  const Case cases[] = {
      {{"upload"}, "--output is required"},
      {{"show"}, "FILE is required"},
      {{"set", "q.ds"}, "NAME=VALUE is required"},
      {{"set", "q.ds", "=5"}, "needs NAME=VALUE, not \"=5\""},
      {{"set", "q.ds", "tag"}, "needs NAME=VALUE, not \"tag\""},
      {{"show", "q.ds", "--hart-ip", "h:1"}, "show works on the data set alone"},
      {{"--hart-timing", "set", "q.ds", "a=1"}, "set works on the data set alone"},
      {{"--sim-fault", "busy", "show", "q.ds"}, "show works on the data set alone"},
      {{"--sim-seed", "3", "set", "q.ds", "a=1"}, "set works on the data set alone"},
      {{"--offline", "upload", "-o", "x"}, "--offline prints the catalogue; it takes no subcommand"},
      {{"method"}, "method needs a NAME or --list"},
      {{"--user-level", "admin"}, "--user-level"},
      {{"upload", "-o", "a", "status"}, "status"},
      {{"doc"}, "FILE is required"},
      {{"compare"}, "FILE is required"},
      {{"--hart-ip", "h:1", "channels"}, "channels works on the data set alone"},
      {{"--sim-fault", "busy", "doc", "q.ds"}, "doc works on the data set alone"},
      {{"gui", "--function", "diagnosis"}, "--function"},
      // A window's seconds: whole, from none to a day, said in those words.
      {{"gui", "--seconds", "-1"}, "--seconds: needs a whole number of seconds from 0 to 86400, not \"-1\""},
      {{"gui", "--seconds", "99999999999"}, "from 0 to 86400, not \"99999999999\""},
      {{"gui", "--seconds", "86401"}, "not \"86401\""},
      {{"gui", "--seconds", "1.5"}, "not \"1.5\""},
      // A name that would be ignored, or none where one is needed.
      {{"gui", "--function", "about", "--screenshot", ""}, "--screenshot needs a file name"},
      {{"method", "--list", "transmitter_loop_test"}, "it takes no NAME (\"transmitter_loop_test\")"},
      {{"method", "--list", ""}, "method --list lists every method; it takes no NAME (\"\")"},
      {{"method", "--list="}, "method --list lists every method; it takes no NAME (\"\")"},
      {{"method", "--list=x"}, "method --list lists every method; it takes no NAME (\"x\")"},
      {{"--offline", "read"}, "--offline prints the catalogue; it takes no subcommand"},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << c.says;
    EXPECT_EQ(std::get<int>(parsed.result), 2) << c.says;
    EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
  }
}

TEST(HostCommandLine, HelpListsTheOptionsAndExitCodes) {
  for (const char* help : {"--help", "-h"}) {
    const auto parsed = Parse({help});
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), 0);
    EXPECT_TRUE(parsed.err.empty());
    // Each text is looked up on its own in the whole help, so its presence is tested but not its
    // place. Spacing counts where it is part of the text, as in the lines for the exit codes.
    for (const char* text : {"--simulate",
                             "--hart-timing",
                             "--hart-ip HOST:PORT",
                             "--offline",
                             "--hive FILE",
                             "--no-register",
                             "--user-level",
                             "--language LANG",
                             "--sim-fault KIND[:COMMAND[:COUNT]][@N]",
                             "no-answer:79:always@2",
                             "--sim-seed N",
                             "no-answer, comm-error, wrong-identity",
                             "upload",
                             "show",
                             "set",
                             "download",
                             "compare",
                             "status",
                             "channels",
                             "doc",
                             "method",
                             "6  compare: the data set and the device differ",
                             "Exit codes:",
                             "2  bad usage",
                             "5  connected, but values could not be read",
                             "README.md",
                             "docs/reference.md"}) {
      EXPECT_NE(parsed.out.find(text), std::string::npos) << text << "\n" << parsed.out;
    }
  }
}

// Each subcommand's help ends with the page of the user's guide that tells its job.
TEST(HostCommandLine, SubcommandHelpEndsWithItsDocument) {
  // This table is kept by hand and is not tied to HostSubcommands, so a new subcommand needs its
  // own row here.
  const std::pair<const char*, const char*> cases[] = {
      {"read", "docs/device.md"},       {"status", "docs/device.md"},   {"info", "docs/device.md"},
      {"functions", "docs/device.md"},  {"channels", "docs/device.md"}, {"upload", "docs/data-sets.md"},
      {"show", "docs/data-sets.md"},    {"set", "docs/data-sets.md"},   {"download", "docs/data-sets.md"},
      {"compare", "docs/data-sets.md"}, {"doc", "docs/data-sets.md"},   {"method", "docs/methods.md"},
      {"gui", "docs/windows.md"}};
  for (const auto& [subcommand, document] : cases) {
    const auto parsed = Parse({subcommand, "--help"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << subcommand;
    EXPECT_EQ(std::get<int>(parsed.result), 0) << subcommand;
    const std::string ending = std::string("This job: ") + document + " in the project's source.\n";
    // Guards the subtraction below: sizes are unsigned, so a help text shorter than the ending
    // would wrap to a huge position and make substr throw.
    ASSERT_GE(parsed.out.size(), ending.size()) << subcommand;
    EXPECT_EQ(parsed.out.substr(parsed.out.size() - ending.size()), ending) << subcommand << "\n" << parsed.out;
  }
}

// An option given empty names nothing, and one that is not of its form is refused: never a
// default taken in its place (exit 2, the option named).
// A host name of 300 characters, and one whose first label has 64.
const std::string kLongNameText = std::string(300, 'a') + ":5094";
const char* const kLongName = kLongNameText.c_str();
// One character over the 63 that a label of a DNS name may have.
const std::string kLongLabelText = std::string(64, 'a') + ".b:5094";
const char* const kLongLabel = kLongLabelText.c_str();

TEST(HostCommandLine, EmptyAndMalformedOptionsAreRefused) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    const char* says;
  };
  // An option ending in an equals sign has an empty value and must not take the next word instead:
  // in "--hive= info" the word info stays the subcommand. Words made only of blanks count as
  // empty. In the last rows two options name one file in different spellings, such as ./g.ds and
  // g.ds or sub/../r.st and r.st, so comparing the plain text would miss them.
  const Case cases[] = {
      {"empty hive", {"--hive", ""}, "--hive needs a file name"},
      {"empty hive after =", {"--hive=", "info"}, "--hive needs a file name"},
      {"empty state file", {"--sim-state", "", "status"}, "--sim-state needs a file name"},
      {"empty state file after =", {"--sim-state=", "--verbose", "status"}, "--sim-state needs a file name"},
      {"empty output after =", {"upload", "--output=", "--verbose"}, "upload needs a file name after -o"},
      {"empty page after =", {"gui", "--page=", "--verbose"}, "--page needs a page's path"},
      {"empty output", {"upload", "-o", ""}, "upload needs a file name after -o"},
      {"empty picture", {"gui", "--screenshot", ""}, "--screenshot needs a file name"},
      {"empty page", {"gui", "--page", ""}, "--page needs a page's path"},
      {"empty answers", {"method", "transmitter_loop_test", "--answers", ""}, "--answers needs a file name"},
      {"picture of no format",
       {"gui", "--screenshot", "w.gif"},
       "one of .png, .jpg, .jpeg, .bmp or .ppm, not \"w.gif\""},
      {"picture without an ending", {"gui", "--screenshot", "shot"}, "not \"shot\""},
      {"picture named by its ending alone", {"gui", "--screenshot", "dir/.png"}, "not \"dir/.png\""},
      {"host without a port", {"--hart-ip", "host"}, "needs HOST:PORT with a port from 1 to 65535, not \"host\""},
      {"IPv6 without brackets", {"--hart-ip", "::1:5094"}, "one colon outside brackets"},
      {"two ports", {"--hart-ip", "127.0.0.1:5094:1"}, "one colon outside brackets"},
      {"a colon after the brackets' port", {"--hart-ip", "[::1]:5094:1"}, "not \"[::1]:5094:1\""},
      {"brackets without a port", {"--hart-ip", "[::1]"}, "not \"[::1]\""},
      {"brackets not closed", {"--hart-ip", "[::1:5094"}, "an IPv6 address in brackets"},
      {"no IPv6 address in brackets", {"--hart-ip", "[host]:5094"}, "an IPv6 address in brackets"},
      {"empty brackets", {"--hart-ip", "[]:5094"}, "an IPv6 address in brackets"},
      {"a blank in the host", {"--hart-ip", "my host:5094"}, "HOST a name or an address"},
      {"no host", {"--hart-ip", ":5094"}, "not \":5094\""},
      {"an empty label", {"--hart-ip", "a..b:5094"}, "HOST a name or an address, not \"a..b:5094\""},
      {"a leading dot", {"--hart-ip", ".a:5094"}, "HOST a name or an address, not \".a:5094\""},
      {"a label over 63 characters", {"--hart-ip", kLongLabel}, "HOST a name or an address"},
      {"a name over 253 characters, cut", {"--hart-ip", kLongName}, "HOST a name or an address, not \"aaaa"},
      {"an empty language", {"--language", "", "info"}, "--language: \"\" not in {en,de,fr}"},
      {"an empty user level", {"--user-level", "", "info"}, "--user-level: \"\" not in {observer,"},
      {"an empty function", {"gui", "--function", ""}, "--function: \"\" not in {online,"},
      {"a blank language", {"--language", " ", "info"}, "--language: \" \" not in {en,de,fr}"},
      {"a blank page", {"gui", "--page", " "}, "--page needs a page's path"},
      {"an empty last label", {"gui", "--page", "Overview > "}, "--page \"Overview > \" has an empty label"},
      {"a blank first label", {"gui", "--page", " > Overview"}, "--page \" > Overview\" has an empty label"},
      {"an empty label between",
       {"gui", "--function", "layout", "--page", "Process variables >> Measurements"},
       "--page \"Process variables >> Measurements\" has an empty label"},
      {"a layout page's empty last label",
       {"gui", "--function", "layout", "--page", "Process variables > "},
       "has an empty label"},
      {"a blank method", {"method", " "}, "method needs a NAME or --list"},
      {"a tab for a method", {"method", "\t"}, "method needs a NAME or --list"},
      {"a blank variable", {"set", "g.ds", " =1"}, "needs NAME=VALUE, not \" =1\""},
      {"state file and data set one file",
       {"--sim-state", "g.ds", "download", "g.ds"},
       "--sim-state and the data set name one file, g.ds"},
      {"state file and output one file",
       {"--sim-state", "./g.ds", "upload", "-o", "g.ds"},
       "--sim-state and the data set name one file, g.ds"},
      {"state file and output through ..",
       {"--sim-state", "r.st", "upload", "-o", "sub/../r.st"},
       "--sim-state and the data set"},
      {"picture over the data set",
       {"gui", "g.ds", "--screenshot", "g.ds.png", "--sim-state", "g.ds.png"},
       "--sim-state and --screenshot name one file"},
      {"picture over the hive through ..",
       {"--hive", "h.png", "gui", "--screenshot", "sub/../h.png"},
       "the registry hive and --screenshot name one file, sub/../h.png"},
  };
  for (const auto& c : cases) {
    // Several rows expect the same message, so the row's name is needed to tell which of them
    // failed.
    SCOPED_TRACE(c.name);
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), 2);
    EXPECT_EQ(parsed.err.rfind("dtmframe: ", 0), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
  }

  // An empty QUORVANE_REGISTRY names no hive; --hive still does.
  const char* before = std::getenv("QUORVANE_REGISTRY");
  // Copied into a string because getenv may return null, and because a later setenv may make the
  // returned pointer invalid.
  const std::string kept = before ? before : "";
  ::setenv("QUORVANE_REGISTRY", "", 1);
  const auto emptyEnvironment = Parse({"info"});
  const auto named = Parse({"--hive", "x.reg", "info"});
  ::setenv("QUORVANE_REGISTRY", kept.c_str(), 1);
  ASSERT_TRUE(std::holds_alternative<int>(emptyEnvironment.result));
  EXPECT_EQ(std::get<int>(emptyEnvironment.result), 2);
  EXPECT_NE(emptyEnvironment.err.find("dtmframe: QUORVANE_REGISTRY is empty: it names no registry hive"),
            std::string::npos)
      << emptyEnvironment.err;
  EXPECT_TRUE(std::holds_alternative<HostOptions>(named.result)) << named.err;
}

TEST(HostCommandLine, TheHartIpHostIsANameOrAnAddress) {
  struct Case {
    const char* given;
    const char* host;
    int port;
  };
  // The accepted counterparts of the refused hosts, with both end points of the port range, 1 and
  // 65535. An IPv6 zone such as %eth0 stays part of the host, and a name may contain an
  // underscore.
  for (const Case& c : {Case{"gateway.local:5094", "gateway.local", 5094}, Case{"127.0.0.1:1", "127.0.0.1", 1},
                        Case{"[::1]:5094", "::1", 5094}, Case{"[fe80::1%eth0]:65535", "fe80::1%eth0", 65535},
                        Case{"[2001:db8::10]:20004", "2001:db8::10", 20004}, Case{"my_gw-2:80", "my_gw-2", 80}}) {
    const auto parsed = Parse({"--hart-ip", c.given});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << c.given << parsed.err;
    EXPECT_EQ(std::get<HostOptions>(parsed.result).hartIpHost, c.host);
    EXPECT_EQ(std::get<HostOptions>(parsed.result).hartIpPort, c.port);
  }
  // The ending of a picture's name is accepted in capitals too, as w.PNG shows.
  for (const char* picture : {"w.png", "w.PNG", "w.jpg", "w.jpeg", "w.bmp", "w.ppm"}) {
    const auto parsed = Parse({"gui", "--screenshot", picture});
    EXPECT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << picture << parsed.err;
  }
}

// Whatever the command line repeats of the user's words is escaped (control characters, C1
// controls, overlong sequences and other bytes that are not UTF-8 as \xNN) and cut after 60
// characters; a file name is escaped but not cut.
TEST(HostCommandLine, EchoedWordsAreEscapedAndBounded) {
  // One piece of input with its two expected echoes. An empty echoedWhole takes the word out of
  // the places that expect a file name.
  struct Word {
    const char* name;
    std::string given;
    std::string echoed;       // cut after 60 characters
    std::string echoedWhole;  // as a file name is echoed
  };
  const std::string longWord(100000, 'x');
  std::string manyEscapes;
  // The limit counts characters of the input, not of the escaped text: of 70 ESC characters 60 are
  // shown, which makes 240 characters of output before the dots.
  for (int i = 0; i < 60; ++i) manyEscapes += "\\x1B";
  // Some literals are split because a hex escape takes in every hex digit after it: \x80 directly
  // followed by b would be read as one number. The bytes c2 80 and c2 9f are the first and last C1
  // control in UTF-8; c2 a0 comes right after them and is kept. Every word has to be refused in
  // every place it is tried, so none may contain an equals sign (set would accept it) or end like
  // a picture file.
  const Word words[] = {
      {"ESC and a byte that is not UTF-8", "x\x1b[2J\xff", "x\\x1B[2J\\xFF", "x\\x1B[2J\\xFF"},
      {"C1 controls, first and last",
       "a\xc2\x80"
       "b\xc2\x9f"
       "c",
       "a\\xC2\\x80b\\xC2\\x9Fc", "a\\xC2\\x80b\\xC2\\x9Fc"},
      {"C1 next line", "n\xc2\x85", "n\\xC2\\x85", "n\\xC2\\x85"},
      {"overlong sequences", "o\xc0\xaf\xc1\xbf", "o\\xC0\\xAF\\xC1\\xBF", "o\\xC0\\xAF\\xC1\\xBF"},
      {"letters beyond ASCII kept",
       "Gr\xc3\xbc\xc3\x9f"
       "e\xc2\xa0"
       "1",
       "Gr\xc3\xbc\xc3\x9f"
       "e\xc2\xa0"
       "1",
       "Gr\xc3\xbc\xc3\x9f"
       "e\xc2\xa0"
       "1"},
      {"100,000 characters", longWord, std::string(60, 'x') + "...", longWord},
      {"70 ESCs", std::string(70, '\x1b'), manyEscapes + "...", ""},
      {"a line end", "x\nfake: y", "x\\x0Afake: y", "x\\x0Afake: y"},
  };
  struct Place {
    const char* name;
    std::vector<std::string> arguments;  // WORD stands for the word
    bool fileName;
    bool partOfAWord = false;  // the word within an argument: what is cut is the argument
  };
  // Each row is a different way for the user's words to get into a message, so an echo that skips
  // the escaping is found by its place.
  const Place places[] = {
      {"a stray argument", {"WORD"}, false},
      {"a stray argument of a subcommand", {"status", "WORD"}, false},
      {"--hart-ip", {"--hart-ip", "WORD"}, false},
      {"--sim-fault", {"--sim-fault", "WORD"}, false},
      {"--sim-fault's command", {"--sim-fault", "busy:WORD"}, false, true},
      {"--sim-fault's count", {"--sim-fault", "busy:1:WORD"}, false, true},
      {"--hart-ip's host", {"--hart-ip", "WORD:5094"}, false, true},
      {"--hart-ip's port", {"--hart-ip", "h:WORD"}, false, true},
      {"--hart-ip's IPv6 address", {"--hart-ip", "[WORD]:5094"}, false, true},
      {"method --list after =", {"method", "--list=WORD"}, false},
      {"--sim-seed", {"--sim-seed", "WORD"}, false},
      {"--language", {"--language", "WORD"}, false},
      {"--user-level after =", {"--user-level=WORD"}, false},
      {"gui --function", {"gui", "--function", "WORD"}, false},
      {"set without =", {"set", "q.ds", "WORD"}, false},
      {"method --list with a name", {"method", "--list", "WORD"}, false},
      {"--screenshot", {"gui", "--screenshot", "WORD"}, true},
  };
  // Tries each word in each place: 17 places by 8 words are 136 pairs, of which 11 are skipped
  // below.
  for (const auto& place : places) {
    for (const auto& word : words) {
      if (place.fileName && word.echoedWhole.empty()) continue;
      // Leaves out the two words that get cut, where they are only part of an argument. In
      // busy:WORD the first five characters count towards the 60, so only 55 of the word would
      // remain and the expected text would not be found.
      if (place.partOfAWord && word.echoed != word.echoedWhole) continue;
      SCOPED_TRACE(std::string(place.name) + ", " + word.name);
      std::vector<std::string> arguments;
      for (const auto& argument : place.arguments) {
        std::string filled = argument;
        // The 4 is the length of the placeholder. Arguments without it, such as the option names,
        // go through unchanged.
        if (const auto at = filled.find("WORD"); at != std::string::npos) filled.replace(at, 4, word.given);
        arguments.push_back(filled);
      }
      // The pointers are collected in a second pass, after the vector has its final size. Growing
      // it moves the strings, and short ones usually keep their characters inside the object, so
      // pointers taken earlier could dangle.
      std::vector<const char*> pointers;
      for (const auto& argument : arguments) pointers.push_back(argument.c_str());
      const auto parsed = Parse(pointers);
      ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
      EXPECT_EQ(std::get<int>(parsed.result), 2);
      const std::string& shown = place.fileName ? word.echoedWhole : word.echoed;
      // Failure output is limited to 400 characters, because one of the words is 100,000 long.
      EXPECT_NE(parsed.err.find(shown), std::string::npos) << parsed.err.substr(0, 400);
      // Where escaping or cutting changes the word, its raw form must not appear anywhere. Where
      // the echo equals the word, as for letters beyond ASCII, this check would contradict the one
      // above.
      if (shown != word.given) {
        EXPECT_EQ(parsed.err.find(word.given), std::string::npos) << parsed.err.substr(0, 400);
      }
      // File names are exempt because they are shown whole, so the message for the longest word is
      // itself over 100,000 characters.
      if (!place.fileName) {
        EXPECT_LT(parsed.err.size(), 2000u);
      }
      // Line ends are normal in the message, so it looks for one directly followed by the text
      // after the line end in the last word. That text may only stand behind an escaped \x0A.
      EXPECT_EQ(parsed.err.find("\nfake"), std::string::npos) << "a forged line: " << parsed.err.substr(0, 400);
      // Printable ASCII, line ends and the letters the words bring.
      for (std::size_t i = 0; i < parsed.err.size(); ++i) {
        // Plain char may be signed; without the cast a byte such as 0xC3 would be negative, fall
        // under 0x20 and be printed as a negative number.
        const auto byte = static_cast<unsigned char>(parsed.err[i]);
        // The three two-byte sequences from the word that is kept as it is. A new word with other
        // letters beyond ASCII needs its sequences added here, or the scan reports them.
        const bool letter = parsed.err.compare(i, 2, "\xc3\xbc") == 0 || parsed.err.compare(i, 2, "\xc3\x9f") == 0 ||
                            parsed.err.compare(i, 2, "\xc2\xa0") == 0;
        if (letter) {
          // Steps over the second byte; the loop's own increment steps over the first.
          ++i;
          continue;
        }
        if (byte != '\n' && (byte < 0x20 || byte >= 0x7F)) {
          ADD_FAILURE() << "byte " << int(byte) << " at " << i << ": " << parsed.err.substr(0, 400);
          // Stops at the first bad byte, so one pair reports one failure and not one for every
          // byte.
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
