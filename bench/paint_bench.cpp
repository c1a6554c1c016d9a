// Leaving paint mode with a busy canvas: the bake of the 1024 x 1024 canvas holding 500 brush
// stamps and 20 decals, its 24-bit PNG, the Base64 text and the store with its flush into a
// settings database on disk. Budget on one core: 150 ms, with the canvas drawn as it is while
// painting (each frame draws what was laid in it). Arg 1 lays everything in the frame of the
// bake, so the bake draws it all: the worst case, for the canvas's drawing cost.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "content/content.h"
#include "content/garage/paint_rig.h"
#include "engine/core/world.h"
#include "engine/store/sqlite_store.h"
#include "game/paint/texture_painter.h"
#include "game/state/stored_skin.h"
#include "platform/resources.h"
#include "platform/store.h"

namespace {

using namespace skid;

constexpr int kStamps = 500;
constexpr int kDecals = 20;

/// Lays the stamps and decals the way the painter does: tinted brushes and decal copies under
/// the container, each a little nearer the canvas camera than the one before.
void layCanvas(World& world, const content::PaintRig& rig, std::mt19937& random) {
    std::uniform_real_distribution<float> spot(-0.45f, 0.45f), unit(0.0f, 1.0f);
    world.build([&] {
        float z = 0.0f;
        const auto lay = [&](GameObject* laid, float scale) {
            laid->setLayer(rig.container->gameObject().layer());
            laid->transform().setParent(rig.container, false);
            laid->transform().setLocalPosition({spot(random), spot(random), z -= TexturePainter::kLayerStep});
            laid->transform().setLocalScale(Vec3::one() * scale);
            laid->transform().setLocalEulerAngles({0.0f, 0.0f, 360.0f * unit(random)});
        };
        for (int i = 0; i < kStamps; ++i) {
            GameObject* stamp = Resources::instantiate(TexturePainter::kBrushEntity);
            stamp->getComponent<SpriteRenderer>()->color = Color{unit(random), unit(random), unit(random), 1.0f};
            lay(stamp, 0.5f + 2.0f * unit(random));
        }
        for (int i = 0; i < kDecals; ++i) {
            const GameObject& chosen = *rig.decals[static_cast<std::size_t>(i) % rig.decals.size()];
            GameObject* decal = GameObject::create(chosen.name());
            const auto* look = chosen.getComponent<SpriteRenderer>();
            auto* copy = decal->addComponent<SpriteRenderer>();
            copy->sprite = look->sprite;
            copy->size = look->size;
            lay(decal, 1.0f + unit(random));
        }
    });
}

void BM_BakeEncodeAndStoreSkin(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "skid-paint-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temp folder");
        return;
    }
    auto previousStore = setPrefs(SqliteStore::open(folder));
    {
        World world;
        content::registerContent();
        content::PaintRig rig;
        TexturePainter* painter = nullptr;
        world.build([&] {
            rig = content::buildPaintRig(GameObject::create("AllPaint")->transform());
            rig.quad->material(0)->setMainTexture(std::make_shared<Texture2D>(256, 256, Color::fromBytes(200, 40, 40)));
            painter = GameObject::create("TexturePainter")->addComponent<TexturePainter>();
            painter->canvasCam = rig.canvasCam;
            painter->canvasTexture = rig.canvasTexture;
            painter->baseMaterial = rig.quad;
            painter->brushContainer = rig.container;
            painter->brushCursor = rig.cursor;
        });
        world.step(1.0f / 60.0f);
        std::mt19937 random(11);
        std::size_t textBytes = 0;
        for (auto _ : state) {
            state.PauseTiming();
            layCanvas(world, rig, random);
            if (state.range(0) == 0) world.step(1.0f / 60.0f);
            state.ResumeTiming();
            const std::shared_ptr<Texture2D> baked = painter->saveTexture2D();
            if (!baked || !storeSkin(0, *baked)) state.SkipWithError("the skin was not stored");
            state.PauseTiming();
            textBytes = prefs().getString("car0").size();
            world.step(1.0f / 60.0f);  // the bake's destroyed stamps go
            state.ResumeTiming();
        }
        state.counters["stored_kB"] = static_cast<double>(textBytes) / 1024.0;
    }
    setPrefs(std::move(previousStore));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BakeEncodeAndStoreSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
