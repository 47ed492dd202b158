// A stand-in tracker for the Windows tests: holds the named mutex argv[1] through our NamedMutex,
// sets the event argv[2] once it does, and ends when the event argv[3] is set.
#include "platform/named_mutex.h"

#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const kn::NamedMutex mutex(argv[1]);
    const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    const HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (!mutex.isHeld() || ready == nullptr || quit == nullptr) {
        return 1;
    }
    SetEvent(ready);
    WaitForSingleObject(quit, INFINITE);
    return 0;
}
