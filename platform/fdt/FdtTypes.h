#pragma once
// Values that travel with the FDT 1.2 interfaces: the DTM states, the user levels of the user
// information, the protocol (bus category) identifiers, and the application identifiers and
// numbers of the standard functions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// State of a DTM instance in its FDT life cycle, as the number the FDT calls pass.
namespace DtmState {
inline constexpr std::int32_t NewCreated = 1;
inline constexpr std::int32_t NewEnabled = 2;
inline constexpr std::int32_t ExistingCreated = 3;
inline constexpr std::int32_t Running = 4;
inline constexpr std::int32_t Configured = 5;
inline constexpr std::int32_t GoingOffline = 6;
inline constexpr std::int32_t Online = 7;
inline constexpr std::int32_t GoingOnline = 8;
inline constexpr std::int32_t Destroyed = 9;
inline constexpr std::int32_t CommunicationSet = 10;
inline constexpr std::int32_t Zombie = 11;
}  // namespace DtmState

// "New Created" ... "Zombie"; "" for a number outside 1 to 11.
std::string_view DtmStateLabel(std::int32_t state);

// User level of the FDT user information (attribute userLevel).
enum class FdtUserLevel : std::int32_t {
  Observer = 0,
  Operator = 1,
  Maintenance = 2,
  PlanningEngineer = 3,
};

// The attribute text of a level: "observer", "operator", "maintenance", "planningEngineer".
std::string_view FdtUserLevelName(FdtUserLevel level);
// The level named by an attribute text, compared exactly (letter case included); nothing otherwise.
std::optional<FdtUserLevel> ParseFdtUserLevel(std::string_view name);

// FDT protocol identifiers (bus categories), written without braces exactly as the DTM stores them.
namespace FdtProtocol {
inline constexpr std::string_view Hart = "036D1498-387B-11D4-86E1-00E0987270B9";
inline constexpr std::string_view Profibus = "036D1499-387B-11D4-86E1-00E0987270B9";
inline constexpr std::string_view Ipc = "30BB6757-BCFF-4744-8C75-A89E0A4A354C";
inline constexpr std::string_view Pcp = "7EEE3704-A696-4824-8D25-28675B46E2EB";
inline constexpr std::string_view P2p = "E7584C3F-B457-404d-AC58-CFEB3D3245BB";
inline constexpr std::string_view Asi = "9AF09744-3B1F-4791-82AF-EC253B10C68E";
inline constexpr std::string_view Cdi = "3ADCBF59-94CD-47E8-A18C-506B4EDE2A2A";
}  // namespace FdtProtocol

// The kind of a HART CommunicationError by which a channel says that its link ended for good: the
// request did not reach the device, and no later one will.
inline constexpr std::string_view kFdtLinkEndedError = "connectionLost";
// The kinds by which it says that the device gave no answer: none came in time, or the connection
// failed with the request out (with the channel's failure code; another code names a reply that
// came and could not be taken).
inline constexpr std::string_view kFdtTimeoutError = "timeout";
inline constexpr std::string_view kFdtCommunicationFailure = "communicationFailure";

// Application identifiers of the standard functions in the functions document.
namespace FdtApplicationId {
inline constexpr std::string_view OfflineParameterize = "fdtOfflineParameterize";
inline constexpr std::string_view OnlineParameterize = "fdtOnlineParameterize";
inline constexpr std::string_view Configuration = "fdtConfiguration";
inline constexpr std::string_view Diagnosis = "fdtDiagnosis";
inline constexpr std::string_view Observe = "fdtObserve";
inline constexpr std::string_view Force = "fdtForce";
inline constexpr std::string_view AdjustSetValue = "fdtAdjustSetValue";
}  // namespace FdtApplicationId

// Identifiers of the DTM's functions, as the functions document and the function call carry them.
namespace FdtFunctionId {
enum Id : std::int32_t {
  Refresh = -2,     // no user interface: runs as a job
  Reconnect = -1,   // no user interface: runs as a job
  OnlineGroup = 0,  // the separator of the online group
  OfflineParameterize = 1,
  Diagnosis = 2,
  Reserved4 = 4,  // known to the control hand-out, never offered
  Reserved8 = 8,
  Observe = 16,
  Force = 32,
  OnlineParameterize = 64,
  Hotkeys = 128,
  Trend = 256,
  Selftest = 512,
  AdjustSetValue = 1024,
  Compare = 2048,
  Configuration = 2049,
  Reserved2304 = 2304,
  Reserved2305 = 2305,
  About = 4096,
  LayoutHost = 20100,            // the SDK user interface of the layout host
  RegisteredObserve = 30001,     // added by the registry for the observe view
  RegisteredSimulation = 30002,  // added by the registry for the simulation view
};
}  // namespace FdtFunctionId

// Interface identifier of IFdtChannel.
inline constexpr std::string_view IID_IFdtChannel = "036D1488-387B-11D4-86E1-00E0987270B9";

}  // namespace qv
