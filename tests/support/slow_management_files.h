#pragma once

#include "catalogue/file_replace.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <thread>

namespace kanameda::test {

// Management files that take their time to open, as on a slow network share, while `slow` is set.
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
