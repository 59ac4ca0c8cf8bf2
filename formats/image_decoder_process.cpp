// Starting the decoder process, waiting for it with a deadline and taking the
// bitmap out of the shared memory file it wrote.
#include "formats/image_decoder_process.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/engine_settings.h"
#include "formats/decoded_bitmap_transfer.h"
#include "formats/qt_freeimage.h"

static_assert(decoder_process::kMostPixels == kMaxDecodeMegapixels * 1e6, "the decoder's largest picture");

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The latest end of any decode on the clock, however large its picture (250
// megapixels have 26.5 s of processor time).
constexpr std::chrono::seconds kLongestDecode{120};

// The clock's time for the given milliseconds of the decoder's processor time.
std::chrono::milliseconds onTheClock(double processorMilliseconds)
{
    return std::chrono::milliseconds(qint64(decoder_process::kWallFactor * processorMilliseconds));
}

std::mutex s_programLock;
QString s_program;  // set by SetDecoderProgram on any thread, under s_programLock

// A descriptor of the caller's closed on every exit of the scope.
struct SDescriptor
{
    int fd = -1;
    ~SDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    void reset(int other)
    {
        if (fd >= 0)
            ::close(fd);
        fd = other;
    }
};

// A copy at 5 or above, closed on exec: the child's dup2 onto 3 and 4 then
// never meets one of its own sources.
int above4(int fd)
{
    if (fd < 0 || fd > 4)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 5);
    ::close(fd);
    return moved;
}

std::string stoppedText(int status, bool timedOut)
{
    char text[96];
    if (timedOut)
        std::snprintf(text, sizeof text, "the image decoder ran out of its time");
    else if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGXCPU))
        std::snprintf(text, sizeof text, "the image decoder ran out of its processor time");
    else if (WIFSIGNALED(status))
        std::snprintf(text, sizeof text, "the image decoder stopped with signal %d (%s)", WTERMSIG(status),
                      strsignal(WTERMSIG(status)));
    else
        std::snprintf(text, sizeof text, "the image decoder ended with code %d", WEXITSTATUS(status));
    return text;
}

// Waits until the decoder closes its status pipe (it has ended) or the
// deadline passes (then it is killed), taking its extensions of the deadline
// as they come, and reaps it. False when it could not be reaped.
bool awaitDecoder(pid_t pid, int statusRead, int *status, bool *timedOut)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point latest = start + kLongestDecode;
    Clock::time_point deadline = start + onTheClock(1000.0 * decoder_process::kBaseSeconds);
    *timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            *timedOut = true;
            break;
        }
        pollfd p{statusRead, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left) + 1);
        if (ready <= 0)
            continue;  // the deadline or a signal: looked at again above
        std::int64_t allowance = 0;
        const ssize_t n = ::read(statusRead, &allowance, sizeof allowance);
        if (n == ssize_t(sizeof allowance) && allowance > 0)
            deadline = std::min(latest, Clock::now() + onTheClock(double(allowance)));
        else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            break;  // end of file: the decoder has ended (or has closed it: the deadline still holds)
    }
    if (*timedOut)
        ::kill(pid, SIGKILL);
    for (;;) {
        const pid_t done = ::waitpid(pid, status, WNOHANG);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        if (done == 0 && Clock::now() > deadline) {
            *timedOut = true;
            ::kill(pid, SIGKILL);
            return ::waitpid(pid, status, 0) == pid;
        }
        ::usleep(1000);
    }
}

} // namespace

bool DecodesInProgram(FREE_IMAGE_FORMAT fif)
{
    return fif == FIF_JPEG || fif == FIF_TIFF || fif == FIF_PNG;
}

QString DecoderProgram()
{
    {
        std::lock_guard<std::mutex> lock(s_programLock);
        if (!s_program.isEmpty())
            return s_program;
    }
    // Beside the running program, as its data are (the link names the file,
    // whatever name it was started by).
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(self).absolutePath() + QStringLiteral("/tavorin-vantix-decoder");
}

void SetDecoderProgram(const QString &path)
{
    std::lock_guard<std::mutex> lock(s_programLock);
    s_program = path;
}

FIBITMAP *LoadInDecoderProcess(FREE_IMAGE_FORMAT fif, const QString &path, int flags, double declaredPixels,
                               std::string *messages, bool *stopped)
{
    messages->clear();
    // Every way out but FreeImage's own answer is a stop.
    *stopped = true;
    const QByteArray program = QFile::encodeName(DecoderProgram());
    SDescriptor result, statusRead, statusWrite;
    result.fd = above4(::memfd_create("tavorin-decoded", MFD_CLOEXEC));
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) == 0) {
        statusRead.fd = above4(ends[0]);
        statusWrite.fd = above4(ends[1]);
    }
    if (result.fd < 0 || statusRead.fd < 0 || statusWrite.fd < 0) {
        *messages = std::string("no shared memory for the image decoder: ") + std::strerror(errno);
        return nullptr;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, result.fd, decoder_process::kResultFd);
    posix_spawn_file_actions_adddup2(&actions, statusWrite.fd, decoder_process::kStatusFd);
    // Nothing reads from the console, and nothing the libraries print joins
    // the program's output (the batch's report). Their words on a damaged file
    // (an assertion's) are no news for the user either: the load's failure
    // says it. The debug output keeps them.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!MP_UI_GetDebugOutput())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The caller's thread may block signals, the program may ignore some:
    // the decoder starts with the defaults (its processor limits end it).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGPROF, SIGXCPU, SIGXFSZ, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGCHLD, SIGALRM,
                  SIGTERM})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray format = QByteArray::number(int(fif));
    const QByteArray loadFlags = QByteArray::number(flags);
    const QByteArray pixels = QByteArray::number(declaredPixels > 0.0 ? declaredPixels : 0.0, 'f', 0);
    const QByteArray name = QFile::encodeName(path);
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(format.constData()),
                    const_cast<char *>(loadFlags.constData()), const_cast<char *>(pixels.constData()),
                    const_cast<char *>(name.constData()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Only the decoder holds the write end now: its end is the pipe's end of file.
    statusWrite.reset(-1);
    if (spawned != 0) {
        *messages = "the image decoder " + program.toStdString() + " could not be started: " + std::strerror(spawned);
        std::fprintf(stderr, "%s\n", messages->c_str());
        return nullptr;
    }

    int status = 0;
    bool timedOut = false;
    if (!awaitDecoder(pid, statusRead.fd, &status, &timedOut)) {
        *messages = "the image decoder could not be waited for";
        return nullptr;
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *messages = stoppedText(status, timedOut);
        if (MP_UI_GetDebugOutput())
            std::printf("%s: %s\n", name.constData(), messages->c_str());
        return nullptr;
    }
    struct stat written {};
    if (::fstat(result.fd, &written) != 0 || written.st_size <= 0) {
        *messages = "the image decoder left no result";
        return nullptr;
    }
    const std::size_t size = std::size_t(written.st_size);
    void *block = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, result.fd, 0);
    if (block == MAP_FAILED) {
        *messages = std::string("the image decoder's result cannot be read: ") + std::strerror(errno);
        return nullptr;
    }
    FIBITMAP *dib = nullptr;
    if (decoder_process::ReadTransfer(static_cast<const unsigned char *>(block), size, &dib, messages))
        *stopped = false;
    else
        *messages = "the image decoder's result is incomplete";
    ::munmap(block, size);
    return dib;
}
