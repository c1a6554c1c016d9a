/*
 * Pauses the orbit while either of the painter's two static flags is set.
 */
#include "game/paint/paint_view_camera.h"

#include "game/paint/texture_painter.h"

namespace skid {

bool PaintViewCamera::controlPaused() const { return TexturePainter::paintNow || TexturePainter::UIOverlay; }

}  // namespace skid
