#pragma once
// A headless screen of a chosen size with the generated resources and a
// fresh save directory, for the list views: find nodes by name, tap and drag
// them, scroll tables, take screenshots.
#include <gtest/gtest.h>

#include <eng/eng.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../logic/TempSaveDir.h"

// The first node named `name` in the subtree (depth first), or null.
inline eng::Node* FindNamed(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    if (root->name() == name)
        return root;
    for (const eng::Ref<eng::Node>& child : root->children())
        if (eng::Node* found = FindNamed(child.get(), name))
            return found;
    return nullptr;
}

// Every node of a type in the subtree.
template <typename T>
void CollectNodes(eng::Node* root, std::vector<T*>& out)
{
    if (auto* node = dynamic_cast<T*>(root))
        out.push_back(node);
    for (const eng::Ref<eng::Node>& child : root->children())
        CollectNodes(child.get(), out);
}

// A save file as the game writes it: the format value 1, then the block
// (`size` bytes from `block`, for a block of several records).
template <typename T>
TempSaveDir::Bytes SaveFileBytes(const T& block, size_t size = sizeof(T))
{
    TempSaveDir::Bytes bytes(4 + size);
    const int32_t format = 1;
    std::memcpy(bytes.data(), &format, 4);
    std::memcpy(bytes.data() + 4, &block, size);
    return bytes;
}

class ListViewScreen {
public:
    ListViewScreen(int width, int height, const std::string& tag) : m_saves(tag)
    {
        eng::EngineConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        m_engine = std::make_unique<eng::Engine>(config);
        eng::Files::setResourceDir(MJ_RESOURCE_DIR);
        scene = eng::Scene::create();
        m_engine->runScene(scene);
    }

    eng::Engine& engine() { return *m_engine; }
    const TempSaveDir& saves() const { return m_saves; }
    void step(int frames = 1) { m_engine->step(frames); }

    eng::Node* find(const std::string& name) { return FindNamed(scene, name); }

    // Taps the centre of the named node; false when there is none.
    bool tap(const std::string& name)
    {
        eng::Node* node = find(name);
        if (!node)
            return false;
        m_engine->input().tap(node->worldBoundingBox().center());
        step();
        return true;
    }
    void tapAt(eng::Vec2 p)
    {
        m_engine->input().tap(p);
        step();
    }
    void drag(eng::Vec2 from, eng::Vec2 to, int moves = 8)
    {
        m_engine->input().touchBegan(from);
        for (int i = 1; i <= moves; ++i)
            m_engine->input().touchMoved(from + (to - from) * (float(i) / moves));
        m_engine->input().touchEnded(to);
        step();
    }
    void backKey()
    {
        m_engine->input().keyReleased(eng::Key::Back);
        step();
    }

    eng::Ref<eng::Scene> scene;

private:
    TempSaveDir m_saves;  // before the engine: the data directory outlives it
    std::unique_ptr<eng::Engine> m_engine;
};
