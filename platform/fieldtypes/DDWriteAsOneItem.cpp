/*
 * Copies an item with its own variable object but a shared definition; equality looks at the
 * definitions alone, so the bound variables may differ.
 */
#include "platform/fieldtypes/DDWriteAsOneItem.h"

#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

DDWriteAsOneItem::DDWriteAsOneItem(const DDWriteAsOneItem& other)
    : Object(), definition_(other.definition_), variable_(other.variable_ ? other.variable_->Copy() : nullptr) {}

bool DDWriteAsOneItem::IsEqual(const DDWriteAsOneItem& other) const {
  return DDDefinition::Same(definition_, other.definition_);
}

}  // namespace qv
