// Cost of the copies the parameter database hands out: a code-table variable with 174
// enumeration values, and a plain float variable.

#include <benchmark/benchmark.h>

#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace {

// Builds the large fixture: values 0 to 173, each with an item object of its own, so a copy has
// 174 entries to deal with.
std::shared_ptr<qv::DDObject> CodeTable() {
  auto v = std::make_shared<qv::DDVariable>();
  v->SetDefinition(qv::DDDefinition::Create("units_code", 0));
  v->MutableTypeInfo()->SetTypeCode(4);
  v->MutableTypeInfo()->SetMaxEnumValue(253);
  for (int i = 0; i < 174; ++i) {
    auto e = std::make_shared<qv::DDEnumValue>();
    e->SetValue(i);
    e->SetDescription("degC|fr|degr?s Celsius|de|Grad Celsius|kt|sessi");
    v->MutableTypeInfo()->AddEnumValue(i, e);
  }
  return v->MakeObject();
}

// The table is built before the loop, so only GetCopy is timed; DoNotOptimize keeps the compiler
// from discarding the unused copy.
void BM_CopyCodeTableVariable(benchmark::State& state) {
  const auto entry = CodeTable();
  for (auto _ : state) benchmark::DoNotOptimize(entry->GetCopy());
}
BENCHMARK(BM_CopyCodeTableVariable);

// The small counterpart, with one minimum, one value and no enumeration items; set against the
// code table it shows what those items cost.
void BM_CopyFloatVariable(benchmark::State& state) {
  auto v = std::make_shared<qv::DDVariable>();
  v->SetDefinition(qv::DDDefinition::Create("digital_value", 0));
  v->MutableTypeInfo()->SetTypeCode(0);
  v->MutableTypeInfo()->SetMinValue(0, qv::Variant(0.0));
  v->SetValue(qv::Variant(23.5));
  const auto entry = v->MakeObject();
  for (auto _ : state) benchmark::DoNotOptimize(entry->GetCopy());
}
BENCHMARK(BM_CopyFloatVariable);

void BM_DataSetContains(benchmark::State& state) {
  qv::DDDataSet set;
  for (int i = 0; i < 800; ++i) set.Add(qv::DDDefinition::Create("variable_" + std::to_string(i), 0));
  // The probe is in upper case while the set was given "variable_400", the 401st of 800 names, so
  // finding it takes a match that ignores case.
  const auto probe = qv::DDDefinition::Create("VARIABLE_400", 0);
  for (auto _ : state) benchmark::DoNotOptimize(set.Contains(probe));
}
BENCHMARK(BM_DataSetContains);

}  // namespace
