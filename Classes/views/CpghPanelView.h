#pragma once
// The row of claim buttons over the right part of the human's hand: one per
// operation offered (chow, pung, kong, win, self-drawn win) and the pass last.
#include <vector>

#include "UIBase.h"

class GameScene;

class CpghPanelView : public UIBase {
public:
    static CpghPanelView* create() { return new CpghPanelView(); }
    // codes: the operations offered, the pass (5) last. The row ends at
    // rightX and stands 1.1 button backgrounds above y; sizes times scale.
    void init(eng::Scene* scene, GameScene* gameScene, const std::vector<int>& codes, float rightX, float y,
              float scale, int language);

    void touchUpInsideAction(eng::Button* sender);
    void setAllButtonEnabled(bool enabled);
    const std::vector<int>& codes() const { return m_vCodes; }

private:
    CpghPanelView() = default;
    void notifyOwnerRemoved() override;

    GameScene* m_pGameScene = nullptr;
    std::vector<int> m_vCodes;
    std::vector<eng::Ref<eng::Button>> m_vButtons;
};
