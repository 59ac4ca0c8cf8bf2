// What the family benchmarks that time command-line tools share: the
// picture written once as a 16-bit binary PPM into a temporary folder, and
// the timing of one tool run on it.
#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace toolbench {

inline QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

// The image as a 16-bit binary PPM (big-endian samples), written on the
// first call; an empty path when it cannot be written.
inline QString picture(const std::vector<uint16_t> &img, int width, int height)
{
    static QString path;
    if (!path.isEmpty())
        return path;
    const QString p = dir().filePath("picture.ppm");
    QFile f(p);
    if (!dir().isValid() || !f.open(QIODevice::WriteOnly))
        return QString();
    f.write(QStringLiteral("P6\n%1 %2\n65535\n").arg(width).arg(height).toLatin1());
    std::vector<uint8_t> bytes(img.size() * 2);
    for (size_t i = 0; i < img.size(); ++i) {
        bytes[2 * i] = uint8_t(img[i] >> 8);
        bytes[2 * i + 1] = uint8_t(img[i] & 0xFF);
    }
    if (f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return QString();
    path = p;
    return path;
}

// One run of exe with args, output thrown away: its wall time in seconds,
// or a negative value when it fails.
inline double timeProcessOnce(const QString &exe, const QStringList &args)
{
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QProcess::nullDevice());
    const auto t0 = std::chrono::steady_clock::now();
    run.start(exe, args);
    const bool ok = run.waitForFinished(-1) && run.exitCode() == 0;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return ok ? s : -1.0;
}

// Runs tool with args (%in replaced by the picture, %out by outName in the
// temporary folder) for every iteration of state; seconds per run, or a
// negative value after SkipWithError when the tool is missing or fails.
inline double timeTool(benchmark::State &state, const std::string &tool, QStringList args, const QString &in,
                       const QString &outName)
{
    const QString exe = QStandardPaths::findExecutable(QString::fromStdString(tool));
    if (exe.isEmpty() || in.isEmpty()) {
        state.SkipWithError((tool + " not installed or picture not written").c_str());
        return -1.0;
    }
    const QString out = dir().filePath(outName);
    for (QString &a : args)
        a.replace("%in", in).replace("%out", out);
    double seconds = 0.0;
    for (auto _ : state) {
        const double s = timeProcessOnce(exe, args);
        if (s < 0.0) {
            state.SkipWithError((tool + " failed").c_str());
            return -1.0;
        }
        seconds += s;
    }
    return seconds / double(state.iterations());
}

// Runs vips with args; true when it ended normally with status 0.
inline bool runVips(const QStringList &args)
{
    QProcess p;
    p.start("vips", args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Best of three wall times of one vips command.
inline double timeVips(const QStringList &args)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!runVips(args))
            return -1.0;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace toolbench
