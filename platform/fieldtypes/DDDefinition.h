#pragma once
// DDDefinition: the reference to one DD item, its name and its kind (DDItemKind). The key of
// every kernel and database call. Name and kind are set together by Init; a definition that was
// never initialised has the empty name and kind -1.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition : public Object {
public:
  DDDefinition() = default;
  DDDefinition(std::string name, std::int32_t kind);
  static std::shared_ptr<DDDefinition> Create(std::string name, std::int32_t kind);

  void Init(std::string name, std::int32_t kind);

  const std::string& Name() const noexcept { return name_; }
  std::int32_t Kind() const noexcept { return kind_; }

  // True when other names the same item: same kind and same name, the name compared without
  // regard to letter case. False for nullptr.
  bool Compare(const DDDefinition* other) const noexcept;
  bool Compare(const std::shared_ptr<DDDefinition>& other) const noexcept { return Compare(other.get()); }

  // Both missing, or both present and naming the same item.
  static bool Same(const std::shared_ptr<DDDefinition>& a, const std::shared_ptr<DDDefinition>& b) noexcept;

  std::shared_ptr<DDDefinition> Copy() const;

  // Level 0 and below: the name; level 1 and above: the kind word and the name ("Var:tag");
  // level 2 and above adds the kind code ("Var:tag(0)").
  std::string TraceText(std::int32_t level) const;

  // A key that equals for definitions that Compare equal (kind and lower-case name).
  std::string LookupKey() const;

private:
  std::string name_;
  std::int32_t kind_ = -1;
};

using DDDefinitionPtr = std::shared_ptr<DDDefinition>;

}  // namespace qv
