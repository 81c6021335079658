// The stacking layers of panels and the platforms a scene's panel list applies to.
#pragma once

namespace game {

// Drawn back to front in this order; the user-interface root's content fixes it.
enum class UILayer { Fixed = 0, Normal = 1, Popup = 2, Top = 3 };

enum class UIPlatform { Universal = 0, Standalone = 1, Mobile = 2 };

}  // namespace game
