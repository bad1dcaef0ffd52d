#include "Lib/common/DDConstants.h"

#include "Lib/common/CStdCodeParams.h"
#include "platform/automation/Conversions.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

struct ShowDDInformationCache {
  bool flag = false;
  bool loaded = false;
};

ShowDDInformationCache& Cache() {
  thread_local ShowDDInformationCache cache;
  return cache;
}

}  // namespace

void LoadShowDDInformation() {
  auto& cache = Cache();
  cache.flag = true;
  // a missing key or value, or data that is no number, leaves the switch on
  TryStep([&] {
    const RegistryKey key = RegistryHive::Default()->OpenKey(kDtmRegistryKey);
    cache.flag = CDbl(key.Data("ShowDDInformation")) != 0.0;
  });
  cache.loaded = true;
}

bool ShowDDInformation() {
  if (!Cache().loaded) LoadShowDDInformation();
  return Cache().flag;
}

}  // namespace qv
