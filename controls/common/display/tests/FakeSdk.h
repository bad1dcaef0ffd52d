/*
 * Stands in for the SDK: one FakeSdk object plays manager, observable, registration and DD
 * processing, and hands itself out for each role. The binding looks up an item, gets the
 * observable and a registration, then registers and uses the returned cookie to enable, disable or
 * release. Because all roles write to the same log, a test can check the order of calls across
 * them. Objects must come from Make(), which sets the self reference that the hand-outs need.
 */
#pragma once
// A recording SDK layer for the display binding: item lookup, observable, registrations and the
// DD processing, each call written to one log.

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display::test {

// Carries the variable id through the opaque ObjectPtr, so that later edit and write calls can log
// which variable they concern.
class FakeItem : public Object {
public:
  explicit FakeItem(std::string name) : name(std::move(name)) {}
  std::string name;
};

class FakeSdk : public ISDKObserverManager,
                public ISDKObservable,
                public ISDKObserverRegistration,
                public ISDKDDProcessing {
public:
  HRESULT LookupItem(bool flag, const std::string& variableId, ObjectPtr& item) override {
    log.push_back(std::string("lookup ") + (flag ? "TRUE " : "FALSE ") + variableId);
    // The one id that fails. The attempt is logged first, and the item is left as it was.
    if (variableId == "missing") return E_FAIL;
    item = std::make_shared<FakeItem>(variableId);
    return S_OK;
  }
  HRESULT GetObservable(const ObjectPtr&, std::shared_ptr<ISDKObservable>& observable) override {
    // Without Make() self is empty, and this would return S_OK with a null observable.
    observable = std::dynamic_pointer_cast<ISDKObservable>(self.lock());
    return S_OK;
  }
  HRESULT NewRegistration(std::int32_t code, std::shared_ptr<ISDKObserverRegistration>& registration) override {
    log.push_back("registration " + std::to_string(code));
    registration = std::dynamic_pointer_cast<ISDKObserverRegistration>(self.lock());
    return S_OK;
  }
  HRESULT Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>&,
                   std::int32_t& cookie) override {
    // Counts up before use, so the first cookie is 1 and 0 is never given out.
    cookie = ++cookies;
    log.push_back("register " + std::to_string(callbackId) + " cookie " + std::to_string(cookie));
    return S_OK;
  }
  HRESULT Enable(std::int32_t cookie) override { return Note("enable", cookie); }
  HRESULT Disable(std::int32_t cookie) override { return Note("disable", cookie); }
  HRESULT Release(std::int32_t cookie) override { return Note("release", cookie); }
  HRESULT BeginEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, std::int32_t) override {
    // The cast is unchecked: the item has to be one that LookupItem created.
    log.push_back("begin " + std::static_pointer_cast<FakeItem>(item)->name);
    return S_OK;
  }
  HRESULT Write(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, const Variant& value,
                const std::shared_ptr<ISDKAsyncStatus>& status) override {
    // Logs the variant's type beside its text, which tells a Double 2.5 from a String 2.5. An
    // empty value is not converted and leaves a trailing blank, as in "write temp Empty ". Of the
    // status just its presence is noted.
    log.push_back("write " + std::static_pointer_cast<FakeItem>(item)->name + " " + value.TypeName() + " " +
                  (value.IsEmpty() ? "" : CStr(value)) + (status ? " with status" : ""));
    return S_OK;
  }
  HRESULT EndEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, std::int32_t) override {
    log.push_back("end " + std::static_pointer_cast<FakeItem>(item)->name);
    return S_OK;
  }

  static std::shared_ptr<FakeSdk> Make() {
    auto sdk = std::make_shared<FakeSdk>();
    sdk->self = sdk;
    return sdk;
  }

  std::vector<std::string> log;
  std::int32_t cookies = 0;
  // Weak, because a shared pointer to itself would keep the object alive for good.
  std::weak_ptr<FakeSdk> self;

private:
  HRESULT Note(const char* what, std::int32_t cookie) {
    log.push_back(std::string(what) + " " + std::to_string(cookie));
    return S_OK;
  }
};

class FakeMenu : public ISDKDDMenu {
public:
  std::string MenuId() override { return "menu"; }
  std::int32_t RowCount() override { return 0; }
  std::string Row(std::int32_t) override { return {}; }
};

class NullSink : public ISDKObserverCallback {
public:
  HRESULT OnChange(std::int32_t, const Variant&) override { return S_OK; }
};

}  // namespace qv::display::test
