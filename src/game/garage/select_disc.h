// The wheel screen: disc designs and the disc colour of each regular car, restored on the
// garage's cars at every visit and handed to the map run through the game state.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/garage/garage_hooks.h"
#include "game/garage/part_selector.h"
#include "platform/render.h"

namespace skid {

struct Mesh;

class SelectDisc : public WheelDesigns, public PartSelector {
public:
    // --- per design (scene data) ---
    std::vector<std::shared_ptr<Mesh>> diskMeshs;  // the designs; its length is their number
    std::vector<bool> openDiscs;                   // available to the player
    std::vector<int> discsPrices;                  // price in coins

    // --- per regular car ---
    /// The garage's cars; each has "CAR_WHEELS" with four wheels whose child 0 is the disc.
    std::vector<Handle<Transform>> allCars;
    std::vector<int> playerCarDiscs;            // design fitted to each car
    std::vector<Color> playerCarDiscsColors;    // disc colour of each car; scene values are the defaults

    int currentDisc = 0;      // the design shown
    int latestOpenDisc = 0;   // the last available design shown or bought
    Color currentColor;       // the disc colour shown
    bool pickedColor = false; // the picker was used since the last confirm
    /// The renderer the disc colour picker colours.
    Handle<MeshRenderer> colorCube;
    std::array<Handle<Transform>, 4> wheelDisks;  // the discs of the car worked on
    Handle<GameObject> wheelsUI, wheelsUI2;
    Handle<Camera> wleelCam;

    std::shared_ptr<Mesh> discMesh(int index) const override { return design(index); }
    Color discColor(int car) const override;

    void start() override;
    /// The live colour preview.
    void update() override { checkColor(); }

    void openWheels();
    void nextDisc() { browse(+1); }
    void prevDisc() { browse(-1); }
    void UnlockDisc();
    /// Confirms and closes the screen: the only way out of it.
    void saveDisc();
    /// The colour picker's input: takes the picked colour.
    void inputColorPick();
    void checkColor();
    void SetWheels();
    void checkOpen();

protected:
    std::vector<bool>& openList() override { return openDiscs; }
    const std::vector<int>& coinPrices() const override { return discsPrices; }
    int designCount() const override { return static_cast<int>(diskMeshs.size()); }
    void storeBought(int design) const override;
    bool storedBought(int design) const override;

private:
    void browse(int step);
    void fitDiscs(const std::array<Handle<Transform>, 4>& discs, const std::shared_ptr<Mesh>& mesh);
    void paintDiscs(const std::array<Handle<Transform>, 4>& discs, Color color);
    std::array<Handle<Transform>, 4> discsOf(int car) const;
    std::shared_ptr<Mesh> design(int index) const;
};

}  // namespace skid
