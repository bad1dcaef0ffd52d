// ViewBase's registration: the classes that stand for the display controls' interfaces.

#include "controls/base/ViewBaseStubs.h"
#include "platform/com/ModuleRegistration.h"

QV_REGISTER_CLASS("ZUVL__000Gui.BaseDisplayCtrl", "{3655F469-9838-4196-BDAA-0FAEF5BE6EFC}",
                  qv::display::BaseDisplayCtrlStub);
QV_REGISTER_CLASS("ZUVL__000Gui.BaseCallback", "{3BFF182B-74FD-4190-85EC-1BD593CC62BF}", qv::display::BaseCallbackStub);
QV_REGISTER_CLASS("ZUVL__000Gui.StatusCallback", "{29CBA69D-BEC9-42D4-B1E1-BCDEEC60FDF8}",
                  qv::display::StatusCallbackStub);
QV_REGISTER_CLASS("ZUVL__000DTM.BaseDisplayDlg", "{C896C63B-B97D-4AC3-BC1A-A88963381F53}",
                  qv::display::BaseDisplayDlgStub);
QV_REGISTER_CLASS("ZUVL__000Gui.BaseRange", "{C9DF3979-78E3-4F6B-A1B9-9477274ED36A}", qv::display::BaseRangeStub);
QV_REGISTER_CLASS("ViewBase.BaseAttributes", "{4D2E0DF7-33D7-4B3E-96DB-0FA9CA5F464C}",
                  qv::display::BaseAttributesStub);

QV_IMPLEMENT_DLL_REGISTRATION()
