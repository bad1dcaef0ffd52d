/*
 * Stores a name and a datum in a property bag and reads them back; loading fetches both before
 * assigning either, so a failed read leaves the record as it was.
 */
#include "Lib/documents/clsFDT12PersistData.h"

#include "platform/automation/Conversions.h"
#include "platform/com/ClassRegistry.h"

QV_REGISTER_CLASS(qv::clsFDT12PersistData::kProgId, qv::clsFDT12PersistData::kClsid, qv::clsFDT12PersistData)

namespace qv {

void clsFDT12PersistData::Save(PropertyBag& bag) const {
  bag.Write("NAME", Variant(name_));
  bag.Write("TYPE", Variant(static_cast<std::int32_t>(data_.VarType())));
  bag.Write("DATA", data_);
}

void clsFDT12PersistData::Load(const PropertyBag& bag) {
  std::string name = CStr(bag.Read("NAME", Variant("")));
  // The converted code is dropped; DATA brings its own type.
  CInt(bag.Read("TYPE", Variant(std::int16_t{0})));
  Variant data = bag.Read("DATA");
  name_ = std::move(name);
  data_ = std::move(data);
}

}  // namespace qv
