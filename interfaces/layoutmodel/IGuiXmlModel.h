#pragma once
// IGuiXmlModel: the GUI layout model that a host initialises from a layout XML file and its
// localized texts, and that the display controls then query.
//
// Every operation returns S_OK when the model found what was asked and S_FALSE otherwise, never an
// error. Texts are UTF-8; an empty text stands for a null BSTR. Lists are Variant arrays with lower
// bound 0; a table has its rows in the first dimension and its columns in the second
// (VariantArray::Table), and its column order is part of the interface. An output is written only
// where the operation says so: callers pass initialised outputs.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/layoutmodel/ILayoutModelHost.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"

namespace qv::layout {

// The model answers both identifiers.
inline constexpr const char* IID_IGuiXmlModel = "{ECC89B12-B0A0-4928-8675-138D3B9C4CD0}";
inline constexpr const char* IID_IGuiXmlModelOfFrameControls = "{491FBDE1-10D6-4DB8-9321-F02DB514ADAA}";
inline constexpr const char* kGuiXmlModelProgId = "ZUVL__000Gui.GuiXmlModel";
inline constexpr const char* kGuiXmlModelProgIdVersion = "ZUVL__000Gui.GuiXmlModel.1";
inline constexpr const char* kGuiXmlModelClsid = "{9B0E50ED-6531-4CF4-A57B-79AA08718FE7}";
// The schemas of the layout and of its texts, deployed in the layout's folder.
inline constexpr const char* kLayoutSchemaFile = "GuiLayout.xsd";
inline constexpr const char* kTextsSchemaFile = "GuiTexts.xsd";

class IGuiXmlModel : public virtual Object {
public:
  // Reads the layout file and then the localized texts of the language, offering the modules of
  // the function. The directory is put in front of both names. Progress may be null.
  virtual HRESULT Initialize(const std::string& directory, const std::string& xmlFile, const std::string& localizedFile,
                             const std::string& langId, std::int32_t functionId,
                             std::shared_ptr<ILayoutProgress> progress) = 0;
  virtual HRESULT GetLanguage(std::string& langId) = 0;
  virtual HRESULT SetLanguage(const std::string& langId) = 0;
  // Table (code, local name), ordered by code.
  virtual HRESULT GetSupportedLanguages(Variant& languages) = 0;
  virtual HRESULT GetHelpFilePath(std::int32_t helpFileType, std::string& path, std::int32_t& anchorType) = 0;
  // Table (module identifier, integration).
  virtual HRESULT GetTabModules(std::int32_t isTab, Variant& moduleIds) = 0;
  virtual HRESULT GetModuleIcon(const std::string& moduleId, std::string& iconPath) = 0;
  virtual HRESULT GetModuleRootMenus(const std::string& moduleId, Variant& rootMenus) = 0;
  virtual HRESULT GetModuleTreeIconList(const std::string& moduleId, std::string& iconList) = 0;
  virtual HRESULT GetModuleInfo(const std::string& moduleId, std::string& name, std::string& icon,
                                std::string& treeIcons, std::string& helpFilePath) = 0;
  virtual HRESULT GetExternModulePath(const std::string& moduleId, std::string& path) = 0;
  // Table (reference, display).
  virtual HRESULT GetMenuItems(const std::string& moduleId, const std::string& menuId, Variant& items) = 0;
  // Table of 15 columns, one row per display row (see DisplayItemColumn).
  virtual HRESULT GetDisplayItems(const std::string& moduleId, const std::string& displayId, std::string& imagePath,
                                  Variant& items, std::int32_t& rwroCond) = 0;
  virtual HRESULT GetDisplayInfo(const std::string& moduleId, const std::string& displayId, std::string& label,
                                 std::int32_t& displayType, std::string& validityId) = 0;
  virtual HRESULT GetDisplayButtonNav(const std::string& moduleId, const std::string& displayId, std::string& first,
                                      std::string& previous, std::string& next, std::string& last,
                                      std::string& home) = 0;
  virtual HRESULT GetItemInfo(const std::string& moduleId, const std::string& parentMenuId, const std::string& itemId,
                              std::string& label, std::int32_t& isConditionalLabel, std::int32_t& iconId,
                              std::string& displayId, std::int32_t& itemType) = 0;
  virtual HRESULT GetLogo(std::int32_t logoType, Variant& logos) = 0;
  virtual HRESULT GetMetaVarRef(Variant& refs) = 0;
  virtual HRESULT GetParameterType(const std::string& parameterId, std::int32_t parType, std::int32_t& varType,
                                   std::int32_t& handling) = 0;
  virtual HRESULT GetParameterInfo(const std::string& parameterId, const std::string& labelRef,
                                   const std::string& legend, std::int32_t parType, std::string& value,
                                   std::string& label, std::int32_t& isConditionalLabel, std::string& toolTip,
                                   std::string& helpTopic, std::string& helpRef) = 0;
  virtual HRESULT GetParameterDatatype(const std::string& parameterId, std::int32_t parType, std::int32_t& varType,
                                       std::int32_t& sizeInBit, std::int32_t& conditionalAttribute,
                                       std::string& storage, std::string& handling) = 0;
  virtual HRESULT GetParameterFormat(const std::string& parameterId, std::int32_t parType, std::string& format,
                                     std::string& alignment, std::int32_t& displayCondition, std::string& style,
                                     std::int32_t& isConditionalFormat) = 0;
  // Table (label, value, legend, DD string).
  virtual HRESULT GetParameterEnumItems(const std::string& parameterId, std::int32_t parType, Variant& enumItems) = 0;
  virtual HRESULT GetHeaderVarRef(std::int32_t mode, const std::string& mapping, std::string& parameterId,
                                  std::int32_t& origin, std::string& labelRef, std::string& statusId,
                                  std::int32_t& headerVarType) = 0;
  virtual HRESULT GetParameterRef(const std::string& parameterId, std::int32_t parType, std::string& ref) = 0;
  // Table (label, menu type, action type, action, menu id, variable id).
  virtual HRESULT GetMenubarItems(Variant& items) = 0;
  virtual HRESULT GetExternModule(const std::string& moduleId, std::string& externModule, std::string& label,
                                  std::string& init) = 0;
  // Table (label, menu type, action type, action).
  virtual HRESULT GetModulebarItems(const std::string& moduleId, Variant& items) = 0;
  // Table (label, item type, action type, action, bitmap index, identifier).
  virtual HRESULT GetToolbarItems(Variant& items) = 0;
  virtual HRESULT GetToolbarIconsList(std::string& path) = 0;
  // Re-reads the localized texts when the language changes; progress is not used.
  virtual HRESULT OnLanguageIDChange(const std::string& langId, std::shared_ptr<ILayoutProgress> progress) = 0;
  // Table (DD string, label, tool tip).
  virtual HRESULT GetConditionalLabelData(const std::string& parameterId, Variant& labels) = 0;
  virtual HRESULT GetModuleFeature(const std::string& moduleId, const std::string& featureName, std::string& value) = 0;
  virtual HRESULT GetFunctionIdIsOnline(std::int32_t& online) = 0;
  virtual HRESULT GetHeaderRefs(const std::string& moduleId, std::string& offline, std::string& online) = 0;
  virtual HRESULT GetHeaderCtrlInfo(std::int32_t mode, const std::string& mapping, std::string& id, std::string& progId,
                                    std::string& init, std::int32_t& width, std::int32_t& height) = 0;
  virtual HRESULT GetGuiLabel(const std::string& labelId, std::string& text) = 0;
  virtual HRESULT SetSDKInitialization(const std::string& initialization) = 0;
  virtual HRESULT GetSDKInitialization(std::string& initialization) = 0;
  virtual HRESULT GetSDKInitHelp(std::string& helpApplication, std::string& helpParameter) = 0;
  virtual HRESULT ParseInitString(const std::string& parameter, std::string& value) = 0;

  // Where the model's two message boxes go; without one they are written to the error stream.
  virtual void SetMessageBox(std::shared_ptr<ILayoutMessageBox> messageBox) = 0;
};

// The columns of GetDisplayItems.
enum DisplayItemColumn : std::int32_t {
  kColRef = 0,
  kColLabelRef,
  kColLegend,
  kColDisplayCondition,
  kColAlign,
  kColFormatControl,
  kColParType,
  kColControlStyle,
  kColFontName,
  kColColorNormal,
  kColColorVisited,
  kColHeight,
  kColWeight,
  kColItalic,
  kColUnderline,
  kDisplayItemColumns
};

}  // namespace qv::layout
