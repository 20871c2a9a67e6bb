#pragma once
// The screens of a scene as its World's board reaches them: the controllers
// the scene wired into World (save controller, settings panel, guide, menu,
// game-over and victory screens, help, keyboard focus, undo control), each
// asked for only when the scene has it.
#include <nlohmann/json.hpp>

#include "game/board/BoardFrontEnd.h"

namespace game {

class World;

class SceneFrontEnd : public BoardFrontEnd {
public:
    // world must outlive this (it owns it).
    explicit SceneFrontEnd(World& world) : world_(world) {}

    bool CanLoad() const override;
    void ReadSlots() override;
    void LoadSlot(int slot) override;
    void Restore(const SaveData& state) override;
    void OpenSlotsToSave() override;
    void ShowMenu() override;
    bool CloseMenuPanel() override;
    void OpenSettings() override;
    bool SettingsOnTop() const override;
    void CloseTop() override;
    void ShowGuide() override;
    bool GuideShowing() const override;
    void ShowGameOver() override;
    void RecordMove() override;
    void HoldMove() override;
    void RecordHeldMove() override;
    void DumpState(nlohmann::json& scene) const override;

private:
    World& world_;
};

}  // namespace game
