#pragma once
// Typed values in INI files: each value is a pair of entries, "<name>.TYPE" with its variant type
// code and "<name>.Value" with its text, so that it reads back with the type it was written with.
// No operation raises: failures show as False, an empty variant or the type's default.

#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class Collection;

class CIniCollection : public Object {
public:
  // The decimal-point rule follows the locale's rendering of 1.1.
  CIniCollection();
  // The decimal-point rule given: true replaces "," by "." before single, double and decimal
  // conversions (the locale's decimal point is "."), false converts texts as they stand.
  explicit CIniCollection(bool decimalPointIsDot);

  // The INI file of a program file: its last extension replaced by "ini" ("a.b.dll" -> "a.b.ini"),
  // "ini" appended when it has none, "$$$.ini" in its folder when the file part is empty.
  std::string ApplicationToInifileName(std::string ApplicationFileName) const;

  // Writes the pair; true when the value entry was written.
  bool WriteIniFileTypedEntry(const std::string& filename, const std::string& key, const std::string& Name,
                              Variant Value) const;

  // Reads the pair into Value; true when the value entry holds a non-empty text.
  bool ReadIniFileTypedEntry(const std::string& filename, const std::string& key, const std::string& Name,
                             Variant& Value) const;

  // Reads every typed pair of the section into a new keyed list (base names as keys, the first
  // pair of a name wins); true when the section was walked.
  bool ReadIniFile(const std::string& filename, const std::string& key, std::shared_ptr<Collection>& col) const;

  bool DecimalPointIsDot() const { return decimalPointIsDot_; }

  // The default of a type code: 0 as an Integer for the numbers, 2000-01-01 for dates, "" and
  // False; Empty for a code without a conversion.
  static Variant DefaultForType(std::int32_t code);
  // The typed value of a text; the type's default for an empty text or a failed conversion.
  Variant ConvertTypedText(std::int32_t code, const std::string& text) const;

private:
  static bool FindSectionEntry(const std::string& sectionText, const std::string& entryName, std::string& text);
  double TextToDouble(std::string text) const;
  float TextToSingle(std::string text) const;
  float DecimalTextToSingle(std::string text) const;
  bool ReadSectionTypedEntry(const std::string& sectionText, const std::string& name, Variant& value) const;
  std::string WithDecimalPoint(std::string text) const;

  bool decimalPointIsDot_;
};

using CIniCollectionPtr = std::shared_ptr<CIniCollection>;

}  // namespace qv
