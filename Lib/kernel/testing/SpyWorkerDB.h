#pragma once
// SpyWorkerDB: the real parameter database that also records the relation effects the kernel
// hands to it: "refresh:<variable>|<cause>" and "unit:<variable>|<unit variable>", in order.

#include <string>
#include <vector>

#include "Lib/database/CDDWorkerDB.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv::testing {

class SpyWorkerDB : public CDDWorkerDB {
public:
  std::vector<std::string> RelationCalls;

  void SetRefresh(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) override {
    RelationCalls.push_back("refresh:" + Name(RightVarDef) + "|" + Name(LeftVarDef));
    CDDWorkerDB::SetRefresh(RightVarDef, LeftVarDef);
  }
  void SetUnit(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) override {
    RelationCalls.push_back("unit:" + Name(RightVarDef) + "|" + Name(LeftVarDef));
    CDDWorkerDB::SetUnit(RightVarDef, LeftVarDef);
  }

private:
  static std::string Name(const DDDefinitionPtr& definition) { return definition ? definition->Name() : "-"; }
};

}  // namespace qv::testing
