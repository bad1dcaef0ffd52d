// Menus: evaluation with the read-only marking, preparing and showing, and executing what the
// user does with an item (sub-menus, edit displays, methods, variable edits with audit trail).

#include "Lib/common/API32Helpers.h"
#include "Lib/common/TraceHooks.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "Lib/kernel/KernelInternal.h"
#include "Lib/kernel/KernelServices.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"
#include "interfaces/gui/ObjectErrorKind.h"

namespace qv {

using namespace kernel;

namespace {

// Yields 0 both without a manager and when the mode cannot be read. Callers take 0 as "audit off",
// so a failing manager does not stop a method or an edit.
std::int32_t AuditMode(const std::shared_ptr<IAuditTrailManager>& manager) {
  if (!manager) return 0;
  auto mode = TryValue([&] { return manager->AuditTrailMode(); });
  return mode ? *mode : 0;
}

// The value as an audit document may show it: a password only as its display mask.
Variant AuditValue(const DDVariablePtr& variable, const Variant& value) {
  if (variable->TypeInfo()->TypeCode() != DDTypeCode::Password) return value;
  Variant copy = value;
  auto text = TryValue([&] { return GetValueDisplayString(copy, variable->TypeInfo()); });
  // When no display text can be made, the document gets an empty string and not the password
  // itself.
  return Variant(text ? *text : std::string());
}

}  // namespace

// Supplies just the steps that differ for menus; EvaluateItem runs the sequence shared with other
// item kinds such as methods. The marking is attached to two hooks, since it depends on the
// present editing lock and not on the menu's attributes.
DDMenuPtr CHARTKernel::GetMenu(const DDDefinitionPtr& Definition) {
  ItemEvaluation<DDMenu> steps;
  steps.traceName = "IDDKernel_GetMenu";
  steps.word = "MENU ";
  steps.take = [](const DDObjectPtr& entry) { return entry->Menu(); };
  steps.compute = [](IDDDataModel& model, const IDDKernelPtr& kernel, const IDDComponentsPtr& cm,
                     const std::string& name, DDMenuPtr& item) { return model.ComputeMenuAttrs(kernel, cm, name, item); };
  steps.onAvailable = [this](const DDMenuPtr& menu) { MarkMenuReadOnly(menu); };
  steps.beforeStore = [this](const DDMenuPtr& menu) { MarkMenuReadOnly(menu); };
  return EvaluateItem(Definition, steps);
}

// Sets the read-only qualifier on the items while editing is locked. Nothing here takes it away
// again, which is why the execute methods below ask EditingLocked themselves and do not rely on
// the mark alone.
void CHARTKernel::MarkMenuReadOnly(const DDMenuPtr& menu) {
  if (!menu) return;
  if (EditingLocked(true)) {
    for (const auto& item : *menu->Items()) {
      if (item) item->SetQualifier(DDMenuItemQualifier::ReadOnly, true);
    }
  }
  // Written back even when no item was marked; a menu without a definition has no key to be stored
  // under and is left alone.
  if (menu->Definition()) RequireDatabase()->WriteObject(menu->MakeObject());
}

// Evaluates the menu and hangs the evaluated object on each item that has a definition, so that
// the GUI can show the menu without asking for the items one by one. Kinds not handled in the
// switch keep the object they already have.
DDMenuPtr CHARTKernel::PrepareMenu(bool readFromDevice, const DDDefinitionPtr& definition) {
  const auto menu = GetMenu(definition);
  const auto items = menu->Items()->Items();
  for (const auto& item : items) {
    if (!item || !item->Definition()) continue;
    const auto& itemDefinition = item->Definition();
    switch (itemDefinition->Kind()) {
      case DDItemKind::Variable: {
        auto variable = GetVariable(itemDefinition);
        // An invalid variable is not read: ReadVariable would report it to the GUI as NotValid
        // just because the menu was opened. The returned variable replaces the evaluated one, so
        // the item shows the value after the read.
        if (readFromDevice && variable->Validity()) variable = ReadVariable(itemDefinition);
        item->SetObject(variable->MakeObject());
        break;
      }
      case DDItemKind::Menu:
        // GetMenu and not PrepareMenu: the sub-menu's own items are filled when the user enters
        // it. Preparing it here would read the variables of the whole menu tree.
        item->SetObject(GetMenu(itemDefinition)->MakeObject());
        break;
      case DDItemKind::EditDisplay:
        item->SetObject(GetEditDisplay(itemDefinition)->MakeObject());
        break;
      case DDItemKind::Method:
        item->SetObject(GetMethod(itemDefinition)->MakeObject());
        break;
      default:
        break;
    }
  }
  return menu;
}

DDMenuPtr CHARTKernel::StartMenuCore(bool readFromDevice, const DDDefinitionPtr& definition, const char* traceName) {
  const auto frame = OpenTraceFrame(traceName);
  WriteDefinitionLine(frame, definition);
  BreakTraceStack(frame);
  const auto menu = PrepareMenu(readFromDevice, definition);
  // Without a GUI the menu is still prepared and returned.
  if (auto gui = Gui()) gui->ShowObject(menu->MakeObject());
  CloseTraceResult(frame, 1, [&] { return "<Result: " + menu->TraceText(frame.level); });
  return menu;
}

// Valid variables are read one after the other before the menu is shown, so the call lasts as long
// as those reads.
DDMenuPtr CHARTKernel::StartMenu(const DDDefinitionPtr& Definition) {
  return StartMenuCore(true, Definition, "IDDKernel_StartMenu");
}

// Shows the menu with the values as they stand; PrepareMenu is told not to call ReadVariable.
DDMenuPtr CHARTKernel::AsyncStartMenu(const DDDefinitionPtr& Definition) {
  return StartMenuCore(false, Definition, "IDDKernel2_AsyncStartMenu");
}

// Joins two labels in the GUI's language with one backslash: "Setup" and "Tag" give "Setup\Tag".
// Without a GUI the language stays an empty Variant.
std::string CHARTKernel::LabelPath(const std::string& first, const std::string& second) {
  Variant language;
  if (auto gui = Gui()) language = Variant(gui->LanguageID());
  return LangText(first, language) + "\\" + LangText(second, language);
}

// Finds the menu item that belongs to Obj and acts by its kind. IsEntered true opens a sub-menu or
// edit display, or reads a variable; false hides the first two and stores the variable's edited
// value. A method item runs without regard to IsEntered. Obj is in and out: a variable edit may
// replace it with the stored object.
void CHARTKernel::ExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteMenu");
  if (frame.tracer) WriteTraceLine(frame, "> Menu: " + (Menu ? Menu->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Obj: " + ObjectTrace(Obj, frame.level));
  if (frame.tracer) WriteTraceLine(frame, "> IsEntered: " + BoolText(IsEntered));
  BreakTraceStack(frame);

  // An audited edit can leave this set after its call returns, so it is dropped before the next
  // user action begins.
  pendingAuditDefinition_ = nullptr;
  const auto gui = Gui();
  const auto objectDefinition = Obj ? Obj->ObjectDefinition() : nullptr;
  DDMenuItemPtr item;
  if (Menu && objectDefinition) {
    for (const auto& candidate : *Menu->Items()) {
      // The first match counts: if a menu names the same definition twice, the read-only flag of
      // the first item applies to both.
      if (candidate && candidate->Definition() && candidate->Definition()->Compare(objectDefinition)) {
        item = candidate;
        break;
      }
    }
  }
  // Also reached with a null Menu, a null Obj or an Obj without definition, so the code below may
  // use all three unchecked.
  if (!item) {
    if (gui) gui->ObjectError(Obj, ObjectErrorKind::UnknownMenuItem);
    CloseTraceExit(frame, 1);
    return;
  }

  const auto db = RequireDatabase();
  switch (objectDefinition->Kind()) {
    case DDItemKind::Menu:
      if (IsEntered) {
        if (auto subEntry = db->ReadObject(item->Definition()); subEntry && subEntry->Menu()) {
          // The flag goes into the stored sub-menu before StartMenu evaluates it. It is passed on
          // when false as well, which clears a mark left from another way into the same sub-menu.
          subEntry->Menu()->SetReadOnly(item->IsReadOnly());
          db->WriteObject(subEntry);
        }
        StartMenu(item->Definition());
      } else if (gui) {
        gui->HideObject(Obj);
      }
      break;
    case DDItemKind::EditDisplay: {
      // Entering and leaving are separate calls, so the set remembers between them which edit
      // displays were opened read-only.
      const std::string key = Collection::FoldKey(item->Definition()->Name());
      if (IsEntered) {
        if (item->IsReadOnly() || EditingLocked(true)) readOnlyEditDisplays_.insert(key);
        const auto started = StartEditDisplay(item->Definition());
        // The caller keeps its own edit display object; its content is replaced instead of the
        // object, unless both are the same.
        if (auto own = Obj->EditDisplay(); own && started && own != started) own->TakeOver(*started);
      } else {
        // The erase stands first so that the entry goes away whatever the lock says. A display
        // entered while locked and left after unlocking still counts as read-only, and its
        // post-edit actions do not run.
        const bool readOnly = readOnlyEditDisplays_.erase(key) > 0 || EditingLocked(false);
        if (!readOnly) {
          if (auto own = Obj->EditDisplay()) ExecuteActions(own->PostEditActions(), Obj);
        }
        if (gui) gui->HideObject(Obj);
      }
      break;
    }
    case DDItemKind::Method:
      if (item->IsReadOnly() || EditingLocked(true)) {
        // What may not be edited may not be run either; the lock and the user level count as
        // they stand now, also for a menu marked before they changed.
        if (frame.tracer) WriteTraceLine(frame, "> Read-only method item not run: " + item->Definition()->Name());
      } else {
        ExecuteMenuMethod(Menu, item, Obj);
      }
      break;
    case DDItemKind::Variable:
      ExecuteMenuVariable(Menu, item, Obj, IsEntered);
      break;
    default:
      break;
  }
  CloseTraceExit(frame, 2);
}

// Runs the method with the menu as its context, not the object the user touched. With auditing on,
// the run is enclosed in an audit transaction: start, "started" event, run, "finished" event, end.
void CHARTKernel::ExecuteMenuMethod(const DDMenuPtr& menu, const DDMenuItemPtr& item, const DDObjectPtr&) {
  DDObjectPtr context = menu->MakeObject();
  bool inAbort = false;
  const auto manager = AuditTrailManager(componentModel_);
  if (AuditMode(manager) == 0) {
    ExecuteMethod(item->Definition(), context, inAbort);
    return;
  }
  const std::string invokeId = CreateGuidString(false);
  const auto method = GetMethod(item->Definition());
  // If the manager refuses the transaction the method still runs, but no events and no end are
  // sent.
  const bool started = manager->OnStartTransaction(invokeId);
  const std::string path = LabelPath(menu->Label(), method ? method->Label() : std::string());
  auto send = [&](const std::string& text) {
    manager->OnAuditTrailEvent(manager->GetAuditTrailFunctionEventDocument(text));
  };
  {
    // An audit transaction that was opened is always closed; no success is reported.
    const ScopeFailure closeAudit([&] {
      // This runs while an exception unwinds, so an error of the closing call must not get out;
      // TryStep holds it back.
      if (started) TryStep([&] { manager->OnEndTransaction(invokeId); });
    });
    if (started) send("Method: " + path + " started");
    const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_);
    // Cleared first, so that an outcome found after the run belongs to this run and not to an
    // earlier one.
    if (record) record->ClearMethodOutcome();
    ExecuteMethod(item->Definition(), context, inAbort);
    // A run that recorded another end than completion is recorded as such.
    const MethodOutcome outcome = record ? record->LastMethodOutcome() : MethodOutcome::NotRun;
    // NotRun is also what stands here when the component model keeps no record, so it is reported
    // as "finished (success)". Other outcomes put their own text in the brackets.
    const bool completed = outcome == MethodOutcome::Completed || outcome == MethodOutcome::NotRun;
    if (started) send("Method: " + path + " finished (" + (completed ? "success" : MethodOutcomeText(outcome)) + ")");
  }
  // Outside the block above, so closeAudit is already gone: an error here reaches the caller and
  // the transaction is not ended twice.
  if (started) manager->OnEndTransaction(invokeId);
}

// On entering, reads the variable and runs its pre-edit actions. On leaving, the order is: fetch
// the GUI value, store it, audit it, run post-edit actions and relations, send pending writes if
// so configured, and restore the value if the store reported an error.
void CHARTKernel::ExecuteMenuVariable(const DDMenuPtr& menu, const DDMenuItemPtr& item, DDObjectPtr& obj,
                                      bool isEntered) {
  const auto db = RequireDatabase();
  const auto gui = Gui();
  const auto definition = obj->ObjectDefinition();
  const std::string name = definition->Name();
  const auto variable = obj->MakeVariable();
  if (!variable) return;
  // As the menu would be marked now (it may have been marked before the data set was locked).
  const bool readOnly = item->IsReadOnly() || EditingLocked(true);

  if (isEntered) {
    // Entering the variable that was entered last does nothing. Leaving does not reset the name,
    // so entering A, B, A reads A twice, while A, A reads it once.
    if (name == lastEnteredName_) return;
    lastEnteredName_ = name;
    const auto read = ReadVariable(item->Definition());
    if (read && read != variable) variable->TakeOver(*read);
    if (!readOnly) ExecuteActions(variable->PreEditActions(), obj);
    return;
  }
  if (readOnly) return;

  // Null means "no new value"; it is also what a kernel without GUI gets.
  const Variant newValue = gui ? gui->GetObjectValue(obj) : Variant::Null();
  const auto manager = AuditTrailManager(componentModel_);
  const std::int32_t mode = AuditMode(manager);
  const bool auditOn = mode != 0;
  const Variant oldValue = variable->Value();
  // Leaves before errors, data set state or storage state are touched. A Null value goes on when
  // the variable still waits to be written; its present value is then stored again.
  if (!variable->ToBeWritten() && newValue.IsNull()) return;
  // Entering 5 over 5 is stored but not audited.
  const bool changed = !newValue.IsNull() && !ValueEquals(newValue, oldValue);
  if (auditOn && changed) pendingAuditDefinition_ = definition;

  // Reset before the store, so the error code read back below comes from this edit and not from an
  // earlier one.
  db->SetVariableError(definition, 0, std::string());
  if (!newValue.IsNull()) variable->SetValue(newValue);
  db->WriteValue(definition, variable->Value());
  if (auto current = db->ReadObject(definition)) obj = current;
  const auto current = obj->MakeVariable();
  const std::int32_t errorCode = current ? current->ErrorCode() : 0;

  if (auditOn && changed && errorCode == 0) {
    const std::string path = LabelPath(menu->Label(), variable->Label());
    const Variant shownNew = AuditValue(variable, newValue);
    const Variant shownOld = AuditValue(variable, oldValue);
    // For mode 1 with model kind 1 the document is only prepared and stays pending along with the
    // definition. For mode 2 with model kind 0 it is sent at once. Other pairs, such as mode 1
    // with kind 0, make no document.
    if (mode == 1 && modelKind_ == 1) {
      pendingAuditDocument_ = manager->GetAuditTrailDeviceVariableEventDocument(variable, path, shownNew, shownOld);
    } else if (mode == 2 && modelKind_ == 0) {
      // The event is reported right here, so no definition may stay pending for it.
      pendingAuditDefinition_ = nullptr;
      pendingAuditDocument_ = manager->GetAuditTrailInstanceVariableEventDocument(variable, path, shownNew, shownOld);
      const std::string invokeId = CreateGuidString(false);
      if (manager->OnStartTransaction(invokeId)) {
        TraceLine("IDDKernel_ExecuteMenu (AuditTrail): " + name);
        // Separate steps: a failed event still lets the transaction end, and neither failure keeps
        // the post-edit actions from running.
        TryStep([&] { manager->OnAuditTrailEvent(pendingAuditDocument_); });
        TryStep([&] { manager->OnEndTransaction(invokeId); });
      }
    }
  }

  // After the store, so that actions and relations work on the new value.
  ExecuteActions(variable->PostEditActions(), obj);
  ExecuteRelations(definition);

  if (writeAllVariablesAfterEdit_) {
    const auto all = GetAllVariables();
    for (const auto& value : *all) {
      const auto other = value.As<DDDefinition>();
      if (!other) continue;
      const auto entry = db->ReadObject(other);
      const auto otherVariable = entry ? entry->MakeVariable() : nullptr;
      // Actions and relations may have changed further variables, so each one still marked is
      // sent, not just the edited one.
      if (otherVariable && otherVariable->ToBeWritten()) WriteVariable(other, otherVariable->Value());
    }
  }

  if (errorCode != 0) {
    // Both flags must be off for ReadVariable to ask the device; with either set, the rejected
    // value would simply be returned.
    db->SetVariableAvailable(definition, false);
    db->SetVariableToBeWritten(definition, false);
    const auto reread = ModelKernel()->ReadVariable(definition);
    if (reread) obj = reread->MakeObject();
    if (gui) gui->ShowObject(obj);
  }

  SetDataSetState(1);
  SetStorageState(0);
}

// Differs from ExecuteMenu in one case: an entered sub-menu is started without reading its
// variables. Everything else is passed on, so entering a variable here still reads it
// synchronously.
void CHARTKernel::AsyncExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) {
  const auto frame = OpenTraceFrame("IDDKernel2_AsyncExecuteMenu");
  if (frame.tracer) WriteTraceLine(frame, "> Menu: " + (Menu ? Menu->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Obj: " + ObjectTrace(Obj, frame.level));
  if (frame.tracer) WriteTraceLine(frame, "> IsEntered: " + BoolText(IsEntered));
  BreakTraceStack(frame);

  const auto objectDefinition = Obj ? Obj->ObjectDefinition() : nullptr;
  if (objectDefinition && objectDefinition->Kind() == DDItemKind::Menu && IsEntered) {
    DDMenuItemPtr item;
    if (Menu) {
      for (const auto& candidate : *Menu->Items()) {
        if (candidate && candidate->Definition() && candidate->Definition()->Compare(objectDefinition)) {
          item = candidate;
          break;
        }
      }
    }
    if (!item) {
      if (auto gui = Gui()) gui->ObjectError(Obj, ObjectErrorKind::UnknownMenuItem);
      CloseTraceExit(frame, 1);
      return;
    }
    const auto db = RequireDatabase();
    if (auto subEntry = db->ReadObject(item->Definition()); subEntry && subEntry->Menu()) {
      subEntry->Menu()->SetReadOnly(item->IsReadOnly());
      db->WriteObject(subEntry);
    }
    AsyncStartMenu(item->Definition());
  } else {
    ExecuteMenu(Menu, Obj, IsEntered);
  }
  CloseTraceExit(frame, 2);
}

}  // namespace qv
