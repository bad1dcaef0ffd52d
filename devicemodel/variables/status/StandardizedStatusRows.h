#pragma once
// Bits of the HART 7 status bytes shared by the status bytes themselves and by their event
// notification masks and latched values: masks with status and output classes, descriptions
// copied from the code tables.

#include "devicemodel/variables/EnumBuilder.h"

namespace qv::status_rows {

inline constexpr CopiedBitRow kStandardizedStatus1Bits[] = {{0x01, CodeBits({5})}};

inline constexpr CopiedBitRow kStandardizedStatus2Bits[] = {{0x01, CodeBits({2})}, {0x02, CodeBits({5})}};

inline constexpr CopiedBitRow kStandardizedStatus3Bits[] = {
    {0x01, CodeBits({4})}, {0x04, CodeBits({5})}, {0x08, CodeBits({5})}};

inline constexpr OutputClassRow kSaturatedOutput[] = {{2, false, true}};

inline constexpr CopiedBitRow kAnalogChannelSaturatedBits[] = {
    {0x01, 0, kSaturatedOutput},
    {0x02, 0, kSaturatedOutput},
    {0x04, 0, kSaturatedOutput},
    {0x08, 0, kSaturatedOutput},
};

inline constexpr OutputClassRow kFixedOutput[] = {{2, true, false}};

inline constexpr CopiedBitRow kAnalogChannelFixedBits[] = {
    {0x01, 0, kFixedOutput},
    {0x02, 0, kFixedOutput},
    {0x04, 0, kFixedOutput},
    {0x08, 0, kFixedOutput},
};

}  // namespace qv::status_rows
