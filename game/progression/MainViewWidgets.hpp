// The commander info bar and the two side drop-downs of the main view, built into a main view's tree.
#pragma once

namespace game {

class MainViewPanel;

// Builds the info bar and the drop-downs under the view's object and hands them to the view.
void AttachMainViewWidgets(MainViewPanel* view);
// The content of the panels the widgets open; call it with the main view's content.
void RegisterMainViewWidgetContent();

}  // namespace game
