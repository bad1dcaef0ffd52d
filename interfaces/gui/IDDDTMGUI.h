#pragma once
// IDDDTMGUI: the notifications from the kernel and the library to the user interface. The GUI
// manager implements it and passes the notifications on to the objects registered with it (GUI
// containers, views, the modal-message object, the job handler), which implement it too.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/StatusBytes.h"
#include "interfaces/gui/LifeSignalKind.h"
#include "interfaces/gui/MessageKind.h"
#include "interfaces/gui/UserMessageAnswer.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class IDDDTMGUI : public virtual Object {
public:
  ~IDDDTMGUI() override;

  // Installs the handler consulted before errors are shown (nullptr removes it).
  virtual void SetErrorHandler(const IDDErrorHandlerPtr& Handler) = 0;
  // The installed error handler, or nullptr.
  virtual IDDErrorHandlerPtr ErrorHandler() = 0;
  // Attaches the object to a component model (nullptr detaches it).
  virtual void SetComponentModel(const IDDComponentsPtr& ComponentModel) = 0;
  // The component model, or nullptr.
  virtual IDDComponentsPtr ComponentModel() = 0;
  // Sets the language identifier that selects the segment of multi-language texts.
  virtual void SetLanguageID(const std::string& LanguageID) = 0;
  // The current language identifier, e.g. "en".
  virtual std::string LanguageID() = 0;
  // A new trace object on the model's trace stack.
  virtual IDDDebugTracerPtr TraceObject() = 0;
  // An item's value or state changed and it is to be shown.
  virtual void ShowObject(const DDObjectPtr& Obj) = 0;
  // An item is to be hidden (it became invalid).
  virtual void HideObject(const DDObjectPtr& Obj) = 0;
  // Reports an object error of a kind of ObjectErrorKind.h (the item's error state is updated; the
  // cyclic evaluations raise E_UNEXPECTED).
  virtual void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) = 0;
  // Reports the response code or communication error of a transaction.
  virtual void ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) = 0;
  // Reports a DD evaluation error.
  virtual void EvaluationError(const std::string& ErrorMessage) = 0;
  // The value the user entered for an item; Null when none.
  virtual Variant GetObjectValue(const DDObjectPtr& Obj) = 0;
  // Shows a user message (DisplayId in and out: -1 new, receives the id); returns the answer.
  virtual UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon,
                                                    const std::string& Title, const std::string& Prompt,
                                                    const std::string& HelpString, std::int32_t DelayTime,
                                                    const DDVariablePtr& InputVar) = 0;
  // Closes the user message with that id.
  virtual void HideUserMessage(std::int32_t DisplayId) = 0;
  // Passes a life signal on (SignalObject in and out).
  virtual void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) = 0;
  // Asks every user interface to commit the edit in progress.
  virtual void StopCurrentEditing() = 0;
  // Locks the user interface; returns the lock's identifier.
  virtual std::int32_t SetUILock() = 0;
  // Whether any user-interface lock is held.
  virtual bool IsUILocked() = 0;
  // Releases the user-interface lock with that identifier.
  virtual void ReleaseUILock(std::int32_t IdLock) = 0;
};

}  // namespace qv
