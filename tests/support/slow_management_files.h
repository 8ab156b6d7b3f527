#pragma once

#include "catalogue/file_replace.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <thread>

namespace kanameda::test {

// Management files that take their time to open while `slow` is set, as on a slow network share:
// a walk of a web of them runs long enough to show its progress and to be cancelled.
class SlowManagementFiles : public file_replace::SystemCalls
{
public:
    int open(const char *path, int flags, mode_t mode) override
    {
        if (slow.load() && QByteArray(path).endsWith("/f_index.htm"))
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return SystemCalls::open(path, flags, mode);
    }
    std::atomic<bool> slow{false};
};

} // namespace kanameda::test
