/*
 * Runs a carousel of cards from a single scroll position, `_currentMenuPosition`. Drags change it
 * directly, while flings, steps and locks slide it with a tween, and `layOut` turns it into a pose
 * for each card. The closest card is then read back from those poses, so the layout has to be
 * current before a card is chosen. Setup follows the same order: `setUpScroll` fixes the spacing
 * and start, and `attachInput` lays the cards out before it connects the gestures. Taps go through
 * the cards' colliders, which stay off for a short delay after the menu appears.
 */
#include "game/menu/swipe_menu.h"

#include <algorithm>

#include "game/menu/menu_item.h"
#include "game/race/race_clock.h"
#include "game/state/keys.h"
#include "platform/debug.h"
#include "platform/time.h"

namespace skid {

namespace {
template <class T>
T* at(const std::vector<Handle<T>>& list, int index) {
    // Null covers both an index out of range and an empty handle, so callers need one check for
    // either.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void setText(const std::vector<Handle<Text>>& texts, int index, const std::string& text) {
    if (Text* label = at(texts, index)) label->text = text;
}
}  // namespace

// An empty slot reads as x 0, the same as a centred card.
float SwipeMenu::cardX(int index) const {
    const MenuItem* item = at(menuItems, index);
    return item ? item->transform().localPosition().x : 0.0f;
}

// Uses the poses of the last `layOut`, not the scroll position itself. Callers take a negative
// result to mean there is no card.
int SwipeMenu::closestCard() const {
    std::vector<float> xs;
    for (int i = 0; i < count(); ++i) xs.push_back(cardX(i));
    return carousel::closest(xs);
}

void SwipeMenu::tint(const std::vector<Handle<MeshRenderer>>& parts, int index, Color color) const {
    const MeshRenderer* renderer = at(parts, index);
    if (Material* material = renderer ? renderer->material() : nullptr) material->setColor(color);
}

Tweener& SwipeMenu::tweener() {
    // The tweener is added on first use, so the scene need not provide one.
    auto* tweens = getComponent<Tweener>();
    return tweens ? *tweens : *gameObject().addComponent<Tweener>();
}

void SwipeMenu::tweenTo(float target, bool thenComplete) {
    Tweener& tweens = tweener();
    // A new slide takes over from one still running, so two never pull against each other.
    tweens.cancel(slide_);
    // The callbacks hold a handle instead of `this`, so a tween that outlives the menu does
    // nothing.
    Handle<SwipeMenu> self(this);
    Tweener::Done done;
    // Only a fling asks for the completion call. The slide that locks onto a card does not,
    // otherwise each lock would start another one.
    if (thenComplete) done = [self] {
        if (self) self->AnimationComplete();
    };
    slide_ = tweens.value(Handle<Object>(this), _currentMenuPosition, target, TweenTiming{kSlideSeconds, Ease::EaseOutCubic, true},
                          [self](float position) {
                              if (self) self->UpdateCurrentMenuPosition(position);
                          },
                          std::move(done));
}

void SwipeMenu::slideTo(int index) {
    if (!at(menuItems, index)) return;
    // The card's present x is converted into the scroll distance still to go and added to the
    // current position, so both must come from the same layout.
    tweenTo(_currentMenuPosition + carousel::offsetForX(cardX(index)), false);
}

void SwipeMenu::UpdateCurrentMenuPosition(float position) { _currentMenuPosition = position; }

void SwipeMenu::AnimationComplete() {
    if (_swipeHandler && _swipeHandler->lockToClosest) LockToClosest();
}

void SwipeMenu::Constant(float amount) {
    // A drag acts at once and stops at either end of the scroll range.
    _currentMenuPosition = std::clamp(_currentMenuPosition + amount, 0.0f, _maxMenuPosition);
}

void SwipeMenu::Inertia(float amount) {
    // The target is clamped before the slide starts, so a hard fling eases to a stop at the end.
    // When it finishes, `AnimationComplete` locks onto the nearest card if the input asks for
    // that.
    tweenTo(std::clamp(_currentMenuPosition + amount, 0.0f, _maxMenuPosition), true);
}

void SwipeMenu::LockToClosest() {
    const int card = closestCard();
    if (card < 0) return;
    slideTo(card);
    // Reported as the slide starts, not when the card arrives.
    settledOn(card);
}

void SwipeMenu::MoveLeftRightByAmount(int amount) {
    const int card = closestCard();
    if (card < 0) return;
    // Counted from the card nearest the centre now. The clamp stops at the ends without wrapping:
    // with 5 cards, a step of +1 from index 4 stays at 4.
    const int target = std::clamp(card + amount, 0, count() - 1);
    slideTo(target);
    for (int i = 0; i < count(); ++i) tint(imgs, i, i == target ? on : off);
    settledOn(target);
}

void SwipeMenu::ActivateSelectedMenuItem(MenuItem& item) {
    // The chosen card's own events run before the other cards hear of it.
    item.raiseClick();
    for (const Handle<MenuItem>& other : menuItems)
        if (other && other.get() != &item) other->raiseOtherClick();
}

// The comparison is exact, so a card that is still sliding in and merely close to the centre does
// not count.
bool SwipeMenu::MenuCentred(const MenuItem& item) const { return item.transform().localPosition().x == 0.0f; }

void SwipeMenu::HideMenus() {
    for (const Handle<MenuItem>& item : menuItems)
        if (item) item->gameObject().setActive(false);
}

void SwipeMenu::ShowMenus() {
    for (const Handle<MenuItem>& item : menuItems)
        if (item) item->gameObject().setActive(true);
}

void SwipeMenu::tapAt(Vec2 windowPixels) {
    if (!tapCamera) return;
    const Vec2 screen = Canvas::screenSize();
    // Guards the division below while the screen has no size.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    Vec3 origin, direction;
    // The ray takes fractions of the screen, not pixels: (960, 540) on a 1920 by 1080 screen
    // becomes (0.5, 0.5).
    tapCamera->viewportPointToRay({windowPixels.x / screen.x, windowPixels.y / screen.y}, origin, direction);
    RaycastHit hit;
    if (!Physics::raycast(origin, direction, hit, Physics::kMaxQueryDistance, tapLayerMask) || !hit.collider) return;
    auto* item = hit.collider->getComponent<MenuItem>();
    // The ray can hit a card that belongs to another menu, so only items in this menu's own list
    // are accepted.
    if (!item || std::none_of(menuItems.begin(), menuItems.end(), [item](const Handle<MenuItem>& c) { return c.get() == item; }))
        return;
    if (tapCentredOnly && !MenuCentred(*item)) return;
    ActivateSelectedMenuItem(*item);
}

void SwipeMenu::setUpScroll() {
    // The spacing is rounded first because the range and the start are both multiples of it.
    distanceBetweenMenus = carousel::roundedSpacing(distanceBetweenMenus);
    // One spacing is left free beyond the first and last starting positions. With a rounded
    // spacing of 5 and 3 cards the range is 0 to 20, and starting items 1 to 3 stand at 5, 10 and
    // 15.
    _maxMenuPosition = distanceBetweenMenus * static_cast<float>(count() + 1);
    // The starting item counts from 1, unlike the card indices. The inner maximum keeps the bounds
    // valid when there are no cards.
    startingMenuItem = std::clamp(startingMenuItem, 1, std::max(1, count()));
    _currentMenuPosition = distanceBetweenMenus * static_cast<float>(startingMenuItem);
}

void SwipeMenu::adoptCards() {
    for (const Handle<MenuItem>& item : menuItems) {
        if (!item) {
            Debug::logError("Menu item not set in inspector");
            continue;
        }
        // `layOut` writes local positions, so the cards must be children of the menu for them to
        // line up around it.
        item->transform().setParent(&transform(), false);
    }
}

void SwipeMenu::attachInput() {
    layOut();
    _swipeHandler = getComponent<CarouselInput>();
    if (!_swipeHandler) _swipeHandler = gameObject().addComponent<CarouselInput>();
    Handle<SwipeMenu> self(this);
    const auto drive = [self](auto call) {
        if (!self) return;
        // The menu to drive is looked up at each gesture and may be a different one from the menu
        // that owns the input; with none, the gesture is dropped.
        if (SwipeMenu* menu = self->driven()) call(*menu);
    };
    _swipeHandler->setOnDrag([drive](float amount) { drive([amount](SwipeMenu& m) { m.Constant(amount); }); });
    _swipeHandler->setOnInertia([drive](float amount) { drive([amount](SwipeMenu& m) { m.Inertia(amount); }); });
    _swipeHandler->setOnStep([drive](int amount) { drive([amount](SwipeMenu& m) { m.MoveLeftRightByAmount(amount); }); });
    _swipeHandler->setOnLock([drive] { drive([](SwipeMenu& m) { m.LockToClosest(); }); });
    _swipeHandler->setOnTap([drive](Vec2 at) { drive([at](SwipeMenu& m) { m.tapAt(at); }); });
}

void SwipeMenu::findPictures() {
    // Both lists match `menuItems` index for index, and a card without the picture keeps an empty
    // handle that `tint` skips.
    imgs.assign(menuItems.size(), {});
    bkg.assign(menuItems.size(), {});
    for (int i = 0; i < count(); ++i) {
        const MenuItem* item = at(menuItems, i);
        if (!item) continue;
        const Transform& card = item->transform();
        // The main picture is found by its place as the first child, the backdrop by its name, so
        // reordering a card's children changes which picture is tinted.
        if (card.childCount() > 0) imgs[static_cast<std::size_t>(i)] = card.child(0)->gameObject().getComponent<MeshRenderer>();
        if (const Transform* back = card.find("Background")) bkg[static_cast<std::size_t>(i)] = back->gameObject().getComponent<MeshRenderer>();
    }
}

void SwipeMenu::showScores() {
    if (isMultiplayer) return;
    for (int i = 0; i < kRecordScenes; ++i) {
        // Rows count from 0 and scenes from 2, so row 0 shows the records of scene 2.
        const int scene = i + 2;
        // A scene without a stored record keeps the text and frame colour it has.
        if (const keys::IntKey drift = keys::driftRecord(scene); drift.exists()) {
            setText(highscore, i, "Highscore: " + std::to_string(drift.get()));
            if (UiImage* frame = at(border, i)) frame->color = offBkg;
        }
        if (const keys::FloatKey time = keys::timeRecord(scene); time.exists()) {
            setText(besttimes, i, "Best Time: " + raceclock::tenths(time.get()));
            // `border` holds the drift frames first and the time frames after them, hence the
            // shift by `kRecordScenes`.
            if (UiImage* frame = at(border, i + kRecordScenes)) frame->color = offBkg;
        }
    }
}

// The tap ray finds cards by their colliders, so switching these off blocks card taps without
// hiding anything.
void SwipeMenu::switchColliders(bool enabled) {
    for (const Handle<MenuItem>& item : menuItems)
        if (item)
            if (auto* collider = item->getComponent<Collider>()) collider->setEnabled(enabled);
}

void SwipeMenu::layOut() {
    const carousel::Shape shape{distanceBetweenMenus, menuItemAngle, zOffsetForCentredItem, _centreOffset};
    for (int i = 0; i < count(); ++i) {
        MenuItem* item = at(menuItems, i);
        // A missing card still uses up its index, so the cards after it keep their places.
        if (!item) continue;
        const carousel::Pose pose = carousel::poseOf(shape, i, _currentMenuPosition);
        item->transform().setLocalPosition({pose.x, 0.0f, pose.z});
        item->transform().setLocalEulerAngles({0.0f, pose.yawDegrees, 0.0f});
    }
}

void SwipeMenu::runTapDelay() {
    if (!waitingEn) return;
    // Unscaled time lets the delay run out even while the game's time scale is 0.
    waitEn -= Time::unscaledDeltaTime();
    if (waitEn > 0.0f) return;
    switchColliders(true);
    waitingEn = false;
}

// Only arms the countdown; the colliders come on in `runTapDelay` once `waitEn` has run out.
void SwipeMenu::onEnable() { waitingEn = true; }

void SwipeMenu::onDisable() {
    // Refilled here so that the next time the menu is shown it waits the full delay again.
    waitEn = kTapDelaySeconds;
    switchColliders(false);
}

}  // namespace skid
