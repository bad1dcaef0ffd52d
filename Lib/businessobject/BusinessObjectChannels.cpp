// The process channels the DTM offers the frame (IDtmChannel): the primary variable's value and
// its unit, each a new channel object at every request.

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/businessobject/clsFDT12SimpleChannel.h"
#include "Lib/components/CDDComponents.h"
#include "platform/fdt/FdtChannelCollection.h"

namespace qv {

namespace {

struct ChannelRow {
  const char* key;
  const char* name;
  std::uint8_t length;
  const char* type;
};

// Name and tag are the same; the key is the identifier.
constexpr ChannelRow kChannels[] = {
    {"PV_PRIMARY_VARIABLE_ID", "PV_PRIMARY_VARIABLE", 4, "float"},
    {"PV_PRIMARY_VARIABLE_UNIT_ID", "PV_PRIMARY_VARIABLE_UNIT", 1, "byte"},
};

}  // namespace

std::shared_ptr<IFdtChannelCollection> clsFDT12BusinessObject::GetChannels() {
  if (!DtmState::OffersChannels(dtmState_)) return nullptr;
  auto channels = std::make_shared<FdtChannelCollection>();
  for (const auto& row : kChannels) {
    auto channel = std::make_shared<clsFDT12SimpleChannel>();
    channel->SetComponentModel(offlineModel_);
    channel->SetBusinessObject(std::dynamic_pointer_cast<IDtmStateHolder>(shared_from_this()), schemaPath_);
    channel->Init(systemTag_, row.name, row.name, row.key, row.length, row.type);
    channels->Add(channel, row.key);
  }
  TraceFdtCall("IDtmChannel_GetChannels: function finished");
  return channels;
}

}  // namespace qv
