#pragma once
// The values a data set holds changed (marked to be written) and, once a download stopped part
// way, those of them the device took: the download's end cleared their marks.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class ChangedValues {
public:
  // The upload menu's values the DTM's data set holds marked now.
  static ChangedValues MarkedIn(const IFdtModelProviderPtr& provider);
  // Those of them the data set no longer holds marked, as "Label (name)", in menu order.
  std::vector<std::string> NoLongerMarkedIn(const IFdtModelProviderPtr& provider) const;
  std::size_t Count() const noexcept { return names_.size(); }
  // Their names, in menu order.
  std::vector<std::string> Names() const;
  // Whether the value was one of them.
  bool Holds(const std::string& name) const;
  // The first of them that the command carries and the data set still holds marked: a change the
  // failed command did not get through; "" none. With among, only one of those names.
  std::string FirstStillMarkedOf(const IFdtModelProviderPtr& provider, std::int32_t command,
                                 const std::set<std::string>* among = nullptr) const;

private:
  std::vector<std::string> names_;
};

// "the device took A, B and C", adding "and might be in a non-consistent state" where some change
// was not taken; "" for none.
std::string TakenValuesClause(const std::vector<std::string>& captions, bool someNotTaken);
// What a download that stopped left on the device, as every end of it names it: the changes taken
// (TakenValuesClause), then "the device may have taken D and E" for writes whose outcome is not
// known; "" for none.
std::string DownloadChangesClause(const std::vector<std::string>& taken, const std::vector<std::string>& mayHaveTaken,
                                  bool someNotTaken);

}  // namespace qv
