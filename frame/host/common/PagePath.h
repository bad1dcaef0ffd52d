#pragma once
// A page's path as the window's title shows it: the menu labels joined by " > ".

#include <string>
#include <vector>

namespace qv {

// The labels of a path, each without the blanks around it; an empty or blank label stays, empty.
std::vector<std::string> PagePathLabels(const std::string& path);

}  // namespace qv
