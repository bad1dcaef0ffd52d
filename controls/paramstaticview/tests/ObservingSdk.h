#pragma once
// An SDK manager for the display controls' tests that keeps each registration's sink, so a test can
// deliver a change of one attribute of a variable as the SDK layer does. Attribute codes it is
// told to refuse get no registration.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdk/ISDKObserver.h"

namespace qv::display::test {

class ObservingSdk : public ISDKObserverManager, public std::enable_shared_from_this<ObservingSdk> {
public:
  struct Registration {
    std::string variable;
    std::int32_t code = 0;
    std::int32_t callbackId = 0;
    std::shared_ptr<ISDKObserverCallback> sink;
    bool enabled = false;
    bool released = false;
  };

  HRESULT LookupItem(bool, const std::string& variableId, ObjectPtr& item) override {
    if (variableId == "missing") return E_FAIL;
    item = std::make_shared<Item>(variableId);
    return S_OK;
  }
  HRESULT GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) override {
    observable = std::make_shared<Observable>(shared_from_this(), std::static_pointer_cast<Item>(item)->name);
    return S_OK;
  }

  // Delivers the value to every enabled, unreleased registration of the variable's attribute;
  // the results of the sinks.
  std::vector<HRESULT> Notify(const std::string& variable, std::int32_t code, const Variant& value) {
    std::vector<HRESULT> results;
    for (std::size_t i = 0; i < registrations.size(); ++i) {
      const Registration r = registrations[i];
      if (r.variable == variable && r.code == code && r.enabled && !r.released)
        results.push_back(r.sink->OnChange(r.callbackId, value));
    }
    return results;
  }
  // "variable:code" of each registration, in order.
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const auto& r : registrations) codes.push_back(r.variable + ":" + std::to_string(r.code));
    return codes;
  }

  std::vector<Registration> registrations;
  std::set<std::int32_t> refused;

private:
  struct Item : Object {
    explicit Item(std::string name) : name(std::move(name)) {}
    std::string name;
  };
  class Registrar : public ISDKObserverRegistration {
  public:
    Registrar(std::shared_ptr<ObservingSdk> sdk, std::string variable, std::int32_t code)
        : sdk_(std::move(sdk)), variable_(std::move(variable)), code_(code) {}
    HRESULT Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>& sink,
                     std::int32_t& cookie) override {
      sdk_->registrations.push_back({variable_, code_, callbackId, sink});
      cookie = static_cast<std::int32_t>(sdk_->registrations.size());
      return S_OK;
    }
    HRESULT Enable(std::int32_t cookie) override { return Set(cookie, &Registration::enabled, true); }
    HRESULT Disable(std::int32_t cookie) override { return Set(cookie, &Registration::enabled, false); }
    HRESULT Release(std::int32_t cookie) override {
      Set(cookie, &Registration::released, true);
      sdk_->registrations[cookie - 1].sink.reset();
      return S_OK;
    }

  private:
    HRESULT Set(std::int32_t cookie, bool Registration::*flag, bool value) {
      sdk_->registrations.at(cookie - 1).*flag = value;
      return S_OK;
    }
    std::shared_ptr<ObservingSdk> sdk_;
    std::string variable_;
    std::int32_t code_;
  };
  class Observable : public ISDKObservable {
  public:
    Observable(std::shared_ptr<ObservingSdk> sdk, std::string variable)
        : sdk_(std::move(sdk)), variable_(std::move(variable)) {}
    HRESULT NewRegistration(std::int32_t code, std::shared_ptr<ISDKObserverRegistration>& registration) override {
      if (sdk_->refused.count(code)) return E_FAIL;
      registration = std::make_shared<Registrar>(sdk_, variable_, code);
      return S_OK;
    }

  private:
    std::shared_ptr<ObservingSdk> sdk_;
    std::string variable_;
  };
};

}  // namespace qv::display::test
