#include "engine/render/sprite_canvas.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/canvas_items.h"
#include "platform/render.h"

namespace skid {

// What the last draw left in the target, so the next one redraws only where something changed.
struct SpriteCanvasState {
    const World* world = nullptr;
    render::CanvasView view;
    std::vector<render::CanvasItem> items;
    const Texture2D* target = nullptr;
    std::uint64_t targetRevision = 0;
    bool drawn = false;
};

namespace {

// A few separate regions are cheaper to redraw than the box around them; past this many the
// bookkeeping costs more than it saves.
constexpr std::size_t kMaxDirtyRects = 16;

struct EnabledCanvas {
    SpriteCanvas* canvas;
    const World* world;  // the one it was enabled in: tests may run a world inside another
};

std::vector<EnabledCanvas>& enabledCanvases() {
    static std::vector<EnabledCanvas> canvases;
    return canvases;
}

void addDirty(std::vector<render::PixelRect>& dirty, const render::PixelRect& rect) {
    if (rect.empty()) return;
    for (auto& r : dirty)
        if (r.overlaps(rect)) {
            r = r.unite(rect);
            return;
        }
    dirty.push_back(rect);
    if (dirty.size() <= kMaxDirtyRects) return;
    render::PixelRect all;
    for (const auto& r : dirty) all = all.unite(r);
    dirty.assign(1, all);
}

// Where the items of two frames differ: each changed, new or gone item's old and new pixels.
std::vector<render::PixelRect> changedRegions(const std::vector<render::CanvasItem>& before,
                                              const std::vector<render::CanvasItem>& now) {
    std::unordered_map<std::uint64_t, std::size_t> old;
    old.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) old.emplace(before[i].id, i);
    std::vector<bool> kept(before.size(), false);
    std::vector<render::PixelRect> dirty;
    for (const auto& item : now) {
        const auto found = old.find(item.id);
        if (found == old.end()) {
            addDirty(dirty, item.bounds);
            continue;
        }
        kept[found->second] = true;
        const auto& was = before[found->second];
        if (was.sameLook(item)) continue;
        addDirty(dirty, was.bounds);
        addDirty(dirty, item.bounds);
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) addDirty(dirty, before[i].bounds);
    return dirty;
}

}  // namespace

void SpriteCanvas::onEnable() {
    if (!state_) state_ = std::make_shared<SpriteCanvasState>();
    state_->world = World::current();
    state_->drawn = false;  // the scene may have changed while it was off
    enabledCanvases().push_back({this, state_->world});
}

void SpriteCanvas::onDisable() {
    std::erase_if(enabledCanvases(), [this](const EnabledCanvas& e) { return e.canvas == this; });
}

bool SpriteCanvas::draw() {
    const Camera* camera = getComponent<Camera>();
    const World* world = state_ && state_->world ? state_->world : World::current();
    if (!camera || !camera->isActiveAndEnabled() || !camera->orthographic || !world) return false;
    const std::shared_ptr<Texture2D>& target = camera->targetTexture;
    if (!target || target->image().empty()) return false;
    if (!state_) state_ = std::make_shared<SpriteCanvasState>();
    SpriteCanvasState& s = *state_;

    render::CanvasView view{camera->transform().position(), camera->transform().rotation(), camera->orthographicSize,
                            camera->nearClip, camera->farClip, camera->cullingMask, camera->backgroundColor,
                            target->width(), target->height()};
    std::vector<render::CanvasItem> items = render::gatherCanvasItems(*world, *camera, view);
    const render::PixelRect whole{0, 0, view.width, view.height};
    // Anything but our own last picture in the target is redrawn whole.
    const bool fresh = !s.drawn || !(s.view == view) || s.target != target.get() || s.targetRevision != target->revision();
    std::vector<render::PixelRect> dirty = fresh ? std::vector<render::PixelRect>{whole} : changedRegions(s.items, items);
    if (!dirty.empty()) {
        Image& pixels = target->editPixels();
        for (const auto& rect : dirty) {
            render::fillRect(pixels, rect, view.background);
            for (const auto& item : items)
                if (item.bounds.overlaps(rect)) item.draw(pixels, view, rect);
        }
        ++redraws_;
    }
    s.view = view;
    s.items = std::move(items);
    s.target = target.get();
    s.targetRevision = target->revision();
    s.drawn = true;
    return true;
}

namespace render {

void drawSpriteCanvases(const World& world) {
    // A copy: nothing drawn here enables or disables a canvas, but the list must not move under us.
    const std::vector<EnabledCanvas> canvases = enabledCanvases();
    for (const EnabledCanvas& e : canvases)
        if (e.world == &world) e.canvas->draw();
}

}  // namespace render
}  // namespace skid
