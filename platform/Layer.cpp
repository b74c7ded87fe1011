/*
 * Keeps a position and a size that all start at zero; only the position has a setter here.
 */
#include "SpriteKit.h"

namespace wsp {

Layer::Layer() : width(0), height(0), x(0), y(0) {}
Layer::~Layer() = default;

void Layer::SetPosition(f32 newX, f32 newY) {
  x = newX;
  y = newY;
}

f32 Layer::GetX() const { return x; }
f32 Layer::GetY() const { return y; }
u32 Layer::GetWidth() const { return width; }
u32 Layer::GetHeight() const { return height; }

}  // namespace wsp
