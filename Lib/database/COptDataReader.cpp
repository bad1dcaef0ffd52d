/*
 * Turns the optimisation file into two lists in a single pass and hands them over only when the
 * pass is done. ConfigureOptimization locates and loads the file, tracks the current section and
 * gives each content line to the reader for that section. A line reader can report a problem and
 * let the pass go on, but an array line answered with false ends it and discards both lists. The
 * line number is shared, so that reports can name the line.
 */
#include "Lib/database/COptDataReader.h"

#include <cmath>
#include <sstream>
#include <limits>

#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/database/COptCommandData.h"
#include "Lib/database/IArrayCommandsTarget.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/RegularFile.h"

namespace qv {

namespace {

constexpr const char* kLibraryName = "DtmCoreLib";
constexpr const char* kLineEnd = "\r\n";

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
  for (auto& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// An empty or reversed range gives an empty string, which keeps the unsigned difference from
// wrapping around.
std::string Between(const std::string& text, std::size_t from, std::size_t to) {
  return from >= to ? std::string() : Trim(text.substr(from, to - from));
}

}  // namespace

COptDataReader::COptDataReader() : staticObjects_(std::make_shared<Collection>()) {}

COptDataReader::~COptDataReader() = default;

std::string COptDataReader::OptimizationFile(const std::string& serverPath, const std::string& serverName) {
  std::string text = serverPath + "/" + serverName;
  // With path "/dd" and name "dev.dll", the text "/dd/dev.dll" is cut to "/dd/dev" and the result
  // is "/dd/dev/OptData.Ini".
  const auto dot = text.rfind('.');
  if (dot != std::string::npos) text.erase(dot);
  return text + "/" + kFileName;
}

void COptDataReader::Report(const std::string& line) { errorReport_ += line + kLineEnd; }

bool COptDataReader::ConfigureOptimization(const IDDComponentsPtr& Components) {
  section_ = None;
  lineNumber_ = 0;
  // A new collection is made instead of emptying the old one, because Store may have passed that
  // one on to the database.
  staticObjects_ = std::make_shared<Collection>();
  arrayCommands_.clear();

  std::string path;
  try {
    const auto information = Components ? Components->KernelInformation() : nullptr;
    if (!information) RaiseVbError(VbErrorCode::ObjectNotSet, kLibraryName);
    path = OptimizationFile(information->ServerPath(), information->ServerName());
  } catch (const ComError& error) {
    Report(error.Source() + " - " + error.Description());
    return false;
  }

  const auto bytes = ReadRegularFile(path);
  if (!bytes) {
    Report(std::string(kLibraryName) + " - File not found: " + path);
    return false;
  }

  std::istringstream file(*bytes);
  std::string raw;
  while (true) {
    // Counted before the read, so a failed read is reported under the line it tried to fetch.
    ++lineNumber_;
    if (!std::getline(file, raw)) {
      if (!file.eof()) Report(std::string(kLibraryName) + "#Error while reading line " + std::to_string(lineNumber_));
      break;
    }
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.size() < 3) continue;
      // The first and last characters are dropped, so "[ StaticObjects ]" becomes "STATICOBJECTS"
      // and letter case does not matter. Lines under an unknown section name are skipped until the
      // next header.
      const std::string name = Upper(Trim(line.substr(1, line.size() - 2)));
      section_ = name == "STATICOBJECTS" ? StaticObjects : name == "ARRAYCOMMANDS" ? ArrayCommands : None;
      continue;
    }
    if (section_ == StaticObjects) {
      ReadStaticObjectLine(line);
    } else if (section_ == ArrayCommands && !ReadArrayCommandLine(line)) {
      Report(std::string(kLibraryName) + " - " + VbErrorDescription(static_cast<int>(VbErrorCode::InvalidProcedureCall)) +
             " (line " + std::to_string(lineNumber_) + ")");
      // The static names gathered so far go too, and Store is not reached, so this reading hands
      // nothing to the database or the kernel.
      staticObjects_ = std::make_shared<Collection>();
      arrayCommands_.clear();
      return false;
    }
  }
  section_ = Finished;
  Store(Components);
  return true;
}

void COptDataReader::ReadStaticObjectLine(const std::string& line) {
  std::size_t start = 0;
  while (start <= line.size()) {
    auto end = line.find(',', start);
    if (end == std::string::npos) end = line.size();
    const std::string name = Trim(line.substr(start, end - start));
    if (!name.empty()) {
      try {
        // The name serves as its own key. The catch sits inside the loop, so when Add raises, the
        // rest of the line is still read. Blank parts never get here: "a, ,b" adds a and b.
        staticObjects_->Add(Variant(name), Variant(name));
      } catch (const ComError& error) {
        Report("Line " + std::to_string(lineNumber_) + ":" + error.Description());
      }
    }
    start = end + 1;
  }
}

// The line "rd # 2 : tab , idx" gives command rd, transaction 2, array tab and index variable idx.
// Only the first comma splits, so later ones stay in the index name.
bool COptDataReader::ReadArrayCommandLine(const std::string& line) {
  const auto hash = line.find('#');
  const auto colon = line.find(':');
  const auto comma = line.find(',');
  if (hash == std::string::npos || colon == std::string::npos || comma == std::string::npos) {
    Report("Line " + std::to_string(lineNumber_) + ": wrong format");
    return true;
  }
  // With the comma first, as in "rd # 2 , tab : idx", no array name can lie between colon and
  // comma. This is the one case that ends the whole reading.
  if (comma < colon) return false;

  const std::string command = Between(line, 0, hash);
  const std::string array = Between(line, colon + 1, comma);
  const std::string index = Trim(line.substr(comma + 1));

  bool haveNumber = false;
  std::int32_t transaction = 0;
  // A hash after the colon leaves haveNumber false and is reported below as a missing attribute.
  // The range is tested before the cast, because casting a double that does not fit the integer is
  // undefined.
  if (hash < colon) {
    const double value = RoundHalfEven(Val(Between(line, hash + 1, colon)));
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
      transaction = static_cast<std::int32_t>(value);
      haveNumber = true;
    }
  }

  if (!command.empty() && !array.empty() && !index.empty() && haveNumber && transaction >= 0) {
    auto entry = std::make_shared<COptCommandData>();
    entry->Initialize(command, transaction, array, index);
    arrayCommands_.push_back(std::move(entry));
  } else {
    Report("Line " + std::to_string(lineNumber_) + ": attribute missing");
  }
  return true;
}

// Components is not null here, since the file path was obtained through it. The two hand-overs are
// independent: a target without the needed interface is reported, and the other list is still
// stored.
void COptDataReader::Store(const IDDComponentsPtr& Components) {
  if (auto database = InternalServicesOf(Components->DDWorkerDB())) {
    database->SetStaticObjects(staticObjects_);
  } else {
    Report(kWrongDatabase);
  }
  if (auto kernel = std::dynamic_pointer_cast<IArrayCommandsTarget>(Components->DDKernel())) {
    kernel->SetArrayCommands(arrayCommands_);
  } else {
    Report(kWrongKernel);
  }
}

}  // namespace qv
