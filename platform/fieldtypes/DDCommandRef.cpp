#include "platform/fieldtypes/DDCommandRef.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCommand.h"

namespace qv {

std::string DDCommandRef::TraceText(std::int32_t level) const {
  return Cat("CmdRef:", command_ ? command_->TraceText(level) : std::string("Nothing"), "/",
             std::to_string(transaction_));
}

}  // namespace qv
