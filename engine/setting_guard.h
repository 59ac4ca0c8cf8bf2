// A scope that changes a setting of the engine's store and puts the previous
// value back when it ends, also on an early return or an exception.
#pragma once

#include <functional>
#include <utility>

template <typename T>
class MP_ValueGuard
{
public:
    typedef T (*Getter)();
    // Some setters of the store return the value they set: it is dropped.
    typedef std::function<void(T)> Setter;

    // Only remembers the value.
    MP_ValueGuard(Getter get, Setter set) : m_set(std::move(set)), m_old(get()) {}
    // Remembers the value, then sets the new one.
    MP_ValueGuard(Getter get, Setter set, T value) : MP_ValueGuard(get, std::move(set)) { m_set(value); }
    ~MP_ValueGuard() { m_set(m_old); }

    MP_ValueGuard(const MP_ValueGuard &) = delete;
    MP_ValueGuard &operator=(const MP_ValueGuard &) = delete;

    // The value the scope found.
    T saved() const { return m_old; }
    // Puts the value the scope found back before the scope ends (it is set
    // once more when the scope ends).
    void restore() { m_set(m_old); }

private:
    Setter m_set;
    T m_old;
};

// Integer settings (modes, flags, counts).
typedef MP_ValueGuard<int> MP_SettingGuard;
// Floating-point settings (multipliers, exponents).
typedef MP_ValueGuard<float> MP_FloatSettingGuard;
