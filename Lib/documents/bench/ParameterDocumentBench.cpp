// The parameter document of a data set of 500 exported variables (floats, unsigned numbers, texts
// and enumerations, all written by one command) on a real kernel and database: built, and applied
// (two documents whose every value differs, one after the other, so that each application writes
// every value).

#include <benchmark/benchmark.h>

#include <string>

#include "Lib/documents/clsParameters.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv::bench {
namespace {

constexpr int kDataSetSize = 500;

class ParameterBench : public testing::DocumentFixture {
public:
  ParameterBench() {
    bench.Gui->Tracer = nullptr;  // no tracer attached, as in a frame without one
    auto& d = *bench.Device;
    d.AddVariable("tag", DDTypeCode::Ascii, Variant(std::string("TT-101")))->MutableTypeInfo()->SetSize(8);
    d.AddVariable("polling_address", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (int i = 0; i < kDataSetSize; ++i) {
      const std::string name = "variable_" + std::to_string(i);
      switch (i % 4) {
        case 0: d.AddVariable(name, DDTypeCode::Float, Variant(i * 0.25f)); break;
        case 1: d.AddVariable(name, DDTypeCode::Unsigned, Variant(std::int32_t{i})); break;
        case 2:
          d.AddVariable(name, DDTypeCode::Ascii, Variant("TAG " + std::to_string(i)))->MutableTypeInfo()->SetSize(32);
          break;
        default: {
          auto variable = d.AddVariable(name, DDTypeCode::Enumerated, Variant(std::int32_t{1}));
          for (std::int32_t value : {1, 2}) {
            auto entry = std::make_shared<DDEnumValue>();
            entry->SetValue(value);
            entry->SetDescription("choice " + std::to_string(value));
            variable->MutableTypeInfo()->AddEnumValue(value, entry);
          }
        }
      }
      entries.emplace_back(name, DDItemKind::Variable);
    }
    // A value that no command writes is refused: one write command carries the whole data set.
    std::vector<DDDataItemPtr> request;
    for (const auto& entry : entries) request.push_back(testing::TestDataModel::VarItem(entry.first));
    testing::TestDataModel::AddTransaction(d.AddCommand("write_data_set", 130, DDOperation::Write), 0,
                                           std::move(request), {});
    d.AddMenu("export", "Export", entries);
    Load();
    first = Build();
    for (int i = 0; i < kDataSetSize; ++i) {
      const std::string name = "variable_" + std::to_string(i);
      const Variant other = i % 4 == 0   ? Variant(i * 0.5f + 1)
                            : i % 4 == 1 ? Variant(std::int32_t{i + 1000})
                            : i % 4 == 2 ? Variant("OTHER " + std::to_string(i))
                                         : Variant(std::int32_t{2});
      bench.Db->WriteValue(testing::KernelTestBench::Var(name), other);
    }
    second = Build();
  }
  void TestBody() override {}

  std::string Build() {
    clsParameters parameters;
    parameters.SetDDComponents(model);
    parameters.SetDDMenu(bench.Kernel->GetMenu(testing::KernelTestBench::Def("export", 2)));
    return parameters.GetParameters("FDT");
  }
  bool Apply(const std::string& document) {
    clsParameters parameters;
    parameters.SetDDComponents(model);
    parameters.SetFDTBusinessObject(business);
    return parameters.SetParameters("", document);
  }

  std::string first, second;
};

void BM_ParameterDocumentBuild(benchmark::State& state) {
  ParameterBench data;
  for (auto _ : state) benchmark::DoNotOptimize(data.Build());
  state.counters["bytes"] = static_cast<double>(data.first.size());
}
BENCHMARK(BM_ParameterDocumentBuild)->Unit(benchmark::kMillisecond);

// One iteration applies both documents: every value is written twice.
void BM_ParameterDocumentApplyTwice(benchmark::State& state) {
  ParameterBench data;
  for (auto _ : state) {
    if (!data.Apply(data.first) || !data.Apply(data.second)) state.SkipWithError("a document was refused");
  }
}
BENCHMARK(BM_ParameterDocumentApplyTwice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::bench
