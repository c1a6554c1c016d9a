// The sliding carousel shared by the level list (`Menu`) and the plain card list (`Menu1`): the
// layout, sliding with the tweener, the swipe input's calls, taps and their start-up delay, and
// the record texts.
#pragma once

#include <vector>

#include "game/menu/carousel_layout.h"
#include "platform/carousel_input.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace skid {

class MenuItem;

class SwipeMenu : public Behaviour {
public:
    // --- settings (scene values) ---
    /// The cards, in order; they become the menu object's children at creation.
    std::vector<Handle<MenuItem>> menuItems;
    int startingMenuItem = 1;  // counted from 1
    float distanceBetweenMenus = 1.0f;
    float menuItemAngle = 50.0f;
    float zOffsetForCentredItem = 0.5f;
    float _centreOffset = 1.0f;
    /// The camera the cards are seen through, for the taps' rays; taps hit the cards' layers only.
    Handle<Camera> tapCamera;
    int tapLayerMask = Physics::kAllLayers;
    /// Only a tap on the centred card activates it.
    bool tapCentredOnly = false;
    /// Tints of card pictures and backgrounds.
    Color on = Color::white(), off = Color::white();
    Color onBkg = Color::white(), offBkg = Color::white(), onBkgLocked = Color::white();
    /// Frames round the record texts: 0 to 6 for the scores, 7 to 13 for the times.
    std::vector<Handle<UiImage>> border;
    /// Best drift score and best time texts of scenes 2 to 8.
    std::vector<Handle<Text>> highscore, besttimes;
    bool isMultiplayer = false;  // no record texts
    float waitEn = 0.25f;        // seconds before the cards take taps
    bool waitingEn = false;

    // --- state ---
    float _currentMenuPosition = 0.0f;
    float _maxMenuPosition = 0.0f;
    Handle<CarouselInput> _swipeHandler;
    /// Per card: its picture (first child) and its "Background", found at creation.
    std::vector<Handle<MeshRenderer>> imgs, bkg;

    static constexpr int kRecordScenes = 7;  // build indices 2 to 8
    static constexpr float kTapDelaySeconds = 0.25f;
    static constexpr float kSlideSeconds = 0.5f;

    void MoveLeftRightByAmount(int amount);
    void Constant(float amount);
    void Inertia(float amount);
    void LockToClosest();
    void ActivateSelectedMenuItem(MenuItem& item);
    bool MenuCentred(const MenuItem& item) const;
    void HideMenus();
    void ShowMenus();
    void UpdateCurrentMenuPosition(float position);
    void AnimationComplete();

    /// The card nearest the centre, or -1 without cards.
    int closestCard() const;
    /// A tap at a window position (pixels, y up): the card under it is activated.
    void tapAt(Vec2 windowPixels);
    /// Slides card `index` to the centre.
    void slideTo(int index);

    void onEnable() override;
    void onDisable() override;

protected:
    /// The card's x in the menu's space: 0 is the centre.
    float cardX(int index) const;
    int count() const { return static_cast<int>(menuItems.size()); }
    /// Tints a card's picture or background when it has one.
    void tint(const std::vector<Handle<MeshRenderer>>& parts, int index, Color color) const;

    /// Creation steps shared by both menus: spacing and scroll bounds, parenting the cards,
    /// the first layout and the input.
    void setUpScroll();
    void adoptCards();
    void attachInput();
    void findPictures();
    void showScores();
    void switchColliders(bool enabled);
    void layOut();
    /// Counts the tap delay down; true once it ran out this frame.
    void runTapDelay();
    /// The menu the swipe input drives.
    virtual SwipeMenu* driven() = 0;
    /// A swipe or step settled the list on card `index`.
    virtual void settledOn(int /*index*/) {}

private:
    Tweener& tweener();
    void tweenTo(float target, bool thenComplete);
    TweenId slide_ = 0;
};

}  // namespace skid
