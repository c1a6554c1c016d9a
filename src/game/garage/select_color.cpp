/*
 * Copies the picker's colour each frame; without a renderer or material the last colour stays.
 */
#include "game/garage/select_color.h"

namespace skid {

void SelectColor::update() {
    if (!cubio) return;
    if (const Material* m = cubio->material(0)) col = m->color();
}

}  // namespace skid
