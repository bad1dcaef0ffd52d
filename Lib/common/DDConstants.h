#pragma once
// The cached registry switch "ShowDDInformation" of the DTM key: whether error displays show DD
// details. Read once per thread; on unless the value exists and is 0.

namespace qv {

bool ShowDDInformation();
// Reads the switch into this thread's cache.
void LoadShowDDInformation();

}  // namespace qv
