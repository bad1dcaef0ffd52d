#pragma once
// Forward declarations of the display stack's interfaces and their shared pointers.

#include <memory>

class QWidget;

namespace qv {

class IItemControl;
class IDisplayItem;
class IDisplayItems;
class IDisplayButton;
class IDisplayButtons;
class IDisplay;
class IDisplayStack;
class IRichToolTip;
class IDisplayEvents;
class IDisplayStackEvents;
class IHostedWidget;

using IItemControlPtr = std::shared_ptr<IItemControl>;
using IDisplayItemPtr = std::shared_ptr<IDisplayItem>;
using IDisplayItemsPtr = std::shared_ptr<IDisplayItems>;
using IDisplayButtonPtr = std::shared_ptr<IDisplayButton>;
using IDisplayButtonsPtr = std::shared_ptr<IDisplayButtons>;
using IDisplayPtr = std::shared_ptr<IDisplay>;
using IDisplayStackPtr = std::shared_ptr<IDisplayStack>;
using IRichToolTipPtr = std::shared_ptr<IRichToolTip>;

// ProgIDs of the display controls.
inline constexpr const char* kDisplayStackProgId = "StockControls.KVXDisplayStack";
inline constexpr const char* kDisplayProgId = "StockControls.KVXDisplay";

}  // namespace qv
