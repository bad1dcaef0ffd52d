#pragma once
// The list of the abort methods that the method bodies register, read by the test of the bodies
// (which finds every pair by running them) and by the end-to-end test of the undo methods (which
// has a row for every pair of kind "undo"). One line a pair, tab-separated: the method, its abort
// method and the kind of the abort method: "undo" (it puts back a state the method changed in the
// device), "message" (it only shows a text) or "re-read" (it reads values again, writing nothing).
// Lines starting with "#" are comments.

#include <compare>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::testing {

struct AbortMethodRegistration {
  std::string method;
  std::string abortMethod;
  std::string kind;
  auto operator<=>(const AbortMethodRegistration&) const = default;
};

inline std::vector<AbortMethodRegistration> ReadAbortMethodRegistrations(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<AbortMethodRegistration> registrations;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    AbortMethodRegistration registration;
    if (!std::getline(fields, registration.method, '\t') || !std::getline(fields, registration.abortMethod, '\t') ||
        !std::getline(fields, registration.kind) ||
        (registration.kind != "undo" && registration.kind != "message" && registration.kind != "re-read")) {
      throw std::runtime_error(path + ": not a registration: " + line);
    }
    registrations.push_back(registration);
  }
  return registrations;
}

}  // namespace qv::testing
