/*
 * Declares the object through which a client asks for layout data, while the records themselves
 * live in the parser inside it. Data leaves through reference parameters and the HRESULT carries
 * the outcome. Several parser lookups write part of their outputs before they report -1, so an out
 * value means something only together with the status. Flags and enumerated answers travel as
 * std::int32_t, lists as Variant.
 */
#pragma once
// GuiXmlModel: the creatable layout model ("ZUVL__000Gui.GuiXmlModel"). It holds one CDDParserXML
// and turns its lookups into IGuiXmlModel's answers: layout paths, lists and tables, S_OK/S_FALSE.

#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "layoutmodel/CDDParserXML.h"

namespace qv::layout {

// Apart from Model(), the public methods are overrides, so a signature can change only together
// with IGuiXmlModel; the override keyword makes the compiler reject a mismatch.
class GuiXmlModel : public IGuiXmlModel {
public:
  HRESULT Initialize(const std::string& directory, const std::string& xmlFile, const std::string& localizedFile,
                     const std::string& langId, std::int32_t functionId,
                     std::shared_ptr<ILayoutProgress> progress) override;
  HRESULT GetLanguage(std::string& langId) override;
  HRESULT SetLanguage(const std::string& langId) override;
  HRESULT GetSupportedLanguages(Variant& languages) override;
  // The parser's own GetHelpFilePath can fill path with a default document and still return -1
  // when no help file is configured, so path and status answer two different questions.
  HRESULT GetHelpFilePath(std::int32_t helpFileType, std::string& path, std::int32_t& anchorType) override;
  // In CollectTabModules any non-zero isTab selects the modules integrated as kTAB and 0 selects
  // the others; no value yields both groups at once.
  HRESULT GetTabModules(std::int32_t isTab, Variant& moduleIds) override;
  HRESULT GetModuleIcon(const std::string& moduleId, std::string& iconPath) override;
  HRESULT GetModuleRootMenus(const std::string& moduleId, Variant& rootMenus) override;
  HRESULT GetModuleTreeIconList(const std::string& moduleId, std::string& iconList) override;
  HRESULT GetModuleInfo(const std::string& moduleId, std::string& name, std::string& icon, std::string& treeIcons,
                        std::string& helpFilePath) override;
  HRESULT GetExternModulePath(const std::string& moduleId, std::string& path) override;
  HRESULT GetMenuItems(const std::string& moduleId, const std::string& menuId, Variant& items) override;
  HRESULT GetDisplayItems(const std::string& moduleId, const std::string& displayId, std::string& imagePath,
                          Variant& items, std::int32_t& rwroCond) override;
  HRESULT GetDisplayInfo(const std::string& moduleId, const std::string& displayId, std::string& label,
                         std::int32_t& displayType, std::string& validityId) override;
  HRESULT GetDisplayButtonNav(const std::string& moduleId, const std::string& displayId, std::string& first,
                              std::string& previous, std::string& next, std::string& last, std::string& home) override;
  // For LookupItemInfo an empty parentMenuId means the module's root menu, whereas a parent that
  // is given but not found makes that lookup return -1.
  HRESULT GetItemInfo(const std::string& moduleId, const std::string& parentMenuId, const std::string& itemId,
                      std::string& label, std::int32_t& isConditionalLabel, std::int32_t& iconId,
                      std::string& displayId, std::int32_t& itemType) override;
  HRESULT GetLogo(std::int32_t logoType, Variant& logos) override;
  HRESULT GetMetaVarRef(Variant& refs) override;
  HRESULT GetParameterType(const std::string& parameterId, std::int32_t parType, std::int32_t& varType,
                           std::int32_t& handling) override;
  // In LookupParameterInfo a labelRef names a second record whose label takes the place of the
  // parameter's own.
  HRESULT GetParameterInfo(const std::string& parameterId, const std::string& labelRef, const std::string& legend,
                           std::int32_t parType, std::string& value, std::string& label,
                           std::int32_t& isConditionalLabel, std::string& toolTip, std::string& helpTopic,
                           std::string& helpRef) override;
  HRESULT GetParameterDatatype(const std::string& parameterId, std::int32_t parType, std::int32_t& varType,
                               std::int32_t& sizeInBit, std::int32_t& conditionalAttribute, std::string& storage,
                               std::string& handling) override;
  HRESULT GetParameterFormat(const std::string& parameterId, std::int32_t parType, std::string& format,
                             std::string& alignment, std::int32_t& displayCondition, std::string& style,
                             std::int32_t& isConditionalFormat) override;
  HRESULT GetParameterEnumItems(const std::string& parameterId, std::int32_t parType, Variant& enumItems) override;
  HRESULT GetHeaderVarRef(std::int32_t mode, const std::string& mapping, std::string& parameterId, std::int32_t& origin,
                          std::string& labelRef, std::string& statusId, std::int32_t& headerVarType) override;
  HRESULT GetParameterRef(const std::string& parameterId, std::int32_t parType, std::string& ref) override;
  HRESULT GetMenubarItems(Variant& items) override;
  HRESULT GetExternModule(const std::string& moduleId, std::string& externModule, std::string& label,
                          std::string& init) override;
  HRESULT GetModulebarItems(const std::string& moduleId, Variant& items) override;
  HRESULT GetToolbarItems(Variant& items) override;
  HRESULT GetToolbarIconsList(std::string& path) override;
  HRESULT OnLanguageIDChange(const std::string& langId, std::shared_ptr<ILayoutProgress> progress) override;
  // Needed once a lookup has reported a conditional label: the parser blanks the plain label then,
  // and its CollectCondLabels returns the alternatives, or -1 for a record whose label is not
  // conditional.
  HRESULT GetConditionalLabelData(const std::string& parameterId, Variant& labels) override;
  HRESULT GetModuleFeature(const std::string& moduleId, const std::string& featureName, std::string& value) override;
  HRESULT GetFunctionIdIsOnline(std::int32_t& online) override;
  HRESULT GetHeaderRefs(const std::string& moduleId, std::string& offline, std::string& online) override;
  HRESULT GetHeaderCtrlInfo(std::int32_t mode, const std::string& mapping, std::string& id, std::string& progId,
                            std::string& init, std::int32_t& width, std::int32_t& height) override;
  HRESULT GetGuiLabel(const std::string& labelId, std::string& text) override;
  HRESULT SetSDKInitialization(const std::string& initialization) override;
  HRESULT GetSDKInitialization(std::string& initialization) override;
  HRESULT GetSDKInitHelp(std::string& helpApplication, std::string& helpParameter) override;
  HRESULT ParseInitString(const std::string& parameter, std::string& value) override;
  void SetMessageBox(std::shared_ptr<ILayoutMessageBox> messageBox) override;

  // Hands out a mutable reference into this object, not a copy: it dangles once the model is
  // destroyed, and changes made through it reach the parser that later answers come from.
  CDDParserXML& Model() { return model_; }

private:
  // Held by value, so the parser ends with the model. LookupDisplay, LookupHeader and
  // CollectEnumItems give out raw pointers to records the parser keeps, and these must not be held
  // longer.
  CDDParserXML model_;
};

}  // namespace qv::layout
