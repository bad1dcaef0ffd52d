#pragma once
// gmock stand-ins for the frame's further interfaces, and MockFrameContainer: one container
// object that offers all of them, as a frame's container does (reach each one with
// std::dynamic_pointer_cast from the IFdtContainer given to IDtm::Environment).

#include <gmock/gmock.h>

#include "platform/fdt/IDtmDialog.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtAuditTrail.h"
#include "platform/fdt/IFdtBulkData.h"
#include "platform/fdt/IFdtTopology.h"
#include "platform/fdt/testing/MockDtmEvents.h"
#include "platform/fdt/testing/MockFdtContainer.h"

namespace qv {

class MockFdtActiveX : public virtual IFdtActiveX {
public:
  MOCK_METHOD(bool, OpenActiveXControlRequest, (const std::string& systemTag, const std::string& functionCall),
              (override));
  MOCK_METHOD(bool, CloseActiveXControlRequest, (const std::string& invokeId), (override));
};

class MockDtmDialog : public virtual IDtmDialog {
public:
  MOCK_METHOD(std::string, UserDialog, (const std::string& systemTag, const std::string& xmlDocument), (override));
};

class MockFdtTopology : public virtual IFdtTopology {
public:
  MOCK_METHOD(std::shared_ptr<Object>, GetDtmForSystemTag, (const std::string& systemTag), (override));
  MOCK_METHOD(bool, ReleaseDtmForSystemTag, (const std::string& systemTag), (override));
};

class MockFdtBulkData : public virtual IFdtBulkData {
public:
  MOCK_METHOD(std::string, GetProjectRelatedPath, (const std::string& systemTag), (override));
  MOCK_METHOD(std::string, GetInstanceRelatedPath, (const std::string& systemTag), (override));
};

class MockFdtAuditTrail : public virtual IFdtAuditTrail {
public:
  MOCK_METHOD(bool, OnStartTransaction, (const std::string& systemTag), (override));
  MOCK_METHOD(void, OnAuditTrailEvent, (const std::string& systemTag, const std::string& xmlDocument), (override));
  MOCK_METHOD(bool, OnEndTransaction, (const std::string& systemTag), (override));
};

// A frame container with every frame interface. A test that needs a container lacking one of
// them composes its own class from the mocks above.
class MockFrameContainer : public MockFdtContainer,
                           public MockDtmEvents,
                           public MockFdtActiveX,
                           public MockDtmDialog,
                           public MockFdtTopology,
                           public MockFdtBulkData,
                           public MockFdtAuditTrail {};

}  // namespace qv
