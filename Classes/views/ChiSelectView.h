#pragma once
// The chooser shown when a chow or a kong can be made in more than one way:
// every possible group face up on a strip over the hand, and a return button
// that brings the claim panel back.
#include <vector>

#include "UIBase.h"

class GameScene;

class ChiSelectView : public UIBase {
public:
    static ChiSelectView* create() { return new ChiSelectView(); }
    // groups: the candidate groups, all of one size (4: a kong choice). The
    // strip stands on height y; sizes times scale.
    void init(eng::Scene* scene, GameScene* gameScene, const std::vector<std::vector<int>>& groups, int language,
              float y, float scale);

    void touchUpInsideAction(eng::Button* sender);
    void retBtnDownAction(eng::Button* sender);
    void setAllButtonEnabled(bool enabled);
    bool isKong() const { return m_bKong; }

private:
    ChiSelectView() = default;
    void addGroupTiles(int group, float left, float top);
    void notifyOwnerRemoved() override;

    GameScene* m_pGameScene = nullptr;
    std::vector<std::vector<int>> m_vGroups;
    bool m_bKong = false;
    bool m_bReturning = false;  // closed by the return button: the claim panel comes back
    float m_fTileWidth = 0, m_fTileHeight = 0;
    std::vector<eng::Ref<eng::Button>> m_vButtons;
};
