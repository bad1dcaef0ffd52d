#pragma once
// The records of the layout model: every labelled record with its plain and conditional texts,
// the identifier index, and the declarations of labels, variables, methods, images and the
// enumeration items of a variable. The records a module owns are in ModuleRecords.h.
//
// Fields are public and named as the layout model names them; the virtual operations below are the
// ones the localized texts and the lookups call on whatever record an index returns: a kind that
// does not override one ignores it (a setter does nothing, a getter leaves its output, a find
// answers null).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::layout {

class CItemBase {
public:
  virtual ~CItemBase() = default;
  virtual void SetLabel(const std::string& /*text*/, std::int32_t /*order*/, const std::string& /*ddString*/) {}
  virtual void GetLabel(std::string& /*text*/) const {}
  virtual void SetToolTip(const std::string& /*text*/, const std::string& /*ddString*/) {}
  virtual void GetToolTip(std::string& /*text*/) const {}
  virtual void SetHelpTopic(const std::string& /*text*/) {}
  virtual void GetHelpTopic(std::string& /*text*/) const {}
  virtual void SetLegend(const std::string& /*text*/) {}
  virtual void GetLegend(std::string& /*text*/) const {}
  virtual void SetText(const std::string& /*text*/) {}
  virtual void GetText(std::string& /*text*/) const {}
  virtual void AddItem(CItemBase* /*record*/) {}
  virtual CItemBase* FindItem(const std::string& /*id*/) const { return nullptr; }
  virtual CItemBase* FindItemByText(const std::string& /*id*/, const std::string& /*text*/) const { return nullptr; }
  virtual std::int32_t NextLabelOrder() { return 0; }

  std::string m_strId;
};

struct CCondLabel {
  std::string m_strDdString;
  std::string m_strLabel;
  std::string m_strToolTip;
};

class CLabelDec : public CItemBase {
public:
  void SetLabel(const std::string& text, std::int32_t order, const std::string& ddString) override;
  void GetLabel(std::string& text) const override { text = m_strLabel; }
  void SetToolTip(const std::string& text, const std::string& ddString) override;
  void GetToolTip(std::string& text) const override { text = m_strToolTip; }
  void SetHelpTopic(const std::string& text) override { m_strHelpTopic = text; }
  void GetHelpTopic(std::string& text) const override { text = m_strHelpTopic; }
  void SetLegend(const std::string& text) override { m_strLegend = text; }
  void GetLegend(std::string& text) const override { text = m_strLegend; }
  virtual void GetCondLabels(std::vector<CCondLabel>& labels) const { labels = m_vecCondLabels; }
  virtual std::int32_t GetLabelOrder() const { return m_nLabelOrder; }
  bool IsConditionalLabel() const { return m_bConditionalLabel; }

  std::string m_strLabel;
  std::string m_strToolTip;
  std::string m_strHelpTopic;
  std::string m_strLegend;
  std::map<std::string, std::size_t> m_mapCondIndex;
  std::vector<CCondLabel> m_vecCondLabels;
  bool m_bConditionalLabel = false;
  std::int32_t m_nLabelOrder = 0;

private:
  CCondLabel& CondEntry(const std::string& ddString);
};

// The identifier index: the first record entered under an identifier stays.
class CItemMap : public CItemBase {
public:
  void AddItem(CItemBase* record) override;
  CItemBase* FindItem(const std::string& id) const override;
  std::size_t Count() const { return m_mapItems.size(); }
  // For an index that owns its records (the GUI labels).
  void DeleteAll();

  std::map<std::string, CItemBase*> m_mapItems;
};

class CEnumItem : public CLabelDec {
public:
  void SetText(const std::string& text) override { m_strDdString = text; }
  void GetText(std::string& text) const override { text = m_strDdString; }

  std::int32_t m_nValue = 0;
  std::string m_strDdString;
};

class CEnumItemList : public CItemMap {
public:
  // Adds a copy of the source's identifier and DD string; the value is the identifier read as atol.
  void AddItem(CItemBase* source) override;
  CItemBase* FindItem(const std::string& id) const override { return CItemMap::FindItem(id); }
  CItemBase* FindItemByText(const std::string& id, const std::string& text) const override;
  std::int32_t NextLabelOrder() override { return m_nNextOrder++; }
  // The items by the order their localized labels gave them; ties keep the order of addition.
  void CopyItemsInOrder(std::vector<CEnumItem*>& out) const;

  std::vector<std::unique_ptr<CEnumItem>> m_vecItems;
  std::int32_t m_nNextOrder = 0;
};

class CLabelItem : public CLabelDec {};

class CImageDec : public CLabelItem {
public:
  std::string m_strLinkMenu;
  std::string m_strImageRef[3];  // 0 regular, 1 large, 2 small
  std::int32_t m_nLinkHelpId = 0;
};

class CMetDec : public CLabelDec {
public:
  std::int32_t m_nHandling = kREADWRITE;
};

class CVarDec : public CLabelDec {
public:
  void AddItem(CItemBase* record) override { m_enumItems.AddItem(record); }
  CItemBase* FindItem(const std::string& id) const override { return m_enumItems.FindItem(id); }
  CItemBase* FindItemByText(const std::string& id, const std::string& text) const override {
    return m_enumItems.FindItemByText(id, text);
  }
  std::int32_t NextLabelOrder() override { return m_enumItems.NextLabelOrder(); }
  virtual void SetValueSource(const std::string& /*text*/) {}
  virtual void GetValueSource(std::string& /*text*/) const {}
  virtual void SetValue(const std::string& /*text*/) {}
  virtual void GetValue(std::string& /*text*/) const {}
  void CopyEnumItemsInOrder(std::vector<CEnumItem*>& out) const { m_enumItems.CopyItemsInOrder(out); }

  std::int32_t m_nDisplayCondition = kDISPLAYALWAYS;
  std::int32_t m_nHandling = kREADWRITE;
  std::int32_t m_nStorage = 0;  // 1 static, 2 dynamic, 3 constant
  std::int32_t m_nVarType = TYPE_UNKNOWN;
  std::string m_strFormatControl;
  std::string m_strAlign;
  std::int32_t m_nSizeInBit = 0;
  std::int32_t m_nCondAttribute = 0;
  std::int32_t m_bConditionalFormat = 0;
  CEnumItemList m_enumItems;
};

class CVariableMeta : public CVarDec {
public:
  void SetValueSource(const std::string& text) override { m_strValueSource = text; }
  void GetValueSource(std::string& text) const override { text = m_strValueSource; }
  void SetValue(const std::string& text) override { m_strValue = text; }
  void GetValue(std::string& text) const override { text = m_strValue; }

  std::string m_strValueSource;
  std::string m_strValue;
};

struct CLanguage {
  std::string m_strRfc1766Acr;
  std::string m_strLocalLabel;
};

struct CLogo {
  std::string m_strHref;
  std::int32_t m_nType = LOGO_VENDOR;
};

// The number at the start of a text as the C library's atol reads it: leading white space, an
// optional sign, decimal digits up to the first other character; 0 without digits.
std::int32_t AtolText(const std::string& text);
// A flag attribute: false for "FALSE" in any case and for "0", true otherwise (the empty text too).
bool FlagText(const std::string& text);

}  // namespace qv::layout
