#include "app/demo/demo_run.h"

#include <memory>

#include "app/demo/demo_script.h"
#include "app/demo/demo_steps.h"

namespace skid::app::demo {

DemoScript& startDemo() {
    GameObject* player = GameObject::create("DemoPlayer");
    player->dontDestroyOnLoad();
    auto* script = player->addComponent<DemoScript>();
    // The steps keep references into the notes, which live as long as the script's object.
    auto notes = std::make_shared<Notes>();
    script->steps = demoSteps(*notes);
    script->summary = [notes] { return summaryLine(*notes); };
    return *script;
}

}  // namespace skid::app::demo
