// Small pieces the scene builders put objects together with.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"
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

}  // namespace skid::content
