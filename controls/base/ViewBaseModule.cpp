// ViewBase's registration: the classes that stand for the display controls' interfaces, each with
// its ".1" version-dependent ProgID.

#include "controls/base/ViewBaseStubs.h"
#include "platform/com/ModuleRegistration.h"

// Each entry ties a ProgID, its versioned form, a CLSID and a description to one stub class.
// Clients find a class by its ProgID or CLSID, so these strings must stay as they are and unique.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.BaseDisplayCtrl", "ZUVL__000Gui.BaseDisplayCtrl.1",
                            "{3655F469-9838-4196-BDAA-0FAEF5BE6EFC}", "ZUVL__000DTM.BaseDisplayCtrl Class",
                            qv::display::BaseDisplayCtrlStub);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.BaseCallback", "ZUVL__000Gui.BaseCallback.1",
                            "{3BFF182B-74FD-4190-85EC-1BD593CC62BF}", "ZUVL__000DTM.BaseCallback Class",
                            qv::display::BaseCallbackStub);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.StatusCallback", "ZUVL__000Gui.StatusCallback.1",
                            "{29CBA69D-BEC9-42D4-B1E1-BCDEEC60FDF8}", "QX.StatusCallback Class",
                            qv::display::StatusCallbackStub);
// Here the ProgID begins with "ZUVL__000DTM" and the description with "ZUVL__000Gui", the reverse
// of the BaseDisplayCtrl entry. The ProgID is a lookup key, so adapting it to its neighbours would
// break lookups by this name.
QV_REGISTER_VERSIONED_CLASS("ZUVL__000DTM.BaseDisplayDlg", "ZUVL__000DTM.BaseDisplayDlg.1",
                            "{C896C63B-B97D-4AC3-BC1A-A88963381F53}", "ZUVL__000Gui.BaseDisplayDlg Class",
                            qv::display::BaseDisplayDlgStub);
QV_REGISTER_VERSIONED_CLASS("ZUVL__000Gui.BaseRange", "ZUVL__000Gui.BaseRange.1",
                            "{C9DF3979-78E3-4F6B-A1B9-9477274ED36A}", "ZUVL__000DTM.BaseRange Class",
                            qv::display::BaseRangeStub);
// The only entry whose ProgID starts with "ViewBase", without the prefix the other five share.
QV_REGISTER_VERSIONED_CLASS("ViewBase.BaseAttributes", "ViewBase.BaseAttributes.1",
                            "{4D2E0DF7-33D7-4B3E-96DB-0FA9CA5F464C}", "BaseAttributes Class",
                            qv::display::BaseAttributesStub);

QV_IMPLEMENT_DLL_REGISTRATION()
