// Edit displays and write-as-one relations: evaluation, start (item kinds checked, variables read,
// shown) and the user's entering and leaving of their items.

#include "Lib/kernel/KernelInternal.h"
#include "interfaces/gui/ObjectErrorKind.h"

namespace qv {

using namespace kernel;

DDEditDisplayPtr CHARTKernel::GetEditDisplay(const DDDefinitionPtr& Definition) {
  ItemEvaluation<DDEditDisplay> steps;
  steps.traceName = "IDDKernel_GetEditDisplay";
  steps.word = "EDIT_DISPLAY ";
  steps.take = [](const DDObjectPtr& entry) { return entry->EditDisplay(); };
  steps.compute = [](IDDDataModel& model, const IDDKernelPtr& kernel, const IDDComponentsPtr& cm,
                     const std::string& name, DDEditDisplayPtr& item) {
    return model.ComputeEditDisplayAttrs(kernel, cm, name, item);
  };
  return EvaluateItem(Definition, steps);
}

DDWriteAsOnePtr CHARTKernel::GetWriteAsOne(const DDDefinitionPtr& Definition) {
  ItemEvaluation<DDWriteAsOne> steps;
  steps.traceName = "IDDKernel_GetWriteAsOne";
  steps.word = "WRITE_AS_ONE ";
  steps.take = [](const DDObjectPtr& entry) { return entry->WriteAsOne(); };
  steps.compute = [](IDDDataModel& model, const IDDKernelPtr& kernel, const IDDComponentsPtr& cm,
                     const std::string& name, DDWriteAsOnePtr& item) {
    return model.ComputeWriteAsOneSpecifier(kernel, cm, name, item);
  };
  steps.beforeStore = [](const DDWriteAsOnePtr& relation) {
    if (relation) relation->SetAllChecked(false);
  };
  return EvaluateItem(Definition, steps);
}

DDEditDisplayPtr CHARTKernel::StartEditDisplay(const DDDefinitionPtr& Definition) {
  const auto frame = OpenTraceFrame("IDDKernel_StartEditDisplay");
  WriteDefinitionLine(frame, Definition);
  BreakTraceStack(frame);
  const auto gui = Gui();
  const auto display = GetEditDisplay(Definition);

  auto prepareVariable = [&](const DDEditDisplayItemPtr& item) {
    auto variable = GetVariable(item->Definition());
    if (variable->Validity()) variable = ReadVariable(item->Definition());
    item->SetObject(variable->MakeObject());
  };
  const auto displayItems = display->DisplayItems()->Items();
  for (const auto& item : displayItems) {
    if (!item || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) {
      if (gui) gui->ObjectError(item ? item->Object() : nullptr, ObjectErrorKind::DisplayItemNotVariable);
      CloseTraceResult(frame, 1, [&] { return "<Result: " + display->TraceText(frame.level); });
      return display;
    }
    prepareVariable(item);
  }
  const auto editItems = display->EditItems()->Items();
  for (const auto& item : editItems) {
    const std::int32_t kind = item && item->Definition() ? item->Definition()->Kind() : DDItemKind::None;
    if (kind == DDItemKind::Variable) {
      prepareVariable(item);
    } else if (kind == DDItemKind::WriteAsOne) {
      item->SetObject(StartWriteAsOne(item->Definition())->MakeObject());
    } else {
      if (gui) gui->ObjectError(item ? item->Object() : nullptr, ObjectErrorKind::EditItemNotVariable);
      CloseTraceResult(frame, 2, [&] { return "<Result: " + display->TraceText(frame.level); });
      return display;
    }
  }

  const std::string& name = Definition->Name();
  if (name != lastEnteredName_) {
    lastEnteredName_ = name;
    const bool readOnly = readOnlyEditDisplays_.count(Collection::FoldKey(name)) > 0 || EditingLocked(false);
    if (!readOnly) ExecuteActions(display->PreEditActions(), display->MakeObject());
  }
  if (gui) gui->ShowObject(display->MakeObject());
  CloseTraceResult(frame, 3, [&] { return "<Result: " + display->TraceText(frame.level); });
  return display;
}

void CHARTKernel::ExecuteEditDisplay(DDEditDisplayPtr& EdDis, const DDObjectPtr& Obj, bool IsEntered) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteEditDisplay");
  if (frame.tracer) WriteTraceLine(frame, "> EdDis: " + (EdDis ? EdDis->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Obj: " + ObjectTrace(Obj, frame.level));
  if (frame.tracer) WriteTraceLine(frame, "> IsEntered: " + BoolText(IsEntered));
  BreakTraceStack(frame);
  if (!EdDis) RaiseVbError(VbErrorCode::ObjectNotSet, "IDDKernel_ExecuteEditDisplay");

  const auto db = RequireDatabase();
  const auto gui = Gui();
  EdDis = GetEditDisplay(EdDis->Definition());
  const auto objectDefinition = Obj ? Obj->ObjectDefinition() : nullptr;
  DDEditDisplayItemPtr item;
  if (objectDefinition) {
    for (const auto& candidate : *EdDis->EditItems()) {
      if (candidate && candidate->Definition() && candidate->Definition()->Compare(objectDefinition)) {
        item = candidate;
        break;
      }
    }
  }
  if (!item) {
    if (gui) gui->ObjectError(Obj, ObjectErrorKind::NotAnEditItem);
    CloseTraceExit(frame, 1);
    return;
  }

  if (objectDefinition->Kind() != DDItemKind::Variable) {
    // The database hands out copies: the relation's current state is the stored one, which the
    // write-as-one edits have updated since the display's item object was made.
    auto current = db->ReadObject(objectDefinition);
    if (!current || !current->WriteAsOne()) current = Obj;
    if (const auto relation = current->WriteAsOne(); relation && !IsEntered) {
      if (relation->AllChecked()) {
        relation->SetHighlighted(false);
      } else if (gui) {
        gui->ObjectError(Obj, ObjectErrorKind::HighlightedNotAllChecked);
      }
    }
    db->WriteObject(current);
    CloseTraceExit(frame, 2);
    return;
  }

  const auto variable = Obj->MakeVariable();
  const bool readOnly =
      readOnlyEditDisplays_.count(Collection::FoldKey(EdDis->Definition()->Name())) > 0 || EditingLocked(false);
  const std::string& name = objectDefinition->Name();
  if (IsEntered) {
    if (name != lastEnteredName_) {
      lastEnteredName_ = name;
      const auto read = ReadVariable(item->Definition());
      if (variable && read && read != variable) variable->TakeOver(*read);
      if (variable && !readOnly) ExecuteActions(variable->PreEditActions(), Obj);
    }
  } else if (variable) {
    const Variant value = gui ? gui->GetObjectValue(Obj) : Variant::Null();
    if (!value.IsNull()) {
      if (readOnly) {
        // What may not be edited is not stored.
        if (gui) gui->ObjectError(Obj, ObjectErrorKind::NotEditableNow);
      } else {
        variable->SetValue(value);
        db->WriteValue(objectDefinition, value);
        ExecuteActions(variable->PostEditActions(), Obj);
        ExecuteRelations(objectDefinition);
      }
    }
  }
  CloseTraceExit(frame, 2);
}

DDWriteAsOnePtr CHARTKernel::StartWriteAsOne(const DDDefinitionPtr& Definition) {
  const auto frame = OpenTraceFrame("IDDKernel_StartWriteAsOne");
  WriteDefinitionLine(frame, Definition);
  BreakTraceStack(frame);
  const auto db = RequireDatabase();
  const auto relation = GetWriteAsOne(Definition);
  relation->SetHighlighted(true);
  relation->SetAllChecked(false);
  const auto items = relation->Items()->Items();
  for (const auto& item : items) {
    if (!item || !item->Definition()) continue;
    auto variable = GetVariable(item->Definition());
    if (variable->Validity()) {
      db->SetVariableIsChecked(item->Definition(), false);
      variable = ReadVariable(item->Definition());
    }
    item->SetVariable(variable);
  }
  db->WriteObject(relation->MakeObject());
  if (auto gui = Gui()) gui->ShowObject(relation->MakeObject());
  CloseTraceResult(frame, 1, [&] { return "<Result: " + relation->TraceText(frame.level); });
  return relation;
}

void CHARTKernel::ExecuteWriteAsOne(DDWriteAsOnePtr& WriteAsOne, DDVariablePtr& Var, bool IsEntered) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteWriteAsOne");
  if (frame.tracer) WriteTraceLine(frame, "> WriteAsOne: " + (WriteAsOne ? WriteAsOne->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Var: " + VariableTrace(Var, frame.level));
  if (frame.tracer) WriteTraceLine(frame, "> IsEntered: " + BoolText(IsEntered));
  BreakTraceStack(frame);
  if (!WriteAsOne || !Var) RaiseVbError(VbErrorCode::ObjectNotSet, "IDDKernel_ExecuteWriteAsOne");

  const auto db = RequireDatabase();
  const auto gui = Gui();
  WriteAsOne = GetWriteAsOne(WriteAsOne->Definition());
  const auto definition = Var->Definition();
  bool member = false;
  for (const auto& item : *WriteAsOne->Items()) {
    if (item && item->Definition() && item->Definition()->Compare(definition)) {
      member = true;
      break;
    }
  }
  if (!member) {
    if (gui) gui->ObjectError(Var->MakeObject(), ObjectErrorKind::NotEditableNow);
    CloseTraceExit(frame, 1);
    return;
  }

  auto takeStored = [&] {
    if (auto entry = db->ReadObject(definition); entry && entry->MakeVariable()) Var = entry->MakeVariable();
    if (gui) gui->ShowObject(Var->MakeObject());
  };
  const bool readOnly = EditingLocked(false);
  if (IsEntered) {
    const auto evaluated = GetVariable(definition);
    if (evaluated != Var) Var->TakeOver(*evaluated);
    Var->SetIsChecked(true);
    db->SetVariableIsChecked(definition, true);
    takeStored();
    if (definition->Name() != lastEnteredName_) {
      lastEnteredName_ = definition->Name();
      if (!readOnly) ExecuteActions(Var->PreEditActions(), Var->MakeObject());
    }
  } else {
    const Variant value = gui ? gui->GetObjectValue(Var->MakeObject()) : Variant::Null();
    if (!value.IsNull()) {
      if (readOnly) {
        if (gui) gui->ObjectError(Var->MakeObject(), ObjectErrorKind::NotEditableNow);
      } else {
        Var->SetValue(value);
        Var->SetIsChecked(true);
        db->WriteValue(definition, value);
        ExecuteActions(Var->PostEditActions(), Var->MakeObject());
        ExecuteRelations(definition);
        db->SetVariableIsChecked(definition, true);
        takeStored();
      }
    }
  }

  bool allChecked = true;
  for (const auto& item : *WriteAsOne->Items()) {
    if (!item || !item->Definition()) continue;
    auto entry = db->ReadObject(item->Definition());
    item->SetVariable(entry ? entry->MakeVariable() : nullptr);
    if (!item->Variable() || !item->Variable()->IsChecked()) {
      allChecked = false;
      break;
    }
  }
  WriteAsOne->SetAllChecked(allChecked);
  db->WriteObject(WriteAsOne->MakeObject());
  CloseTraceExit(frame, 2);
}

}  // namespace qv
