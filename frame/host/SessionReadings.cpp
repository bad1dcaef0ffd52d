/*
 * Converts session rows to readings one for one, in the same order.
 */
#include "frame/host/SessionReadings.h"

namespace qv {

std::vector<ReadingRow> ReadingRowsOf(const std::vector<DeviceSession::Row>& rows) {
  std::vector<ReadingRow> readings;
  readings.reserve(rows.size());
  for (const auto& row : rows) {
    // A failed row carries its error text in value, so that moves to failure.
    ReadingRow reading{row.name, row.ok ? row.value : std::string(), row.units, std::nullopt, row.noAnswer};
    if (!row.ok) reading.failure = row.value;
    readings.push_back(std::move(reading));
  }
  return readings;
}

}  // namespace qv
