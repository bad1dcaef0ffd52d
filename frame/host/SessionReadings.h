#pragma once
// A device session's display rows as the frame host's plain rows.

#include <vector>

#include "frame/host/DeviceSession.h"
#include "frame/host/ReadingRows.h"

namespace qv {

std::vector<ReadingRow> ReadingRowsOf(const std::vector<DeviceSession::Row>& rows);

}  // namespace qv
