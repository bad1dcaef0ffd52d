#pragma once
// DtmInstance: one DTM instance driven through the FDT calls in the order a frame makes them:
// creation by ProgID, Environment, InitNew (or the restored data set), Config, SetLanguage, GetFunctions,
// SetCommunication, the requests, GetPersistentData, PrepareToReleaseCommunication,
// ReleaseCommunication and PrepareToRelease. Every wait for the DTM's answer runs the event loop and
// has a time-out. A refused call or a time-out raises a ComError that says which step failed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/session/FdtFrame.h"
#include "platform/automation/Object.h"

namespace qv {

class IDtm;
class IFdtCommunication;

// The language code ("de", "fr", else "en") of a locale identifier the frame hands the DTM, for
// the DTM's multi-language texts the frame prints.
std::string LanguageCodeOf(std::int32_t languageId);

class DtmInstance {
public:
  struct Settings {
    std::string progId = "DtmCoreLib.clsFDT12BusinessObject";
    std::string systemTag = "Q480_1";
    // The FDT user level: observer, operator, maintenance or planningEngineer.
    std::string userLevel = "planningEngineer";
    // The frame's language as a locale identifier (1033 English, 1031 German, 1036 French), handed
    // to the DTM once it is configured; 0 leaves the DTM's own.
    std::int32_t languageId = 0;
    std::string userName = "dtmframe";
    std::string projectName = "dtmframe";
    // The device type asked for when the DTM's information names none.
    std::string subDeviceType = "TxDevDesc.DDDataModel";
    int releaseTimeoutMs = 30000;
  };

  DtmInstance(Settings settings, std::shared_ptr<FdtFrame> frame);
  // Releases what is still held (communication, then the instance); never throws.
  ~DtmInstance();
  DtmInstance(const DtmInstance&) = delete;
  DtmInstance& operator=(const DtmInstance&) = delete;

  // Creates the DTM and takes it to the Configured state with a new data set or a restored one.
  void StartNew();
  // checkDataSet, when given, sees the data set first with the DD classes of the DTM's device types
  // and may refuse it. The restored data set's values are taken at once, so that a value the DTM
  // refuses fails here.
  using DataSetCheck = qv::DataSetCheck;
  void StartRestored(const std::vector<std::uint8_t>& dataSet, const DataSetCheck& checkDataSet = {});

  // Hands the DTM the communication channel to its device.
  void AssignCommunication(const std::shared_ptr<IFdtCommunication>& channel);

  // Starts an upload or a download and waits until the DTM reports its end or the time-out passes.
  // stopRequests() counts the user's requests to stop: at the first the DTM is asked to cancel; a
  // DTM that accepts sends no finished event, so its end is the data set given back and the
  // progress hidden (awaited at most releaseTimeoutMs); a second request ends the wait at once.
  // True when the DTM reported success.
  bool Upload(int timeoutMs, const std::function<int()>& stopRequests = {});
  bool Download(int timeoutMs, const std::function<int()>& stopRequests = {});

  // The DTM's functions document as the frame asks for it (GetFunctions with the operation state).
  std::string Functions();

  // The data set the DTM gives to be kept.
  std::vector<std::uint8_t> DataSet();

  // Gives the channel back (PrepareToReleaseCommunication, its end, ReleaseCommunication).
  void ReleaseCommunication();
  // Releases the instance (PrepareToRelease and its end). Communication first, if still held.
  void Release();

  // The DTM's own object, for its other interfaces (nullptr before the start).
  const std::shared_ptr<Object>& Dtm() const noexcept { return object_; }
  template <class Interface>
  std::shared_ptr<Interface> As() const {
    return std::dynamic_pointer_cast<Interface>(object_);
  }
  FdtFrame& Frame() noexcept { return *frame_; }
  const FdtFrame& Frame() const noexcept { return *frame_; }
  const Settings& Config() const noexcept { return settings_; }

private:
  void Create();
  void GiveEnvironment();
  void Configure();
  // The DD classes of the device types the DTM's information names (its settings' one without).
  std::vector<std::string> DeviceClasses();
  std::string DeviceTypeDocument();
  std::string UserInformationDocument() const;
  bool RunRequest(bool upload, int timeoutMs, const std::function<int()>& stopRequests);
  // Waits for the DTM's end of a release step; false when the time-out passed first.
  bool AwaitRelease(const std::function<bool()>& done) const;
  [[noreturn]] void Fail(const std::string& step) const;

  Settings settings_;
  std::shared_ptr<FdtFrame> frame_;
  std::shared_ptr<Object> object_;
  std::shared_ptr<IDtm> dtm_;
  bool communicationAssigned_ = false;
  bool released_ = false;
  bool environmentGiven_ = false;  // the DTM was handed its frame, which it tells when released
  int requests_ = 0;
};

}  // namespace qv
