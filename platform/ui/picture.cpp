/*
 * Keeps one map from id to Picture for the whole process, guarded by one mutex. Registering an id
 * again replaces its picture.
 */
#include "platform/ui/picture.h"

#include <map>
#include <mutex>

namespace nlui {

namespace {

std::mutex g_mutex;
// The map is a function-local static, so it is built on first use.
std::map<int, Picture>& Pictures() {
    static std::map<int, Picture> pictures;
    return pictures;
}

}  // namespace

void RegisterPicture(int id, Picture picture) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Pictures()[id] = std::move(picture);
}

const Picture* FindPicture(int id) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = Pictures().find(id);
    return it == Pictures().end() ? nullptr : &it->second;
}

}  // namespace nlui
