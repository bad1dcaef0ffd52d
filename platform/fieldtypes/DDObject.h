#pragma once
// DDObject: the database entry of one DD item. It holds the item object (untyped, and by kind
// through the typed accessors), the attributes-available flag, and the update and change stamps
// of the parameter database. GetCopy is a deep copy; CopyFrom takes over another entry's content
// while the entry object itself stays what it is.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDArray;
class DDCollection;
class DDCommand;
class DDDefinition;
class DDEditDisplay;
class DDItem;
class DDMenu;
class DDMethod;
class DDRefreshRelation;
class DDUnitRelation;
class DDVariable;
class DDWriteAsOne;

class DDObject : public Object, public std::enable_shared_from_this<DDObject> {
public:
  DDObject() = default;
  // Use Create to have the item know this entry (DDItem::MakeObject then returns it).
  explicit DDObject(std::shared_ptr<DDItem> item) : item_(std::move(item)) {}
  static std::shared_ptr<DDObject> Create(std::shared_ptr<DDItem> item);

  // The item's definition; nullptr without an item or without a definition.
  std::shared_ptr<DDDefinition> ObjectDefinition() const;
  // The definition's kind, else the item's class kind, else -1.
  std::int32_t Kind() const noexcept;

  bool AttributesAvailable() const noexcept { return attributesAvailable_; }
  void SetAttributesAvailable(bool value) noexcept { attributesAvailable_ = value; }

  // Generation stamps of the parameter database: the change counter at the entry's last store
  // and at the last change of its value.
  std::int32_t UpdateStamp() const noexcept { return updateStamp_; }
  void SetUpdateStamp(std::int32_t value) noexcept { updateStamp_ = value; }
  std::int32_t ChangeStamp() const noexcept { return changeStamp_; }
  void SetChangeStamp(std::int32_t value) noexcept { changeStamp_ = value; }

  // A deep copy of the entry and its item (definitions shared).
  std::shared_ptr<DDObject> GetCopy() const;
  // A new entry with this entry's flag and stamps, holding the item given (not copied).
  std::shared_ptr<DDObject> WithItem(std::shared_ptr<DDItem> item) const;

  // Takes over the flag, the stamps and the item's content of other. When both hold items of the
  // same class the held item takes over the other's content and keeps its identity; otherwise
  // this entry gets a deep copy of the other's item. CopyFrom(*this) does nothing.
  void CopyFrom(const DDObject& other);

  // The item, of whatever kind. Setting it makes the item know this entry.
  const std::shared_ptr<DDItem>& UntypedObject() const noexcept { return item_; }
  void SetUntypedObject(std::shared_ptr<DDItem> item);

  // The item as a given kind; nullptr when the entry holds no item of that kind.
  std::shared_ptr<DDVariable> MakeVariable() const;
  std::shared_ptr<DDVariable> Variable() const { return MakeVariable(); }
  std::shared_ptr<DDCommand> Command() const;
  std::shared_ptr<DDMenu> Menu() const;
  std::shared_ptr<DDEditDisplay> EditDisplay() const;
  std::shared_ptr<DDMethod> Method() const;
  std::shared_ptr<DDRefreshRelation> RefreshRelation() const;
  std::shared_ptr<DDUnitRelation> UnitRelation() const;
  std::shared_ptr<DDWriteAsOne> WriteAsOne() const;
  std::shared_ptr<DDArray> Array() const;
  std::shared_ptr<DDArray> MakeArray() const { return Array(); }  // alias of Array
  std::shared_ptr<DDCollection> Collection() const;
  std::shared_ptr<DDCollection> MakeCollection() const { return Collection(); }  // alias of Collection

  // True when other holds an equal item (DDItem::IsEqual) with the same attributes flag.
  bool IsEqual(const DDObject& other) const;

  // The item's trace text; "Obj:(none)" without an item. Level 2 and above add the flag and the
  // stamps.
  std::string TraceText(std::int32_t level) const;

private:
  void Bind();

  std::shared_ptr<DDItem> item_;
  bool attributesAvailable_ = false;
  std::int32_t updateStamp_ = 0;
  std::int32_t changeStamp_ = 0;
};

using DDObjectPtr = std::shared_ptr<DDObject>;

}  // namespace qv
