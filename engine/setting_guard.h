// A scope that changes an integer setting of the engine's store and puts the
// previous value back when it ends, also on an early return or an exception.
#pragma once

#include <functional>
#include <utility>

class MP_SettingGuard
{
public:
    typedef int (*Getter)();
    // Some setters of the store return the value they set: it is dropped.
    typedef std::function<void(int)> Setter;

    // Only remembers the value.
    MP_SettingGuard(Getter get, Setter set) : m_set(std::move(set)), m_old(get()) {}
    // Remembers the value, then sets the new one.
    MP_SettingGuard(Getter get, Setter set, int value) : MP_SettingGuard(get, std::move(set)) { m_set(value); }
    ~MP_SettingGuard() { m_set(m_old); }

    MP_SettingGuard(const MP_SettingGuard &) = delete;
    MP_SettingGuard &operator=(const MP_SettingGuard &) = delete;

private:
    Setter m_set;
    int m_old;
};
