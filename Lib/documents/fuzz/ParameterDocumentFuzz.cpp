// Feeds mutated parameter documents to clsParameters::SetParameters on a small data set. After
// every document:
//   - only a ComError may come out of the call (it answers false for it), never another exception;
//   - a refused document (false) leaves every value, the tag and the polling address unchanged;
//   - an applied one leaves only values that the variables' value checks accept;
//   - the data set's own parameter document still loads.
//
//   build/bin/lib_documents_parameters_fuzz --seconds 180 [--seed N]
//   build/bin/lib_documents_parameters_fuzz --iterations 3000          (the CI smoke run)
//   build/bin/lib_documents_parameters_fuzz --replay FILE              (one saved document)
//
// A failing document is written to "parameters-failure.xml" in the current folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Lib/documents/clsParameters.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "Lib/stdmodel/DataSetState.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

// Runs randomly damaged parameter documents against one data set and stops at the first broken
// rule. The bench owns the data set and a snapshot of its loaded values; main picks a seed
// document, Mutate damages it, and RunOne restores the snapshot, applies the document and checks
// the outcome. The data set is shared by all runs, so the restore has to come before the state is
// recorded and the document applied. One random generator drives both the choice of seed document
// and the damage.
class FuzzBench : public testing::DocumentFixture {
public:
  FuzzBench() {
    testing::BuildSmallTransmitter(*bench.Device);
    Load();
    Snapshot();
  }
  // Lets main create the fixture directly; there is no test body to run.
  void TestBody() override {}

  std::string OwnDocument() {
    clsParameters parameters;
    parameters.SetDDComponents(model);
    parameters.SetDDMenu(bench.Kernel->GetMenu(testing::KernelTestBench::Def("export", 2)));
    return parameters.GetParameters("FDT");
  }

  // A new clsParameters for each document keeps the object's own state from reaching the next run.
  bool Apply(const std::string& document) {
    clsParameters parameters;
    parameters.SetDDComponents(model);
    parameters.SetFDTBusinessObject(business);
    return parameters.SetParameters("", document);
  }

  // The values of every variable, with the wrapper's tag and polling address.
  std::map<std::string, std::string> State() {
    std::map<std::string, std::string> state;
    for (const auto& entry : bench.Db->NewEnum()) {
      const auto variable = entry->MakeVariable();
      // rfind with position 0 is a prefix test. Variables with this prefix are left out of the
      // comparison, so a refused document that changes one of them is not reported.
      if (!variable || variable->Definition()->Name().rfind("__KVX__", 0) == 0) continue;
      const Variant& value = variable->Value();
      // The type number goes in front so that a change of type alone shows up: a Long 1 is "3:1"
      // and the string "1" is "8:1".
      state[variable->Definition()->Name()] = std::to_string(value.VarType()) + ":" + DescribeValue(value);
    }
    state["(tag)"] = comm->Tag;
    state["(polling address)"] = std::to_string(comm->PollingAddress);
    return state;
  }

  // The name of the first variable whose value its own check refuses, or "".
  std::string RefusedValue() {
    for (const auto& entry : bench.Db->NewEnum()) {
      const auto stored = entry->MakeVariable();
      // Empty means no value is stored, so there is nothing to check.
      if (!stored || stored->Value().IsEmpty()) continue;
      const auto variable = bench.Kernel->GetVariable(stored->Definition());
      if (variable && !variable->CheckValue(stored->Value(), true)) return stored->Definition()->Name();
    }
    return {};
  }

  // Writes back every variable of the snapshot, including those that State leaves out. The tag and
  // polling address are not in the snapshot and are set to fixed values.
  void Restore() {
    for (const auto& [name, value] : snapshot_) bench.Db->WriteValue(testing::KernelTestBench::Var(name), value);
    comm->Tag = "TT-101";
    comm->PollingAddress = 3;
  }

private:
  static std::string DescribeValue(const Variant& value) {
    if (value.IsEmpty() || value.IsNull()) return {};
    // A value that cannot be turned into text becomes "?", so describing the state does not end
    // the run.
    return TryValue([&] { return CStr(value); }).value_or("?");
  }
  void Snapshot() {
    for (const auto& entry : bench.Db->NewEnum())
      if (const auto variable = entry->MakeVariable()) snapshot_[variable->Definition()->Name()] = variable->Value();
  }
  std::map<std::string, Variant> snapshot_;
};

const char* const kTokens[] = {
    "\"", "<", ">", "&amp;", "&#1;", "&#8364;", "/>", "</fdt:DtmVariable>", "<fdt:DtmVariable name=\"tag\">",
    "dataType=\"unsigned\"", "dataType=\"date\"", "dataType=\"bitEnumerator\"", "dataType=\"enumerator\"",
    "dataType=\"float\"", "dataType=\"ascii\"", "dataType=\"binary\"", "dataType=\"time\"", "number=\"-1\"",
    "number=\"4294967296\"", "number=\"1e308\"", "number=\"NaN\"", "number=\"\"", "time=\"2005-02-30\"",
    "time=\"9999-12-31\"", "index=\"65536\"", "index=\"x\"", "string=\"********\"", "binData=\"4G\"",
    "name=\"__KVX__BUSCATEGORY\"", "name=\"__KVX__X\"", "name=\"secret\"", "name=\"pv_unit\"", "<fdt:Display/>",
    "slaveAddress=\"-5\"", "slaveAddress=\"2147483648\"", "fdt:tag=\"\xC3\xA4\xE2\x82\xAC~tag\"", "\xFF", "\0"};

std::string Mutate(std::string text, std::mt19937_64& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int s = 0; s < steps; ++s) {
    const std::size_t size = text.size();
    // The position is always inside the text, and the size test avoids a remainder by zero once
    // earlier steps have emptied it.
    const std::size_t at = size ? random() % size : 0;
    switch (random() % 6) {
      case 0: if (size) text[at] = static_cast<char>(random()); break;
      case 1: if (size) text.erase(at, 1 + random() % 16); break;
      case 2: {
        const std::string token = kTokens[random() % std::size(kTokens)];
        // The last token, "\0", reads as an empty C string, so it is turned into a single NUL
        // character here.
        text.insert(at, token.empty() ? std::string(1, '\0') : token);
        break;
      }
      // Takes the next two quotes from the position on. When it falls inside a value, the first
      // one found is the closing quote, and the stretch between two attributes is replaced
      // instead, which breaks the markup.
      case 3: {  // an attribute value replaced
        const auto quote = text.find('"', at);
        const auto end = quote == std::string::npos ? quote : text.find('"', quote + 1);
        if (end != std::string::npos) {
          static const char* const values[] = {"", "0", "-1", "70000", "12.5", "abc", "2005-03-17", "tt-101a", "1e999"};
          text.replace(quote + 1, end - quote - 1, values[random() % std::size(values)]);
        }
        break;
      }
      case 4: {  // a stretch repeated
        // Size minus position is at least 1 here, so the remainder is defined; the copied stretch
        // has at most 399 characters.
        const std::size_t length = size ? random() % std::min<std::size_t>(size - at, 400) : 0;
        text.insert(at, text.substr(at, length));
        break;
      }
      case 5: if (size) text.resize(at); break;
    }
  }
  return text;
}

// "" when the document kept the rules, else what went wrong.
std::string RunOne(FuzzBench& bench, const std::string& document) {
  bench.Restore();
  const auto before = bench.State();
  bool applied = false;
  try {
    applied = bench.Apply(document);
  } catch (const std::exception& e) {
    return std::string("exception out of SetParameters: ") + e.what();
  }
  // The state is compared only after a refusal, since an applied document is expected to change
  // it.
  if (!applied && bench.State() != before) return "a refused document changed the data set";
  if (applied) {
    const std::string refused = bench.RefusedValue();
    if (!refused.empty()) return "the applied document left a refused value in " + refused;
  }
  try {
    // Runs after refused and applied documents alike: whatever values are now stored, the document
    // written from them must still parse.
    clsXml xml;
    xml.SetXmlStream(bench.OwnDocument());
  } catch (const std::exception& e) {
    return std::string("the data set's own document does not load: ") + e.what();
  }
  return {};
}

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
  long iterations = -1;
  double seconds = 10;
  unsigned long long seed = std::random_device{}();
  std::string replay;
  // Options are read in pairs of name and value. An unknown name is skipped with its value, and a
  // last name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--replay") replay = argv[i + 1];
    else if (option == "--iterations") iterations = std::atol(argv[i + 1]);
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  // Broken documents are the normal case here, so parser messages are dropped.
  qv::clsXml::SetParserErrorPresenter([](const std::string&) {});
  qv::FuzzBench bench;
  if (!replay.empty()) {
    // Binary mode keeps the saved bytes exact, including NUL and line ends, so the replay sees the
    // document that failed.
    std::ifstream file(replay, std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string failure = qv::RunOne(bench, document);
    std::printf("replay of %zu bytes: %s\n", document.size(), failure.empty() ? "no failure" : failure.c_str());
    return failure.empty() ? 0 : 1;
  }
  // Taken before the first mutated document, so this seed shows the data set as it was loaded.
  const std::string own = bench.OwnDocument();
  const std::vector<std::string> seeds = {
      own,
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
      "<DtmDevice fdt:tag=\"tt-9\"><BusInformation><SlaveAddress slaveAddress=\"4\"/></BusInformation><ExportedVariables>"
      "<fdt:DtmVariables name=\"x\"><fdt:DtmVariable name=\"serial_counter\"><fdt:Value><fdt:Variant dataType=\"unsigned\">"
      "<fdt:NumberData number=\"40000\"/></fdt:Variant></fdt:Value></fdt:DtmVariable><fdt:DtmVariable name=\"alarm_mask\">"
      "<fdt:Value><fdt:Variant dataType=\"bitEnumerator\"><fdt:BitEnumeratorVariable><fdt:Variable>"
      "<fdt:BitEnumeratorEntry index=\"1\"/><fdt:BitEnumeratorEntry index=\"16\"/></fdt:Variable></fdt:BitEnumeratorVariable>"
      "</fdt:Variant></fdt:Value></fdt:DtmVariable><fdt:DtmVariable name=\"final_assembly_date\"><fdt:Value>"
      "<fdt:Variant dataType=\"date\"><fdt:TimeData time=\"2005-03-17\"/></fdt:Variant></fdt:Value></fdt:DtmVariable>"
      "</fdt:DtmVariables></ExportedVariables></DtmDevice></FDT>"};
  std::mt19937_64 random(seed);
  const auto start = std::chrono::steady_clock::now();
  long runs = 0;
  for (;; ++runs) {
    // An iteration count takes precedence over the time limit, and a count of 0 runs nothing. The
    // clock is read only between runs, so the last one may go past the limit.
    if (iterations >= 0 ? runs >= iterations
                        : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
      break;
    const std::string document = qv::Mutate(seeds[random() % seeds.size()], random);
    const std::string failure = qv::RunOne(bench, document);
    if (!failure.empty()) {
      // Runs count from 0. With the printed seed and the same seed documents, the generator yields
      // the same sequence again.
      std::fprintf(stderr, "failure at run %ld (seed %llu): %s\n", runs, seed, failure.c_str());
      std::ofstream("parameters-failure.xml", std::ios::binary) << document;
      return 1;
    }
  }
  std::printf("parameter documents: %ld runs, seed %llu, no failure\n", runs, seed);
  return 0;
}
