#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace ads {

// Notifications waiting for the main thread. post() may be called from any thread; deliver() runs
// them on the thread that calls it, which the host makes the main thread. Without threads (the
// WebAssembly build) the mutex costs nothing and the behaviour is the same.
class NotificationQueue {
public:
    using Notification = std::function<void()>;

    void post(Notification notification);

    // Runs, in posting order, the notifications posted before the call and returns how many ran.
    // The queue is not locked while they run, so they may post; what they post waits for the next
    // call. A notification that throws loses the rest of its batch, so handlers should not throw.
    std::size_t deliver();

    std::size_t pending() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Notification> m_notifications;
    std::vector<Notification> m_delivered;  // the last batch, emptied: only the delivering thread touches it
};

} // namespace ads
