/*
 * Overwrites two fields in its by-value copy of the base and returns it.
 */
#include "frame/host/session/HostDtmSettings.h"

namespace qv {

DtmInstance::Settings HostDtmSettings(const HostOptions& options, DtmInstance::Settings base) {
  base.userLevel = options.userLevel;
  base.languageId = options.languageId;
  return base;
}

}  // namespace qv
