#pragma once
// The small device model most kernel tests share: a process value with its unit code, read by
// command 3 and written by command 35, universal commands 0 and 1, a local and a password
// variable, and a variable that no command reads.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"

namespace qv::testing {

inline void BuildBasicModel(KernelTestBench& bench) {
  auto& d = *bench.Device;
  d.AddVariable("response_code", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
  d.AddVariable("device_status", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
  d.AddVariable("pv_unit", DDTypeCode::Unsigned, Variant(std::int32_t{32}));
  d.AddVariable("pv", DDTypeCode::Float, Variant(0.0f));
  d.AddVariable("sv", DDTypeCode::Float, Variant(0.0f));
  d.AddVariable("tag", DDTypeCode::Ascii, Variant(std::string("TT-1")));
  d.AddVariable("local_var", DDTypeCode::Float, Variant(1.0), true);
  d.AddVariable("secret", DDTypeCode::Password, Variant(std::string("abc")));
  d.AddVariable("orphan", DDTypeCode::Float, Variant(0.0f));

  using M = TestDataModel;
  auto cmd0 = d.AddCommand("read_unique_identifier", 0, DDOperation::Read);
  M::AddTransaction(cmd0, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("sv")});
  auto cmd1 = d.AddCommand("read_pv_cmd1", 1, DDOperation::Read);
  M::AddTransaction(cmd1, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("sv")});
  auto cmd3 = d.AddCommand("read_dynamic_variables", 3, DDOperation::Read);
  M::AddTransaction(cmd3, 0, {},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("pv_unit"), M::VarItem("pv"),
                     M::VarItem("sv")});
  M::AddResponseCode(cmd3->ResponseCodes(), 8, 2, "Warning", "update in progress");
  M::AddResponseCode(cmd3->ResponseCodes(), 16, 4, "Access restricted", "locked");
  M::AddResponseCode(cmd3->ResponseCodes(), 32, 4, "Busy", "device busy");
  auto cmd35 = d.AddCommand("write_pv", 35, DDOperation::Write);
  M::AddTransaction(cmd35, 0, {M::VarItem("pv")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("pv")});
  auto cmd18 = d.AddCommand("write_tag", 18, DDOperation::Write);
  M::AddTransaction(cmd18, 0, {M::VarItem("tag"), M::VarItem("secret")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("tag"),
                     M::VarItem("secret")});
  auto cmd13 = d.AddCommand("read_tag", 13, DDOperation::Read);
  M::AddTransaction(cmd13, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("tag"),
                                   M::VarItem("secret")});
  auto cmd38 = d.AddCommand("reset_flag", 38, DDOperation::Command);
  M::AddTransaction(cmd38, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status")});

  bench.Comm->Replies[0] = {{Variant(0), Variant(0), Variant(1.5)}, 0};
  bench.Comm->Replies[1] = {{Variant(0), Variant(0), Variant(2.5)}, 0};
  bench.Comm->Replies[3] = {{Variant(0), Variant(0), Variant(32), Variant(21.5), Variant(3.5)}, 0};
  bench.Comm->Replies[35] = {{Variant(0), Variant(0), Variant()}, 0};
  bench.Comm->Replies[13] = {{Variant(0), Variant(0), Variant("TT-9"), Variant("xyz")}, 0};
  bench.Comm->Replies[18] = {{Variant(0), Variant(0)}, 0};
  bench.Comm->Replies[38] = {{Variant(0), Variant(0)}, 0};
}

// An action list of method definitions.
inline DDItemListPtr Actions(const std::vector<std::string>& methods) {
  auto list = std::make_shared<DDItemList>();
  for (const auto& name : methods) list->Add(DDDefinition::Create(name, DDItemKind::Method));
  return list;
}

// Gives a variable of the loaded bench the post-read action "post_read", whose body is body.
inline void AddPostReadMethod(KernelTestBench& bench, const std::string& variable, TestDataModel::BodyHook body) {
  auto action = std::make_shared<DDItemList>();
  action->Add(KernelTestBench::Def("post_read", DDItemKind::Method));
  bench.Device->AddMethod("post_read", "Post read");
  bench.Db->AddObject(bench.Device->Items.back());
  bench.Device->Compute[variable] = [action](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetPostReadActions(action);
  };
  bench.Device->Bodies["post_read"] = std::move(body);
}

// Methods whose bodies only log their run (name and context) into a shared log.
inline void AddLoggingMethods(KernelTestBench& bench, const std::vector<std::string>& names,
                              std::shared_ptr<std::vector<std::string>> log) {
  for (const auto& name : names) {
    bench.Device->AddMethod(name, name);
    bench.Device->Bodies[name] = [name, log](const IDDKernelPtr&, DDObjectPtr& context, bool& inAbort) {
      const auto definition = context ? context->ObjectDefinition() : nullptr;
      log->push_back(name + "@" + (definition ? definition->Name() : std::string("-")) + (inAbort ? "!" : ""));
    };
  }
}

}  // namespace qv::testing
