// The spoiler screen: the wing design of each regular car, restored on the garage's cars at
// every visit and handed to the map run through the game state.
#pragma once

#include <memory>
#include <vector>

#include "game/garage/garage_hooks.h"
#include "game/garage/part_selector.h"
#include "platform/render.h"

namespace skid {

struct Mesh;

class SelectSpoiler : public SpoilerDesigns, public PartSelector {
public:
    // --- per design (scene data) ---
    std::vector<std::shared_ptr<Mesh>> spoilerMeshes;  // the designs; its length is their number
    std::vector<bool> openSpoilers;                    // available to the player
    std::vector<int> spoilerPrices;                    // price in coins

    // --- per regular car ---
    /// The garage's cars; each has a child "SPOILER" whose mesh is the wing.
    std::vector<Handle<Transform>> allCars;
    std::vector<int> playerCarSpoilers;  // design fitted to each car

    int currentSpoiler = 0;      // the design shown
    int latestOpenSpoiler = 0;   // the last available design shown or bought
    Handle<Transform> spoilerTransform;  // the wing of the car worked on
    Handle<GameObject> spoilersUI, spoilersUI2;
    Handle<Camera> spoilerCam;

    std::shared_ptr<Mesh> spoilerMesh(int index) const override { return design(index); }

    void start() override;

    void openSpoiler();
    void nextDisc() { browse(+1); }
    void prevDisc() { browse(-1); }
    void UnlockDisc();
    /// Confirms and closes the screen: the only way out of it.
    void saveDisc();
    void SetWheels();
    void checkOpen();

protected:
    std::vector<bool>& openList() override { return openSpoilers; }
    const std::vector<int>& coinPrices() const override { return spoilerPrices; }
    int designCount() const override { return static_cast<int>(spoilerMeshes.size()); }
    void storeBought(int design) const override;
    bool storedBought(int design) const override;

private:
    void browse(int step);
    Transform* wingOf(int car) const;
    void fit(Transform* wing, const std::shared_ptr<Mesh>& mesh);
    std::shared_ptr<Mesh> design(int index) const;
};

}  // namespace skid
