// A bitmap made ahead, on a thread of its own, from one file: the step that
// would make it takes it instead, when the file is still the one the work saw.
#pragma once

#include <QString>

#include <FreeImage.h>
#include <sys/stat.h>

#include <functional>
#include <mutex>
#include <thread>

// What identifies a file's content: the same file, and nothing wrote to it
// since.
struct SFileStamp
{
    bool valid = false;
    struct stat st{};

    static SFileStamp of(const QString &path);
    bool same(const SFileStamp &other) const;
};

// What the work made: the bitmap (or none), the source's size and one flag
// of the work's own.
struct SBitmapAheadResult
{
    FIBITMAP *bitmap = nullptr;
    int width = 0;
    int height = 0;
    bool flag = false;
};

// At most one piece of work, and its bitmap, at a time.
class CBitmapAhead
{
public:
    CBitmapAhead() = default;
    CBitmapAhead(const CBitmapAhead &) = delete;
    CBitmapAhead &operator=(const CBitmapAhead &) = delete;
    ~CBitmapAhead() { drop(); }

    // Drops what is held, then runs work for path on a thread of its own;
    // nothing runs when the file cannot be found or no thread can start (the
    // caller then makes the bitmap itself). tag tells apart the ways
    // of making the bitmap (e.g. the filter).
    void start(const QString &path, int tag, std::function<SBitmapAheadResult()> work);
    // Whether work for path and tag runs or ran, and the file is unchanged.
    bool holds(const QString &path, int tag);
    // Waits for the work for path. True with its result, which the caller
    // then owns, when it ran with tag on the unchanged file; otherwise false,
    // and the work's bitmap is freed. Either way nothing is held afterwards,
    // unless the work was for another path, which stays.
    bool take(const QString &path, int tag, SBitmapAheadResult *result);
    // Waits for the work for path, as take, but keeps what it made: true with
    // a copy of its result (the bitmap still held here, for a later take)
    // when it ran with tag on the unchanged file.
    bool peek(const QString &path, int tag, SBitmapAheadResult *result);
    // Waits for any work and frees its bitmap.
    void drop();

private:
    void dropLocked();
    // Work started and neither taken nor dropped.
    bool heldLocked() const { return m_thread.joinable() || m_finished; }
    // Waits for the work held for path; false when none is held for it.
    bool finishLocked(const QString &path);
    // Whether the held work ran with tag on the file as it is now.
    bool sameLocked(const QString &path, int tag) const;

    std::mutex m_mutex;
    std::thread m_thread;  // joinable from the start until peeked at, taken or dropped
    bool m_finished = false;  // the thread joined by a peek, its result still held
    QString m_path;
    SFileStamp m_stamp;
    int m_tag = 0;
    SBitmapAheadResult m_result;  // written by the thread, read after joining it
};
