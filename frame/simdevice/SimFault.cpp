#include "frame/simdevice/SimFault.h"

namespace qv {

std::string_view SimFaultKindName(SimFaultKind kind) {
  switch (kind) {
    case SimFaultKind::Busy: return "busy";
    case SimFaultKind::NoAnswer: return "no answer";
    case SimFaultKind::CommunicationError: return "communication error";
    case SimFaultKind::WrongIdentity: return "wrong identity";
    case SimFaultKind::ShortReply: return "short reply";
    case SimFaultKind::ExtraData: return "extra data";
    case SimFaultKind::Refusal: return "refusal";
  }
  return "";
}

}  // namespace qv
