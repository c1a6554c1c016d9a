// Starts the scripted new player of --demo.
#pragma once

namespace skid::app::demo {

class DemoScript;

/// The demo's player, kept across scene loads; it ends the run when done or failed.
DemoScript& startDemo();

}  // namespace skid::app::demo
