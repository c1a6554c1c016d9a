// The grain laid over untextured surfaces: a tileable noise texture made once at start-up, with
// fine grit in red, small patches in green and larger ones in blue, mipmapped so it calms down
// with distance instead of shimmering.
#pragma once

#include "engine/render/gl/gl_api.h"
#include "platform/image.h"

namespace skid::gl {

/// The noise picture, `size` pixels square (a power of two), the same on every run.
Image surfaceGrainImage(int size);

class SurfaceGrain {
public:
    explicit SurfaceGrain(const Api& gl) : gl_(gl) {}
    ~SurfaceGrain();
    SurfaceGrain(const SurfaceGrain&) = delete;
    SurfaceGrain& operator=(const SurfaceGrain&) = delete;

    void build(int size);
    GLuint texture() const { return texture_; }

private:
    const Api& gl_;
    GLuint texture_ = 0;
};

}  // namespace skid::gl
