// The module LayoutXmlReader.so: the layout model, created by ProgID.

#include "layoutmodel/GuiXmlModel.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS("ZUVL__000Gui.GuiXmlModel", "{9B0E50ED-6531-4CF4-A57B-79AA08718FE7}", qv::layout::GuiXmlModel);

QV_IMPLEMENT_DLL_REGISTRATION()
