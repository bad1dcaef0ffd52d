#pragma once
// DDItem: what every DD item object (variable, command, menu, edit display, method, relations,
// write-as-one, array, collection) has in common: its definition, label and help texts, its
// database entry (a DDObject), a deep copy, the take-over of another item's content and a trace
// text. DDObject::UntypedObject hands items out as this type.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition;
class DDObject;

class DDItem : public Object, public std::enable_shared_from_this<DDItem> {
public:
  ~DDItem() override;

  // The kind code of the item's class (DDItemKind).
  virtual std::int32_t ItemKind() const noexcept = 0;

  // The definition the item was registered with; copies share it (definitions are not changed
  // once made).
  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition);

  // Multi-language texts, stored whole.
  const std::string& Label() const noexcept { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& Help() const noexcept { return help_; }
  void SetHelp(std::string help) { help_ = std::move(help); }

  // The item's database entry: the DDObject that holds this item. While an entry holds the item,
  // that entry is returned; otherwise a new entry is made for it (stamps 0, attributes not
  // available). Raises 91 for an item not held by a shared_ptr.
  std::shared_ptr<DDObject> MakeObject();
  // Aliases of MakeObject (the entry is also called the item's object).
  std::shared_ptr<DDObject> DatabaseObject() { return MakeObject(); }
  std::shared_ptr<DDObject> Object() { return MakeObject(); }

  // A deep copy: lists, flags, type information and entries are copied; definitions are shared.
  // The copy has no database entry yet.
  std::shared_ptr<DDItem> CloneItem() const { return CloneItemImpl(); }

  // Takes over the whole content of another item of the same class (a deep copy into this
  // object, which keeps its identity and its entry). Taking over itself does nothing. Another
  // class raises Type mismatch (13).
  void TakeOver(const DDItem& other);

  // True when other is an item of the same class with the same content.
  virtual bool IsEqual(const DDItem& other) const;

  // Trace text per trace level: level 0 the kind word and the name ("Var:tag"); higher levels
  // add the item's state (see each class).
  virtual std::string TraceText(std::int32_t level) const;

protected:
  DDItem() = default;
  DDItem(const DDItem& other);             // copies definition, label and help; no entry
  DDItem& operator=(const DDItem&) = delete;

  virtual std::shared_ptr<DDItem> CloneItemImpl() const = 0;
  // Copies the class's own content from other (same class, not this object).
  virtual void TakeOverContent(const DDItem& other) = 0;

  // Definition, label and help compared.
  bool BaseEquals(const DDItem& other) const;
  std::string NameText() const;  // the definition's name, or "" without one

private:
  friend class DDObject;
  std::shared_ptr<DDDefinition> definition_;
  std::string label_;
  std::string help_;
  std::weak_ptr<DDObject> entry_;
};

using DDItemPtr = std::shared_ptr<DDItem>;

}  // namespace qv
