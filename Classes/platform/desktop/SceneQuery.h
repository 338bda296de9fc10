#pragma once
// Looking into the running scene the way a player sees it: nodes by name
// (or a view by its class name), whether a button would react to a tap, and
// where to tap it.
#include <eng/Engine.h>
#include <eng/Node.h>

#include <string>
#include <vector>

class GameScene;
class UIMainMenu;

// The class name of a node ("JiesuanView").
std::string NodeClassName(const eng::Node& node);

// The first node in the tree below `root` with this name (or, among the
// scene's direct children, this class name) that is ready; else the first
// that exists at all; null when there is none.
eng::Node* FindNamedNode(eng::Node* root, const std::string& name);
// Visible with every ancestor, reacting to touches (a button: enabled and
// its listeners not paused) and in the running scene.
bool IsNodeReady(const eng::Node& node);
// Why a node is not ready, for timeout messages: "absent", "hidden", ...
std::string NodeReadiness(const eng::Node* node);
// Every visible node with a name below `root`, in tree order; only the
// ready ones when readyOnly.
void CollectNamedNodes(eng::Node* root, bool readyOnly, std::vector<eng::Node*>& out);
// The centre of the node on the screen (engine coordinates, y up).
eng::Vec2 NodeCentre(const eng::Node& node);

GameScene* FindTable(eng::Scene* scene);
UIMainMenu* FindMainMenu(eng::Scene* scene);
// The views laid over the scene: its direct children that derive from the
// view base, by class name, in drawing order.
std::vector<std::string> OpenViewNames(eng::Scene* scene);
