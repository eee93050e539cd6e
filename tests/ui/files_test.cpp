// Directory search, rename without replacing, and the desktop viewer started
// by an argument vector.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ui/files.h"
#include "platform/ui/shell_open.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder made by mkdtemp under /tmp. The folder is removed with everything
// in it afterwards.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ui_files_XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it.
    void Touch(const std::string& name, const std::string& text = "x") { std::ofstream(dir_ + "/" + name) << text; }
    // A file that cannot be opened reads as an empty string.
    std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir_;
};

// The folder's own name holds '*', so only the last component may act as a pattern. Case is
// ignored, c.xml does not match, and x.vexa.fw.xml lies outside the folder.
TEST_F(Files, FindMatchesNamesWithoutCaseAndTakesTheFolderAsItIs) {
    fs::create_directory(dir_ + "/a*b");
    for (const char* name : {"a*b/B.VEXA.FW.XML", "a*b/a.vexa.fw.xml", "a*b/c.xml", "x.vexa.fw.xml"}) Touch(name);
    nlui::FileFind find;
    ASSERT_TRUE(find.FindFile(dir_ + "/a*b/*.vexa.fw.xml"));
    std::vector<std::string> names;
    // The first entry is read after the first FindNextFile; the last one
    // stays readable after FindNextFile said there is no more.
    for (bool more = true; more;) {
        more = find.FindNextFile();
        names.push_back(find.GetFileName());
        EXPECT_FALSE(find.IsDots());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B.VEXA.FW.XML", "a.vexa.fw.xml"}));
    // The path joins the folder exactly as given, '*' included, with the last entry's name.
    EXPECT_EQ(find.GetFilePath(), dir_ + "/a*b/a.vexa.fw.xml");
    EXPECT_FALSE(find.FindFile(dir_ + "/none/*.xml"));
}

// A rename onto an existing file fails and leaves it unchanged. A second remove fails because the
// file is gone.
TEST_F(Files, RenameNeverReplaces) {
    Touch("from", "new");
    Touch("to", "old");
    EXPECT_FALSE(nlui::RenameFileNoReplace(dir_ + "/from", dir_ + "/to"));
    EXPECT_EQ(Text(dir_ + "/to"), "old");
    EXPECT_TRUE(nlui::RenameFileNoReplace(dir_ + "/from", dir_ + "/free"));
    EXPECT_EQ(Text(dir_ + "/free"), "new");
    EXPECT_TRUE(nlui::RemoveFile(dir_ + "/free"));
    EXPECT_FALSE(nlui::RemoveFile(dir_ + "/free"));
}

TEST_F(Files, TheViewerGetsThePathAsOneArgument) {
    // A viewer of our own that writes down its arguments.
    const std::string out = dir_ + "/args";
    const std::string viewer = dir_ + "/xdg-open";
    // The script writes each argument on its own line to a temporary file, then moves it into
    // place. The polling loop therefore never reads a half-written list.
    std::ofstream(viewer) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " << out << ".tmp\nmv " << out
                          << ".tmp " << out << "\n";
    // Without the execute bit, the PATH lookup would skip the script.
    chmod(viewer.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // PATH is changed for the whole process and restored right after the call, before any
    // assertion can end the test.
    setenv("PATH", (dir_ + ":/usr/bin:/bin").c_str(), 1);
    const bool started = nlui::OpenWithDesktopViewer("-log; rm -rf x $(id).txt");
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);
    // The viewer runs on its own, so this waits up to 200 × 25 ms = 5 s for its output.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The path arrives as a single argument, prefixed with "./" so the leading '-' is not taken as
    // an option. The ';' and "$(id)" are passed on unchanged.
    EXPECT_EQ(Text(out), "./-log; rm -rf x $(id).txt\n");
}

// A relative path is joined to its base. Then ".", ".." and repeated or trailing slashes are
// resolved; ".." never climbs above "/", and an empty path yields the base.
TEST(CleanFolderPath, NamesTheCleanAbsoluteFolder) {
    const std::string current = fs::current_path().string();
    const struct {
        const char* path;
        const char* base;
        std::string folder;
    } cases[] = {
        {"/data/firmware", "/tmp", "/data/firmware"},
        {"firmware", "/data", "/data/firmware"},
        {"firmware/", "/data/", "/data/firmware"},
        {"/data/firmware//", "/tmp", "/data/firmware"},
        {"./firmware/.", "/data", "/data/firmware"},
        {".", "/data", "/data"},
        {"..", "/data/firmware", "/data"},
        {"../other/./new/..", "/data/firmware", "/data/other"},
        {"/data//a/../b/", "/tmp", "/data/b"},
        {"../../..", "/data", "/"},
        {"/", "/tmp", "/"},
        {"", "/data/", "/data"},
        // A relative base lies in the current folder.
        {"firmware", "", current + "/firmware"},
        {"../firmware", "work", current + "/firmware"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nlui::CleanFolderPath(c.path, c.base), c.folder) << '"' << c.path << "\" in \"" << c.base << '"';
}

}  // namespace
