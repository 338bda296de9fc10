#pragma once
// How the help and settings views tell their owner (the main menu or the
// table) that they have closed. The other views call their owner directly.

class HelpViewRemovedDelegate {
public:
    virtual ~HelpViewRemovedDelegate() = default;
    virtual void removeHelpView() = 0;
};

class SettingViewRemovedDelegate {
public:
    virtual ~SettingViewRemovedDelegate() = default;
    virtual void removeSettingView() = 0;
    // The language was changed while the view was open.
    virtual void rebuildByNewLanguage() = 0;
};
