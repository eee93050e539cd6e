// Event registrations of a port library: records of the form
// {event, message, flags, reserved, callback}, kept per handle (0: the
// library).
#pragma once

#include <mutex>
#include <vector>

#include "platform/nlport/errors.h"

namespace nlport {

template <typename Record>
class EventList {
public:
    // 0, or the code of a null record, a record without callback or event.
    int Add(ErrorSpace& errors, int handle, const Record* record) {
        if (!record) return errors.Fail(Fault::kNullArgument);
        if (record->event == 0 || !record->callback) return errors.Fail(Fault::kUnknownEvent);
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(Entry{handle, *record});
        return 0;
    }

    // Removes the handle's registrations with the record's event and
    // callback: 0, or a negative code when there was none.
    int Remove(ErrorSpace& errors, int handle, const Record* record) {
        if (!record) return errors.Fail(Fault::kNullArgument);
        std::lock_guard<std::mutex> lock(mutex_);
        const auto removed = std::erase_if(entries_, [&](const Entry& e) {
            return e.handle == handle && e.record.event == record->event && e.record.callback == record->callback;
        });
        return removed == 0 ? errors.Fail(Fault::kUnknownEvent) : 0;
    }

    // The registrations of handle for event.
    std::vector<Record> For(int handle, unsigned event) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Record> found;
        for (const Entry& e : entries_) {
            if (e.handle == handle && e.record.event == event) found.push_back(e.record);
        }
        return found;
    }

    bool Empty() {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_.empty();
    }

private:
    struct Entry {
        int handle;
        Record record;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace nlport
