// The one extra entry point of the testing build of the library (libkngui_testing.so): tests and the
// stand-in host point the library at a folder of their own instead of the tracker's.
#include "library/kngui.h"
#include "library/tracker_folder.h"

extern "C" {

KNGUI_API void KnguiTestingSetTrackerFolder(const char* folder) {
    kn::overrideTrackerFolder(folder ? folder : "");
}

} // extern "C"
