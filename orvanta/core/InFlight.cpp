/*
 * Calls the stored callback on destruction, but only while the guarded owner is alive and a
 * callback exists.
 */
#include "InFlight.h"

#include <utility>

namespace orvanta {

InFlight::InFlight(QObject *owner, std::function<void()> ended)
    : m_owner(owner)
    , m_ended(std::move(ended))
{
}

InFlight::~InFlight()
{
    if (m_owner && m_ended)
        m_ended();
}

} // namespace orvanta
