// Pictures of the example scenes, painted in code: the splash logo and the
// parts of the 2D controller picture.
#pragma once

#include <memory>

#include "engine/texture.h"

namespace example_pictures {

// A square logo: a white ring around a "K" on a night-blue to violet ground.
std::shared_ptr<engine::Texture2D> splash(int size);
// A filled disc of the colour on transparent ground, with a soft rim.
std::shared_ptr<engine::Texture2D> disc(int size, engine::Color32 color);
// A rounded rectangle of the colour, `width` × `height` pixels.
std::shared_ptr<engine::Texture2D> roundedBox(int width, int height, engine::Color32 color);

}  // namespace example_pictures
