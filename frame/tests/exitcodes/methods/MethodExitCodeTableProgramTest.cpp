// The exit-code table of every method the program lists: clean runs of each method, with blank
// answers and with "1" to every prompt (the second choice of each list, which reaches commands
// only a chosen path sends), count the commands it sends after the connect, and a refusal, a
// silent device and a cut reply on each of them is a cell, run with the answers that reached it.
// A silent device ends 3 unless the method ended before it needed the device again; any other
// cell exits as README gives its verdict line, and a host line names the command and the cause in
// its one text. A test a slice of the methods and a fault
// kind, so that the cells spread over the program's shards.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

constexpr int kSlices = 12;
constexpr int kBlankAnswers = 200;
// Methods whose loop takes an answer a pass while the device refuses them: Locate Device confirms
// each refused squawk ("Access restricted") and waits five seconds before the next, so 200 answers
// would run for 17 minutes. Their cells get a few.
const std::set<std::string> kAnswerAPass = {"method_find_device_H95"};
constexpr int kFewAnswers = 4;

struct Cause {
  const char* kind;
  const char* text;  // its one text
};

const Cause kCauses[] = {
    {"refusal", "the device refused it"},
    {"no-answer", "the device did not answer"},
    {"short-reply", "the reply was cut short"},
};

void PrintTo(const Cause& cause, std::ostream* os) { *os << cause.kind; }

constexpr const char* kNoDevice = "dtmframe: no device: the device stopped answering";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The host's lines (those of "dtmframe: "), lower case.
std::vector<std::string> HostLinesOf(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream stream(err);
  for (std::string line; std::getline(stream, line);) {
    if (line.starts_with("dtmframe: ")) lines.push_back(Lower(line));
  }
  return lines;
}

bool AnyLineNames(const std::vector<std::string>& lines, const std::string& command, const std::string& cause) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(command + ":") != std::string::npos || line.find(command + " ") != std::string::npos
               ? line.find(Lower(cause)) != std::string::npos
               : false;
  });
}

// The exit README gives a method's run by its verdict line ("dtmframe: NAME: ..."), -1 a verdict
// it does not list; no verdict line: 0 (the run went to its end).
int ExitOfTheVerdict(const std::vector<std::string>& lines, const std::string& method) {
  const std::string start = Lower("dtmframe: " + method + ": ");
  const auto verdict =
      std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
  if (verdict == lines.end()) return 0;
  const std::string said = verdict->substr(start.size());
  for (const char* done : {"the method ended at the user's choice", "the method does not apply"}) {
    if (said.starts_with(done)) return 0;
  }
  for (const char* failed : {"the device refused a step", "the method was cancelled", "the device refused the method",
                             "the method ended with an error", "the method cannot run as the device is set up"}) {
    if (said.starts_with(failed)) return 1;
  }
  return -1;
}

// How a run differs from the rule, "" not at all: a silent device ends 3 (or the method ended
// before it needed the device again); otherwise the exit is the one README gives the verdict, and
// a host line names the command and the cause.
std::string Differences(const Cause& cause, const std::string& method, int command, const ProgramRun& run) {
  const std::string named = "command " + std::to_string(command);
  const auto lines = HostLinesOf(run.err);
  const bool silent = std::string(cause.kind) == "no-answer";
  if (silent && run.exitCode == 3) {
    return std::find(lines.begin(), lines.end(), Lower(kNoDevice)) == lines.end()
               ? "no \"" + std::string(kNoDevice) + "\""
               : "";
  }
  const int verdictExit = ExitOfTheVerdict(lines, method);
  if (run.exitCode != verdictExit) {
    return "exit " + std::to_string(run.exitCode) + ", but README gives the verdict " + std::to_string(verdictExit);
  }
  if (!AnyLineNames(lines, named, cause.text)) {
    return "exit " + std::to_string(run.exitCode) + " without a host line naming " + named + " and \"" + cause.text +
           "\"";
  }
  return "";
}

// Whether the device's reply to the command, sent without request data, is whole with no data:
// cutting it leaves it as it is (the self test's command 41).
bool ReplyCarriesNoData(int command) {
  SimulatedQ480 device;
  const auto reply = device.Handle(static_cast<std::uint8_t>(command), {});
  return reply.answered && reply.responseCode == 0 && reply.data.empty();
}

class MethodExitCodeTable : public ::testing::TestWithParam<std::tuple<int, Cause>> {
protected:
  void SetUp() override {
    std::ofstream empty(dataSet);
    std::ofstream answers(blank);
    for (int i = 0; i < kBlankAnswers; ++i) answers << "\n";
    std::ofstream secondChoices(ones);
    for (int i = 0; i < kBlankAnswers; ++i) secondChoices << "1\n";
    std::ofstream fewAnswers(few);
    for (int i = 0; i < kFewAnswers; ++i) fewAnswers << "\n";
  }

  // The answers a method's clean runs take, in order.
  std::vector<std::string> AnswerFiles(const std::string& name) const {
    if (kAnswerAPass.count(name)) return {few};
    return {blank, ones};
  }

  static std::string MethodArguments(const std::string& name, const std::string& answers) {
    return "method " + name + " --answers '" + answers + "'";
  }

  // The commands a method's clean runs send after the connect, each with the answers (their place
  // in AnswerFiles) of the first run that sent it, counted once a program run.
  std::vector<std::pair<int, std::size_t>> SentByTheMethod(const std::string& name,
                                                           const std::map<int, std::uint64_t>& connect) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<std::pair<int, std::size_t>>> known;
    const std::lock_guard lock(mutex);
    if (const auto found = known.find(name); found != known.end()) return found->second;
    std::vector<std::pair<int, std::size_t>> commands;
    std::set<int> reached;
    const auto answerFiles = AnswerFiles(name);
    for (std::size_t answers = 0; answers < answerFiles.size(); ++answers) {
      for (const auto& [command, count] : CommandsSentBy(dataSet, MethodArguments(name, answerFiles[answers]))) {
        const auto before = connect.find(command);
        if ((before == connect.end() || count > before->second) && reached.insert(command).second) {
          commands.emplace_back(command, answers);
        }
      }
    }
    return known.emplace(name, commands).first->second;
  }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
  std::string blank = folder.File("blank");
  std::string ones = folder.File("ones");
  std::string few = folder.File("few");
};

TEST_P(MethodExitCodeTable, EveryCommandAMethodSendsEndsByTheRule) {
  const auto& [slice, cause] = GetParam();
  const auto methods = ListedMethods(folder);
  ASSERT_GT(methods.size(), 10U);
  for (const auto& name : kAnswerAPass) {
    EXPECT_NE(std::find(methods.begin(), methods.end(), name), methods.end()) << name << " is no longer listed";
  }
  static const auto connect = CommandsSentByTheConnect(dataSet);
  struct Cell {
    std::string method;
    int command;
    std::string arguments;
  };
  std::vector<Cell> cells;
  for (std::size_t i = static_cast<std::size_t>(slice); i < methods.size(); i += kSlices) {
    for (const auto& [command, answers] : SentByTheMethod(methods[i], connect)) {
      if (std::string(cause.kind) == "short-reply" && ReplyCarriesNoData(command)) continue;
      cells.push_back({methods[i], command,
                       "--sim-fault " + std::string(cause.kind) + ":" + std::to_string(command) + ":always " +
                           MethodArguments(methods[i], AnswerFiles(methods[i])[answers])});
    }
  }
  std::vector<std::string> arguments;
  for (const auto& cell : cells) arguments.push_back(cell.arguments);
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(Differences(cause, cells[i].method, cells[i].command, runs[i]), "") << cells[i].arguments << "\n"
                                                                                  << runs[i].err;
  }
}

// A value the method shows whose read failed is the one its verdict names: the variable summary's
// lookup of the sensor's data quality, not another value the same command 9 carries.
TEST_F(MethodExitCodeTable, TheVerdictNamesTheValueTheMethodLookedUp) {
  std::vector<std::string> arguments;
  for (const auto& cause : kCauses) {
    arguments.push_back("--sim-fault " + std::string(cause.kind) + ":9:always " +
                        MethodArguments("method_variable_summary_H95", blank));
  }
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool silent = std::string(kCauses[i].kind) == "no-answer";
    EXPECT_EQ(runs[i].exitCode, silent ? 3 : 1) << arguments[i] << "\n" << runs[i].err;
    if (silent) continue;
    EXPECT_NE(runs[i].err.find("dtmframe: method_variable_summary_H95: the device refused the method (Sensor 1 Status "
                               "(sensor1_data_quality), command 9: " +
                               std::string(kCauses[i].text)),
              std::string::npos)
        << arguments[i] << "\n"
        << runs[i].err;
  }
}

// Sends whose completion makes the kernel send another command (a reply's relations, a unit
// read): a fault on the method's own command ends the method, a fault on the nested one alone is
// a warning and the method goes on. The command 105 of the burst messages is sent again nested
// (the connect sent the first); @N picks one of the two.
struct NestedSend {
  const char* method;
  const char* fault;
  int command;
  bool own;
};

const NestedSend kNestedSends[] = {
    {"configure_message_2_method", "refusal:105:always@2", 105, true},
    {"configure_message_2_method", "refusal:105:always@3", 105, false},
    {"configure_message_3_method", "refusal:105:always@2", 105, true},
    {"configure_message_3_method", "refusal:105:always@3", 105, false},
    {"return_to_normal_and_original_output_temperature_sensor_1", "refusal:79:always", 79, true},
    {"return_to_normal_and_original_output_temperature_sensor_2", "refusal:79:always", 79, true},
    {"configure_display", "refusal:140:always", 140, false},
    {"configure_display", "short-reply:140:always", 140, false},
};

TEST_F(MethodExitCodeTable, TheMethodsOwnSendDecidesNotTheOneItsCompletionSends) {
  std::vector<std::string> arguments;
  for (const auto& send : kNestedSends) {
    arguments.push_back("--sim-fault " + std::string(send.fault) + " " + MethodArguments(send.method, blank));
  }
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& send = kNestedSends[i];
    const std::string fault = send.fault;
    const auto& cause = *std::find_if(std::begin(kCauses), std::end(kCauses),
                                      [&](const Cause& c) { return fault.starts_with(std::string(c.kind) + ":"); });
    EXPECT_EQ(runs[i].exitCode, send.own ? 1 : 0) << arguments[i] << "\n" << runs[i].err;
    EXPECT_EQ(Differences(cause, send.method, send.command, runs[i]), "") << arguments[i] << "\n" << runs[i].err;
  }
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, MethodExitCodeTable,
                         ::testing::Combine(::testing::Range(0, kSlices), ::testing::ValuesIn(kCauses)),
                         [](const auto& info) {
                           std::string name =
                               "Slice" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).kind;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace

}  // namespace qv::testing
