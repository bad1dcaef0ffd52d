#pragma once
// What compare and dtmframe's own line say of the values a test changed: which of them compare
// found differing, and which the line names.

#include <sstream>
#include <string>
#include <vector>

namespace qv::testing {

// Of the names, those whose row of compare's table ends "differs".
inline std::vector<std::string> DifferingOf(const std::string& compared, const std::vector<std::string>& names) {
  std::vector<std::string> differing;
  for (const auto& name : names) {
    std::istringstream rows(compared);
    for (std::string row; std::getline(rows, row);) {
      const std::string verdict = "differs";
      if (row.find(" " + name + " ") != std::string::npos && row.size() >= verdict.size() &&
          row.compare(row.size() - verdict.size(), verdict.size(), verdict) == 0) {
        differing.push_back(name);
        break;
      }
    }
  }
  return differing;
}

// Of the names, those the text names as "(name)".
inline std::vector<std::string> NamedIn(const std::string& text, const std::vector<std::string>& names) {
  std::vector<std::string> named;
  for (const auto& name : names) {
    if (text.find("(" + name + ")") != std::string::npos) named.push_back(name);
  }
  return named;
}

// The names less those of the other list, in order.
inline std::vector<std::string> AllBut(const std::vector<std::string>& names, const std::vector<std::string>& less) {
  std::vector<std::string> left;
  for (const auto& name : names) {
    bool found = false;
    for (const auto& other : less) found = found || other == name;
    if (!found) left.push_back(name);
  }
  return left;
}

// The variables "name=value" assignments give values to.
inline std::vector<std::string> AssignedNames(const std::vector<std::string>& assignments) {
  std::vector<std::string> names;
  for (const auto& assignment : assignments) names.push_back(assignment.substr(0, assignment.find('=')));
  return names;
}

// How the line of a download that stopped part way misses the changes the device took, "" not at
// all: compare of the file, which holds every change, finds the device differing in the others
// only; the line names those it took after its first clause (the failure's own value before it)
// and, where it did not take them all, that the device might be in a non-consistent state.
inline std::string MissedTakenChanges(const std::string& line, const std::string& compared,
                                      const std::vector<std::string>& changes) {
  const auto taken = AllBut(changes, DifferingOf(compared, changes));
  if (taken.empty()) return "the device took none of the changes";
  const auto clauses = line.find("; ");
  const auto named = NamedIn(clauses == std::string::npos ? std::string() : line.substr(clauses), changes);
  std::string missed;
  for (const auto& name : AllBut(taken, named)) missed += name + " taken, not named; ";
  for (const auto& name : AllBut(named, taken)) missed += name + " named, not taken; ";
  const bool allTaken = taken.size() == changes.size();
  const bool nonConsistent = line.find(" and might be in a non-consistent state; ") != std::string::npos;
  if (!allTaken && !nonConsistent) missed += "no word of a non-consistent state; ";
  if (allTaken && nonConsistent) missed += "a non-consistent state, though the device took every change; ";
  return missed;
}

// The first line of the text that starts so; "" none.
inline std::string LineStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

}  // namespace qv::testing
