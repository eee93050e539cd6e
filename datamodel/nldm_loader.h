// The platform's library loader under the data manager's run-time binding
// of the port libraries, and the seam through which tests replace it.
#pragma once

#include <string>
#include <vector>

namespace nldm {

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Loads a library by file name ("libnlcom.so"): its module, or null. A
    // failure is not remembered: the next call tries again.
    virtual void* Open(const char* fileName) = 0;
    // The exported function of that exact name, or null.
    virtual void* Lookup(void* module, const char* functionName) = 0;
    virtual void Close(void* module) = 0;
};

// Loads by full path from the first folder of a list that holds the file,
// never by bare name through the system's search path.
class FolderLoader final : public LibraryLoader {
public:
    explicit FolderLoader(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    void* Open(const char* fileName) override;
    void* Lookup(void* module, const char* functionName) override;
    void Close(void* module) override;

private:
    std::vector<std::string> folders_;
};

// The program's own folder, then the build's library folder.
std::vector<std::string> DefaultLibraryFolders();

// The loader in use: a FolderLoader over DefaultLibraryFolders unless a test
// installed another.
LibraryLoader& CurrentLibraryLoader();
// Installs a loader for the process; null puts the default back. The caller
// keeps ownership; objects that loaded through it close through it, so it
// must outlive them.
void InstallLibraryLoader(LibraryLoader* loader);

class ScopedLibraryLoader {
public:
    explicit ScopedLibraryLoader(LibraryLoader& loader) { InstallLibraryLoader(&loader); }
    ~ScopedLibraryLoader() { InstallLibraryLoader(nullptr); }
    ScopedLibraryLoader(const ScopedLibraryLoader&) = delete;
    ScopedLibraryLoader& operator=(const ScopedLibraryLoader&) = delete;
};

}  // namespace nldm
