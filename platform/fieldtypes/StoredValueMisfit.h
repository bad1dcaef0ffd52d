#pragma once
// Whether a value kept for a variable (in a data set, or about to be sent) is one the variable can
// hold honestly, by the kind, size and character set of its computed type: a number (Byte,
// Integer, Long, LongLong, Single, Double) for a number type, a text for a text type, no other
// kind (a Boolean, Currency, an OLE date, an Error, an object, an array) for either; whole and
// within its size for a whole-number type (an enumeration value no item names included), a text
// within its size for a text type, packed ASCII of the characters it packs
// (codes 32 to 95 once lower-case letters are taken in upper case). Ranges are not checked: a
// device may hold a value outside them, and HART's not-a-number.

#include <string>

namespace qv {

class DDVariable;
class Variant;

// Why the value cannot be the variable's ("the value of tag is a text of 40 characters, the
// variable holds at most 8"), or "" when it can. Empty and null values fit every variable. The
// variable's attributes must be computed: a type not yet known is a misfit, never a fit.
std::string StoredValueMisfit(const DDVariable& variable, const Variant& value);

// Why the value cannot be sent to the device although a device may hold it ("" when it can): a
// stored misfit, an infinity or a not-a-number for a float or a double (as set refuses them on
// entry), a date whose three bytes name no day (day 0, month 13, 30 February).
std::string SentValueMisfit(const DDVariable& variable, const Variant& value);

// Why the value cannot be packed into a command's request ("" when it can): a Null, a stored
// misfit (a text's blanks beyond its size are padding, not an overflow). Empty packs as zero or
// blanks: whether a device value without one may go is the kernel's to decide.
std::string PackedValueMisfit(const DDVariable& variable, const Variant& value);

}  // namespace qv
