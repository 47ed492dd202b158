// A second process for the Windows tests:
//   hold-mutex NAME READY QUIT   holds the named mutex through our NamedMutex (a stand-in tracker),
//                                sets the event READY once it does and ends when the event QUIT is set;
//   write-keys FILE SECTION N    writes the keys Key0 … Key<N-1> of the section through our IniFile.
#include "platform/ini_file.h"
#include "platform/named_mutex.h"

#include <string>
#include <windows.h>

namespace {

int holdMutex(const char* name, const char* readyName, const char* quitName) {
    const kn::NamedMutex mutex(name);
    const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyName);
    const HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, quitName);
    if (!mutex.isHeld() || ready == nullptr || quit == nullptr) {
        return 1;
    }
    SetEvent(ready);
    WaitForSingleObject(quit, INFINITE);
    return 0;
}

int writeKeys(const char* file, const char* section, int count) {
    try {
        kn::IniFile ini(file);
        for (int i = 0; i < count; ++i) {
            ini.writeString(section, "Key" + std::to_string(i), std::to_string(i));
        }
    } catch (...) {
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "hold-mutex" && argc == 5) {
        return holdMutex(argv[2], argv[3], argv[4]);
    }
    if (verb == "write-keys" && argc == 5) {
        return writeKeys(argv[2], argv[3], std::stoi(argv[4]));
    }
    return 2;
}
