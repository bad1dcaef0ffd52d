#pragma once
// DDMenuItem: one menu entry: the definition of the item it shows, its qualifier flags
// (DDMenuItemQualifier: 0 display value, 1 read-only; all false on a new entry) and the database
// entry of what it shows, set when a menu is prepared (shared by copies).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition;
class DDMenuItemQualifiers;
class DDObject;

class DDMenuItem : public Object {
public:
  DDMenuItem();
  ~DDMenuItem() override;
  DDMenuItem(const DDMenuItem& other);
  DDMenuItem& operator=(const DDMenuItem&) = delete;

  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }

  // By qualifier code 0 to 15; another code raises Subscript out of range (9).
  bool Qualifier(std::int32_t code) const;
  void SetQualifier(std::int32_t code, bool value);
  bool IsReadOnly() const { return Qualifier(1); }
  // The qualifier list itself (never nullptr).
  const std::shared_ptr<DDMenuItemQualifiers>& Qualifiers() const noexcept { return qualifiers_; }

  const std::shared_ptr<DDObject>& Object() const noexcept { return object_; }
  void SetObject(std::shared_ptr<DDObject> object) { object_ = std::move(object); }

  std::shared_ptr<DDMenuItem> Clone() const { return std::make_shared<DDMenuItem>(*this); }
  bool IsEqual(const DDMenuItem& other) const;
  std::string TraceText(std::int32_t level) const;

private:
  std::shared_ptr<DDDefinition> definition_;
  std::shared_ptr<DDMenuItemQualifiers> qualifiers_;
  std::shared_ptr<DDObject> object_;
};

}  // namespace qv
