// A small catalogue and car window without the hall: four regular cars and two unique
// vehicles, with every button and panel the two components show and hide.
#pragma once

#include <string>
#include <vector>

#include "game/garage/check_car.h"
#include "game/garage/main_menu.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "support/world_fixture.h"

namespace skid::testing {

class GarageTest : public WorldTest {
protected:
    /// Car ids 0..3 and 16, 17 are in the window; 4..15 only pad the tables to the unique ids.
    static constexpr int kCars = 18;

    /// Builds the catalogue (and the window on top of it) as a scene would.
    void build() {
        world().build([this] {
            GameObject* effects = GameObject::create("sfxPlay");
            effects->addComponent<AudioSource>();
            sfx = effects->addComponent<sfxPlay>();
            check = GameObject::create("CarDetector")->addComponent<checkCar>();
            check->priceCar.assign(kCars, 1000);
            check->gemsPrice.assign(kCars, 10);
            check->isLevelUnlock.assign(kCars, false);
            check->levelPrice.assign(kCars, 0.0f);
            check->isLevelUnlock[0] = true;
            check->levelPrice[0] = 1.0f;
            check->isLevelUnlock[2] = true;
            check->levelPrice[2] = 5.0f;
            check->priceCar[3] = 800;
            check->sfx = sfx;
            check->unlockSFX = clip("unlock");
            check->blockSFX = clip("block");
            for (Handle<GameObject>* part : {&check->enter, &check->paint, &check->upgrade, &check->unlockBlock, &check->priceObj,
                                             &check->unlockObj, &check->priceObjGems, &check->unlockObjGems, &check->unlockLevel})
                *part = hidden("Part");
            check->priceText = text();
            check->priceTextGems = text();
            check->requireLevel = text();
            if (!withMenu) return;
            menu = GameObject::create("MainMenu")->addComponent<MainMenu>();
            menu->check = check;
            check->menu = menu;
            menu->selectCar = hidden("SelectCar");
            menu->menuUi = GameObject::create("MenuUi");
            menu->unlockCar = hidden("UnlockCar");
            menu->priceCar = hidden("PriceCar");
            menu->priceCarText = text();
            menu->uniqueVehicle = text();
            menu->openCar = Color::fromBytes(255, 170, 0);
            menu->openCarUnique = Color::fromBytes(255, 0, 255);
            menu->lockCar = Color::fromBytes(50, 50, 50);
            menu->lockCarUnique = Color::fromBytes(80, 0, 80);
            for (int id = 0; id < kCars; ++id) {
                menu->playerCar.emplace_back(hidden("Showroom" + std::to_string(id)));
                menu->nCarBox.emplace_back(GameObject::create("Box")->addComponent<UiImage>());
            }
        });
    }
    GameObject* hidden(const std::string& name) {
        GameObject* go = GameObject::create(name);
        go->setActive(false);
        return go;
    }
    static std::shared_ptr<AudioClip> clip(const char* name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->lengthSeconds = 0.5f;
        return c;
    }
    Text* text() { return GameObject::create("Text")->addComponent<Text>(); }
    /// A display car the detector can touch.
    GameObject& displayCar(const std::string& name, const std::string& tag = "Car") {
        GameObject* car = GameObject::create(name);
        car->setTag(tag);
        return *car;
    }
    bool shown(const Handle<GameObject>& part) const { return part && part->activeSelf(); }
    /// The clip of the last one-shot the effect player started, or "" when none plays.
    std::string lastSound() const {
        const auto& shots = sfx->getComponent<AudioSource>()->oneShots();
        return shots.empty() ? "" : shots.back().clip->name;
    }

    bool withMenu = true;
    sfxPlay* sfx = nullptr;
    checkCar* check = nullptr;
    MainMenu* menu = nullptr;
};

}  // namespace skid::testing
