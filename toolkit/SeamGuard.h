#pragma once
// What a replaced test seam hands back: a guard that puts the seam back as it was when it
// goes out of scope, so a check that fails before the end of a test leaves no seam pointing
// at the test's locals. Guards nest: each restores what was there before it.

#include <functional>
#include <utility>

class [[nodiscard]] SeamGuard
{
public:
    // Puts `replacement` into `slot` until the guard goes.
    template <typename T>
    SeamGuard(T& slot, T replacement)
    {
        T previous = std::exchange(slot, std::move(replacement));
        m_restore = [&slot, previous = std::move(previous)]() mutable { slot = std::move(previous); };
    }

    SeamGuard(SeamGuard&& other) noexcept : m_restore(std::exchange(other.m_restore, {})) {}
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;
    SeamGuard& operator=(SeamGuard&&) = delete;

    ~SeamGuard()
    {
        if (m_restore)
            m_restore();
    }

private:
    std::function<void()> m_restore;
};
