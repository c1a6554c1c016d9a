/*
 * Turns the paint pictures into scene objects. The brush is registered as a template whose
 * function makes a new stamp when called, while decals are built at once as hidden children, one
 * for each picture and in the same order.
 */
#include "content/paint/paint_assets.h"

#include <algorithm>

#include "content/paint/paint_pictures.h"
#include "content/scene_parts.h"
#include "game/paint/texture_painter.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid::content {

void registerPaintAssets() {
    Resources::registerTemplate(TexturePainter::kBrushEntity, [] {
        // Made on the first stamp and shared by later ones, so stamps add no further textures.
        static const std::shared_ptr<Sprite> brush = Sprite::create(brushPicture());
        GameObject* stamp = GameObject::create("BrushEntity");
        auto* sprite = stamp->addComponent<SpriteRenderer>();
        sprite->sprite = brush;
        const float side = PaintSizes{}.brushUnits;
        sprite->size = {side, side};
        return stamp;
    });
}

std::vector<GameObject*> buildDecalTemplates(Transform& parent) {
    const PaintSizes sizes;
    std::vector<GameObject*> templates;
    for (const DecalPicture& picture : decalPictures()) {
        GameObject* decal = child(picture.name, parent);
        auto* sprite = decal->addComponent<SpriteRenderer>();
        sprite->sprite = Sprite::create(picture.texture);
        const float w = static_cast<float>(picture.texture->width()), h = static_cast<float>(picture.texture->height());
        const float longest = std::max(w, h);
        // Scales the longer side to decalUnits and keeps the proportions: a 256 x 64 picture
        // becomes 0.14 x 0.035.
        sprite->size = {sizes.decalUnits * w / longest, sizes.decalUnits * h / longest};
        decal->setActive(false);
        templates.push_back(decal);
    }
    return templates;
}

}  // namespace skid::content
