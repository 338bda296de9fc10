/*
 * Carries a view through its life: context, fade-in, fitting to a resized screen, key input,
 * fade-out and hand-back to the owner. A view calls setViewContext, builds its content and then
 * calls showView. The return button and the back key both end in FadeOutThisView, which lets
 * closing start only once; after the fade, viewFadeoutStop_Ret detaches the view and calls
 * notifyOwnerRemoved. Helpers for fonts, labels and tile images stand beside this.
 */
#include "UIBase.h"

#include <algorithm>

#include <eng/Action.h>
#include <eng/Engine.h>
#include <eng/Label.h>
#include <eng/TableView.h>

const char* FontForLanguage(int language)
{
    return language == LANGUAGE_TRADITIONAL ? "fonts/fangzheng_beiwei_fanti.ttf"
                                            : "fonts/fangzheng_beiwei_jianti.ttf";
}

// Folds both Chinese languages into the Simplified column, for text tables that do not tell them
// apart.
int LanguageEnCh(int language)
{
    return language == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_SIMPLIFIED;
}

eng::Ref<eng::Label> MakeViewLabel(const std::string& text, int language, float fontSize, eng::Color3 color)
{
    eng::Ref<eng::Label> label = eng::Label::create(text, FontForLanguage(language), fontSize);
    label->setColor(color);
    return label;
}

UIBase::UIBase()
{
    setCascadeOpacity(true);
    if (eng::Engine* engine = eng::Engine::current())
        m_builtForScreen = engine->visibleSize();
}

UIBase::~UIBase() = default;

void UIBase::onScreenResized(eng::Size, eng::Size newSize)
{
    // The size stays the design size; the view's transform carries the
    // picture it was built with, measured from that screen each time.
    const eng::Size built = m_builtForScreen;
    // Without a usable starting size there is no ratio to scale by, so the view is left as it is.
    if (built.width <= 0 || built.height <= 0)
        return;
    for (eng::Node* up = parent(); up; up = up->parent())
        if (dynamic_cast<UIBase*>(up))
            return;  // carried by the enclosing view
    const float byHeight = newSize.height / built.height;
    // Taking the smaller ratio keeps the whole picture visible. Built for 2048 x 1536 and shown at
    // 1024 x 1536, s is 0.5 and 768 of height stays free; an anchor y of 0.5 puts 384 of it below
    // the view.
    const float s = scalesWithHeight() ? byHeight : std::min(byHeight, newSize.width / built.width);
    const eng::Vec2 anchor = screenAnchor();
    setScale(s);
    setPosition((newSize.width - built.width * s) * anchor.x, (newSize.height - built.height * s) * anchor.y);
}

void UIBase::listenForButtonKeys(const std::vector<eng::Button*>& numbered, const std::vector<SButtonKey>& extraKeys)
{
    std::vector<SButtonKey> keys = extraKeys;
    // The first nine buttons answer to keys 1 to 9. Extra keys come earlier in the list, so they
    // win when both claim a key.
    for (size_t i = 0; i < numbered.size() && i < 9; ++i)
        keys.push_back({eng::Key::Char + '1' + static_cast<int>(i), numbered[i]});
    eng::Ref<eng::KeyListener> listener = eng::KeyListener::create();
    listener->onPressed = [this, keys](int key) {
        for (const SButtonKey& k : keys) {
            // An unusable entry is skipped rather than ending the search, so a later entry for the
            // same key can still act.
            if (k.key != key || !k.button || !k.button->isEnabled() || isClosing() || !k.button->onTouchUpInside)
                continue;
            eng::Ref<UIBase> keepAlive(this);
            // Copied because the callback may destroy the button, and with it the function being
            // run.
            auto press = k.button->onTouchUpInside;
            press(k.button);
            return;
        }
    };
    addKeyListener(listener);
}

namespace {
// Runs `makeFade` on the content layer of every table view child of `view`.
template <typename MakeFade>
void FadeTableContents(eng::Node& view, MakeFade makeFade)
{
    for (const eng::Ref<eng::Node>& child : view.children()) {
        auto* table = dynamic_cast<eng::TableView*>(child.get());
        if (!table)
            continue;
        for (const eng::Ref<eng::Node>& content : table->children()) {
            if (!dynamic_cast<eng::Layer*>(content.get()))
                continue;
            // Lets the fade reach the cells inside the layer.
            content->setCascadeOpacity(true);
            makeFade(*content);
        }
    }
}
}

void UIBase::childrenFadein()
{
    FadeTableContents(*this, [](eng::Node& content) {
        content.setOpacity(0);
        content.runAction(eng::FadeIn::create(VIEW_FADE_SECONDS));
    });
}

void UIBase::childrenFadeout()
{
    FadeTableContents(*this, [](eng::Node& content) { content.runAction(eng::FadeOut::create(VIEW_FADE_SECONDS)); });
}

void UIBase::retBtnDownAction(eng::Button* sender)
{
    // A null sender is allowed and closes the view without a button.
    if (sender && !sender->isEnabled())
        return;
    if (sender)
        sender->setEnabled(false);
    FadeOutThisView();
}

void UIBase::FadeOutThisView()
{
    if (m_bClosing)
        return;
    // Set before the fade starts, so a back key pressed during it cannot queue a second removal
    // and owner callback.
    m_bClosing = true;
    childrenFadeout();
    runAction(eng::Sequence::create(
        {eng::FadeOut::create(VIEW_FADE_SECONDS), eng::Call::create([this] { viewFadeoutStop_Ret(); })}));
}

void UIBase::viewFadeoutStop_Ret()
{
    // The owner may drop its last reference to the view in its callback.
    eng::Ref<UIBase> keepAlive(this);
    removeFromParent(true);
    notifyOwnerRemoved();
}

void UIBase::setViewContext(eng::Scene* scene, int language, float scale)
{
    m_pScene = scene;
    // An unknown language becomes English, which keeps m_nLanguage a valid index into the label
    // tables.
    m_nLanguage = (language >= 0 && language < LANGUAGE_NUM) ? language : LANGUAGE_ENGLISH;
    m_fScale = scale;
}

void UIBase::showView(float fadeSeconds, bool backKeyCloses)
{
    // Acts on the tables present now, so content must be built before showView. It runs for
    // VIEW_FADE_SECONDS whatever fadeSeconds says.
    childrenFadein();
    setOpacity(0);
    runAction(eng::FadeIn::create(fadeSeconds));
    if (m_pScene && !parent())
        m_pScene->addChild(this);
    if (backKeyCloses)
        listenForBackKey([this] { FadeOutThisView(); });
}

void UIBase::listenForBackKey(std::function<void()> onBack)
{
    // Replaces the earlier listener, so one press does not run two handlers.
    if (m_pBackKeyListener)
        removeListener(m_pBackKeyListener);
    m_pBackKeyListener = eng::KeyListener::create();
    m_pBackKeyListener->onReleased = [onBack](int key) {
        if (key == eng::Key::Back || key == eng::Key::Backspace)
            onBack();
    };
    addKeyListener(m_pBackKeyListener);
}

// x and y name the top left corner with y growing upwards: x 100, y 200, w 40 and h 60 put the
// centre at (120, 170).
eng::Sprite* UIBase::DrawImageScale(eng::Node* parent, eng::Sprite* sprite, float x, float y, float w, float h)
{
    if (!sprite)
        return nullptr;
    eng::Ref<eng::Sprite> drawn(sprite);
    // A sprite already in use elsewhere is cloned, so one image can be drawn many times without
    // being taken from its parent.
    if (sprite->parent())
        drawn = sprite->clone();
    const eng::Size natural = drawn->size();
    drawn->setAnchor(0.5f, 0.5f);
    drawn->setPosition(x + w / 2, y - h / 2);
    // An empty image keeps scale 1 instead of dividing by zero.
    drawn->setScale(natural.width > 0 ? w / natural.width : 1, natural.height > 0 ? h / natural.height : 1);
    if (parent)
        parent->addChild(drawn, 0);
    return drawn.get();
}

void UIBase::DrawMajiangBaipaiAndFlower(eng::Node* parent, eng::Sprite* face, eng::Sprite* background,
                                        eng::Rect rect, float dx, float dy, float s)
{
    DrawImageScale(parent, background, rect.x, rect.y, rect.width, rect.height);
    if (!face)
        return;
    const eng::Size faceSize = face->size();
    const float fw = faceSize.width * s, fh = faceSize.height * s;
    // Drawn after the background to lie on top of it. dx and dy are fractions of the scaled face:
    // for a 50 x 70 face at s 0.5, 0.2 each moves it 5 right and 7 down.
    DrawImageScale(parent, face, rect.x + dx * fw, rect.y - dy * fh, fw, fh);
}
