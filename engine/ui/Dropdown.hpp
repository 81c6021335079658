// The dropdown: a caption showing the chosen option, and a list of the options while open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name
    };
    Event<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return m_Options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    TextBase* CaptionText() const { return m_Caption.Get(); }
    void SetCaptionText(TextBase* t) {
        m_Caption = t;
        RefreshShownValue();
    }
    void RefreshShownValue();

    // The open list: a full-screen blocker behind it closes it; an item picks its option.
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_List); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnCancel() override { Hide(); }

protected:
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    std::vector<OptionData> m_Options;
    int m_Value = 0;
    Ref<TextBase> m_Caption;
    Ref<GameObject> m_List;
    Ref<GameObject> m_Blocker;
    // The blocker lives under the root canvas and may outlive this dropdown.
    std::vector<Subscription> m_ListListeners;
};

}  // namespace engine
