// The module LayoutXmlReader.so: the layout model, created by ProgID.

#include "layoutmodel/GuiXmlModel.h"
#include "platform/com/ModuleRegistration.h"

// With its version-dependent ProgID, which names the same class.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.GuiXmlModel", "ZUVL__000Gui.GuiXmlModel.1",
                            "{9B0E50ED-6531-4CF4-A57B-79AA08718FE7}", "ZUVL__000DTM.GuiXmlModel Class",
                            qv::layout::GuiXmlModel);

QV_IMPLEMENT_DLL_REGISTRATION()
