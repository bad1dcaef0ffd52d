#pragma once
// A value of each kind a variable can be given (the kinds the data-set reader decodes), with the
// types it can be: for the tables that take every kind against every type.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"

namespace qv::testing {

struct VariantKind {
  const char* name;  // as a refusal names the kind
  Variant value;
  enum Fits { Numbers, Texts, Neither, NoValue } fits;
};

inline std::vector<VariantKind> VariantKinds() {
  return {
      {"Empty", Variant(), VariantKind::NoValue},
      {"a Null", Variant::Null(), VariantKind::Neither},
      {"a Boolean", Variant(true), VariantKind::Neither},
      {"Byte", Variant(std::uint8_t{1}), VariantKind::Numbers},
      {"Integer", Variant(std::int16_t{1}), VariantKind::Numbers},
      {"Long", Variant(std::int32_t{1}), VariantKind::Numbers},
      {"LongLong", Variant(std::int64_t{1}), VariantKind::Numbers},
      {"a Currency", Variant::Currency(10000), VariantKind::Neither},
      {"an Error", Variant::Error(0), VariantKind::Neither},
      {"Single", Variant(1.0f), VariantKind::Numbers},
      {"Double", Variant(1.0), VariantKind::Numbers},
      {"a Date", Variant::Date(1.0), VariantKind::Neither},
      {"String", Variant("A"), VariantKind::Texts},
      {"Nothing", Variant::Nothing(), VariantKind::Neither},
      {"an object", Variant(std::make_shared<Collection>()), VariantKind::Neither},
      {"an array", Variant(VariantArray{Variant(std::int32_t{1})}), VariantKind::Neither},
      {"an array of bytes", Variant::Bytes({1}), VariantKind::Neither},
  };
}

}  // namespace qv::testing
