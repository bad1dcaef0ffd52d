#pragma once
// Fixture of the proxy and SDK server tests: a manual event loop, an in-memory registry with the
// request mode, a fake communication DTM and a recording event sink.

#include "Lib/common/CStdCodeParams.h"
#include "Lib/communication/clsFDTComm.h"
#include "Lib/communication/tests/CommTestSupport.h"
#include "platform/registry/RegistryHive.h"
#include "platform/fdt/FdtTypes.h"

namespace qv::testing {

class ProxyTest : public ::testing::Test {
protected:
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>(5000);
  ScopedCurrentEventLoop scope{loop};
  std::shared_ptr<RegistryHive> hive = RegistryHive::InMemory();
  std::shared_ptr<FakeCommDtm> dtm = std::make_shared<FakeCommDtm>(*loop);
  std::shared_ptr<RecordingSink> sink = RecordingSink::Create();
  clsFDTCommPtr proxy;

  void SetUp() override { RegistryHive::SetDefault(hive); }
  void TearDown() override {
    if (proxy) proxy->Terminate();
    RegistryHive::SetDefault(nullptr);
  }
  void SetMode(const std::string& mode) { hive->SetString(kDtmRegistryKey, "TransactionRequestMode", mode); }
  void SetMode(std::int32_t mode) {
    hive->SetDword(kDtmRegistryKey, "TransactionRequestMode", static_cast<std::uint32_t>(mode));
  }
  // A proxy in the given mode, channel set and connected (the connect answered).
  clsFDTCommPtr Connected(std::int32_t mode = 2) {
    SetMode(mode);
    proxy = clsFDTComm::Create(loop.get());
    proxy->SetCommunicationDTM(dtm);
    proxy->ConnectRequest(sink, "C-0", std::string(FdtProtocol::Hart), "<connect/>");
    loop->RunUntilIdle();
    sink->Events.clear();
    dtm->Requests.clear();
    return proxy;
  }
  std::vector<std::string> SentIds(const std::string& kind = "transaction") const {
    std::vector<std::string> ids;
    for (const auto& r : dtm->Requests) {
      if (r.kind == kind) ids.push_back(r.invokeId);
    }
    return ids;
  }
  std::vector<std::string> AnsweredIds() const {
    std::vector<std::string> ids;
    for (const auto& e : sink->Events) {
      const auto first = e.find('|');
      const auto second = e.find('|', first + 1);
      ids.push_back(e.substr(first + 1, second - first - 1));
    }
    return ids;
  }
};

}  // namespace qv::testing
