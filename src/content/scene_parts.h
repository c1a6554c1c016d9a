// Small pieces the scene builders put objects together with.
#pragma once

#include <string>

#include "game/driving/on_foot.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace skid::content {

/// A new object under `parent`, at `localPosition` in the parent's frame.
inline GameObject* child(const std::string& name, Transform& parent, Vec3 localPosition = Vec3::zero()) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent, false);
    go->transform().setLocalPosition(localPosition);
    return go;
}

/// A text label on `go`.
inline Text* label(GameObject& go, int fontSize, Color color = Color::white()) {
    auto* text = go.addComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

/// A figure that walks on foot: a person-sized capsule moved as a kinematic body, on the
/// ignore-raycast layer so its ground probe does not find itself.
inline GameObject* walkingFigure(const std::string& name) {
    GameObject* walker = GameObject::create(name);
    walker->setLayer(layers::kIgnoreRaycast);
    auto* capsule = walker->addComponent<CapsuleCollider>();
    capsule->setCenter({0.0f, 0.9f, 0.0f});
    capsule->setRadius(0.35f);
    capsule->setHeight(1.8f);
    walker->addComponent<Rigidbody>()->setIsKinematic(true);
    walker->addComponent<OnFootCharacter>();
    return walker;
}

}  // namespace skid::content
