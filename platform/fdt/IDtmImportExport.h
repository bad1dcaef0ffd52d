#pragma once
// IDtmImportExport: the instance's data written to and read from a stream of the frame.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class IStream;

class IDtmImportExport : public virtual Object {
public:
  // Loads the instance from the stream's content.
  virtual bool Import(const std::shared_ptr<IStream>& stream) = 0;
  // Writes the instance's data into the stream.
  virtual bool Export(const std::shared_ptr<IStream>& stream) = 0;
};

}  // namespace qv
