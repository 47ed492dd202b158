#pragma once

namespace kn {

// Whether the tracker runs: it holds the named mutex "KestrinMutex" from its start to its end.
// Asked afresh at every call.
bool isTrackerRunning();

} // namespace kn
