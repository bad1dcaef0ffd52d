#pragma once
// clsFDT12Channel: an FDT channel (IFdtChannel) for one DD variable of a component model. Its
// channel-parameter document is the template "fdthart_variable.xml" filled from the variable, the
// device, the frame's system tag, the registry and up to two HART command templates
// ("fdthart_command<number>.xml"). A client creates it by ProgID, calls InitNew, may set the
// protection flag and the channels that carry its ranges and unit, and hands it to the frame.
// The document is built anew at every request; SetChannelParameters changes nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IFdtChannel.h"

namespace qv {

class CDDComponents;
class clsXmlChannelConverter;

class clsFDT12Channel : public IFdtChannel {
public:
  static constexpr const char* kProgId = "DtmCoreLib.clsFDT12Channel";
  static constexpr const char* kClsid = "{3B7E2D4A-9C1F-4E86-B0A5-61D2F8C49E37}";
  static constexpr const char* kHartProtocolId = FdtProtocol::Hart.data();

  clsFDT12Channel();
  ~clsFDT12Channel() override;

  const std::string& ChannelName() const noexcept { return channelName_; }
  void SetProtected(bool value) noexcept { protected_ = value; }
  void SetAlarmCode(std::shared_ptr<clsFDT12Channel> channel) { alarmCode_ = std::move(channel); }
  void SetLowerRange(std::shared_ptr<clsFDT12Channel> channel) { lowerRange_ = std::move(channel); }
  void SetUpperRange(std::shared_ptr<clsFDT12Channel> channel) { upperRange_ = std::move(channel); }
  // Its presence switches the ranges element on; the lower and upper range channels must be set.
  void SetUnitRange(std::shared_ptr<clsFDT12Channel> channel) { unitRange_ = std::move(channel); }
  // A command number of -1 means none.
  void InitNew(const std::string& ChannelName, std::shared_ptr<CDDComponents> Model, IFdtModelProviderPtr ModelProvider,
               DDVariablePtr Variable, std::int16_t ReadCommand, std::int16_t WriteCommand);

  // --- IFdtChannel ---
  std::string GetChannelPath() override;
  std::string GetChannelParameters(const std::string& parameterPath, const std::string& protocolId) override;
  bool SetChannelParameters(const std::string& parameterPath, const std::string& protocolId,
                            const std::string& xmlDocument) override;

private:
  std::string BuildDocument();
  std::string Ranges() const;
  std::string Vendor() const;
  void Trace(const std::string& text) const;

  std::shared_ptr<CDDComponents> model_;
  std::shared_ptr<clsXmlChannelConverter> converter_;
  IFdtModelProviderPtr provider_;
  DDVariablePtr variable_;
  std::string channelName_;
  std::int16_t readCommand_ = -1;
  std::int16_t writeCommand_ = -1;
  std::shared_ptr<clsFDT12Channel> alarmCode_, lowerRange_, upperRange_, unitRange_;
  bool protected_ = true;
};

}  // namespace qv
