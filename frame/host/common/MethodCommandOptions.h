#pragma once
// The options of "dtmframe method".

#include <string>

namespace qv {

struct MethodCommandOptions {
  bool active = false;  // the "method" subcommand was given
  bool list = false;
  std::string name;
  std::string answersFile;  // empty: the terminal
};

}  // namespace qv
