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
    // The list handed over last time comes back for this batch, so posting and delivering
    // reuse the same two lists' room instead of growing a new one every frame.
    std::vector<Notification> batch = std::move(m_delivered);
    batch.clear();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_notifications);
    }
    for (const Notification& notification : batch) {
        if (notification) {
            notification();
        }
    }
    const std::size_t count = batch.size();
    batch.clear();
    m_delivered = std::move(batch);
    return count;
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
