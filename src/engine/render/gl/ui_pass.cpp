/*
 * Draws the world's canvases in one pass per GL context. drawUi finds or builds the pass for the
 * context, and the pass then walks the graphics, gathers their triangles into batches on the CPU,
 * uploads them and issues one draw call per batch that has indices. Passes live in a process-wide
 * map keyed by the address of the Api, so each call must first check that the context behind that
 * address is still the one the pass was built in.
 */
#include "engine/render/gl/ui_pass.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/ui_batch.h"
#include "engine/render/gl/ui_font.h"
#include "engine/render/gl/ui_geometry.h"
#include "engine/render/gl/ui_shader.h"
#include "engine/render/gl/ui_text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace skid::gl {

namespace {

// Owns the vertex array, the two buffers and the shader program of one context, along with the
// texture cache, fonts and batcher that feed them.
class UiPass {
public:
    UiPass(const Api& gl, const UiShader& shader) : gl_(gl), shader_(shader), textures_(gl, TextureWrap::Clamp), batcher_(textures_.white()) {
        gl_.GenVertexArrays(1, &vertexArray_);
        gl_.BindVertexArray(vertexArray_);
        gl_.GenBuffers(1, &vertices_);
        gl_.GenBuffers(1, &indices_);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
        // The element buffer binding is stored in the vertex array, so draw() gets it back by
        // binding the array alone. The GL_ARRAY_BUFFER binding is not stored there; each attribute
        // records the buffer bound when its pointer is set, so both binds come before the
        // attributes.
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        const auto attribute = [&](GLuint slot, GLint size, GLenum type, GLboolean normalised, std::size_t offset) {
            gl_.EnableVertexAttribArray(slot);
            gl_.VertexAttribPointer(slot, size, type, normalised, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
        };
        attribute(kUiPosition, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
        attribute(kUiUv, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
        // Normalised: a colour byte of 255 reaches the shader as 1.0.
        attribute(kUiColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, rgba));
        gl_.BindVertexArray(0);
    }
    ~UiPass() {
        // A zero program marks names from a context that is gone. Deleting them could destroy
        // objects of the new context that were given the same numbers.
        if (!shader_.program) return;  // abandoned
        gl_.DeleteVertexArrays(1, &vertexArray_);
        gl_.DeleteBuffers(1, &vertices_);
        gl_.DeleteBuffers(1, &indices_);
        gl_.DeleteProgram(shader_.program);
    }
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // A new context may reuse our names for its own objects; only our program has this uniform.
    bool ownsContext() const { return gl_.GetUniformLocation(shader_.program, "uUiScreen") == shader_.screen; }
    // Has to run before the pass is destroyed when its context was replaced, since the destructor
    // decides by the program being zero.
    void abandon() {
        shader_.program = 0;
        textures_.abandon();
    }

    void draw(World& world, int width, int height) {
        // The frame counter moves on before any text is collected, so atlases fetched below count
        // as used in this frame.
        fonts_.nextFrame();
        textures_.collect();
        batcher_.clear();
        collect(world, width, height);
        // With nothing to draw, the GL state is left untouched.
        if (batcher_.batches().empty()) return;

        gl_.Viewport(0, 0, width, height);
        // Without a depth test, order alone decides what covers what: later batches paint over
        // earlier ones.
        gl_.Disable(GL_DEPTH_TEST);
        gl_.Disable(GL_CULL_FACE);
        gl_.Enable(GL_BLEND);
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl_.UseProgram(shader_.program);
        gl_.Uniform2f(shader_.screen, static_cast<float>(width), static_cast<float>(height));
        gl_.Uniform1i(shader_.texture, 0);
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindVertexArray(vertexArray_);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
        // The whole frame is respecified at its current size, so the buffers grow and shrink with
        // the UI.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher_.vertices().size() * sizeof(UiVertex)),
                       batcher_.vertices().data(), GL_STREAM_DRAW);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher_.indices().size() * sizeof(std::uint32_t)),
                       batcher_.indices().data(), GL_STREAM_DRAW);
        for (const UiBatch& b : batcher_.batches()) {
            if (b.indexCount == 0) continue;
            gl_.BindTexture(GL_TEXTURE_2D, b.texture);
            // firstIndex counts indices while GL wants a byte offset: a batch starting at index 6
            // starts at byte 24.
            gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(b.firstIndex * sizeof(std::uint32_t)));
        }
        // Blending is switched off again, but the depth test and face culling stay disabled and
        // the viewport stays as set.
        gl_.BindVertexArray(0);
        gl_.Disable(GL_BLEND);
    }

private:
    // Fills the batcher in canvas order. A 1280 x 720 screen on a 2560 x 1440 framebuffer has
    // density 2, so a rect at x = 100 lands at 200. The caller must have ruled out a zero screen
    // size, which is divided by here.
    void collect(World& world, int width, int height) {
        const Vec2 screen = world.screenSize();
        // The layout is worked out for the world's screen; the framebuffer may be finer.
        const Vec2 density{static_cast<float>(width) / screen.x, static_cast<float>(height) / screen.y};
        for (Canvas* canvas : world.ui().canvasesInDrawOrder()) {
            // Borders and font sizes have a single scale, taken from the vertical density, even
            // where the horizontal one differs.
            const float pixelsPerUnit = canvas->scaleFactor() * density.y;
            forEachGraphic(*canvas, [&](const UiVisit& v) {
                const Rect s = v.rect.screenRect();
                const Rect r{s.x * density.x, s.y * density.y, s.width * density.x, s.height * density.y};
                if (r.width <= 0 || r.height <= 0) return;
                Color tint = v.graphic.stateTint();
                tint.a *= v.alpha;
                if (const auto* image = dynamic_cast<const UiImage*>(&v.graphic)) {
                    const Color color = image->color * tint;
                    if (color.a <= 0) return;
                    const Sprite* sprite = image->sprite.get();
                    if (sprite && sprite->texture)
                        batcher_.useTexture(textures_.get(sprite->texture));
                    else
                        batcher_.usePlain();
                    // Taken before addImage, so that rotate() can be told where this image's
                    // vertices begin.
                    const std::size_t first = batcher_.vertices().size();
                    addImage(batcher_, *image, r, pixelsPerUnit, color);
                    // Dial needles and spinning gauges turn about their pivot with the object.
                    const float turn = v.rect.transform().localEulerAngles().z;
                    if (turn != 0.0f) {
                        // The pivot is a fraction of the rect: 0.5 in a rect 200 wide at x = 100
                        // is x = 200.
                        const Vec2 pivot{r.x + r.width * v.rect.pivot.x, r.y + r.height * v.rect.pivot.y};
                        batcher_.rotate(first, pivot, turn * kDeg2Rad);
                    }
                } else if (const auto* text = dynamic_cast<const Text*>(&v.graphic)) {
                    // Only the tint's alpha is tested here, because each run of the text brings
                    // its own colour.
                    if (tint.a > 0) addText(batcher_, *text, r, pixelsPerUnit, tint, fonts_, textures_, world.log());
                }
            });
        }
    }

    // Members are initialised in this order: textures_ uses gl, and batcher_ is built from
    // textures_.white(), so it has to stay below textures_.
    const Api& gl_;
    UiShader shader_;
    TextureCache textures_;
    FontLibrary fonts_;
    UiBatcher batcher_;
    GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace

void drawUi(World& world, const Api& gl, bool gles, int width, int height) {
    const Vec2 screen = world.screenSize();
    if (width <= 0 || height <= 0 || screen.x <= 0 || screen.y <= 0) return;
    // One pass per renderer's context, kept for the life of the process: tearing it down at
    // exit would call into GL after the context is gone.
    static auto* passes = new std::unordered_map<const Api*, std::unique_ptr<UiPass>>();
    // Contexts whose shader did not build. They are skipped from then on, so the error is logged
    // once and not every frame.
    static auto* failed = new std::set<const Api*>();
    // A reference into the map: a first call creates an empty slot, and the steps below clear or
    // fill it in place.
    std::unique_ptr<UiPass>& pass = (*passes)[&gl];
    if (pass && !pass->ownsContext()) {
        pass->abandon();
        pass.reset();
    }
    if (!pass) {
        if (failed->count(&gl)) return;
        UiShader shader;
        std::string error;
        if (!buildUiShader(gl, gles, shader, error)) {
            world.log().write(LogLevel::Error, "UI is not drawn: " + error);
            failed->insert(&gl);
            return;
        }
        // Reached only after a successful build, so a new pass starts with a non-zero program.
        pass = std::make_unique<UiPass>(gl, shader);
    }
    pass->draw(world, width, height);
}

}  // namespace skid::gl
