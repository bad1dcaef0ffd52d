#pragma once
// CGUIObj: one object registered with the GUI manager. For a GUI container (an object with
// IGuiCont2) it keeps copies of the variables and methods last told to it, so that it is told
// only of changes, the refresh and observed sets last collected from it, and the tick of the last
// life signal passed to it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/gui/LifeSignalKind.h"
#include "platform/automation/Variant.h"

namespace qv {

class CGUIObj {
public:
  explicit CGUIObj(IDDDTMGUIPtr control);
  ~CGUIObj();

  const IDDDTMGUIPtr& GuiControl() const noexcept { return control_; }
  void SetGuiControl(IDDDTMGUIPtr control);
  bool IsContainer() const noexcept { return container_ != nullptr; }
  bool IsLocal() const noexcept { return isLocal_; }

  // Whether the container is to be told about the object: true for other kinds, and for a
  // variable or method that differs from the state last told to it.
  bool IsNewObject(const DDObjectPtr& object);
  void DisConnect();
  // Collects the container's refresh set and adds it and the last observed set to DynData.
  void CollectRefreshData(DDDataSet& DynData);
  // Collects the container's observed set.
  void CollectObservedData();
  // Life signal 2 to a container that refreshes or observes the definition being read.
  void AsyncReadVariableProgress(const DDDefinitionPtr& Definition);
  // Code 3 and objects that are not containers: passed on at once; other codes reach a container
  // at most every 100 ms, errors ignored.
  void LifeSignal(LifeSignalKind::Kind code, Variant& signalObject);

private:
  std::shared_ptr<DDDataSet> Collected(const std::shared_ptr<DDDataSet>& received) const;

  // The copies last told to the container, variables and methods apart, under their folded
  // name; a name that needs no folding is looked up without a copy.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  using ToldObjects = std::unordered_map<std::string, DDObjectPtr, NameHash, std::equal_to<>>;
  DDObjectPtr& ToldObject(std::int32_t kind, const std::string& name);
  ToldObjects toldVariables_;
  ToldObjects toldMethods_;
  std::shared_ptr<DDDataSet> currentRefreshSet_;
  std::shared_ptr<DDDataSet> currentObservedSet_;
  IDDDTMGUIPtr control_;
  IGuiCont2Ptr container_;
  bool isLocal_ = true;
  std::int32_t lastLifeSignalTick_ = 0;
};

}  // namespace qv
