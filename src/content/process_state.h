// Everything in the game that lives for the whole process rather than for a scene.
#pragma once

namespace skid {

/// Puts every process-wide static of the game and its packages back to its start value, as a
/// fresh process has it. Tests call it before each test. A new static that outlives a scene
/// joins here, in process_state.cpp, with its start value.
void resetProcessState();

}  // namespace skid
