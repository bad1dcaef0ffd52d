#pragma once
// docs/reference.md's column for each network fault of the HART-IP test server, and the channel's words for
// the faults of the communication-error column: shared by the tables over HART-IP.

#include <string>

#include "frame/commdtm/testing/HartIpTestServer.h"

namespace qv::testing {

// A connection closed during the request and a reply after the time-out: the no-answer column;
// the others the communication-error column.
bool TakesTheNoAnswerColumn(HartIpTestServer::RequestFault::Kind kind);

// The channel's words for a fault of the communication-error column, as the host names it; "" for
// the no-answer column.
std::string ChannelCause(HartIpTestServer::RequestFault::Kind kind);

// The kind's name as a test's name takes it.
std::string KindId(HartIpTestServer::RequestFault::Kind kind);

}  // namespace qv::testing
