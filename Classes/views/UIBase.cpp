#include "UIBase.h"

#include <eng/Action.h>
#include <eng/Label.h>
#include <eng/TableView.h>

const char* FontForLanguage(int language)
{
    return language == LANGUAGE_TRADITIONAL ? "fonts/fangzheng_beiwei_fanti.ttf"
                                            : "fonts/fangzheng_beiwei_jianti.ttf";
}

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
}

UIBase::~UIBase() = default;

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
    m_nLanguage = (language >= 0 && language < LANGUAGE_NUM) ? language : LANGUAGE_ENGLISH;
    m_fScale = scale;
}

void UIBase::showView(float fadeSeconds, bool backKeyCloses)
{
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
    if (m_pBackKeyListener)
        removeListener(m_pBackKeyListener);
    m_pBackKeyListener = eng::KeyListener::create();
    m_pBackKeyListener->onReleased = [onBack](int key) {
        if (key == eng::Key::Back || key == eng::Key::Backspace)
            onBack();
    };
    addKeyListener(m_pBackKeyListener);
}

eng::Sprite* UIBase::DrawImageScale(eng::Node* parent, eng::Sprite* sprite, float x, float y, float w, float h)
{
    if (!sprite)
        return nullptr;
    eng::Ref<eng::Sprite> drawn(sprite);
    if (sprite->parent())
        drawn = sprite->clone();
    const eng::Size natural = drawn->size();
    drawn->setAnchor(0.5f, 0.5f);
    drawn->setPosition(x + w / 2, y - h / 2);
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
    DrawImageScale(parent, face, rect.x + dx * fw, rect.y - dy * fh, fw, fh);
}
