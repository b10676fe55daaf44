/*
 * Raises a lasting cancel flag, then calls the wake function under setWake's lock.
 */
#include "FetchCancel.h"

void FetchCancel::cancel()
{
    m_cancelled = true;
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_wake)
        m_wake();
}

void FetchCancel::setWake(std::function<void()> wake)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_wake = std::move(wake);
}
