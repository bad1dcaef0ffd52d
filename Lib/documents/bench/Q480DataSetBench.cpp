// The whole data set of the Q480's device data model (every device variable given a value): its
// parameter document of the standard upload menu (built, and applied with every value changed),
// and its persistence records saved into the property bag's bytes and restored.

#include <benchmark/benchmark.h>

#include "Lib/components/CComponentModelFactory.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsParameters.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "platform/automation/Collection.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv::bench {
namespace {

// Members are built in declaration order, so the manual event loop is already current when the
// constructor body creates the model. They are destroyed in reverse order after the destructor
// body, so the loop also outlasts the release of the model.
struct Q480DataSet {
  Q480DataSet() {
    // The device has to be registered before the factory is asked for its class, and the values
    // filled in before anything is built from them.
    testing::RegisterQ480(QV_TXDEVDESC_PATH);
    model = factory.CreateOnlineModel(testing::kQ480Class);
    testing::FillQ480Values(model);
    model->HARTComm()->SetAddressInformation(3, "TT-480  ", "");
    // Collects the definitions the persistence benchmark saves: a database entry counts only when
    // it yields a variable.
    for (const auto& entry : model->DDWorkerDB()->NewEnum())
      if (entry->MakeVariable()) all.Add(entry->ObjectDefinition());
  }
  ~Q480DataSet() {
    // The model goes first, while the default registry hive is still in place.
    factory.ReleaseModel(model);
    RegistryHive::SetDefault(nullptr);
  }
  std::string Document() {
    clsParameters parameters;
    parameters.SetDDComponents(std::dynamic_pointer_cast<CDDComponents>(model));
    parameters.SetDDMenu(model->DDKernel()->GetMenu(DDDefinition::Create("__KVX__upload_variables", DDItemKind::Menu)));
    return parameters.GetParameters("FDT");
  }
  bool Apply(const std::string& document) {
    // A new object for each call, so no state of one application reaches the next.
    clsParameters parameters;
    parameters.SetDDComponents(std::dynamic_pointer_cast<CDDComponents>(model));
    parameters.SetFDTBusinessObject(business);
    return parameters.SetParameters("", document);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  CComponentModelFactory factory;
  std::shared_ptr<testing::RecordingModelProvider> business = std::make_shared<testing::RecordingModelProvider>();
  IDDComponentsPtr model;
  DDDataSet all;
};

void BM_Q480ParameterDocumentBuild(benchmark::State& state) {
  Q480DataSet data;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = data.Document().size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Q480ParameterDocumentBuild)->Unit(benchmark::kMillisecond);

// The data set's own document, applied: every value read, checked and found unchanged.
void BM_Q480ParameterDocumentApply(benchmark::State& state) {
  // Fixture and document are made before the loop and stay outside the measured time.
  Q480DataSet data;
  const std::string document = data.Document();
  for (auto _ : state)
    if (!data.Apply(document)) state.SkipWithError("the document was refused");
}
BENCHMARK(BM_Q480ParameterDocumentApply)->Unit(benchmark::kMillisecond);

void BM_Q480PersistSaveAndRestore(benchmark::State& state) {
  Q480DataSet data;
  std::size_t records = 0;
  for (auto _ : state) {
    // Each round starts with an empty data set. Writing the bag to bytes and reading it back puts
    // the serialisation into the measurement, and the values restored at the end are those just
    // saved, so the next round meets the same data.
    FDT12DataSet saved;
    FDT12Utils::ReadPersistentVariables(*saved.offlineRecords, data.model->DDWorkerDB(), data.all, false);
    PropertyBag bag;
    FDT12PersistBag::Write(bag, saved);
    const FDT12DataSet loaded = FDT12PersistBag::Read(PropertyBag::FromBytes(bag.ToBytes()));
    FDT12Utils::ReadAllPersistentVariables(*loaded.offlineRecords, data.model->DDWorkerDB());
    records = static_cast<std::size_t>(saved.offlineRecords->Count());
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_Q480PersistSaveAndRestore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::bench
