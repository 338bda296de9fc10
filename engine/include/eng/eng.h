// Everything of the engine in one include.
#pragma once

#include <eng/Action.h>
#include <eng/Audio.h>
#include <eng/Engine.h>
#include <eng/Files.h>
#include <eng/Geometry.h>
#include <eng/Input.h>
#include <eng/Label.h>
#include <eng/Node.h>
#include <eng/Object.h>
#include <eng/Render.h>
#include <eng/Sprite.h>
#include <eng/TableView.h>
#include <eng/Texture.h>
#include <eng/Widgets.h>
