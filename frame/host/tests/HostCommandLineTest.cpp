#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frame/host/common/HostCommandLine.h"
#include "frame/host/session/HostDtmSettings.h"

namespace qv {
namespace {

struct Parsed {
  std::variant<HostOptions, int> result;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "dtmframe");
  std::ostringstream out;
  std::ostringstream err;
  auto result = ParseHostCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {std::move(result), out.str(), err.str()};
}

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
  const Case cases[] = {
      {{}, HostMode::Simulate, false, true, "", "", 0},
      {{"--simulate", "--hart-timing"}, HostMode::Simulate, true, true, "", "", 0},
      {{"--hart-timing"}, HostMode::Simulate, true, true, "", "", 0},
      {{"--hart-ip", "gateway.local:5094"}, HostMode::HartIp, false, true, "", "gateway.local", 5094},
      {{"--hart-ip=[::1]:20004"}, HostMode::HartIp, false, true, "", "[::1]", 20004},
      {{"--offline", "--hive", "/tmp/x.reg", "--no-register"}, HostMode::Offline, false, false, "/tmp/x.reg", "", 0},
      {{"--hive=/tmp/y.reg", "--offline", "--offline"}, HostMode::Offline, false, true, "/tmp/y.reg", "", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << parsed.err;
    const auto& options = std::get<HostOptions>(parsed.result);
    EXPECT_EQ(options.mode, c.mode);
    EXPECT_EQ(options.hartTiming, c.timing);
    EXPECT_EQ(options.registerModules, c.registerModules);
    EXPECT_EQ(options.hivePath, c.hive);
    EXPECT_EQ(options.hartIpHost, c.host);
    EXPECT_EQ(options.hartIpPort, c.port);
    EXPECT_TRUE(parsed.out.empty() && parsed.err.empty());
  }
}

TEST(HostCommandLine, UsageErrorsGoToStandardErrorNamingTheOption) {
  struct Case {
    std::vector<const char*> arguments;
    const char* says;
  };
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
    EXPECT_EQ(parsed.err.rfind("dtmframe: ", 0), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
  }
}

TEST(HostCommandLine, SimulatedTransmitterFaultsAndSeed) {
  const auto parsed = Parse({"--sim-fault", "no-answer", "--sim-seed", "18446744073709551615", "--sim-fault",
                             "refusal:3:always", "--sim-fault=busy:all:2", "status"});
  ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed.result)) << parsed.err;
  const auto& options = std::get<HostOptions>(parsed.result);
  EXPECT_EQ(options.command, HostCommand::Status);
  EXPECT_EQ(options.simSeed, 18446744073709551615u);
  ASSERT_EQ(options.simFaults.size(), 3u);
  EXPECT_EQ(options.simFaults[0].kind, SimFaultKind::NoAnswer);
  EXPECT_EQ(options.simFaults[0].command, -1);
  EXPECT_EQ(options.simFaults[0].times, 1);
  EXPECT_EQ(options.simFaults[1].kind, SimFaultKind::Refusal);
  EXPECT_EQ(options.simFaults[1].command, 3);
  EXPECT_EQ(options.simFaults[1].times, -1);
  EXPECT_EQ(options.simFaults[2].kind, SimFaultKind::Busy);
  EXPECT_EQ(options.simFaults[2].times, 2);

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
    EXPECT_EQ(options.command, c.command) << c.arguments.front();
    EXPECT_EQ(options.dataSetFile, c.file);
    EXPECT_EQ(options.assignments, c.assignments);
  }
  const auto method = std::get<HostOptions>(Parse({"method", "loop_test", "--answers", "a.txt"}).result);
  EXPECT_TRUE(method.method.active);
  EXPECT_EQ(method.method.name, "loop_test");
  EXPECT_EQ(method.method.answersFile, "a.txt");
  EXPECT_EQ(std::get<HostOptions>(Parse({"show", "q.ds", "--xml"}).result).xml, true);
  EXPECT_EQ(std::get<HostOptions>(Parse({"status", "--user-level", "observer"}).result).userLevel, "observer");
  EXPECT_EQ(std::get<HostOptions>(Parse({}).result).userLevel, "planningEngineer");
  const auto gui = std::get<HostOptions>(Parse({"gui", "--screenshot", "w.png"}).result);
  EXPECT_EQ(gui.gui.function, "online");
  EXPECT_EQ(gui.gui.screenshot, "w.png");
  EXPECT_EQ(gui.gui.seconds, 0);
  EXPECT_EQ(std::get<HostOptions>(Parse({"gui", "--seconds", "86400"}).result).gui.seconds, 86400);
  const auto help = Parse({"gui", "--help"});
  EXPECT_NE(help.out.find("online (parameterize, the default)"), std::string::npos) << help.out;
}

// The language by its locale identifier, for every subcommand; 0 when none is asked for.
TEST(HostCommandLine, TheLanguageIsHandedOnAsItsLocaleIdentifier) {
  struct Case {
    std::vector<const char*> arguments;
    std::int32_t languageId;
  };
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
    EXPECT_EQ(HostDtmSettings(options).languageId, c.languageId);
  }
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
                             "5  connected, but values could not be read"}) {
      EXPECT_NE(parsed.out.find(text), std::string::npos) << text << "\n" << parsed.out;
    }
  }
}

}  // namespace
}  // namespace qv
