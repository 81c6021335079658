// Test helpers that build small user-interface trees: canvases, buttons, toggles, labels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace testsupport {

// A root overlay canvas with a raycaster, covering the screen.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A user-interface object of `size` whose centre sits at `centre` relative to its parent's centre.
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                             engine::Vector2 size);
// A child label that takes no touches.
engine::Text* AddLabel(engine::GameObject* parent, const std::string& text);
// An image with a button and a label.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& label,
                           engine::Vector2 centre, engine::Vector2 size = {200, 80});
engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, engine::Vector2 centre);
// The texts of the toasts on screen now, for any world with the game's user-interface root.
std::vector<std::string> ToastTexts();

}  // namespace testsupport
