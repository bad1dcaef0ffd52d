#pragma once
// Where a module (shared library or program) lies on disk, for files kept beside it.

#include <string>

namespace qv {

// The absolute path of the module that holds the address (a function or a static object of the
// module); empty when the address belongs to no module.
std::string ModulePath(const void* addressInModule);

// The module's folder, without a trailing "/"; empty when unknown.
std::string ModuleFolder(const void* addressInModule);

}  // namespace qv
