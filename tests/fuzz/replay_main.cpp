// Runs a fuzz target over every file of its corpus folders (and over a few
// fixed inputs first). A folder that is missing or holds no input fails the
// run: a replay that ran nothing must not pass as one that ran clean.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::vector<char>& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Replays every regular file under folder: the number of inputs, or -1 when
// the folder cannot be read.
int ReplayFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return -1;
    int runs = 0;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        Run(std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        ++runs;
    }
    return ec ? -1 : runs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>...\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> fixed = {"", "0", std::string(300, 'A'), std::string("\0\xff\x02", 3)};
    for (const auto& input : fixed) Run(std::vector<char>(input.begin(), input.end()));
    int runs = static_cast<int>(fixed.size());
    for (int i = 1; i < argc; ++i) {
        const int replayed = ReplayFolder(argv[i]);
        if (replayed < 0) {
            std::fprintf(stderr, "corpus folder %s is missing or cannot be read\n", argv[i]);
            return 1;
        }
        if (replayed == 0) {
            std::fprintf(stderr, "corpus folder %s holds no inputs\n", argv[i]);
            return 1;
        }
        runs += replayed;
    }
    std::printf("replayed %d inputs\n", runs);
    return 0;
}
