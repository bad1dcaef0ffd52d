#include "Lib/gui/CGUIObj.h"


#include "Lib/common/API32Helpers.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IGuiCont2.h"
#include "Lib/gui/ModuleIdentity.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr std::int32_t kLifeSignalInterval = 100;

// True when both entries hold equal items of the kind (a variable or a method).
bool SameState(const DDObject& stored, const DDObject& current) {
  if (const auto variable = current.MakeVariable()) {
    const auto kept = stored.MakeVariable();
    return kept && kept->IsEqual(*variable);
  }
  if (const auto method = current.Method()) {
    const auto kept = stored.Method();
    return kept && kept->IsEqual(*method);
  }
  return false;
}

}  // namespace

CGUIObj::CGUIObj(IDDDTMGUIPtr control) { SetGuiControl(std::move(control)); }

CGUIObj::~CGUIObj() = default;

void CGUIObj::SetGuiControl(IDDDTMGUIPtr control) {
  control_ = std::move(control);
  toldVariables_.clear();
  toldMethods_.clear();
  currentRefreshSet_.reset();
  currentObservedSet_.reset();
  container_ = std::dynamic_pointer_cast<IGuiCont2>(control_);
  isLocal_ = true;
  if (!container_) return;
  const auto local = TryValue([&] {
    return container_->hAppInstance() == LibraryInstanceHandle() &&
           container_->ThreadId() == CurrentThreadId();
  });
  isLocal_ = local.value_or(false);
}

bool CGUIObj::IsNewObject(const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  const std::int32_t kind = definition ? definition->Kind() : -1;
  if (kind != 0 && kind != 4) return true;
  auto& stored = ToldObject(kind, definition->Name());
  if (!stored) {
    stored = object->GetCopy();
  } else if (SameState(*stored, *object)) {
    return false;
  } else {
    stored->CopyFrom(*object);  // the copy is this object's alone: taken over in place
  }
  return true;
}

DDObjectPtr& CGUIObj::ToldObject(std::int32_t kind, const std::string& name) {
  auto& told = kind == 0 ? toldVariables_ : toldMethods_;
  if (Collection::NeedsFolding(name)) return told[Collection::FoldKey(name)];
  const auto it = told.find(std::string_view(name));
  return it != told.end() ? it->second : told[name];
}

void CGUIObj::DisConnect() {
  toldVariables_.clear();
  toldMethods_.clear();
  control_.reset();
  container_.reset();
  currentRefreshSet_.reset();
  currentObservedSet_.reset();
}

std::shared_ptr<DDDataSet> CGUIObj::Collected(const std::shared_ptr<DDDataSet>& received) const {
  if (isLocal_) return received;
  auto copy = std::make_shared<DDDataSet>();
  for (std::int32_t i = 1; i <= received->Count(); ++i) {
    TryStep([&] {
      const auto definition = received->Item(i);
      if (definition && definition->Kind() != -1) copy->Add(DDDefinition::Create(definition->Name(), definition->Kind()));
    });
  }
  return copy;
}

void CGUIObj::CollectRefreshData(DDDataSet& DynData) {
  if (!container_) return;
  auto received = std::make_shared<DDDataSet>();
  TryStep([&] { container_->CollectRefreshData(received); });
  currentRefreshSet_ = Collected(received);
  for (const auto* set : {currentRefreshSet_.get(), currentObservedSet_.get()}) {
    if (!set) continue;
    for (std::int32_t i = 1; i <= set->Count(); ++i) DynData.Add(set->Item(i));
  }
}

void CGUIObj::CollectObservedData() {
  if (!container_) return;
  auto received = std::make_shared<DDDataSet>();
  TryStep([&] { container_->CollectObservedData(received); });
  currentObservedSet_ = Collected(received);
}

void CGUIObj::AsyncReadVariableProgress(const DDDefinitionPtr& Definition) {
  if (!container_) return;
  for (const auto& set : {currentRefreshSet_, currentObservedSet_}) {
    if (!set || !set->Contains(Definition)) continue;
    Variant none{ObjectPtr()};
    TryStep([&] { control_->LifeSignal(LifeSignalKind::TransactionRunning, none); });
  }
}

void CGUIObj::LifeSignal(LifeSignalKind::Kind code, Variant& signalObject) {
  if (code == LifeSignalKind::TransactionEnded || !container_) {
    control_->LifeSignal(code, signalObject);
    return;
  }
  if (TickIntervalElapsed(lastLifeSignalTick_, kLifeSignalInterval)) {
    TryStep([&] { control_->LifeSignal(code, signalObject); });
  }
}

}  // namespace qv
