/*
 * Keeps the process-wide map from handle numbers to shared Reader objects behind one mutex, which
 * each lookup takes only for the map access. FindReader hands out a shared_ptr, so a reader found
 * before DeleteReader stays alive for its caller. ConfigBlockSizeOf releases the table lock before
 * taking the reader's own.
 */
#include "platform/nlarl/reader.h"

#include <map>

#include "platform/nlarl/errors.h"

namespace nlarl {

namespace {

struct Table {
    std::mutex mutex;
    std::map<int, std::shared_ptr<Reader>> readers;
    int next = 1;
};

Table& TheTable() {
    static Table table;
    return table;
}

// Block size of the configuration memories of a reader type.
std::size_t ConfigBlockSize(std::uint32_t readerType) {
    // Types not listed, including the default ReaderType of 0, get 16.
    switch (readerType) {
    case 43:
    case 44:
    case 94: return 32;
    case 140:
    case 303:
    case 396:
    case 398:
    case 652:
    case 654: return 64;
    default: return 16;
    }
}

}  // namespace

int NewReader(int portHandle) {
    if (portHandle < 0) return kErrBadValue;
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.readers.size() >= static_cast<std::size_t>(kMaxReaders)) return kErrTooManyReaders;
    // Numbers only grow, so a deleted handle is not met again by mistake.
    int handle = 0;
    // Once the counter wraps from INT32_MAX to 1, numbers still in use are skipped. For example,
    // with handles {1, 2} and next at 1, the loop tries 1 and 2 and returns 3, leaving next at 4.
    do {
        handle = table.next;
        table.next = table.next == INT32_MAX ? 1 : table.next + 1;
    } while (table.readers.count(handle) != 0);
    auto reader = std::make_shared<Reader>();
    reader->settings.portHandle = portHandle;
    table.readers.emplace(handle, std::move(reader));
    return handle;
}

int DeleteReader(int readerHandle) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.readers.erase(readerHandle) == 1 ? 0 : kErrUnknownHandle;
}

int NextReader(int previous) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Negative inputs start from 0. With handles {1, 3, 7}, NextReader(3) gives 7 and
    // NextReader(7) gives 0.
    auto it = table.readers.upper_bound(previous < 0 ? 0 : previous);
    return it == table.readers.end() ? 0 : it->first;
}

std::shared_ptr<Reader> FindReader(int readerHandle) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.readers.find(readerHandle);
    return it == table.readers.end() ? nullptr : it->second;
}

std::size_t ConfigBlockSizeOf(int readerHandle) {
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return 0;
    std::lock_guard<std::mutex> lock(reader->mutex);
    return ConfigBlockSize(reader->settings.readerType);
}

}  // namespace nlarl
