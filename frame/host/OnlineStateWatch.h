#pragma once
// Watches a DTM's online model as a listener of its GUI manager: the online states its
// communication wrapper shows and the messages it has for the user while nobody else is there to
// answer them (they stay unanswered, as without the watch). From them it tells why an online
// request failed: no device, a device of another type, or a device that stopped answering.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/host/HostExitCode.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv {

class DtmInstance;

// The online state an object shown by the GUI manager carries, when it is "__KVX__DTMOnlineState".
std::optional<std::int32_t> ShownOnlineState(const DDObjectPtr& object);

class OnlineStateWatch : public NullDDDTMGUI {
public:
  // Registers a watch with the online model of the DTM (a watch that sees nothing when it has none).
  static std::shared_ptr<OnlineStateWatch> Attach(const DtmInstance& dtm);
  // Unregisters it; the DTM's release does as much.
  void Detach();

  void ShowObject(const DDObjectPtr& object) override;
  std::int32_t ShowUserMessage(std::int32_t& displayId, std::int32_t icon, const std::string& title,
                               const std::string& prompt, const std::string& help, std::int32_t delay,
                               const DDVariablePtr& input) override;

  const std::vector<std::int32_t>& States() const noexcept { return states_; }

  // Why the device could not be used: exit 4 when its identity was refused, 3 when none answered
  // the connect or the connected one stopped answering (the online model's last transaction got no
  // valid reply); nothing when it was connected and answered, or when no state was seen.
  std::optional<RunVerdict> FailureCause() const;

private:
  std::weak_ptr<OnlineStateWatch> self_;
  std::weak_ptr<IDDComponents> model_;
  std::vector<std::int32_t> states_;
  std::vector<std::string> prompts_;
};

}  // namespace qv
