#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace orvanta {

// One request of `owner` in flight. Made where the request is counted, in
// the coroutine that awaits it, it calls `ended` when that coroutine ends,
// however it ends (a return, an exception), so that no exit can leave the
// request counted for good and the owner's polls stopped. Nothing is called
// once the owner is gone.
class InFlight
{
public:
    InFlight(QObject *owner, std::function<void()> ended);
    ~InFlight();
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;

private:
    QPointer<QObject> m_owner;
    std::function<void()> m_ended;
};

} // namespace orvanta
