/*
 * Builds the story window as a stack of pages of which one is active at first, and hands them to a
 * `story` component that NEXT drives. Three routes lead through it: the main menu's Story button
 * hides the main buttons and shows the window, BACK swaps them again, and MAPS hides the window
 * and asks the menu for the driver choice. The main buttons, menu window, loading part and garage
 * must already be in `parts`, because they are read while building.
 */
#include "content/menu/story_pages.h"

#include <array>
#include <string>

#include "content/audio/sounds.h"
#include "content/menu/loading_pictures.h"
#include "content/menu/menu_look.h"
#include "game/menu/story.h"
#include "game/state/sfx_play.h"
#include "platform/resources.h"

namespace skid::content {

using namespace menu_ui;

namespace {

// Both pointers refer to string literals, so pages can be copied freely and own nothing.
struct StoryPage {
    const char* title;
    const char* text;
};

/// The pages in reading order, each over one of the loading pictures (road, jump, drift, garage).
constexpr std::array<StoryPage, 4> kPages{{
    {"THE TOWN BY THE LAKE",
     "Every night the ring road round the lake fills with engines. Nobody remembers who drove it first, "
     "only who drove it best."},
    {"THE RAMP",
     "Out past the ring road stands a yellow ramp. Hit it flat out, swipe, and the crowd counts your flips "
     "before you land."},
    {"THE SLIDE",
     "Hold a slide and the drift gauge fills. The longer you hold it, the more it pays, until a wall "
     "ends it for you."},
    {"YOUR GARAGE",
     "Coins buy wheels, wings and paint, and one day a faster car. The town is waiting. Take the wheel."},
}};

}  // namespace

// Returns the window it built. It also rewires the main menu's Story button as a side effect, so
// it has to run after that button exists.
GameObject* buildStoryPages(MenuParts& parts) {
    const Look look;
    const MenuLook menuLook;
    GameObject* w = window("StoryPages", parts.menuWindow->transform(), "STORY");
    Transform& t = w->transform();
    auto* pages = w->addComponent<story>();
    pages->Story = w;
    pages->loading = parts.loading;
    pages->sfx = parts.garage->sfx;
    pages->click = Resources::load<AudioClip>(kButtonClickClip);

    const auto pictures = loadingPictures();
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        GameObject* page = child("Page" + std::to_string(i + 1), t);
        page->addComponent<RectTransform>()->stretch();
        auto* picture = panel("Picture", page->transform(), kCentre, {0, 70}, {480, 270}, Color::white())
                            ->getComponent<UiImage>();
        // The pictures repeat if there are fewer of them than pages; the list must hold at least
        // one, since the index is taken modulo its size.
        picture->sprite = pictures[i % pictures.size()];
        label("Heading", page->transform(), kCentre, {0, -100}, {900, 44}, kPages[i].title, 34, TextAnchor::MiddleCenter,
              menuLook.title)->bold = true;
        label("Text", page->transform(), kCentre, {0, -160}, {860, 80}, kPages[i].text, 24, TextAnchor::UpperCenter);
        label("Number", page->transform(), kBottom, {0, 96}, {300, 30},
              std::to_string(i + 1) + " / " + std::to_string(kPages.size()), 22, TextAnchor::MiddleCenter);
        // Only the first page starts visible. The others lie in the same place and would draw over
        // it.
        page->setActive(i == 0);
        // Appended in reading order, so an index in `text` matches the number printed on the page.
        pages->text.emplace_back(page);
    }

    Button* next = button("Next", t, kBottomRight, {-24, 24}, {220, 56}, "NEXT  [ENTER]", look.buyButton, *pages,
                          &story::NextPage);
    // Handles rather than raw pointers, because the listeners below outlive this call and check
    // that each object still exists.
    Handle<GameObject> self(w), main(parts.mainButtons);
    // Takes this window as the one its BACK returns to, so it can be built only once `w` exists.
    buildDriverScreen(parts, *w);
    Handle<MainMenu> menu(parts.garage->menu);
    Button* maps = button("StoryMaps", t, kBottomRight, {-24, 92}, {220, 56}, "MAPS  [M]", look.button, [self, menu] {
        if (self) self->setActive(false);
        if (menu) menu->selectPers();
    });
    Button* back = backButton(t, [self, main] {
        if (self) self->setActive(false);
        if (main) main->setActive(true);
    });
    navigate(*w, back, next);
    shortcut(*w, Key::M, "", {maps});

    // The main menu's STORY opens the pages; the story panel's maps are a page and a driver away.
    Transform* entry = parts.mainButtons->transform().find("Story");
    // A missing Story entry, or one without a Button, leaves the main menu unchanged instead of
    // failing.
    if (auto* storyButton = entry ? entry->gameObject().getComponent<Button>() : nullptr) {
        // The listeners set earlier would otherwise run as well and open their own screen on the
        // same press.
        storyButton->removeAllListeners();
        storyButton->addListener([main, self, book = Handle<story>(pages)] {
            if (main) main->setActive(false);
            if (self) self->setActive(true);
            if (book && book->sfx) book->sfx->play(book->click);
        });
    }
    return w;
}

}  // namespace skid::content
