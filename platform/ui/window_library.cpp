/*
 * Loads the window renderer library from the given folder and asks its entry point for a backend.
 * At each step that fails, why is filled with a readable reason: the file is absent, the library
 * does not load, the entry point is missing, or the entry point itself returns no backend.
 */
#include "platform/ui/window_library.h"

#include <dlfcn.h>
#include <unistd.h>

namespace nlui {

std::unique_ptr<Backend> OpenWindowLibrary(const std::string& folder, std::string& why) {
    const std::string path = folder + "/" + kWindowLibraryFile;
    if (::access(path.c_str(), F_OK) != 0) {
        why = "the window library " + path + " is missing";
        return nullptr;
    }
    // Never closed (see the header): the handle is dropped on purpose.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* cause = ::dlerror();
        why = "the window library " + path + " does not load: " + (cause ? cause : "unknown cause");
        return nullptr;
    }
    const auto open = reinterpret_cast<OpenWindowsFunction>(::dlsym(library, kOpenWindowsEntry));
    if (!open) {
        why = "the window library " + path + " has no entry point " + kOpenWindowsEntry;
        return nullptr;
    }
    // The entry point may return null after setting why; the unique_ptr is then empty.
    return std::unique_ptr<Backend>(open(&why));
}

}  // namespace nlui
