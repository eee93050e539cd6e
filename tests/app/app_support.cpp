/*
 * Carries out the test helpers on POSIX calls. They provide an argv the parser may write into, an
 * environment variable restored at scope exit, a console reading a given string and collecting its
 * output in memory, and a temporary working directory. Each destructor restores or frees what its
 * constructor took.
 */
#include "tests/app/app_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

Argv::Argv(std::vector<std::string> args) : storage_{"vexa_fw_update"} {
    storage_.insert(storage_.end(), args.begin(), args.end());
    // Pointers are taken only after every string is in storage_, because inserting could move the
    // strings. The final nullptr ends argv as C expects.
    for (std::string& s : storage_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may replace the string that getenv returned.
    if (const char* old = std::getenv(name)) {
        hadValue_ = true;
        oldValue_ = old;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (hadValue_) setenv(name_.c_str(), oldValue_.c_str(), 1);
    else unsetenv(name_.c_str());
}

// Members are built in their declaration order: input_ exists before fmemopen reads its buffer,
// and buffer_ and size_ exist before open_memstream writes to them.
ConsoleOnMemory::ConsoleOnMemory(bool terminal, const std::string& input)
    : input_(input),
      in_(fmemopen(input_.data(), input_.size() + 1, "r")),
      out_(open_memstream(&buffer_, &size_)),
      console(out_, in_, terminal) {}

ConsoleOnMemory::~ConsoleOnMemory() {
    // The console is closed before the streams it uses. buffer_ is freed only after fclose,
    // because the memstream may update it on close.
    console.Close();
    std::fclose(out_);
    std::fclose(in_);
    std::free(buffer_);
}

std::string ConsoleOnMemory::Output() {
    // The flush brings buffer_ and size_ up to date with everything written so far.
    std::fflush(out_);
    return std::string(buffer_, size_);
}

ScopedWorkDir::ScopedWorkDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexa_app_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    std::filesystem::current_path(path_);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing when the folder is already gone.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScopedWorkDir::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}
