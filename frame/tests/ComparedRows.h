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

// The first line of the text that starts so; "" none.
inline std::string LineStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

}  // namespace qv::testing
