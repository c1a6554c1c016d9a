#include "game/driving/car_model_parts.h"

#include "game/state/config.h"

namespace skid {

void spoilerCar::fitChosen() {
    // Nothing chosen in the garage (a map started on its own): the car keeps its own wing.
    if (mesh && Config::currentSpoiler) mesh->mesh = Config::currentSpoiler;
}

void ChangeShaderColor::awake() {
    if (!Config::lowTier) return;
    for (const Handle<GameObject>& go : interiorObjcts)
        if (go) go->setActive(false);
    auto* renderer = getComponent<MeshRenderer>();
    if (!renderer) return;
    for (const auto& material : renderer->materials)
        if (material && (material->name == "WINDOWS" || material->name == "WINDOWS (Instance)"))
            material->setColor(Material::kColorProperty, Color::white());
}

}  // namespace skid
