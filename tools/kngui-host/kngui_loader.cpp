/*
 * Loads the library with dlopen and fills KnguiLibrary's function pointers by symbol name; a
 * missing required symbol throws with the loader's message. The testing hook is fetched with plain
 * dlsym, so when it is absent the pointer stays null and no error is raised.
 */
#include "kngui_loader.h"

#include <dlfcn.h>
#include <stdexcept>

namespace kn {

namespace {

std::string loaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

template <typename Function> void lookUp(void* handle, const char* name, Function& function) {
    // Clears any earlier error, so that loaderError reports the one from this dlsym.
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) {
        throw std::runtime_error(std::string("libkngui has no function ") + name + ": " + loaderError());
    }
    function = reinterpret_cast<Function>(address);
}

} // namespace

KnguiLibrary::KnguiLibrary(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        throw std::runtime_error("Cannot load " + path + ": " + loaderError());
    }
    try {
        lookUp(handle_, "ShowSplash", showSplash);
        lookUp(handle_, "CloseSplash", closeSplash);
        lookUp(handle_, "ShowAlarm", showAlarm);
        lookUp(handle_, "ShowAbout", showAbout);
        lookUp(handle_, "ShowOptions", showOptions);
        setTrackerFolder = reinterpret_cast<decltype(setTrackerFolder)>(dlsym(handle_, "KnguiTestingSetTrackerFolder"));
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

KnguiLibrary::~KnguiLibrary() {
    dlclose(handle_);
}

} // namespace kn
