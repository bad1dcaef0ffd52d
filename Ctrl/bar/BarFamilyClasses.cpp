// The bar family's controls, each created by its ProgID.

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/HostedControl.h"
#include "Ctrl/bar/Indicator.h"
#include "Ctrl/bar/Slider.h"
#include "Ctrl/bar/SliderButton.h"
#include "Ctrl/bar/ValueBar.h"
#include "platform/com/ClassRegistry.h"

// Each entry ties a ProgID and a CLSID to a widget wrapped in HostedControl. The CLSIDs differ
// only in their last digit, 4 to 8, so a further control needs an unused one. Mind the names:
// ctrlBar creates a ValueBar, ctrlBarGraph the BarGraph.
QV_REGISTER_CLASS("DtmCoreCtrl.ctrlBarGraph", "{2A7C5E13-9B4D-4F60-8C21-D3E5F7A9B104}", qv::HostedControl<qv::BarGraph>)
QV_REGISTER_CLASS("DtmCoreCtrl.ctrlBar", "{2A7C5E13-9B4D-4F60-8C21-D3E5F7A9B105}", qv::HostedControl<qv::ValueBar>)
QV_REGISTER_CLASS("DtmCoreCtrl.ctrlSlider", "{2A7C5E13-9B4D-4F60-8C21-D3E5F7A9B106}", qv::HostedControl<qv::Slider>)
QV_REGISTER_CLASS("DtmCoreCtrl.ctrlSliderButton", "{2A7C5E13-9B4D-4F60-8C21-D3E5F7A9B107}",
                  qv::HostedControl<qv::SliderButton>)
QV_REGISTER_CLASS("DtmCoreCtrl.ctrlIndicator", "{2A7C5E13-9B4D-4F60-8C21-D3E5F7A9B108}",
                  qv::HostedControl<qv::Indicator>)
