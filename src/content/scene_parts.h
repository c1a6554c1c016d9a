// Small pieces the scene builders put objects together with.
#pragma once

#include <string>

#include "content/world/figure.h"
#include "game/driving/on_foot.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid::content {

/// A map's sun, sky colours and fog.
struct SkyLook {
    Vec3 sunEulerDegrees{40.0f, -60.0f, 0.0f};  // from the right and a little behind a car heading north
    Color sunColor = Color::fromBytes(255, 244, 226);
    float sunIntensity = 1.05f;
    Color ambient{0.42f, 0.45f, 0.52f};
    Color skyZenith = Color::fromBytes(58, 112, 196);
    Color skyHorizon = Color::fromBytes(190, 214, 236);
    float fogStartM = 200.0f, fogEndM = 950.0f;
    float surfaceGrain = 1.0f;
};

/// "Sun": the light and the scene's render settings; the fog takes the horizon's colour.
inline void buildSunAndSky(const SkyLook& look) {
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setRotation(Quat::euler(look.sunEulerDegrees));
    auto* light = sun->addComponent<Light>();
    light->color = look.sunColor;
    light->intensity = look.sunIntensity;
    auto* settings = sun->addComponent<RenderSettings>();
    settings->ambientLight = look.ambient;
    settings->skyZenithColor = look.skyZenith;
    settings->skyHorizonColor = look.skyHorizon;
    settings->fog = true;
    settings->fogColor = look.skyHorizon;
    settings->fogStartDistance = look.fogStartM;
    settings->fogEndDistance = look.fogEndM;
    settings->surfaceGrain = look.surfaceGrain;
}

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
/// ignore-raycast layer so its ground probe does not find itself, drawn as the character of
/// `kind` swinging its limbs as it walks.
inline GameObject* walkingFigure(const std::string& name, FigureKind kind = FigureKind::Man) {
    GameObject* walker = GameObject::create(name);
    walker->setLayer(layers::kIgnoreRaycast);
    auto* capsule = walker->addComponent<CapsuleCollider>();
    capsule->setCenter({0.0f, 0.9f, 0.0f});
    capsule->setRadius(0.35f);
    capsule->setHeight(1.8f);
    walker->addComponent<Rigidbody>()->setIsKinematic(true);
    walker->addComponent<OnFootCharacter>();
    buildFigure(walker->transform(), kind);
    return walker;
}

}  // namespace skid::content
