// The exit-code table of every method the program lists: clean runs of each method, with blank
// answers and with "1" to every prompt (the second choice of each list, which reaches commands
// only a chosen path sends), count the commands it sends after the connect, and a refusal, a
// silent device and a cut reply on each of them is a cell, run with the answers that reached it.
// A silent device ends 3 unless the method ended before it needed the device again, or the
// command was a read of the DTM's own the method went on after, the device answering its later
// requests (a warning line); any other cell exits as docs/methods.md gives its verdict line, and a host line
// names the command and the cause in its one text. A test a slice of the methods and a fault
// kind, so that the cells spread over the program's shards.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/testing/OfferedFaultKinds.h"
#include "frame/tests/exitcodes/CauseText.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/UndoRows.h"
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
  std::string kind;
  std::string text;  // its one text
};

// The kinds the table leaves out: the wrong identity is refused by the connect, before any command
// of the method; bytes after a reply's data are no part of it; a device busy (32) on every reply is
// waited out by the methods that ask again while it is busy, for their bound of 60 s, longer than a
// cell may run (busy 36, which the channel asks again as it does 32, stands for it).
const std::set<std::string> kKindsLeftOut = {"wrong-identity", "extra-data", "busy"};

// Every kind --sim-fault offers on every reply of the command but those, with its one text.
const std::vector<Cause>& Causes() {
  static const std::vector<Cause> causes = [] {
    std::vector<Cause> offered;
    for (const auto& kind : OfferedFaultKinds())
      if (!kKindsLeftOut.count(kind)) offered.push_back({kind, CauseText(kind)});
    return offered;
  }();
  return causes;
}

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

// The exit docs/methods.md gives a method's run by its verdict line ("dtmframe: NAME: ..."), -1 a verdict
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
                             "the method ended with an error", "the method cannot run as the device is set up",
                             "the method could not read a value it shows"}) {
    if (said.starts_with(failed)) return 1;
  }
  return -1;
}

// How a run differs from the rule, "" not at all: a silent device ends 3 with its line; a run that
// ended otherwise (the method ended before it needed the device again, or went on after a read of
// the DTM's own that got no answer, the device answering its later requests) exits as docs/methods.md gives
// its verdict, and a host line names the command and the cause (for that read, its warning line).
std::string Differences(const Cause& cause, const std::string& method, int command, const ProgramRun& run) {
  const std::string named = "command " + std::to_string(command);
  const auto lines = HostLinesOf(run.err);
  const bool silent = cause.kind == "no-answer";
  if (silent && run.exitCode == 3) {
    return std::find(lines.begin(), lines.end(), Lower(kNoDevice)) == lines.end()
               ? "no \"" + std::string(kNoDevice) + "\""
               : "";
  }
  const int verdictExit = ExitOfTheVerdict(lines, method);
  if (run.exitCode != verdictExit) {
    return "exit " + std::to_string(run.exitCode) + ", but docs/methods.md gives the verdict " +
           std::to_string(verdictExit);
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

// The cells' folder: an empty data set and the answers files.
class MethodCells : public ::testing::Test {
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

class MethodExitCodeTable : public MethodCells, public ::testing::WithParamInterface<std::tuple<int, Cause>> {};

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
      if (cause.kind == "short-reply" && ReplyCarriesNoData(command)) continue;
      cells.push_back({methods[i], command,
                       "--sim-fault " + cause.kind + ":" + std::to_string(command) + ":always " +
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
  for (const auto& cause : Causes()) {
    arguments.push_back("--sim-fault " + cause.kind + ":9:always " +
                        MethodArguments("method_variable_summary_H95", blank));
  }
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool silent = Causes()[i].kind == "no-answer";
    EXPECT_EQ(runs[i].exitCode, silent ? 3 : 1) << arguments[i] << "\n" << runs[i].err;
    if (silent) continue;
    EXPECT_NE(runs[i].err.find("dtmframe: method_variable_summary_H95: the device refused the method (Sensor 1 Status "
                               "(sensor1_data_quality), command 9: " +
                               Causes()[i].text),
              std::string::npos)
        << arguments[i] << "\n"
        << runs[i].err;
  }
}

// A missed reply to one of the variable summary's lookups, the device answering after, refused
// nothing: the method could not read the value, named with its command and "the device did not
// answer".
TEST_F(MethodExitCodeTable, AMissedReplyToALookupIsNoRefusal) {
  const std::vector<std::pair<int, std::string>> lookups = {{9, "Sensor 1 Status (sensor1_data_quality)"},
                                                            {3, "Sensor 1 Temp (sensor1_digital_value)"}};
  std::vector<std::string> arguments;
  for (const auto& [command, value] : lookups) {
    arguments.push_back("--sim-fault no-answer:" + std::to_string(command) + ":1 " +
                        MethodArguments("method_variable_summary_H95", blank));
  }
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].exitCode, 1) << arguments[i] << "\n" << runs[i].err;
    EXPECT_NE(runs[i].err.find("dtmframe: method_variable_summary_H95: the method could not read a value it shows (" +
                               lookups[i].second + ", command " + std::to_string(lookups[i].first) +
                               ": the device did not answer)\n"),
              std::string::npos)
        << arguments[i] << "\n"
        << runs[i].err;
    EXPECT_EQ(runs[i].err.find("refused"), std::string::npos) << arguments[i] << "\n" << runs[i].err;
  }
}

// A method's run sends some commands more than once, or a read the kernel makes on its own for a
// value the run needs (a request value not yet read, the choices of a prompt) beside the method's
// own sends. The rows name the send each fault meets, in the order the device sees them (@N the
// N-th send of the command in the program's run, the connect's sends included), and every kind of
// the main table meets each, expected by a rule per send and kind. A communication error or a reply
// cut short ends the method at its own send (1: its abort mask takes the communication error flag)
// and a missed reply does (3: its no-device handling), the read-back whose code it does not judge
// included; a response code, a busy or a delayed kind there takes the main table's column (the exit
// docs/methods.md gives the verdict) on the method's own send and is a warning and 0 on the read-back. The
// kernel's read is a warning and 0 for every kind, a missed reply too, the device answering the
// method's later requests. No Q480 method's own send has a completion
// that sends another command (its reply's relations read nothing from the device): every such read
// comes before the send it serves.
enum class SendRole {
  Own,         // the method's own send
  KernelRead,  // the kernel's read for a value the method's send or prompt needs
  ReadBack,    // the method's own read whose code it does not judge
  Lookup,      // the method's lookup of a value it shows: a missed reply the device answered after
               // is its own verdict ("could not read"), never a refusal
};

// The exit of a fault of the kind on a send of the role; none: the one docs/methods.md gives the verdict.
std::optional<int> ExitByTheRule(SendRole role, const std::string& kind) {
  if (role == SendRole::KernelRead) return 0;
  if (role == SendRole::Lookup && kind == "no-answer") return std::nullopt;
  if (kind == "no-answer") return 3;
  if (kind == "comm-error" || kind == "short-reply") return 1;
  return role == SendRole::ReadBack ? std::optional<int>(0) : std::nullopt;
}

// The sends one request of the kernel's makes under a kind: a busy device is asked up to the retry
// count (5), a delayed response up to 30 times; so many replies keep its fault from the next send.
int SendsOfOneRequest(const std::string& kind) {
  if (kind == "code-36") return 5;
  if (kind == "delayed" || kind == "code-35") return 30;
  return 1;
}

struct NestedSend {
  const char* method;
  int command;
  int from;  // the first send of the command the fault meets; the kernel's read alone, else on
  SendRole role;
  const char* send;               // the send the fault meets, as the device sees it
  const char* verdict = nullptr;  // the verdict line of a fault that ends it, when the row checks it
  const char* answers = nullptr;  // the answers that reach the send; blank ones when none
  const char* undo = nullptr;     // else the answers of the undo table's row of this undo
  // Under a kind that answers with a response code (a refusal, busy or delayed past the retries):
  // the verdict line's start, and a text standard output holds.
  const char* verdictUnderACode = nullptr;
  const char* shownUnderACode = nullptr;
  const char* neverShown = nullptr;  // on standard output, under every kind
};
constexpr const char* kRefused = "the device refused the method";

// Calibrate Sensors on sensor 1 with the calibrator on, so that it reads sensor 2's type.
constexpr const char* kCalibratorOnSensor1 = "\n0\n0\n\n\n3\n2\n\n\n\n";
// The sensor input trim on sensor 1 with the calibrator on, so that it reads sensor 2's type.
constexpr const char* kTrimCalibratorOnSensor1 = "0\n\n0\n\n\n\n\n\n\n\n";
// The calibration's reference prompt where the trim data's read brought no limits, and the limits
// it would show from values never read.
constexpr const char* kLimitsUnknown = "within the range,\n unknown: the device did not give its limits.";
constexpr const char* kNoLimits = "0.00 to 0.00";
// The same prompt of the sensor input trim.
constexpr const char* kTrimLimitsUnknown = "input in the range:\n\n unknown: the device did not give its limits.";
// The sensor input trim on sensor 1 (on sensor 2) with the calibrator on, to the lower trim's
// reference prompt after "Lower & Upper", and on to its entry kept with an empty answer.
constexpr const char* kTrimToLowerReference = "0\n\n0\n\n\n\n2\n\n";
constexpr const char* kTrimToLowerReferenceOnSensor2 = "1\n\n0\n\n\n\n2\n\n";
constexpr const char* kTrimLowerReferenceKept = "0\n\n0\n\n\n\n2\n\n\n";
// Calibrate Sensors' lower trim on sensor 1, its reference refused and the user ending there.
constexpr const char* kCalibrationRefusedReference = "\n0\n0\n\n\n0\n\n\n\nabc\n99999\n\n1\n\n\n\n\n";
// The sensor input trim's lower trim of sensor 1, the calibrator off, to its read-backs.
constexpr const char* kTrimLowerReadBack = "0\n\n1\n\n0\n\n\n0\n\n\n\n\n\n\n\n\n";
// Calibrate Sensors' upper trim on sensor 1, still on factory trim, its reference kept with an
// empty answer, or typed in.
constexpr const char* kCalibrationUpperKept = "\n0\n0\n\n\n1\n\n\n\n\n\n\n\n\n";
constexpr const char* kCalibrationUpperTyped = "\n0\n0\n\n\n1\n\n\n\n50\n\n\n\n\n";
constexpr const char* kUpperTrimRefused =
    "the device refused the method (Sensor 1 Upper Cal (sensor_1_upper_trim_point_value), command 143: the device "
    "refused it: Trim type not set to user)";

// Whether the kind answers the request with a response code (a refusal, busy or delayed past the
// channel's retries), not with silence, a communication error or a reply cut short.
bool AnswersWithACode(const std::string& kind) {
  return kind != "no-answer" && kind != "comm-error" && kind != "short-reply";
}

const NestedSend kNestedSends[] = {
    {"configure_message_2_method", 105, 1, SendRole::KernelRead,
     "the first 105: the kernel's read while the request of the method's own 105 is prepared"},
    {"configure_message_2_method", 105, 2, SendRole::Own, "the second 105: the method's own read of the message"},
    {"configure_message_2_method", 105, 3, SendRole::ReadBack,
     "the third 105: the method's read-back of the written message, whose code it does not judge"},
    {"configure_message_3_method", 105, 1, SendRole::KernelRead,
     "the first 105: the kernel's read while the request of the method's own 105 is prepared"},
    {"configure_message_3_method", 105, 2, SendRole::Own, "the second 105: the method's own read of the message"},
    {"configure_message_3_method", 105, 3, SendRole::ReadBack,
     "the third 105: the method's read-back of the written message, whose code it does not judge"},
    {"return_to_normal_and_original_output_temperature_sensor_1", 79, 1, SendRole::Own, "the method's own 79"},
    {"return_to_normal_and_original_output_temperature_sensor_2", 79, 1, SendRole::Own, "the method's own 79"},
    {"configure_display", 140, 1, SendRole::KernelRead,
     "both 140s: the kernel's reads of the sensor types for the prompt's choices"},
    {"METHOD_Calibrate_Sensors", 140, 4, SendRole::Own, "the fourth 140: the method's own read of sensor 2's type",
     kRefused, kCalibratorOnSensor1},
    {"METHOD_sensor_input_trim", 140, 4, SendRole::Own, "the fourth 140: the method's own read of sensor 2's type",
     kRefused, kTrimCalibratorOnSensor1},
    {"METHOD_configure_min_max", 202, 1, SendRole::Own, "the method's own read of the first parameter", kRefused,
     "0\n0\n0\n0\n0\n0\n"},
    {"METHOD_reset_baseline_resistance1", 207, 1, SendRole::Own, "the method's own read of the resistance status",
     kRefused},
    {"self_test", 48, 1, SendRole::Own, "the method's own read of the status after the self test", kRefused, nullptr,
     nullptr, "the device refused the method (Ext dev status (extended_fld_device_status), command 48: ", nullptr,
     "Self Test OK"},
    // The read of the trim data, whose code the calibration goes on after: the limits stay unknown,
    // and the reference the device refuses is the step the user ends at.
    {"METHOD_Calibrate_Sensors", 142, 1, SendRole::Own, "the method's read of sensor 1's trim data", kRefused, nullptr,
     "METHOD_abort_sensor_1_trim_factory",
     "the device refused a step; the method ended at the user's choice (Sensor 1 Lower Cal "
     "(sensor_1_lower_trim_point_value), command 144: ",
     kLimitsUnknown, kNoLimits},
    {"METHOD_Calibrate_Sensors", 142, 1, SendRole::Own, "the method's read of sensor 2's trim data", kRefused, nullptr,
     "METHOD_abort_sensor_2_trim_factory",
     "the device refused a step; the method ended at the user's choice (Sensor 2 Lower Cal "
     "(sensor_2_lower_trim_point_value), command 144: ",
     kLimitsUnknown, kNoLimits},
    // The trim's read of the trim data, whose code it goes on after: the limits stay unknown, and a
    // reference kept unread ends the run refused naming it.
    {"METHOD_sensor_input_trim", 142, 1, SendRole::Own, "the trim's read of sensor 1's trim data", kRefused,
     kTrimToLowerReference, nullptr, nullptr, kTrimLimitsUnknown, kNoLimits},
    {"METHOD_sensor_input_trim", 142, 1, SendRole::Own, "the trim's read of sensor 2's trim data", kRefused,
     kTrimToLowerReferenceOnSensor2, nullptr, nullptr, kTrimLimitsUnknown, kNoLimits},
    {"METHOD_sensor_input_trim", 142, 1, SendRole::Own, "the trim's read of sensor 1's trim data, the reference kept",
     kRefused, kTrimLowerReferenceKept, nullptr,
     "the device refused the method (Sensor 1 Lower Cal (sensor_1_lower_trim_point_value), command 142: ",
     kTrimLimitsUnknown, kNoLimits},
    {"METHOD_Calibrate_Sensors", 142, 1, SendRole::Own, "the read of sensor 1's trim data, the upper reference kept",
     kRefused, kCalibrationUpperKept, nullptr,
     "the device refused the method (Sensor 1 Upper Cal (sensor_1_upper_trim_point_value), command 142: ",
     kLimitsUnknown, kNoLimits},
    {"METHOD_Calibrate_Sensors", 142, 1, SendRole::Own, "the read of sensor 1's trim data, the upper reference typed",
     kRefused, kCalibrationUpperTyped, nullptr, kUpperTrimRefused, kLimitsUnknown, kNoLimits},
    // The reads of the sensor's value, shown as the temperature or averaged in the read-back.
    {"METHOD_Calibrate_Sensors", 33, 1, SendRole::Own, "the read of sensor 1's temperature", kRefused,
     kCalibrationRefusedReference, nullptr, nullptr, nullptr, "Temperature: 0.00"},
    {"METHOD_sensor_input_trim", 33, 1, SendRole::Own, "the read-back's readings of sensor 1", kRefused,
     kTrimLowerReadBack, nullptr, nullptr, nullptr, "is 0.00 degC"},
    {"method_variable_summary_H95", 9, 1, SendRole::Lookup, "the lookup of sensor 1's status", kRefused},
    {"method_variable_summary_H95", 3, 1, SendRole::Lookup, "the lookup of sensor 1's temperature", kRefused},
};

// The fault of a row: on the kernel's read so many replies as its one request takes, when a later
// send of the command is the method's own; on every later send otherwise.
std::string FaultOf(const NestedSend& send, const std::string& kind) {
  const bool alone = send.role == SendRole::KernelRead && send.from == 1 && send.command == 105;
  return kind + ":" + std::to_string(send.command) + ":" +
         (alone ? std::to_string(SendsOfOneRequest(kind)) : std::string("always")) +
         (send.from > 1 || alone ? "@" + std::to_string(send.from) : std::string());
}

class NestedSendTable : public MethodCells, public ::testing::WithParamInterface<Cause> {};

TEST_P(NestedSendTable, TheMethodsOwnSendDecidesNotTheKernelsReadBesideIt) {
  const Cause& cause = GetParam();
  const auto undoRows = UndoRows();
  std::vector<std::string> arguments;
  for (std::size_t i = 0; i < std::size(kNestedSends); ++i) {
    const auto& send = kNestedSends[i];
    std::string answers = blank;
    if (send.answers || send.undo) {
      const auto row = std::find_if(undoRows.begin(), undoRows.end(), [&send](const UndoRow& r) {
        return send.undo && std::string(r.undo) == send.undo;
      });
      ASSERT_TRUE(send.answers || row != undoRows.end()) << send.undo;
      answers = folder.File("answers-" + std::to_string(i));
      std::ofstream(answers) << (send.answers ? std::string(send.answers) : row->script);
    }
    arguments.push_back("--sim-fault " + FaultOf(send, cause.kind) + " " + MethodArguments(send.method, answers));
  }
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& send = kNestedSends[i];
    const std::string cell = arguments[i] + " (" + send.send + ")\n" + runs[i].err;
    const std::optional<int> expected = ExitByTheRule(send.role, cause.kind);
    if (expected) {
      EXPECT_EQ(runs[i].exitCode, *expected) << cell;
    }
    EXPECT_EQ(Differences(cause, send.method, send.command, runs[i]), "") << cell;
    if (expected == 0) {
      EXPECT_NE(runs[i].err.find("dtmframe: warning: command " + std::to_string(send.command) + " during the method ("),
                std::string::npos)
          << cell;
    }
    // A reply that never came refused nothing.
    if (send.role == SendRole::Lookup && cause.kind == "no-answer") {
      EXPECT_EQ(runs[i].err.find("refused the method"), std::string::npos) << cell;
    }
    if (send.verdict && expected == 1) {
      const std::string verdict = "dtmframe: " + std::string(send.method) + ": " + send.verdict + " (";
      EXPECT_NE(runs[i].err.find(verdict), std::string::npos) << cell;
    }
    // A device's answer is no error of the program's to report.
    EXPECT_EQ((runs[i].out + runs[i].err).find("Please report this Error!"), std::string::npos) << cell;
    if (send.neverShown) {
      EXPECT_EQ(runs[i].out.find(send.neverShown), std::string::npos) << cell;
    }
    if (!AnswersWithACode(cause.kind)) continue;
    if (send.verdictUnderACode) {
      EXPECT_EQ(runs[i].exitCode, 1) << cell;
      EXPECT_NE(runs[i].err.find("dtmframe: " + std::string(send.method) + ": " + send.verdictUnderACode),
                std::string::npos)
          << cell;
    }
    if (send.shownUnderACode) {
      std::string out = runs[i].out;
      out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
      EXPECT_NE(out.find(send.shownUnderACode), std::string::npos) << cell << runs[i].out;
    }
  }
}

// A refusal whose reply carries bytes beyond its command's reply is judged by its response code,
// never taken for a reply cut short: the calibration's lower trim with a reference the device
// refuses (the undo table's answers).
TEST_F(MethodExitCodeTable, ARefusalWithBytesBeyondItsReplyIsARefusal) {
  const auto rows = UndoRows();
  const auto row = std::find_if(rows.begin(), rows.end(), [](const UndoRow& r) {
    return std::string(r.method) == "METHOD_Calibrate_Sensors" && r.command == 145;
  });
  ASSERT_NE(row, rows.end());
  const std::string answers = folder.File("refused-reference");
  std::ofstream(answers) << row->script;
  const auto runs = RunCells(dataSet, {"--sim-fault extra-data:144:always " + MethodArguments(row->method, answers)});
  const Cause refusal = {"refusal", CauseText("refusal")};
  EXPECT_EQ(runs[0].exitCode, 1) << runs[0].err;
  EXPECT_EQ(Differences(refusal, row->method, 144, runs[0]), "") << runs[0].err;
  EXPECT_EQ(runs[0].err.find("cut short"), std::string::npos) << runs[0].err;
}

// Calibrate Sensors on sensor 1 with the calibrator on: its own read of sensor 2's type (the
// fourth 140), which it goes on after, is refused once; then the lower trim's reference is refused
// and the user ends at "No - Abort method". The verdict names the refused step the user ended at
// (144), and the read before it has a warning line of its own.
TEST_F(MethodExitCodeTable, TheVerdictNamesTheRefusedStepTheUserEndedAtNotTheReadBefore) {
  const std::string answers = folder.File("refused-reference-on-sensor-1");
  std::ofstream(answers) << "\n0\n0\n\n\n0\n\n\n\nabc\n99999\n\n1\n\n\n\n\n";
  const auto runs = RunCells(dataSet, {"--sim-fault refusal:140:1@4 " + MethodArguments("METHOD_Calibrate_Sensors", answers)});
  const std::string& err = runs[0].err;
  EXPECT_EQ(runs[0].exitCode, 1) << err;
  EXPECT_NE(err.find("dtmframe: METHOD_Calibrate_Sensors: the device refused a step; the method ended at the user's "
                     "choice (Sensor 1 Lower Cal (sensor_1_lower_trim_point_value), command 144: the device refused "
                     "it: Value was too high)\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("dtmframe: warning: command 140 during the method (Sensor 2 Type (sensor_2_type)): the device "
                     "refused it"),
            std::string::npos)
      << err;
}

// The trim's read-back refused once, the calibration's upper reference typed after a refused 142,
// and the calibration's trim data of sensor 2 refused before a refused reference: the read-back
// averages the readings the device gave and says so; the verdict names the refused trim that ended
// the run, 142 a warning line of its own; 142 of sensor 2 is named by a value of sensor 2.
TEST_F(MethodExitCodeTable, TheVerdictNamesTheSendThatEndedTheRunAndNoValueUnreadIsShown) {
  const auto undoRows = UndoRows();
  const auto sensor2 = std::find_if(undoRows.begin(), undoRows.end(), [](const UndoRow& r) {
    return std::string(r.method) == "METHOD_Calibrate_Sensors" &&
           std::string(r.undo) == "METHOD_abort_sensor_2_trim_factory";
  });
  ASSERT_NE(sensor2, undoRows.end());
  const std::vector<std::pair<std::string, std::string>> runsOf = {{"refusal:33:1", kTrimLowerReadBack},
                                                                   {"refusal:142:1", kCalibrationUpperTyped},
                                                                   {"refusal:142:1", sensor2->script}};
  const std::vector<std::string> methods = {"METHOD_sensor_input_trim", "METHOD_Calibrate_Sensors",
                                            "METHOD_Calibrate_Sensors"};
  std::vector<std::string> arguments;
  for (std::size_t i = 0; i < runsOf.size(); ++i) {
    const std::string answers = folder.File("answers-" + std::to_string(i));
    std::ofstream(answers) << runsOf[i].second;
    arguments.push_back("--sim-fault " + runsOf[i].first + " " + MethodArguments(methods[i], answers));
  }
  const auto runs = RunCells(dataSet, arguments);
  EXPECT_NE(runs[0].out.find("Snsr 1 is "), std::string::npos) << runs[0].out;
  EXPECT_NE(runs[0].out.find(" degC, averaged from 4 of 5 readings"), std::string::npos) << runs[0].out;
  EXPECT_EQ(runs[0].out.find("is 0.00 degC"), std::string::npos) << runs[0].out;
  EXPECT_EQ(runs[1].exitCode, 1) << runs[1].err;
  EXPECT_NE(runs[1].err.find("dtmframe: METHOD_Calibrate_Sensors: " + std::string(kUpperTrimRefused) + "\n"),
            std::string::npos)
      << runs[1].err;
  EXPECT_NE(runs[1].err.find("dtmframe: warning: command 142 during the method ("), std::string::npos) << runs[1].err;
  EXPECT_NE(runs[2].err.find("dtmframe: warning: command 142 during the method (Snsr 2 Cal Mode "
                             "(sensor_2_calibration_mode)): "),
            std::string::npos)
      << runs[2].err;
  EXPECT_EQ(runs[2].err.find("trim_unit_local"), std::string::npos) << runs[2].err;
}

// The kinds the table leaves out are kinds --sim-fault offers.
TEST(MethodExitCodeTableKinds, TheKindsLeftOutAreOffered) {
  const std::vector<std::string> offered = OfferedFaultKinds();
  for (const auto& kind : kKindsLeftOut)
    EXPECT_NE(std::find(offered.begin(), offered.end(), kind), offered.end()) << kind << " is not offered";
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, MethodExitCodeTable,
                         ::testing::Combine(::testing::Range(0, kSlices), ::testing::ValuesIn(Causes())),
                         [](const auto& info) {
                           std::string name =
                               "Slice" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).kind;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, NestedSendTable, ::testing::ValuesIn(Causes()), [](const auto& info) {
  std::string name = info.param.kind;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace

}  // namespace qv::testing
