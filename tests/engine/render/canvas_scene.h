// A small paint canvas for the sprite canvas tests: an orthographic camera looking along +z at
// a unit quad, so canvas position (u - 0.5, v - 0.5) is texture coordinate (u, v), and sprites
// laid in front of it. Used headless and in the window.
#pragma once

#include <memory>

#include "platform/object.h"
#include "platform/render.h"

namespace skid::testing {

struct CanvasScene {
    /// `origin` places the whole rig; far from zero it tests depth order at world scale.
    explicit CanvasScene(int sizePx = 64, Vec3 origin = {}) {
        GameObject* rig = GameObject::create("Rig");
        rig->transform().setPosition(origin);
        GameObject* eye = GameObject::create("CanvasCam");
        eye->transform().setParent(&rig->transform(), false);
        eye->transform().setLocalPosition({0, 0, -1});
        camera = eye->addComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 0.5f;
        camera->nearClip = 0.1f;
        camera->farClip = 5.0f;
        camera->backgroundColor = Color::black();
        camera->targetTexture = std::make_shared<Texture2D>(sizePx, sizePx, Color::clear());
        canvas = eye->addComponent<SpriteCanvas>();

        GameObject* quadObject = GameObject::create("Quad");
        quadObject->transform().setParent(&rig->transform(), false);
        quadObject->transform().setLocalPosition({0, 0, 0.5f});
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        quadObject->addComponent<MeshFilter>()->mesh = mesh;
        material = std::make_shared<Material>("Skin");
        quad = quadObject->addComponent<MeshRenderer>();
        quad->materials.push_back(material);

        container = &GameObject::create("Container")->transform();
        container->setParent(&rig->transform(), false);
    }

    /// A square sprite of `color` and side `side` at canvas position `at` under the container.
    SpriteRenderer* stamp(Vec3 at, Color color, float side = 0.1f, std::shared_ptr<Sprite> picture = nullptr) {
        GameObject* go = GameObject::create("Stamp");
        go->transform().setParent(container, false);
        go->transform().setLocalPosition(at);
        auto* sprite = go->addComponent<SpriteRenderer>();
        sprite->color = color;
        sprite->size = {side, side};
        sprite->sprite = std::move(picture);
        return sprite;
    }

    const Texture2D& target() const { return *camera->targetTexture; }
    /// The canvas pixel under texture coordinate (u, v).
    Color at(float u, float v) const {
        return target().getPixel(static_cast<int>(u * target().width()), static_cast<int>(v * target().height()));
    }

    Camera* camera = nullptr;
    SpriteCanvas* canvas = nullptr;
    MeshRenderer* quad = nullptr;
    std::shared_ptr<Material> material;
    Transform* container = nullptr;
};

/// A picture whose left half is `left` and right half `right`.
inline std::shared_ptr<Texture2D> halves(int size, Color left, Color right) {
    auto texture = std::make_shared<Texture2D>(size, size, left);
    for (int y = 0; y < size; ++y)
        for (int x = size / 2; x < size; ++x) texture->setPixel(x, y, right);
    return texture;
}

}  // namespace skid::testing
