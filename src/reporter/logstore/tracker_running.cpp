/*
 * Reports whether the tracker runs by probing its named mutex.
 */
#include "reporter/logstore/tracker_running.h"

#include "platform/named_mutex.h"

namespace kn {

bool isTrackerRunning() {
    return NamedMutex::exists("KestrinMutex");
}

} // namespace kn
