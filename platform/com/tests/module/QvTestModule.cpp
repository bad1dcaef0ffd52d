// A module loaded by name in the tests: two classes registered as a deliverable registers its own.

#include <memory>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/tests/module/TestGreeter.h"

namespace {

class Greeter : public qv::testing::ITestGreeter {
public:
  std::string Greet() const override { return "Hello from the module"; }
};

class Plain : public qv::Object {};

qv::ObjectPtr CreatePlain() { return std::make_shared<Plain>(); }

}  // namespace

QV_REGISTER_CLASS("QvTestModule.Greeter", "{1B6D3A52-7C41-4E0F-9A1D-2F53C8E7B001}", Greeter)
QV_REGISTER_CLASS_FACTORY("QvTestModule.Plain", "{1b6d3a52-7c41-4e0f-9a1d-2f53c8e7b002}", CreatePlain)

QV_IMPLEMENT_DLL_REGISTRATION()
