/*
 * Keeps the painter's brush mode, the label, the control packs and the size slider in step. A step
 * of the cycle changes curMode and goes through applyCycle to one of the three mode methods, which
 * call select for the label and the painter. SetBrushMode and SetBrushModeArs are a separate
 * two-way path that leaves curMode and the packs alone.
 */
#include "game/paint/gui_manager.h"

#include "game/paint/texture_painter.h"
#include "platform/input.h"

namespace skid {

namespace {
void showAll(const std::vector<Handle<GameObject>>& pack, bool shown) {
    for (const Handle<GameObject>& part : pack)
        if (part) part->setActive(shown);
}

void showSlider(const Handle<Slider>& slider, bool shown) {
    if (slider) slider->gameObject().setActive(shown);
}
}  // namespace

std::string GUIManager::modeLabel(const std::string& colourWord, const std::string& modeName) {
    return "<b>Mode:</b><color=" + colourWord + ">" + modeName + "</color>";
}

void GUIManager::onEnable() {
    // With nMode at 1, the first SetBrushModeArs call after opening picks DECAL.
    nMode = 1;
    // Stepping back from 1 lands on 0, so opening takes the same path as any step and refreshes
    // the label, packs and painter too.
    curMode = 1;
    prevMode();
}

void GUIManager::update() {
    const float notches = Input::scrollDelta();
    // A slider under a hidden parent counts as hidden here. At the default step of 0.2, three
    // notches add 0.6.
    if (notches != 0.0f && sizeSlider && sizeSlider->gameObject().activeInHierarchy())
        sizeSlider->setValue(sizeSlider->value() + notches * wheelStep);
}

void GUIManager::select(Painter_BrushMode mode, const char* colourWord, const char* modeName) {
    if (guiTextMode) guiTextMode->text = modeLabel(colourWord, modeName);
    if (painter) painter->SetBrushMode(mode);
}

void GUIManager::paintMode() {
    select(Painter_BrushMode::PAINT, "orange", "PAINT");
    showAll(packDecal, false);
    showAll(packRepainter, false);
    showAll(packPaint, true);
    // Set before UpdateSizeSlider, which reads it; otherwise the painter would get the decal size.
    sizeSlider = sizePoint;
    UpdateSizeSlider();
}

void GUIManager::decalMode() {
    select(Painter_BrushMode::DECAL, "purple", "DECAL");
    showAll(packPaint, false);
    showAll(packRepainter, false);
    showAll(packDecal, true);
    sizeSlider = sizeDecal;
    UpdateSizeSlider();
}

// Leaves sizeSlider and the painter's brush size as the previous mode set them.
void GUIManager::repainterMode() {
    select(Painter_BrushMode::REPAINT, "white", "REPAINT");
    showAll(packPaint, false);
    showAll(packDecal, false);
    showAll(packRepainter, true);
}

void GUIManager::nextMode() {
    if (TexturePainter::paintNow) return;
    curMode = curMode >= 2 ? 0 : curMode + 1;
    applyCycle();
}

void GUIManager::prevMode() {
    if (TexturePainter::paintNow) return;
    curMode = curMode <= 0 ? 2 : curMode - 1;
    applyCycle();
}

void GUIManager::applyCycle() {
    switch (curMode) {
        case 0: decalMode(); break;
        case 1: paintMode(); break;
        default: repainterMode(); break;
    }
}

void GUIManager::UpdateSizeSlider() {
    if (painter && sizeSlider) painter->SetBrushSize(sizeSlider->value());
}

void GUIManager::UpdateRotationSlider() {
    if (painter && rotation) painter->setBrushRotation(rotation->value());
}

void GUIManager::SetBrushMode(int newMode) {
    if (newMode != 0)
        select(Painter_BrushMode::PAINT, "orange", "PAINT");
    else
        select(Painter_BrushMode::DECAL, "purple", "DECAL");
}

void GUIManager::SetBrushModeArs() {
    if (nMode <= 0) {
        showSlider(sizeDecal, false);
        showSlider(sizePoint, true);
        sizeSlider = sizePoint;
        UpdateSizeSlider();
        ++nMode;
        select(Painter_BrushMode::PAINT, "orange", "PAINT");
    } else {
        showSlider(sizeDecal, true);
        showSlider(sizePoint, false);
        sizeSlider = sizeDecal;
        UpdateSizeSlider();
        nMode = 0;
        select(Painter_BrushMode::DECAL, "purple", "DECAL");
    }
}

}  // namespace skid
