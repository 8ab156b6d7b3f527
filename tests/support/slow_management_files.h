#pragma once

#include "catalogue/file_replace.h"
#include "fixtures/fixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

// Writes slow/ into tmp, linking twenty folders s0 … s19 of one document each (x.txt, under
// `summary`): a web for SlowManagementFiles to hold up. The temporary folder lies on the system
// drive: links name it whole.
inline void writeSlowWeb(const TempFolder &tmp, const QByteArray &summary)
{
    const QByteArray root = QFile::encodeName(tmp.path());
    QByteArray links;
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = "s" + QByteArray::number(i);
        links += entryBlock(root + "/" + name + "/f_index.htm", name);
        tmp.write(QString::fromLatin1(name) + "/f_index.htm",
                  fiveLineHeader() + entryBlock("/" + name + "/x.txt", summary) + closingLine());
    }
    tmp.write("slow/f_index.htm", fiveLineHeader() + links + closingLine());
}

} // namespace kanameda::test
