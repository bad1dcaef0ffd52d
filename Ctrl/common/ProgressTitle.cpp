/*
 * Reads the progress title variable from the model's worker database, optionally gives it a new
 * text and passes it to the control that the GUI manager reports as active.
 */
#include "Ctrl/common/ProgressTitle.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

void ShowProgressTitle(const IDDComponentsPtr& model, const char* text) {
  TryStep([&] {
    const auto progress =
        model->DDWorkerDB()->ReadObject(DDDefinition::Create(LibraryItem::ProgressTitle, DDItemKind::Variable));
    const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(model->DDGUI());
    const auto active = manager ? manager->ActiveControl() : nullptr;
    // Checked before the text is set, so without an active control the variable keeps its value.
    if (!progress || !active) return;
    // The value has to be set before ShowObject for the control to receive the new text.
    if (text) progress->MakeVariable()->SetValue(Variant(text));
    active->ShowObject(progress);
  });
}

}  // namespace qv
