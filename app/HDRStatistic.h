// The usage counters kept in "statistic.ini" of the per-user folder: 80 named
// integers, each raised by name. Every change rewrites the whole file, so the
// counts survive a crash. The main window holds the one instance; the batch
// run adds to it from its own thread, so one lock covers the counters and the
// file.
#pragma once

#include <QString>

#include <cstdint>
#include <mutex>

class HDRStatistic
{
public:
    static constexpr int kCounterCount = 80;

    // Loads the counters from settingsFolder + "statistic.ini" (missing keys
    // count 0) and saves the file at once, so it always carries the header.
    // An empty folder keeps the counts in memory only.
    explicit HDRStatistic(const QString &settingsFolder);
    virtual ~HDRStatistic() = default;

    void setSettingsPath(const QString &settingsFolder);
    void load();
    void save() const;
    // Applies value to every counter named exactly key (sum rule, or the max
    // rule for the three maxima), then saves, also when no name matched. Sums
    // stop at the limits of a 32-bit integer instead of wrapping round.
    void addValue(const QString &key, int32_t value);

    // The usage report (HTML) of the counters as they are now; the labels are
    // translated in the context "Statistic", the program's name in "Program".
    QString getStatisticHtml();

    // The counter named key, 0 for a key that names none.
    int32_t value(const QString &key) const;
    // The counter names in their fixed order.
    static const char *counterName(int index);

private:
    void saveLocked() const;

    mutable std::mutex m_mutex;
    QString m_strSettingsPath;
    QString m_strReport;
    int32_t m_aCounters[kCounterCount] = {};
};
