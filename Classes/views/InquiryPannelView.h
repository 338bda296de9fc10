#pragma once
// "Quit Game ?": OK leaves the table for the main menu (the saved hand stays
// on disk), cancel closes the panel and the table goes on.
#include "UIBase.h"

class GameScene;

class InquiryPannelView : public UIBase {
public:
    static InquiryPannelView* create() { return new InquiryPannelView(); }
    // scale: the table's UI scale; the panel is drawn 1.2 times that.
    void init(eng::Scene* scene, GameScene* gameScene, float scale, int language);

    void okBtnDownAction(eng::Button* sender);

private:
    InquiryPannelView() = default;
    void leaveTable();
    void notifyOwnerRemoved() override;

    GameScene* m_pGameScene = nullptr;
    bool m_bLeaving = false;
};
