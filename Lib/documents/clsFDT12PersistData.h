#pragma once
// clsFDT12PersistData: one persistence record of a data set, a name and a datum. It saves itself
// into a property bag as "NAME", "TYPE" (the datum's variant type code) and "DATA".

#include <string>

#include "platform/automation/Variant.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv {

class clsFDT12PersistData : public IPersistPropertyBag {
public:
  static constexpr const char* kProgId = "DtmCoreLib.clsFDT12PersistData";
  static constexpr const char* kClsid = "{5D7F6A32-C955-411C-99B8-E05553BC3351}";

  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Variant& data() const noexcept { return data_; }
  void Setdata(Variant value) { data_ = std::move(value); }

  void Save(PropertyBag& bag) const override;
  // "DATA" must be present; a missing one fails with the bag's error.
  void Load(const PropertyBag& bag) override;

private:
  std::string name_;
  Variant data_;
};

}  // namespace qv
