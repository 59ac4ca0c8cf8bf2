// What the family benchmarks that time command-line tools share: the
// picture written once as a 16-bit binary PPM into a temporary folder, the
// timing of one tool run on it, and a tool's own work as the difference of
// alternating runs with and without it.
#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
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
// or a negative value when it fails. With threads > 0 the thread limits of
// ImageMagick, OpenMP (gmic) and vips are set to that many for the run.
inline double timeProcessOnce(const QString &exe, const QStringList &args, int threads = 0)
{
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QProcess::nullDevice());
    if (threads > 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString n = QString::number(threads);
        env.insert("MAGICK_THREAD_LIMIT", n);
        env.insert("OMP_NUM_THREADS", n);
        env.insert("VIPS_CONCURRENCY", n);
        run.setProcessEnvironment(env);
    }
    const auto t0 = std::chrono::steady_clock::now();
    run.start(exe, args);
    const bool ok = run.waitForFinished(-1) && run.exitCode() == 0;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return ok ? s : -1.0;
}

// The median of v (the mean of the two middle values for an even count).
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// One command line: a program found on the PATH and its arguments.
struct Command
{
    Command() = default;
    Command(std::string program_, QStringList args_, std::string name_ = std::string())
        : program(std::move(program_)), args(std::move(args_)), name(std::move(name_))
    {
    }
    std::string program;  // empty: no command
    QStringList args;
    std::string name;  // as printed; the program when empty
};

// c with %in and %out replaced in its arguments.
inline Command withFiles(Command c, const QString &in, const QString &out)
{
    for (QString &a : c.args)
        a.replace("%in", in).replace("%out", out);
    return c;
}

// How many runs of a tool and of its overhead a baseline alternates.
const int kBaselinePairs = 5;

// The time of tool's own work: pairs runs of overhead (the same tool only
// loading and saving the picture) alternate with pairs runs of tool, so that
// a change of load meets both alike, and the median of the tool runs less the
// median of the overhead runs is kept, at least 1 ms. Without an overhead
// program it is the median of the tool runs. Prints every time, both medians
// and spreads, the difference and the load average on stderr under label.
// Negative when a program is missing or a run fails. threads as for
// timeProcessOnce.
inline double timeToolLessOverhead(const std::string &label, const Command &tool, const Command &overhead,
                                   int pairs = kBaselinePairs, int threads = 0)
{
    const QString toolExe = QStandardPaths::findExecutable(QString::fromStdString(tool.program));
    const bool withOverhead = !overhead.program.empty();
    const QString overheadExe =
        withOverhead ? QStandardPaths::findExecutable(QString::fromStdString(overhead.program)) : QString();
    if (toolExe.isEmpty() || (withOverhead && overheadExe.isEmpty())) {
        std::fprintf(stderr, "%s: %s or %s not installed\n", label.c_str(), tool.program.c_str(),
                     overhead.program.c_str());
        return -1.0;
    }
    std::vector<double> toolRuns, overheadRuns;
    for (int i = 0; i < pairs; ++i) {
        if (withOverhead) {
            const double o = timeProcessOnce(overheadExe, overhead.args, threads);
            if (o < 0.0) {
                std::fprintf(stderr, "%s: %s failed\n", label.c_str(), overhead.program.c_str());
                return -1.0;
            }
            overheadRuns.push_back(o);
        }
        const double t = timeProcessOnce(toolExe, tool.args, threads);
        if (t < 0.0) {
            std::fprintf(stderr, "%s: %s failed\n", label.c_str(), tool.program.c_str());
            return -1.0;
        }
        toolRuns.push_back(t);
    }
    const double toolMedian = median(toolRuns);
    const double overheadMedian = withOverhead ? median(overheadRuns) : 0.0;
    const double seconds = std::max(toolMedian - overheadMedian, 1e-3);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    auto print = [](const char *separator, const char *what, const std::vector<double> &runs, double med) {
        std::fprintf(stderr, "%s%s", separator, what);
        for (double r : runs)
            std::fprintf(stderr, " %.3f", r);
        std::fprintf(stderr, " s (median %.1f ms, spread %.1f ms)", med * 1e3,
                     (*std::max_element(runs.begin(), runs.end()) - *std::min_element(runs.begin(), runs.end())) *
                         1e3);
    };
    std::fprintf(stderr, "%s", label.c_str());
    print(": ", "runs", toolRuns, toolMedian);
    if (withOverhead)
        print("; ", (overhead.name.empty() ? overhead.program : overhead.name).c_str(), overheadRuns, overheadMedian);
    std::fprintf(stderr, "; %s %.1f ms; load average %.2f %.2f %.2f\n",
                 withOverhead ? "median difference" : "median", seconds * 1e3, load[0], load[1], load[2]);
    return seconds;
}

// A baseline line: for every iteration of state, the tool's runs on in
// (written to out) alternate with its overhead's and the iteration's time is
// timeToolLessOverhead's difference. Seconds per run, or a negative value
// after SkipWithError when the picture is missing, a program is missing or a
// run fails.
inline double timeBaselineLine(benchmark::State &state, const std::string &line, const Command &tool,
                               const Command &overhead, const QString &in, const QString &out, int pairs)
{
    if (in.isEmpty()) {
        state.SkipWithError("picture not written");
        return -1.0;
    }
    double perRun = -1.0;
    for (auto _ : state) {
        perRun = timeToolLessOverhead(line, withFiles(tool, in, out), withFiles(overhead, in, out), pairs);
        if (perRun < 0.0) {
            state.SkipWithError((tool.program + " missing or failed").c_str());
            break;
        }
        state.SetIterationTime(perRun);
    }
    return perRun;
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
