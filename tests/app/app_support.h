// Helpers of the application tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/console.h"

// A writable argv: the program name, then the arguments.
class Argv {
public:
    explicit Argv(std::vector<std::string> args);
    int argc() const { return static_cast<int>(pointers_.size()) - 1; }
    char** argv() { return pointers_.data(); }
    // Argument i as it is now (the parser may blot out parts of it).
    std::string operator[](int i) const { return storage_[static_cast<std::size_t>(i)]; }

private:
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
};

// Sets (or with a null value removes) an environment variable for the life
// of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();

private:
    std::string name_;
    bool hadValue_ = false;
    std::string oldValue_;
};

// A fresh working directory for the life of the object (the update writes
// its logs into the working directory); the previous one comes back and the
// folder is removed afterwards.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    const std::string& path() const { return path_; }
    // The names of the files in it, sorted.
    std::vector<std::string> Files() const;

private:
    std::string previous_;
    std::string path_;
};

// A console on memory streams: the input is given, the output collected.
class ConsoleOnMemory {
public:
    explicit ConsoleOnMemory(bool terminal, const std::string& input = "");
    ~ConsoleOnMemory();
    std::string Output();
    long InputPosition() { return std::ftell(in_); }

private:
    std::string input_;
    std::FILE* in_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* out_;

public:
    NLDM_Console console;
};
