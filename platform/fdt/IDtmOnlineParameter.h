#pragma once
// IDtmOnlineParameter: uploads and downloads between the data set and the device.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmOnlineParameter : public virtual Object {
public:
  // Cancels the upload or download started with this invoke identifier.
  virtual bool CancelAction(const std::string& invokeId) = 0;
  // Starts a download; the frame later gets IDtmEvents::OnDownloadFinished with the invoke identifier.
  virtual bool DownloadRequest(const std::string& invokeId, const std::string& parameterPath) = 0;
  // Starts an upload; the frame later gets IDtmEvents::OnUploadFinished with the invoke identifier.
  virtual bool UploadRequest(const std::string& invokeId, const std::string& parameterPath) = 0;
};

}  // namespace qv
