/*
 * Answers questions about a scene by walking its node tree and testing nodes with dynamic_cast.
 * NodeReadiness holds the rule for what can be tapped, as a text that is empty when nothing is in
 * the way; IsNodeReady and both tree searches build on it. The results are plain pointers into the
 * tree, so they are good only as long as the nodes live and are best looked up anew each frame.
 */
#include "SceneQuery.h"

#include <eng/Input.h>
#include <eng/Widgets.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "GameScene.h"
#include "UIBase.h"
#include "UIMainMenu.h"

std::string NodeClassName(const eng::Node& node)
{
    // typeid on a reference to a polymorphic object gives its real class, not eng::Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

bool IsNodeReady(const eng::Node& node)
{
    return NodeReadiness(&node).empty();
}

std::string NodeReadiness(const eng::Node* node)
{
    if (!node)
        return "absent";
    if (!node->isRunning())
        return "not in the running scene";
    if (!node->isVisibleInTree())
        return "hidden";
    if (auto* button = dynamic_cast<const eng::Button*>(node); button && !button->isEnabled())
        return "disabled";
    // A node without touch listeners gets past this loop, so a plain label counts as ready once it
    // is visible.
    for (const auto& listener : node->touchListeners())
        if (listener->isPaused())
            return "not taking touches";
    return "";
}

namespace {
void FindNamed(eng::Node* node, const std::string& name, eng::Node*& firstReady, eng::Node*& firstAny)
{
    for (const auto& child : node->children()) {
        // Ends the walk through the siblings once a deeper call has found a ready node.
        if (firstReady)
            return;
        if (child->name() == name) {
            if (!firstAny)
                firstAny = child.get();
            if (IsNodeReady(*child))
                firstReady = child.get();
        }
        FindNamed(child.get(), name, firstReady, firstAny);
    }
}
}

eng::Node* FindNamedNode(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    eng::Node* ready = nullptr;
    eng::Node* any = nullptr;
    FindNamed(root, name, ready, any);
    if (ready || any)
        return ready ? ready : any;
    // Class names are tried only when no node in the whole tree has the name, and the match need
    // not be ready.
    for (const auto& child : root->children())
        if (NodeClassName(*child) == name)
            return child.get();
    return nullptr;
}

void CollectNamedNodes(eng::Node* root, bool readyOnly, std::vector<eng::Node*>& out)
{
    // A hidden node ends the walk for everything below it, while a disabled one is still searched.
    if (!root || !root->isVisible())
        return;
    for (const auto& child : root->children()) {
        if (!child->name().empty() && child->isVisible() && (!readyOnly || IsNodeReady(*child)))
            out.push_back(child.get());
        CollectNamedNodes(child.get(), readyOnly, out);
    }
}

eng::Vec2 NodeCentre(const eng::Node& node)
{
    return node.worldBoundingBox().center();
}

GameScene* FindTable(eng::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const auto& child : scene->children())
        if (auto* table = dynamic_cast<GameScene*>(child.get()))
            return table;
    return nullptr;
}

UIMainMenu* FindMainMenu(eng::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const auto& child : scene->children())
        if (auto* menu = dynamic_cast<UIMainMenu*>(child.get()))
            return menu;
    return nullptr;
}

std::vector<std::string> OpenViewNames(eng::Scene* scene)
{
    std::vector<std::string> names;
    if (!scene)
        return names;
    // The main menu is left out, so an empty list means that nothing lies over it or the table.
    for (const auto& child : scene->children())
        if (dynamic_cast<UIBase*>(child.get()) && !dynamic_cast<UIMainMenu*>(child.get()))
            names.push_back(NodeClassName(*child));
    return names;
}
