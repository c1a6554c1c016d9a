// What crashes tell the drift scorer that sits on the scene object "Drifting".
#pragma once

namespace skid {

/// A plain interface, not a behaviour, so the scorer can also be a coin tally without holding
/// two behaviours. The object's components are cross-cast to it.
class DriftEvents {
public:
    virtual ~DriftEvents() = default;
    /// A hard knock: the drift being built up is lost.
    virtual void failDrift() = 0;
};

}  // namespace skid
