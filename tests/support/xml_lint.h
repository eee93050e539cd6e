// Checks a written file with xmllint, where it is installed: the documents
// the program writes must be well-formed XML for any other reader.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace testsupport {

enum class LintResult { WellFormed, Refused, NoXmllint };

// "xmllint --noout path", run without a shell; its messages go to the test's
// own stderr.
inline LintResult LintXmlFile(const std::string& path) {
    if (::access("/usr/bin/xmllint", X_OK) != 0) return LintResult::NoXmllint;
    char program[] = "/usr/bin/xmllint";
    char option[] = "--noout";
    std::string file = path;
    char* argv[] = {program, option, file.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return LintResult::NoXmllint;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return LintResult::Refused;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? LintResult::WellFormed : LintResult::Refused;
}

}  // namespace testsupport

// Skips the test where xmllint is not installed.
#define EXPECT_WELL_FORMED_XML(path)                                                             \
    do {                                                                                         \
        const auto lint = testsupport::LintXmlFile(path);                                        \
        if (lint == testsupport::LintResult::NoXmllint) GTEST_SKIP() << "xmllint not installed"; \
        EXPECT_EQ(lint, testsupport::LintResult::WellFormed) << path;                            \
    } while (0)
