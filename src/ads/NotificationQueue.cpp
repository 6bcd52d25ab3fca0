/*
 * Collects callbacks under a mutex and runs them in batches outside it, each batch being swapped
 * out whole.
 */
#include "ads/NotificationQueue.h"

#include <utility>

namespace ads {

void NotificationQueue::post(Notification notification)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notifications.push_back(std::move(notification));
}

std::size_t NotificationQueue::deliver()
{
    std::vector<Notification> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap empties the shared list, and the lock ends with this block: a notification that
        // posts would otherwise lock the same non-recursive mutex twice.
        batch.swap(m_notifications);
    }
    for (const Notification& notification : batch) {
        if (notification) {
            notification();
        }
    }
    return batch.size();
}

std::size_t NotificationQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notifications.size();
}

void NotificationQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notifications.clear();
}

} // namespace ads
