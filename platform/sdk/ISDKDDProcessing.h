#pragma once
// The SDK layer's DD processing as the display controls use it: an edit phase around typed writes
// of an observed item in a DD menu, and the help object behind a label link.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/ISDKAsyncStatus.h"

namespace qv {

inline constexpr const char* IID_ISDKDDProcessing = "{63D16F6B-D943-412A-BD5F-7658956DBE05}";
inline constexpr const char* IID_ISDKDDMenu = "{E3F69374-65AC-437E-9ED6-16B6F68278B1}";
inline constexpr const char* IID_ISDKHelp = "{DD3585C1-BCA7-43B2-94D8-7BE00FF4AA4B}";

// A DD menu of the SDK layer: the rows (parameter identifiers) that one display shows.
class ISDKDDMenu : public virtual Object {
public:
  virtual std::string MenuId() = 0;
  virtual std::int32_t RowCount() = 0;
  virtual std::string Row(std::int32_t index) = 0;
};

class ISDKDDProcessing : public virtual Object {
public:
  virtual HRESULT BeginEdit(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr& item, std::int32_t reserved) = 0;
  // Writes the value (an empty value runs a method item); the end goes to status, when given.
  virtual HRESULT Write(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr& item, const Variant& value,
                        const std::shared_ptr<ISDKAsyncStatus>& status) = 0;
  virtual HRESULT EndEdit(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr& item, std::int32_t reserved) = 0;
};

class ISDKHelp : public virtual Object {
public:
  // launchBrowser comes in true; S_OK with false means the SDK layer showed the help itself.
  virtual HRESULT ShowHelp(bool& launchBrowser) = 0;
};

}  // namespace qv
