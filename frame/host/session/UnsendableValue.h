#pragma once
// The first value of a restored data set that its variable cannot carry to the device (a kind,
// size or character its type does not hold), found before a download sends anything.

#include <optional>
#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// "Label (name): why" of the first value of the upload menu (in menu order), then of the address
// the data set gives (its tag), that cannot be sent; nothing when every value can.
std::optional<std::string> FirstUnsendableValue(const IFdtModelProviderPtr& provider);

}  // namespace qv
