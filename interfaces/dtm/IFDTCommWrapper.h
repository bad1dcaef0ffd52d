#pragma once
// IFDTCommWrapper: the communication wrapper's FDT side, used by the business object, the job
// handler, the communication proxy and the GUI container.

#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IFDTCommWrapper : public virtual Object {
public:
  ~IFDTCommWrapper() override;

  // The name of the DD menu with the connection settings.
  virtual std::string CommunicationMenu() = 0;
  // Sets the name of the connection menu.
  virtual void SetCommunicationMenu(const std::string& Value) = 0;
  // The communication proxy in front of the frame's channel, or nullptr.
  virtual IFdtCommunicationPtr FDTCommunication() = 0;
  // Hands over the frame's communication channel (wrapped in the proxy); nullptr releases it.
  virtual void SetFDTCommunication(const IFdtCommunicationPtr& Communication) = 0;
  // The frame's container.
  virtual IFdtContainerPtr FDTContainer() = 0;
  // Sets the frame's container (and the schema path when none is known yet).
  virtual void SetFDTContainer(const IFdtContainerPtr& Container) = 0;
  // The business object as model provider.
  virtual IFdtModelProviderPtr FDTModelProvider() = 0;
  // Sets the model provider (nullptr clears it).
  virtual void SetFDTModelProvider(const IFdtModelProviderPtr& Provider) = 0;
  // Starts connecting to the device; true when the connect request was sent.
  virtual bool Connect() = 0;
  // Whether a connect request is still pending.
  virtual bool IsConnecting() = 0;
  // Whether the connection is usable, running the pending connection check first.
  virtual bool CheckConnection() = 0;
  // Disconnects from the device.
  virtual bool DisConnect() = 0;
};

}  // namespace qv
