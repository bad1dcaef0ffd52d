/*
 * Fills a queue job and tests two jobs for equal content; InvokeID stays out of the test, so
 * repeated requests under new identifiers still match.
 */
#include "Lib/communication/clsFdtCommJob.h"

#include "interfaces/dtm/IDtmStateHolder.h"
#include "Lib/communication/IFdtCommProxyClient.h"

namespace qv {

IFdtCommProxyClient::~IFdtCommProxyClient() = default;

void clsFdtCommJob::Initialize(std::int32_t id, const std::string& invokeId, const std::string& commFrame) {
  ID = id;
  InvokeID = invokeId;
  CommFrame = commFrame;
}

bool clsFdtCommJob::CompareData(const clsFdtCommJob& ToComp) const {
  return ToComp.ID == ID && ToComp.CommFrame == CommFrame;
}

}  // namespace qv
