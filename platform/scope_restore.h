// Runs a restoring step when the scope ends, on every path (also when the
// code between throws).
#pragma once

#include <functional>
#include <utility>

class CRestore
{
public:
    explicit CRestore(std::function<void()> step) : m_step(std::move(step)) {}
    ~CRestore() { m_step(); }
    CRestore(const CRestore &) = delete;
    CRestore &operator=(const CRestore &) = delete;

private:
    std::function<void()> m_step;
};
