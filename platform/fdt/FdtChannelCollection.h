#pragma once
// FdtChannelCollection: the keyed channel collection a DTM fills and hands to the frame from
// IDtmChannel::GetChannels. Keeps insertion order; keys compare without regard to letter case.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fdt/IFdtChannelCollection.h"

namespace qv {

class FdtChannelCollection : public IFdtChannelCollection {
public:
  // Appends a channel, under a key unless the key is empty. E_INVALIDARG for nullptr;
  // KeyAlreadyAssociated (457) for a key already present.
  void Add(std::shared_ptr<IFdtChannel> channel, const std::string& key = {});

  std::int32_t Count() const override;
  std::shared_ptr<IFdtChannel> Item(std::int32_t index) const override;
  std::shared_ptr<IFdtChannel> Item(const std::string& key) const override;

private:
  struct Entry {
    std::shared_ptr<IFdtChannel> channel;
    std::string key;
  };
  const Entry* Find(const std::string& key) const;

  std::vector<Entry> entries_;
};

}  // namespace qv
