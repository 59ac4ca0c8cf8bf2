/*
 * Runs one piece of work on a background thread and hands over its bitmap if the file has not
 * changed since. A stamp of the file is taken before the thread starts and compared with a fresh
 * one at each query. Public methods hold the mutex even while they join the thread, so the work
 * must not call back into the same object. The thread writes m_result without the lock, which is
 * why the result is read after the join.
 */
#include "formats/bitmap_ahead.h"

#include <QFile>

#include <system_error>

SFileStamp SFileStamp::of(const QString &path)
{
    SFileStamp stamp;
    stamp.valid = ::stat(QFile::encodeName(path).constData(), &stamp.st) == 0;
    return stamp;
}

bool SFileStamp::same(const SFileStamp &o) const
{
    // The change time is compared too, as it moves even when a write is followed by putting the
    // old modification time back.
    return valid && o.valid && st.st_dev == o.st.st_dev && st.st_ino == o.st.st_ino && st.st_size == o.st.st_size &&
           st.st_mtim.tv_sec == o.st.st_mtim.tv_sec && st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec &&
           st.st_ctim.tv_sec == o.st.st_ctim.tv_sec && st.st_ctim.tv_nsec == o.st.st_ctim.tv_nsec;
}

void CBitmapAhead::start(const QString &path, int tag, std::function<SBitmapAheadResult()> work)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    dropLocked();
    m_stamp = SFileStamp::of(path);
    if (!m_stamp.valid)
        return;
    try {
        // An exception leaving work would end the process, since nothing on the new thread catches
        // it.
        m_thread = std::thread([this, work = std::move(work)] { m_result = work(); });
    } catch (const std::system_error &) {
        // No thread to spare: nothing is read ahead, and the load reads the
        // file itself.
        m_stamp = SFileStamp();
        return;
    }
    m_path = path;
    m_tag = tag;
}

bool CBitmapAhead::holds(const QString &path, int tag)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Does not wait: the result is not touched, and the file is looked up last.
    return heldLocked() && m_path == path && sameLocked(path, tag);
}

bool CBitmapAhead::peek(const QString &path, int tag, SBitmapAheadResult *result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!finishLocked(path) || !sameLocked(path, tag))
        return false;
    *result = m_result;
    return true;
}

bool CBitmapAhead::take(const QString &path, int tag, SBitmapAheadResult *result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!finishLocked(path))
        return false;
    const bool same = sameLocked(path, tag);
    if (same) {
        *result = m_result;
        // Ownership has passed to the caller, so dropLocked must find no bitmap to free.
        m_result.bitmap = nullptr;
    }
    dropLocked();
    return same;
}

bool CBitmapAhead::finishLocked(const QString &path)
{
    if (!heldLocked() || m_path != path)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    // Keeps heldLocked true now that the thread is no longer joinable, so a later peek or take
    // still finds the result.
    m_finished = true;
    return true;
}

bool CBitmapAhead::sameLocked(const QString &path, int tag) const
{
    return m_tag == tag && m_stamp.same(SFileStamp::of(path));
}

void CBitmapAhead::drop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    dropLocked();
}

void CBitmapAhead::dropLocked()
{
    // Joining comes first, because running work could still store a bitmap after the cleanup.
    if (m_thread.joinable())
        m_thread.join();
    if (m_result.bitmap)
        FreeImage_Unload(m_result.bitmap);
    m_result = SBitmapAheadResult();
    m_finished = false;
    m_path.clear();
    m_stamp = SFileStamp();
    m_tag = 0;
}
