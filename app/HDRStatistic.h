// The usage counters kept in "statistic.ini" of the per-user folder: 80 named
// integers, each raised by name. Every change rewrites the whole file, so the
// counts survive a crash. GUI thread only; the main window holds the one
// instance.
#pragma once

#include <QString>

#include <cstdint>

class HDRStatistic
{
public:
    static constexpr int kCounterCount = 80;

    // Loads the counters from settingsFolder + "statistic.ini" (missing keys
    // count 0) and saves the file at once, so it always carries the header.
    explicit HDRStatistic(const QString &settingsFolder);
    virtual ~HDRStatistic() = default;

    void setSettingsPath(const QString &settingsFolder) { m_strSettingsPath = settingsFolder; }
    void load();
    void save() const;
    // Applies value to every counter named exactly key (sum rule, or the max
    // rule for the three maxima), then saves, also when no name matched.
    void addValue(const QString &key, int32_t value);

    // The counter named key, 0 for a key that names none.
    int32_t value(const QString &key) const;
    // The counter names in their fixed order.
    static const char *counterName(int index);

private:
    QString m_strSettingsPath;
    int32_t m_aCounters[kCounterCount] = {};
};
