/*
 * Runs ParseCommandLine on small CLI11 apps and checks its exit code together with what it writes
 * to the two streams. Parse covers the cases where code and messages suffice; a test that needs
 * the parsed option values builds its own app.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/cli/CommandLineTool.h"

namespace qv {
namespace {

struct Outcome {
  std::optional<int> exitCode;
  std::string out;
  std::string err;
};

// Puts the program name in front, because ParseCommandLine treats element 0 as the name and not as
// an argument. The option variables end with this call, so only the outcome is returned.
Outcome Parse(std::vector<const char*> arguments) {
  CLI::App app("A test tool.", "tool");
  std::string file;
  app.add_option("--file", file, "the file");
  bool quick = false;
  app.add_flag("--quick", quick, "be quick");
  arguments.insert(arguments.begin(), "tool");
  std::ostringstream out;
  std::ostringstream err;
  const auto exitCode = ParseCommandLine(app, static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {exitCode, out.str(), err.str()};
}

TEST(CommandLineTool, GoesOnWithGoodArgumentsAndStopsWithHelpOrAUsageError) {
  EXPECT_EQ(Parse({"--file", "x", "--quick"}).exitCode, std::nullopt);

  const auto help = Parse({"--help"});
  EXPECT_EQ(help.exitCode, kExitDone);
  EXPECT_NE(help.out.find("--file"), std::string::npos) << help.out;
  EXPECT_TRUE(help.err.empty());

  struct Case {
    std::vector<const char*> arguments;
    const char* named;
  };
  // The cases are an unknown option, an option lacking its value and an unexpected positional
  // word. Each message must start with the program name and name the offending word.
  for (const auto& c : {Case{{"--bogus"}, "--bogus"}, Case{{"--file"}, "--file"}, Case{{"stray"}, "stray"}}) {
    const auto bad = Parse(c.arguments);
    EXPECT_EQ(bad.exitCode, kExitUsage) << c.named;
    EXPECT_TRUE(bad.out.empty()) << bad.out;
    EXPECT_EQ(bad.err.rfind("tool: ", 0), 0u) << bad.err;
    EXPECT_NE(bad.err.find(c.named), std::string::npos) << bad.err;
  }
}

// "--file=" gives the option an empty value, never the next argument; what the parser repeats of
// the arguments is escaped and cut.
TEST(CommandLineTool, AnEmptyValueStaysEmptyAndEchoedArgumentsAreEscaped) {
  CLI::App app("A test tool.", "tool");
  std::string file;
  app.add_option("--file", file, "the file");
  bool quick = false;
  app.add_flag("--quick", quick, "be quick");
  // If the empty value were lost, file would become "--quick" and the flag would stay false, so
  // both variables are checked.
  const char* const arguments[] = {"tool", "--file=", "--quick"};
  std::ostringstream out, err;
  EXPECT_EQ(ParseCommandLine(app, 3, arguments, out, err), std::nullopt) << err.str();
  EXPECT_EQ(file, "");
  EXPECT_TRUE(quick);

  const std::string longWord(100, 'w');
  // The word holds an escape character, a UTF-8 encoded control character (C2 85) and an invalid
  // UTF-8 sequence (C0 AF). Printable "[2J" stays as it is.
  const auto stray = Parse({"x\x1b[2J\xc2\x85\xc0\xaf", longWord.c_str()});
  EXPECT_EQ(stray.exitCode, kExitUsage);
  EXPECT_NE(stray.err.find("x\\x1B[2J\\xC2\\x85\\xC0\\xAF"), std::string::npos) << stray.err;
  EXPECT_NE(stray.err.find(std::string(60, 'w') + "..."), std::string::npos) << stray.err;
  EXPECT_EQ(stray.err.find(longWord), std::string::npos) << stray.err;
}

}  // namespace
}  // namespace qv
