// Benchmarks of the parameter database: filling it, reading current entries, writing values with
// their side effects, and refresh and unit relations over 100 dependent variables.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Lib/common/CHartUnit.h"
#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/bench/BenchFakes.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::bench {
namespace {

// prefix followed by the number (built by appending, which keeps GCC's -Wrestrict quiet).
std::string Numbered(const char* prefix, int number) {
  std::string name(prefix);
  name += std::to_string(number);
  return name;
}

// The variable is available from the start. The type code defaults to Float, so a text variable
// has to pass its own code, as unit_code does with Ascii.
DDObjectPtr NewVariable(const std::string& name, Variant value, std::int32_t typeCode = DDTypeCode::Float) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  variable->MutableTypeInfo()->SetTypeCode(typeCode);
  variable->SetValue(std::move(value));
  variable->SetAvailable(true);
  return DDObject::Create(variable);
}

// A database in a component model with a counting GUI manager and a reading kernel.
struct Model {
  // The member initializers have all run before this body, so db, gui and kernel exist here. Their
  // slots in components are filled first, and db receives the component model last, when it is
  // complete. The kernel also gets db directly, because it answers reads from it.
  Model() {
    components->database = db;
    components->gui = gui;
    components->kernel = kernel;
    kernel->database = db;
    db->SetComponentModel(components);
  }
  ~Model() {
    // components refers to db and db was given components, so the link is cut from both sides
    // while the two still exist.
    db->SetComponentModel(nullptr);
    components->database.reset();
  }
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  // Members are built in declaration order and destroyed in reverse. Standing between loop and db,
  // this makes the loop current before the database is constructed and keeps it current until the
  // db member is gone.
  ScopedCurrentEventLoop scoped{loop};
  std::shared_ptr<CDDWorkerDB> db = std::make_shared<CDDWorkerDB>();
  std::shared_ptr<CountingGui> gui = std::make_shared<CountingGui>();
  std::shared_ptr<ReadingKernel> kernel = std::make_shared<ReadingKernel>();
  std::shared_ptr<PlainComponents> components = std::make_shared<PlainComponents>();
};

// Times the AddObject calls and one Count. Building the 1000 objects and the empty database, and
// destroying them, happens while the clock is paused. Each pass needs a new database, because in a
// filled one the names would already be taken.
void BM_Add1000Entries(benchmark::State& state) {
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scoped{loop};
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<DDObjectPtr> objects;
    objects.reserve(1000);
    for (int i = 0; i < 1000; ++i) objects.push_back(NewVariable(Numbered("device_variable_", i), Variant(1.0)));
    auto db = std::make_shared<CDDWorkerDB>();
    state.ResumeTiming();
    for (const auto& object : objects) db->AddObject(object);
    benchmark::DoNotOptimize(db->Count());
    state.PauseTiming();
    // Teardown stays between PauseTiming and ResumeTiming, so releasing 1000 entries does not
    // count as insertion time.
    db.reset();
    objects.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Add1000Entries)->Unit(benchmark::kMicrosecond);

void BM_ReadObjectCurrentItem(benchmark::State& state) {
  Model model;
  for (int i = 0; i < 1000; ++i) model.db->AddObject(NewVariable(Numbered("v", i), Variant(1.0)));
  auto menu = std::make_shared<DDMenu>();
  menu->SetDefinition(DDDefinition::Create("Root_Menu", DDItemKind::Menu));
  model.db->AddObject(DDObject::Create(menu));
  // An update stamp equal to the change counter marks the menu as current, which is the case this
  // benchmark reads. The entry was added as Root_Menu and is found in lower case, since names are
  // compared without regard to case.
  model.db->FindEntry("root_menu")->SetUpdateStamp(model.db->ChangeCounter());
  // Created once before the loop, so that the passes measure the read and not the building of a
  // definition.
  const auto definition = DDDefinition::Create("root_menu", DDItemKind::Menu);
  for (auto _ : state) benchmark::DoNotOptimize(model.db->ReadObject(definition));
}
BENCHMARK(BM_ReadObjectCurrentItem);

void BM_ReadObjectVariable(benchmark::State& state) {
  Model model;
  for (int i = 0; i < 1000; ++i) model.db->AddObject(NewVariable(Numbered("v", i), Variant(1.0)));
  // v500 was added in the middle of v0 to v999, so it is neither the first nor the last entry.
  const auto definition = DDDefinition::Create("v500", DDItemKind::Variable);
  for (auto _ : state) benchmark::DoNotOptimize(model.db->ReadObject(definition));
}
BENCHMARK(BM_ReadObjectVariable);

void BM_WriteValue(benchmark::State& state) {
  Model model;
  for (int i = 0; i < 1000; ++i) model.db->AddObject(NewVariable(Numbered("v", i), Variant(1.0)));
  const auto definition = DDDefinition::Create("v500", DDItemKind::Variable);
  double value = 0;
  // The value grows by 1 with each pass: 1.0, 2.0, 3.0 and so on. The first pass repeats the
  // stored 1.0; from the second on, each write is a real change of value.
  for (auto _ : state) model.db->WriteValue(definition, Variant(value += 1.0));
  benchmark::DoNotOptimize(model.gui->shown);
}
BENCHMARK(BM_WriteValue);

void BM_SetRefresh100Dependents(benchmark::State& state) {
  Model model;
  model.db->AddObject(NewVariable("trigger", Variant(1.0)));
  // The target definitions are prepared here, so that the timed part holds no string building or
  // allocation of definitions.
  std::vector<DDDefinitionPtr> targets;
  for (int i = 0; i < 100; ++i) {
    const std::string name = Numbered("target", i);
    model.db->AddObject(NewVariable(name, Variant(1.0)));
    targets.push_back(DDDefinition::Create(name, DDItemKind::Variable));
  }
  const auto trigger = DDDefinition::Create("trigger", DDItemKind::Variable);
  double value = 0;
  for (auto _ : state) {
    // The trigger is written first and then named as the second argument of 100 SetRefresh calls,
    // so one pass is one change of the trigger followed by its whole fan-out.
    model.db->WriteValue(trigger, Variant(value += 1.0));
    for (const auto& target : targets) model.db->SetRefresh(target, trigger);
    state.PauseTiming();
    // A null definition addresses every variable. Making them all available again with the clock
    // stopped lets each pass begin with the same 101 available variables.
    model.db->SetVariableAvailable(nullptr, true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetRefresh100Dependents)->Unit(benchmark::kMicrosecond);

void BM_SetUnit100Dependents(benchmark::State& state) {
  Model model;
  auto celsius = std::make_shared<CHartUnit>();
  celsius->Initialize(32, 1.0, 0.0, "degC|de|Grad C", "");
  auto fahrenheit = std::make_shared<CHartUnit>();
  // Factor and offset fit the usual conversion when the offset is added first: (20 + 17.78) * 1.8
  // = 68, the same as 20 * 1.8 + 32.
  fahrenheit->Initialize(33, 1.8, 160.0 / 9.0, "degF|de|Grad F", "");
  model.db->AddUnit(celsius);
  model.db->AddUnit(fahrenheit);
  model.db->AddObject(NewVariable("unit_code", Variant("degC"), DDTypeCode::Ascii));
  const auto unit = DDDefinition::Create("unit_code", DDItemKind::Variable);
  std::vector<DDDefinitionPtr> dependents;
  for (int i = 0; i < 100; ++i) {
    const std::string name = Numbered("temperature", i);
    model.db->AddObject(NewVariable(name, Variant(20.0 + i)));
    dependents.push_back(DDDefinition::Create(name, DDItemKind::Variable));
    // One untimed call for each variable while the unit code still reads degC, so the first timed
    // pass is already a change from one unit to the other. The values run from 20.0 to 119.0.
    model.db->SetUnit(dependents.back(), unit);
  }
  bool fahrenheitNow = false;
  for (auto _ : state) {
    // Flipped before the write, so the first pass writes degF over the initial degC, the second
    // degC again, and so on. No pass writes the unit that is already stored.
    fahrenheitNow = !fahrenheitNow;
    model.db->WriteValue(unit, Variant(fahrenheitNow ? "degF" : "degC"));
    for (const auto& dependent : dependents) model.db->SetUnit(dependent, unit);
  }
}
BENCHMARK(BM_SetUnit100Dependents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::bench
