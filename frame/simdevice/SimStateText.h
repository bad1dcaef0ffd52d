#pragma once
// The simulated transmitter's configuration as text, so that a device can outlive one run: what
// HART writes change (identity strings, ranges, units, damping, sensor set-up, meter, alarm and
// saturation levels, drift alert and the other settings), one "name=value" line each, after a
// versioned first line and before a closing "end" line. Burst messages, fixed device variables
// and min/max tracking are not kept. Lines may end in CRLF. Reading is strict: a line it does not
// know, a value of the wrong form or one the device cannot hold (a tag too long, a polling address
// above 63), a missing end or another version raise E_INVALIDARG naming the line.

#include <string>
#include <string_view>

namespace qv {

struct SimConfiguration;

std::string SimConfigurationText(const SimConfiguration& configuration);
// Sets the fields the text names; the others keep their values.
void ReadSimConfigurationText(std::string_view text, SimConfiguration& configuration);

}  // namespace qv
