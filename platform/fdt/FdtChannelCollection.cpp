/*
 * Keeps channels in a vector in the order they were added and hands them out by one-based position
 * or by key. Add and the keyed Item share Find, a linear scan that ignores letter case, so a key
 * that would be found cannot be added again. Channels added without a key can be reached by
 * position only.
 */
#include "platform/fdt/FdtChannelCollection.h"

#include <algorithm>
#include <cctype>

#include "platform/com/errors/ComError.h"
#include "platform/fdt/IFdtChannel.h"

namespace qv {

namespace {

constexpr const char* kSource = "FdtChannelCollection";

bool SameKey(const std::string& a, const std::string& b) {
  // Equal sizes are needed first, as std::equal reads b for the full length of a. The unsigned
  // char parameters keep negative char values away from std::tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

void FdtChannelCollection::Add(std::shared_ptr<IFdtChannel> channel, const std::string& key) {
  if (!channel) {
    throw ComError(E_INVALIDARG, kSource, "A channel collection holds channel objects only.");
  }
  // Runs before the append, so a refused key leaves the collection unchanged: with "CH1" present,
  // "ch1" is a duplicate.
  if (!key.empty() && Find(key)) {
    RaiseVbError(VbErrorCode::KeyAlreadyAssociated, kSource);
  }
  entries_.push_back({std::move(channel), key});
}

std::int32_t FdtChannelCollection::Count() const { return static_cast<std::int32_t>(entries_.size()); }

std::shared_ptr<IFdtChannel> FdtChannelCollection::Item(std::int32_t index) const {
  if (index < 1 || index > Count()) {
    RaiseVbError(VbErrorCode::SubscriptOutOfRange, kSource);
  }
  return entries_[static_cast<std::size_t>(index - 1)].channel;
}

std::shared_ptr<IFdtChannel> FdtChannelCollection::Item(const std::string& key) const {
  const Entry* entry = key.empty() ? nullptr : Find(key);
  if (!entry) {
    // This call must not return, since the null entry would be dereferenced next.
    RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
  }
  return entry->channel;
}

const FdtChannelCollection::Entry* FdtChannelCollection::Find(const std::string& key) const {
  for (const Entry& entry : entries_) {
    if (!entry.key.empty() && SameKey(entry.key, key)) {
      // Points into the vector, so it holds only until the next Add, which may move the entries.
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace qv
