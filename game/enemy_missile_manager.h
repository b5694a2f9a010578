// A placeholder component of the game scene: it has no settings and does nothing.
#pragma once

#include "engine/component.h"

class EnemyMissileManager : public engine::Component {};
