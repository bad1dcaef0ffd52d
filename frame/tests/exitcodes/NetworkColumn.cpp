/*
 * Sorts the test server's request faults into the table's two network columns and supplies the
 * words and test-name parts that go with them.
 */
#include "frame/tests/exitcodes/NetworkColumn.h"

#include <cctype>

namespace qv::testing {

using Kind = HartIpTestServer::RequestFault::Kind;

bool TakesTheNoAnswerColumn(Kind kind) { return kind == Kind::CloseConnection || kind == Kind::ReplyAfterTimeout; }

std::string ChannelCause(Kind kind) {
  switch (kind) {
    case Kind::NotHartIp:
      return "the HART-IP stream cannot be read";
    case Kind::OtherAddress:
      return "the reply came from another device";
    case Kind::ErrorStatus:
    case Kind::Nak:
      return "the HART-IP server rejected the request (status 5)";
    // A kind without a case of its own yields "" here, and no switch warning need point it out.
    default:
      return {};
  }
}

std::string KindId(Kind kind) {
  std::string id = HartIpTestServer::RequestFault::KindName(kind);
  // GoogleTest takes only letters, digits and underscores in names; std::isalnum is undefined for
  // a negative char, so the cast must stay.
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return id;
}

}  // namespace qv::testing
