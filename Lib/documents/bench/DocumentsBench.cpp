// Benchmarks of the FDT documents: one variable as an "fdt:DtmVariable" fragment, and a data set
// of 500 variables saved into persistence records and the property bag's bytes and restored.
// Google Benchmark reports real ("Time") and CPU time.

#include <benchmark/benchmark.h>

#include <string>

#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/bench/BenchFakes.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsXmlConverter.h"
#include "platform/automation/Collection.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv::bench {
namespace {

constexpr int kDataSetSize = 500;

DDVariablePtr NewVariable(const std::string& name, int index) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  switch (index % 4) {
    case 0:
      variable->MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
      variable->SetValue(Variant(index * 0.25f));
      break;
    case 1:
      variable->MutableTypeInfo()->SetTypeCode(DDTypeCode::Unsigned);
      variable->SetValue(Variant(index));
      break;
    case 2:
      variable->MutableTypeInfo()->SetTypeCode(DDTypeCode::Ascii);
      variable->SetValue(Variant("TAG " + std::to_string(index)));
      break;
    default:
      variable->MutableTypeInfo()->SetTypeCode(DDTypeCode::Enumerated);
      variable->SetValue(Variant(std::int16_t{2}));
      break;
  }
  variable->SetUnit("mA");
  variable->SetAvailable(true);
  return variable;
}

void BM_ConvertDtmVariable(benchmark::State& state) {
  clsXmlConverter converter;
  auto variable = NewVariable("digital_value", 0);
  variable->SetConstantUnit("mA");
  variable->MutableTypeInfo()->SetDisplayFormat("6.3f");
  variable->MutableTypeInfo()->SetLastRangeIndex(0);
  variable->MutableTypeInfo()->SetMinValue(0, Variant(4.0f));
  variable->MutableTypeInfo()->SetMaxValue(0, Variant(20.0f));
  for (auto _ : state) benchmark::DoNotOptimize(converter.xmlConvertDtmVariable(variable, false, ""));
}
BENCHMARK(BM_ConvertDtmVariable)->Unit(benchmark::kMicrosecond);

void BM_PersistSaveAndRestoreDataSet(benchmark::State& state) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scoped{loop};
  auto db = std::make_shared<CDDWorkerDB>();
  DDDataSet names;
  for (int i = 0; i < kDataSetSize; ++i) {
    const std::string name = "variable_" + std::to_string(i);
    db->AddObject(DDObject::Create(NewVariable(name, i)));
    names.Add(DDDefinition::Create(name, DDItemKind::Variable));
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    FDT12DataSet saved;
    FDT12Utils::ReadPersistentVariables(*saved.offlineRecords, db, names, false);
    PropertyBag bag;
    FDT12PersistBag::Write(bag, saved);
    const auto stream = bag.ToBytes();
    bytes = stream.size();
    const FDT12DataSet loaded = FDT12PersistBag::Read(PropertyBag::FromBytes(stream));
    FDT12Utils::ReadAllPersistentVariables(*loaded.offlineRecords, db);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PersistSaveAndRestoreDataSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::bench
