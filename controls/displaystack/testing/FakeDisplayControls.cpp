/*
 * Swaps the class registry's entries for the two display ProgIDs for ones that create models, and
 * undoes this on destruction. The static helpers need no instance; they create models directly or
 * reach the model behind an interface pointer.
 */
#include "controls/displaystack/testing/FakeDisplayControls.h"

#include "interfaces/displaystack/DisplayStackFwd.h"

namespace qv {
namespace {

constexpr const char* kFakeStackClsid = "{3C1D2B7A-0E45-4F8B-9A61-77D2C8B5E401}";
constexpr const char* kFakeDisplayClsid = "{3C1D2B7A-0E45-4F8B-9A61-77D2C8B5E402}";

}  // namespace

std::shared_ptr<DisplayStackModel> FakeDisplayControls::NewStack() { return std::make_shared<DisplayStackModel>(); }

std::shared_ptr<DisplayModel> FakeDisplayControls::NewDisplay() { return DisplayModel::Create(); }

FakeDisplayControls::FakeDisplayControls() {
  auto& registry = ClassRegistry::Instance();
  // Existing entries are copied before ReplaceClass overwrites them, as the destructor needs them.
  for (const char* progId : {kDisplayStackProgId, kDisplayProgId}) {
    if (auto entry = registry.FindByProgId(progId)) replaced_.push_back(*entry);
  }
  registry.ReplaceClass(ClassEntry{kDisplayStackProgId, kFakeStackClsid, "", "", [] { return ObjectPtr(NewStack()); }});
  registry.ReplaceClass(ClassEntry{kDisplayProgId, kFakeDisplayClsid, "", "", [] { return ObjectPtr(NewDisplay()); }});
}

FakeDisplayControls::~FakeDisplayControls() {
  auto& registry = ClassRegistry::Instance();
  registry.UnregisterClass(kDisplayStackProgId);
  registry.UnregisterClass(kDisplayProgId);
  // A ProgID that had no entry before is not in the list and so stays unregistered.
  for (auto& entry : replaced_) registry.ReplaceClass(entry);
}

std::shared_ptr<DisplayModel> FakeDisplayControls::ModelOf(const IDisplayPtr& display) {
  // The cast gives null for a null display or another implementation of the interface, and
  // EditorOf passes that null on.
  return std::dynamic_pointer_cast<DisplayModel>(display);
}

std::shared_ptr<ParameterEditorModel> FakeDisplayControls::EditorOf(const IDisplayPtr& display, std::int32_t itemIndex) {
  auto model = ModelOf(display);
  return model ? model->ItemList()->At(itemIndex)->Editor() : nullptr;
}

}  // namespace qv
