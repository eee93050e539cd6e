/*
 * Loads modules by full path from a folder list and picks the loader the process uses.
 * FolderLoader::Open tries each non-empty folder in turn and returns the first module that dlopen
 * loads. CurrentLibraryLoader returns the installed loader if one is set, else a default
 * FolderLoader built on first use.
 */
#include "datamodel/nldm_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>

#include "platform/os/ini_profile.h"

namespace nldm {

void* FolderLoader::Open(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    for (const std::string& folder : folders_) {
        if (folder.empty()) continue;
        const std::string path = folder + "/" + fileName;
        if (::access(path.c_str(), F_OK) != 0) continue;
        // RTLD_NOW resolves every symbol here, so a missing one fails the load; a failed load
        // falls through to the next folder.
        if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    }
    return nullptr;
}

void* FolderLoader::Lookup(void* module, const char* functionName) {
    return module && functionName ? ::dlsym(module, functionName) : nullptr;
}

void FolderLoader::Close(void* module) {
    if (module) ::dlclose(module);
}

std::vector<std::string> DefaultLibraryFolders() { return {nlos::ProgramDirectory(), NLDM_LIBRARY_DIR}; }

namespace {

std::atomic<LibraryLoader*> g_installed{nullptr};

LibraryLoader& DefaultLoader() {
    static FolderLoader loader(DefaultLibraryFolders());
    return loader;
}

}  // namespace

LibraryLoader& CurrentLibraryLoader() {
    // An install made after this load does not affect the reference already returned.
    LibraryLoader* installed = g_installed.load();
    return installed ? *installed : DefaultLoader();
}

void InstallLibraryLoader(LibraryLoader* loader) { g_installed.store(loader); }

}  // namespace nldm
