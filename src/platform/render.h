// What the renderer draws: textures, materials, meshes on objects, cameras, lights and particle
// emitters. Plain data that works headless; the windowed backend reads it each frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/object.h"

namespace skid {

/// An RGBA picture for materials and render targets. Pixel coordinates run like texture
/// coordinates: x from the left, y from the bottom, so pixel (u * width, v * height) is where uv (u, v) lands.
class Texture2D {
public:
    Texture2D() = default;
    /// A width x height texture filled with `fill`; negative sizes give an empty texture.
    Texture2D(int width, int height, Color fill = Color::clear());
    /// Takes the pixels of `image` (rows from the top, as images are stored); an image whose
    /// pixel count does not match its size gives an empty texture.
    explicit Texture2D(Image image);
    /// A width x height texture whose pixels `paint` makes when they are first read (a skin
    /// nothing draws headless costs nothing); an image of another size gives an empty texture.
    Texture2D(int width, int height, std::function<Image()> paint);

    std::string name;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    /// The pixels, rows from the top.
    const Image& image() const {
        if (paint_) realize();
        return image_;
    }
    /// Bumped by every change to the pixels, so the renderer knows when to upload again.
    std::uint64_t revision() const { return revision_; }

    /// Decodes PNG bytes and takes their size and pixels; false, with the old pixels kept, when
    /// the bytes are not a readable image within the default limits.
    bool loadImage(const std::vector<std::uint8_t>& fileBytes);
    /// Coordinates outside the texture read the nearest edge pixel; an empty texture reads clear.
    Color getPixel(int x, int y) const;
    /// Channels are clamped to 0..1; coordinates outside the texture are ignored.
    void setPixel(int x, int y, Color color);
    /// Replaces every pixel with those of `image` (rows from the top); false, with nothing
    /// changed, when its size differs from the texture's or its pixel count from its size.
    bool setPixels(Image image);
    /// The pixels to change in place (rows from the top, size fixed); the revision moves on at
    /// once, so the renderer uploads them again after the change.
    Image& editPixels();
    /// A copy whose alpha is 1 everywhere: the 24-bit colour picture of this one.
    Texture2D opaqueCopy() const;
    /// PNG bytes of the pixels; empty for an empty texture.
    std::vector<std::uint8_t> encodeToPng() const;

private:
    void realize() const;

    mutable Image image_;
    mutable std::function<Image()> paint_;
    std::uint64_t revision_ = 0;
};

/// A picture for UI images and sprite renderers. Without a texture it is a plain colour. `border` (left,
/// bottom, right, top in texture pixels) marks corners that keep their size when stretched.
struct Sprite {
    Sprite() = default;
    Sprite(std::string name_, int width_, int height_, std::shared_ptr<Texture2D> texture_ = nullptr, Vec4 border_ = {})
        : name(std::move(name_)), width(width_), height(height_), texture(std::move(texture_)), border(border_) {}

    std::string name;
    int width = 0;
    int height = 0;
    std::shared_ptr<Texture2D> texture;
    Vec4 border;

    /// The whole of `texture`, named and sized after it.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Vec4 border = {});
};

/// Surface look: named colour and texture properties a shader reads. Copies share their textures.
class Material {
public:
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kMainTexProperty = "_MainTex";
    /// Colour of the sun's highlight on the surface; unset (clear) leaves it matte.
    static constexpr const char* kSpecColorProperty = "_SpecColor";

    /// Starts with "_Color" white and no textures.
    explicit Material(std::string name = "Material");

    std::string name;

    void setColor(const std::string& property, Color color) { colors_[property] = color; }
    /// Clear (all zero) for a colour property that was never set.
    Color getColor(const std::string& property) const;
    /// A null texture removes the property.
    void setTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
    /// Null for a texture property that was never set.
    std::shared_ptr<Texture2D> getTexture(const std::string& property) const;
    bool hasProperty(const std::string& property) const;

    Color color() const { return getColor(kColorProperty); }
    void setColor(Color color) { setColor(kColorProperty, color); }
    std::shared_ptr<Texture2D> mainTexture() const { return getTexture(kMainTexProperty); }
    void setMainTexture(std::shared_ptr<Texture2D> texture) { setTexture(kMainTexProperty, std::move(texture)); }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

/// The mesh an object draws; meshes are shared between objects that look the same.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    /// A cheaper look-alike drawn instead of `mesh` (in the view and in the sun's shadow map)
    /// once the object's centre is more than `farFromM` from the eye; none draws `mesh` always,
    /// one without triangles draws nothing from there on (another part stands in for this one).
    /// Culling and physics go by `mesh`, so the two should fill about the same box.
    std::shared_ptr<Mesh> farMesh;
    float farFromM = 0.0f;
};

/// Draws the object's MeshFilter mesh with these materials. Renderers that hold the same
/// material pointer share its changes; give a renderer its own material to colour it alone.
class MeshRenderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> materials;
    /// Drawn into the sun's shadow map. Off for shells the light falls inside of (a hall's walls
    /// and roof), which would otherwise shade all they enclose.
    bool castShadows = true;

    /// Material `index`, or null when there is none.
    Material* material(int index = 0) const;
    /// Some enabled camera of the running world draws it now: its object is active, it is
    /// enabled, has a mesh, and the mesh's bounds meet the camera's view, mask and cull distance.
    /// The same headless and windowed.
    bool isVisible() const;
};

/// Draws a sprite in the object's xy plane, centred on it, tinted by `color` (the sprite's
/// texture times the colour; without a texture, the plain colour). Drawn by sprite canvases.
class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    /// Width and height in the object's local units, before its scale.
    Vec2 size{1.0f, 1.0f};
};

/// What a camera does to its target before drawing.
enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

/// A view into the scene from the object's transform, looking along its forward axis.
class Camera : public Behaviour {
public:
    static constexpr int kLayerCount = 32;

    /// Vertical field of view in degrees (perspective only).
    float fieldOfView = 60.0f;
    /// Near and far clip distances in metres.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Cameras draw in increasing depth order, later ones over earlier ones; those with a
    /// targetTexture draw before the screen's.
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor = Color::fromBytes(49, 77, 121);
    /// Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xffffffffu;
    /// Per layer, the distance in metres beyond which its objects are not drawn; 0 uses farClip.
    std::array<float, kLayerCount> layerCullDistances{};
    bool orthographic = false;
    /// Half the view height in metres (orthographic only).
    float orthographicSize = 5.0f;
    /// Render into this texture instead of the screen when set; its pixels are read back after
    /// every frame the camera draws, so game code and materials see the picture.
    std::shared_ptr<Texture2D> targetTexture;
    /// Width over height of the screen; the windowed renderer keeps it up to date.
    float aspect = 16.0f / 9.0f;

    /// Whether objects on `layer` are drawn at all (false outside 0..31).
    bool drawsLayer(int layer) const;
    /// How far objects on `layer` are drawn, in metres: its cull distance capped by farClip.
    float cullDistance(int layer) const;
    /// Width over height of what the camera draws into: its target texture's, else `aspect`.
    float viewAspect() const;
    /// The ray from the camera through a point of its view, (0, 0) at the bottom left and
    /// (1, 1) at the top right: where it starts (on the camera, or on its view plane when
    /// orthographic) and its unit direction, in world space.
    void viewportPointToRay(Vec2 viewport, Vec3& origin, Vec3& direction) const;
    /// Where a world point appears in the camera's view: x and y as viewportPointToRay takes
    /// them, z its distance in front of the camera along the view axis (negative behind it).
    Vec3 worldToViewportPoint(Vec3 world) const;
};

struct SpriteCanvasState;

/// Makes the orthographic Camera on its object draw on the CPU into its target texture: the
/// sprite renderers and mesh renderers it sees (unlit: material colour times main texture),
/// alpha-blended back to front by the depth of their object's origin, equal depths in creation
/// order. The same pixels headless and windowed; the GPU renderer only uploads the texture.
/// Each frame before rendering only what changed is drawn again. The camera's clear flags are
/// not read: the canvas starts from its background colour. Objects whose origin lies outside
/// the near and far planes are left out whole.
class SpriteCanvas : public Behaviour {
public:
    /// Brings the target texture up to date with the scene now (the engine does it each frame
    /// before rendering; a bake calls it to read what was laid this frame). False when there is
    /// no enabled orthographic camera with a target texture on the object.
    bool draw();
    /// Times draw() changed pixels: for tests that a still scene costs nothing.
    int redrawCount() const { return redraws_; }

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<SpriteCanvasState> state_;
    int redraws_ = 0;
};

/// The scene-wide look: ambient light, the sky that Skybox clears show and distance fog.
/// Put one on an object of the scene; without one the renderer uses these defaults.
class RenderSettings : public Component {
public:
    /// Light that reaches every surface, added to the sun's.
    Color ambientLight{0.38f, 0.40f, 0.45f};
    /// The sky straight up and at the horizon; below the horizon it fades to `skyGroundColor`.
    Color skyZenithColor = Color::fromBytes(62, 118, 200);
    Color skyHorizonColor = Color::fromBytes(186, 212, 236);
    Color skyGroundColor = Color::fromBytes(120, 132, 140);
    /// Strength of the glow around the sun (the first directional light) in the sky; 0 none.
    float sunGlow = 1.0f;
    /// Linear fog: surfaces fade into `fogColor` from fogStartDistance to fogEndDistance metres.
    bool fog = false;
    Color fogColor = Color::fromBytes(186, 212, 236);
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    /// Strength of the world-space grain on surfaces without a texture (grass, asphalt, walls),
    /// 0..1; 0 shows their colours flat.
    float surfaceGrain = 0.0f;

    /// The first one on an active object of the running world, or null.
    static RenderSettings* current();
};

/// How the sun's shadows are drawn: a shadow map for every opaque mesh, or only a soft blob under
/// each object with a BlobShadow (the low graphics profile).
enum class ShadowQuality { Blobs, ShadowMap };

/// Rendering choices of the graphics profile, for the running world.
class QualitySettings {
public:
    /// ShadowMap unless the game chose otherwise.
    static ShadowQuality shadows();
    static void setShadows(ShadowQuality quality);
};

/// A soft dark patch on the ground under the object, drawn when the shadows are Blobs. It lies
/// where a ray straight down from the object meets a collider of another object, and fades out
/// as the object rises.
class BlobShadow : public Behaviour {
public:
    /// Width (the object's x) and length (its z) in metres.
    Vec2 sizeM{2.0f, 4.2f};
    /// How much light it takes away at its centre, 0..1.
    float darkness = 0.6f;
    /// Height above the ground at which it has faded out, metres.
    float fadeHeightM = 4.0f;
};

enum class LightType { Directional, Point };

/// A light source; directional lights shine along the transform's forward axis.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    /// Reach of a point light in metres.
    float rangeM = 10.0f;
};

/// A simple particle effect spawned at the object and thrown along its forward axis, inside a
/// cone. Simulated every frame by the engine (headless too), with randomness drawn from the
/// world's seeded source, and drawn as camera-facing squares that fade out over their life.
class ParticleEmitter : public Behaviour {
public:
    struct Particle {
        Vec3 position;  // world space, or the emitter's local space unless simulateInWorldSpace
        Vec3 velocity;  // m/s, in the same space
        float ageSeconds = 0.0f;
        float lifetimeSeconds = 1.0f;
    };

    Color startColor = Color::white();
    /// Spawning new particles; those alive live out their life either way.
    bool emitting = true;
    float ratePerSecond = 10.0f;
    float startSizeM = 0.3f;
    float startSpeedMps = 1.0f;
    float startLifetimeSeconds = 1.0f;
    /// Half-angle of the cone particles are thrown in around the forward axis, degrees.
    float spreadDegrees = 10.0f;
    /// Size at the end of a life as a multiple of startSizeM: above 1 grows (smoke), below shrinks.
    float endSizeScale = 0.5f;
    /// Added to every particle's velocity each second, m/s², in the simulation space.
    Vec3 accelerationMps2;
    /// Particles stay where they were spawned in the world (smoke) instead of moving with the
    /// emitter (flames from a moving car's exhaust).
    bool simulateInWorldSpace = false;
    /// Particles alive at once at most; spawning waits while this many are out.
    int maxParticles = 100;
    /// Adds its light to what lies behind (flames) instead of covering it (smoke).
    bool additive = false;

    const std::vector<Particle>& particles() const { return particles_; }
    /// Spawns `count` particles now, whether emitting or not (up to maxParticles).
    void emit(int count);
    /// Side of a particle now, metres.
    float sizeOf(const Particle& particle) const;
    /// Colour of a particle now: startColor with its alpha fading to 0 at the end of its life.
    Color colorOf(const Particle& particle) const;
    /// World position of a particle.
    Vec3 worldPositionOf(const Particle& particle) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void spawn(float ageSeconds, float pathShare);
    float nextRandom();
    std::vector<Particle> particles_;
    float spawnDebt_ = 0.0f;  // particles owed by the rate, carried between frames
    Vec3 lastWorldPosition_;  // where the emitter was last frame, to spread spawns along its path
    bool pathKnown_ = false;  // lastWorldPosition_ is last frame's; idle emitters do not follow
    std::uint64_t randomState_ = 0;
    bool seeded_ = false;
};

}  // namespace skid
