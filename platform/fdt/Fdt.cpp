// The FDT interface headers, compiled once, and the texts of the FDT value types.

#include "platform/fdt/DtmDiagnosisAdapter.h"
#include "platform/fdt/DtmOnlineDiagnosisAdapter.h"
#include "platform/fdt/FdtChannelCollection.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmActiveXControl.h"
#include "platform/fdt/IDtmActiveXInformation.h"
#include "platform/fdt/IDtmChannel.h"
#include "platform/fdt/IDtmDiagnosis.h"
#include "platform/fdt/IDtmDialog.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IDtmImportExport.h"
#include "platform/fdt/IDtmInformation.h"
#include "platform/fdt/IDtmOnlineDiagnosis.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtAuditTrail.h"
#include "platform/fdt/IFdtBulkData.h"
#include "platform/fdt/IFdtChannel.h"
#include "platform/fdt/IFdtChannelCollection.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/fdt/IFdtCommunicationEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fdt/IFdtEvents.h"
#include "platform/fdt/IFdtTopology.h"
#include "platform/fdt/IInternalFDT12Util.h"
#include "platform/fdt/IStream.h"
#include "platform/fdt/MemoryStream.h"
#include "platform/fdt/StreamConverter.h"

#include <array>

namespace qv {

namespace {

// Position carries the meaning: the entry at index i is the label of DtmState number i + 1. A new
// state needs its label at the matching place and a larger array size, since an array with too few
// initialisers compiles and leaves empty labels at its end.
constexpr std::array<std::string_view, 11> kDtmStateLabels = {
    "New Created", "New Enabled", "Existing Created", "Running",          "Configured", "Going Offline",
    "Online",      "Going Online", "Destroyed",       "CommunicationSet", "Zombie",
};

// Indexed by the numeric value of FdtUserLevel, which starts at 0 without gaps. Naming and parsing
// both read this table, so they stay inverse to each other.
constexpr std::array<std::string_view, 4> kUserLevelNames = {"observer", "operator", "maintenance",
                                                             "planningEngineer"};

}  // namespace

std::string_view DtmStateLabel(std::int32_t state) {
  // Checked before the subtraction, because state 0 would turn into a huge unsigned index. State 7
  // reads index 6, "Online"; state 12 gives an empty view.
  if (state < 1 || state > static_cast<std::int32_t>(kDtmStateLabels.size())) {
    return {};
  }
  return kDtmStateLabels[static_cast<std::size_t>(state - 1)];
}

std::string_view FdtUserLevelName(FdtUserLevel level) {
  // A negative level becomes a very large unsigned number, so the single upper bound below rejects
  // values out of range at both ends.
  const auto index = static_cast<std::size_t>(level);
  return index < kUserLevelNames.size() ? kUserLevelNames[index] : std::string_view{};
}

std::optional<FdtUserLevel> ParseFdtUserLevel(std::string_view name) {
  for (std::size_t i = 0; i < kUserLevelNames.size(); ++i) {
    // The loop index is the level itself: "operator" matches at 1 and gives Operator, while
    // "Operator" matches nothing.
    if (kUserLevelNames[i] == name) {
      return static_cast<FdtUserLevel>(i);
    }
  }
  return std::nullopt;
}

}  // namespace qv
