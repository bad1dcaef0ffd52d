#pragma once
// Watches the values a DTM's online model shows, as a listener of its GUI manager, and keeps those
// whose last read ended in an error: a window that shows them is complete all the same, and the
// frame names each one. An error the data set kept from an earlier run is none of them.

#include <memory>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "frame/host/session/CarriedInErrors.h"
#include "frame/host/session/OnlineModelRegistration.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv {

class DtmInstance;
class IChannelDiagnostics;

class RefusedValueWatch : public NullDDDTMGUI {
public:
  struct Refusal {
    std::string variable;
    std::string cause;  // the DTM's error text in English, or its error code
  };

  // Registers a watch with the online model of the DTM (a watch that sees nothing when it has none).
  // A value first failing once the channel's link ended never had its request reach the wire: its
  // cause is the lost connection.
  // The errors carried in are the run's, taken where not given; one of them is judged as the run's
  // other watch judges it.
  static std::shared_ptr<RefusedValueWatch> Attach(const DtmInstance& dtm,
                                                   std::shared_ptr<IChannelDiagnostics> channel = nullptr,
                                                   std::shared_ptr<CarriedInErrors> carriedIn = nullptr);
  void Detach();

  void ShowObject(const DDObjectPtr& object) override;

  // The values whose last read failed, in the order they first failed.
  const std::vector<Refusal>& Refusals() const noexcept { return refusals_; }

private:
  OnlineModelRegistration registration_;
  std::vector<Refusal> refusals_;
  IDDDisplayTextPtr texts_;
  std::shared_ptr<IChannelDiagnostics> channel_;
  std::shared_ptr<CarriedInErrors> carriedIn_ = std::make_shared<CarriedInErrors>();  // those the data set carried in
};

}  // namespace qv
