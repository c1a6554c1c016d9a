// What slow motion tells the rewind of its map, which sits on the scene object "RewindManager".
#pragma once

namespace skid {

/// A plain interface, so slow motion need not know the driving layer that rewinds.
class RewindEvents {
public:
    virtual ~RewindEvents() = default;
    /// The history recorded so far is not worth rewinding to: record afresh.
    virtual void dropHistory() = 0;
};

}  // namespace skid
