#pragma once
// clsFDT12SimpleChannel: one process channel the business object hands to the frame
// (IDtmChannel::GetChannels): a channel document made from "channel_template_01.xml" with the
// channel's name, tag, identifier, byte length and data type, and its "protected by channel
// assignment" flag. It answers only while its business object is in a state that offers channels.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/fdt/IFdtChannel.h"

namespace qv {

class IDtmStateHolder;

class clsFDT12SimpleChannel : public IFdtChannel {
public:
  static constexpr const char* kClsid = "{744E9437-6AE7-4698-BCB5-C3527D48F7E4}";
  static constexpr const char* kTemplate = "channel_template_01.xml";

  clsFDT12SimpleChannel() = default;
  ~clsFDT12SimpleChannel() override;

  // Kept, not read by the channel.
  void SetComponentModel(IDDComponentsPtr model) { model_ = std::move(model); }
  // The owner whose state decides whether the channel answers; its schema path reads documents.
  void SetBusinessObject(std::shared_ptr<IDtmStateHolder> owner, std::string schemaPath);
  // Fills the template (every value escaped) and clears the protected flag.
  void Init(const std::string& systemTag, const std::string& name, const std::string& tag,
            const std::string& identifier, std::uint8_t length, const std::string& type);
  bool IsStateValid();
  void SetProtected(bool value) noexcept { protected_ = value; }
  bool Protected() const noexcept { return protected_; }

  // --- IFdtChannel ---
  std::string GetChannelPath() override;
  // The channel document with the protected flag written into it; the arguments are ignored.
  std::string GetChannelParameters(const std::string& parameterPath, const std::string& protocolId) override;
  // Keeps the document as the channel's and takes its protected flag; the first two are ignored.
  bool SetChannelParameters(const std::string& parameterPath, const std::string& protocolId,
                            const std::string& xmlDocument) override;
  std::string IFdtChannel_GetChannelPath() { return GetChannelPath(); }

private:
  IDDComponentsPtr model_;
  std::shared_ptr<IDtmStateHolder> owner_;
  std::string schemaPath_;
  std::string name_, tag_, identifier_, type_;
  std::uint8_t length_ = 0;
  std::string document_;
  std::string path_;
  bool protected_ = false;
};

}  // namespace qv
