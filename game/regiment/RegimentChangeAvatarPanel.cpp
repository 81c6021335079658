/*
 * Lets the player compose an emblem and submits it. OnInit builds the widgets, and each showing
 * runs ShowAsync, which builds the icon and texture choices the first time and then copies the
 * regiment's current emblem into the controls. Hue and tint are kept in members, whereas the
 * chosen icon and texture live in the toggles themselves and are read back with FirstOn. Edits
 * touch the preview alone until OnConfirButtonClick gets a successful reply and writes the shared
 * record.
 */
#include "game/regiment/RegimentChangeAvatarPanel.hpp"

#include <algorithm>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ColorPicker.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/HueShift.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct RegimentChangeAvatarParams {
    std::string command = "regiment";
    std::string operation = "modifyInfo";
    std::string action = "avatar";
    // Sent as a nested record beside the command fields, so the request carries the whole emblem,
    // not just the parts that changed.
    RegimentAvatar avatar;
};
BOOST_DESCRIBE_STRUCT(RegimentChangeAvatarParams, (), (command, operation, action, avatar))

void RegimentChangeAvatarPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

engine::GameObject* RegimentChangeAvatarList(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({900, 120});
    RegimentChangeAvatarPlace(go, at);
    // The group sits on the list object, where LoadResourceAsync finds it and joins each choice to
    // it.
    go->AddComponent<engine::ToggleGroup>();
    return go;
}

}  // namespace

void RegimentChangeAvatarPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    engine::GameObject* window = go->FindChild("Window");
    if (!window) window = MakeWindow(go, {1200, 760});
    engine::GameObject* preview = engine::GameObject::CreateUI("Preview", window);
    RegimentChangeAvatarPlace(preview, {-480, 60});
    auto* previewItem = preview->AddComponent<RegimentAvatarItem>();
    // The accessors make the preview's images on demand, so these pointers can be taken straight
    // after the component is added. The lists hold one entry each here, but the update methods
    // loop over them.
    m_Textures = {previewItem->textureImage()};
    m_Icons = {previewItem->iconImage()};
    m_IconHSVAdjusters = {previewItem->iconHSVAdjuster()};
    // Two rows of icons (twelve of them), one of textures below.
    m_IconSpawner = RegimentChangeAvatarList("IconList", window, {150, 230});
    m_TextureSpawner = RegimentChangeAvatarList("TextureList", window, {150, -5});

    engine::GameObject* slider = engine::GameObject::CreateUI("HueSlider", window);
    RegimentChangeAvatarPlace(slider, {150, -110});
    slider->GetRectTransform()->SetSizeDelta({360, 40});
    slider->AddComponent<engine::Image>();
    m_IconHueSlider = slider->AddComponent<engine::Slider>();
    // The range is set before the listener is attached, so setting it cannot call ChangeIconHue.
    m_IconHueSlider->SetMinValue(0);
    m_IconHueSlider->SetMaxValue(360);
    RegimentChangeAvatarPlace(MakeLabel("HueCaption", window, Tr("色相"))->GetGameObject(), {-120, -110});
    m_Subscriptions.push_back(m_IconHueSlider->onValueChanged.AddListener([this](float hue) { ChangeIconHue(hue); }));

    engine::Button* colorButton = MakeButton("ColorButton", window, Tr("颜色"));
    RegimentChangeAvatarPlace(colorButton->GetGameObject(), {150, -190});
    m_Subscriptions.push_back(colorButton->onClick.AddListener([this] { ShowColorPicker(); }));

    m_ColorPickerFrame = engine::GameObject::CreateUI("ColorPickerFrame", window);
    m_ColorPickerFrame->GetRectTransform()->SetSizeDelta({600, 300});
    engine::GameObject* picker = engine::GameObject::CreateUI("ColorPicker", m_ColorPickerFrame);
    m_ColorPicker = picker->AddComponent<engine::ColorPicker>();
    engine::InputField* hex = MakeInputField("HexInput", picker);
    m_ColorPicker->SetField(hex);
    m_Subscriptions.push_back(m_ColorPicker->onColorChanged.AddListener([this](engine::Color c) { ChangeTextureColor(c); }));
    engine::Button* pickerClose = MakeButton("ColorPickerCloseButton", m_ColorPickerFrame, Tr("确定"));
    RegimentChangeAvatarPlace(pickerClose->GetGameObject(), {0, -100});
    m_Subscriptions.push_back(pickerClose->onClick.AddListener([this] { HideColorPicker(); }));
    m_ColorPickerFrame->SetActive(false);

    m_ConfirmButton = MakeButton("ConfirmButton", window, Tr("确认"));
    RegimentChangeAvatarPlace(m_ConfirmButton->GetGameObject(), {0, -300});
    m_Subscriptions.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirButtonClick().Forget(); }));
}

// Clears the ready flag until ShowAsync has filled the controls, and closes a colour picker left
// open by an earlier showing.
void RegimentChangeAvatarPanel::OnShow() {
    m_IsReady = false;
    if (m_ColorPickerFrame) m_ColorPickerFrame->SetActive(false);
    ShowAsync().Forget();
}

// The coroutine writes through `items` and `names` after a wait, so both must outlive it; the
// callers pass members of the panel. The label is taken by value for the same reason.
engine::Task<void> RegimentChangeAvatarPanel::LoadResourceAsync(engine::GameObject* spawner,
                                                                 std::vector<engine::Toggle*>* items,
                                                                 std::vector<std::string>* names, std::string label) {
    // Children already in the list are hidden, not destroyed.
    for (engine::GameObject* child : spawner->Children()) child->SetActive(false);
    auto locations = engine::Content::LoadResourceLocationsAsync(label);
    auto found = co_await locations;
    // A failed lookup counts as an empty list, which leaves no choices to pick.
    std::vector<std::string> keys = found.Succeeded() ? found.value : std::vector<std::string>{};
    // Sorting fixes what an index means: position i in the list is the number stored in the
    // emblem. With names ending 01, 02, 03, the third choice is index 2, which GetIconPath turns
    // back into "03".
    std::sort(keys.begin(), keys.end());
    auto* group = spawner->GetComponent<engine::ToggleGroup>();
    items->clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The picture is the choice: no caption. Rows of eight, from the list's top row down.
        engine::Toggle* toggle = MakeToggle("Choice" + std::to_string(i), spawner, "");
        // Choice 9 falls in column 1 of row 1, at x -400 + 115 = -285 and y -115.
        toggle->GetRectTransform()->SetSizeDelta({110, 110});
        toggle->GetRectTransform()->SetAnchoredPosition(
            {-400.0f + 115.0f * static_cast<float>(i % 8), -115.0f * static_cast<float>(i / 8)});
        if (group) toggle->SetGroup(group);
        AsyncLoadExtensions::LoadSprite(toggle->GetGameObject()->GetComponent<engine::Image>(), keys[i]);
        m_Subscriptions.push_back(toggle->onValueChanged.AddListener([this](bool on) { OnToggleValueChanged(on); }));
        items->push_back(toggle);
    }
    *names = std::move(keys);
}

engine::Task<void> RegimentChangeAvatarPanel::ShowAsync() {
    co_await engine::BindTo(this);
    // The choices are built once and kept for later showings. The loading flag stops a second
    // showing from building them twice while the first still waits.
    if (!m_IsLoaded) {
        if (m_IsLoading) co_return;  // the showing that builds the choices goes on
        m_IsLoading = true;
        auto icons = LoadResourceAsync(m_IconSpawner, &m_IconItems, &m_IconNames, ICON_LABEL);
        auto textures = LoadResourceAsync(m_TextureSpawner, &m_TextureItems, &m_TextureNames, TEXTURE_LABEL);
        co_await icons;
        co_await textures;
        m_IsLoading = false;
        m_IsLoaded = true;
    }
    // Read after loading, so the controls start from the record as it is now. Without a regiment a
    // default emblem is used.
    m_Avatar = RegimentPanel::regimentInfo ? RegimentPanel::regimentInfo->avatar : RegimentAvatar{};
    // The slider and the picker are set silently, and the Change methods are called directly to
    // update the members and the preview.
    m_IconHueSlider->SetValueWithoutNotify(static_cast<float>(m_Avatar.iconHue));
    ChangeTextureColor(m_Avatar.GetTextureColor());
    m_ColorPicker->SetColorWithoutNotify(m_TextureColor);
    ChangeIconHue(static_cast<float>(m_Avatar.iconHue));
    co_await engine::NextFrameAsync();
    // Turns every toggle off without events, then the wanted one on with its event. An index
    // outside the list, say 12 with twelve icons, is logged and leaves nothing selected.
    auto turnOn = [](std::vector<engine::Toggle*>& items, int index, const char* what) {
        for (engine::Toggle* t : items) t->SetIsOnWithoutNotify(false);
        if (index >= 0 && index < static_cast<int>(items.size())) items[static_cast<std::size_t>(index)]->SetIsOn(true);
        else engine::Log::Warning(std::string("战团徽章的") + what + "序号超出范围：" + std::to_string(index));
    };
    turnOn(m_IconItems, m_Avatar.icon, "图标");
    turnOn(m_TextureItems, m_Avatar.texture, "底纹");
    // While the icon was being set, the texture toggles could still hold the previous showing's
    // choice; this draws the settled pair.
    UpdatePreviews();
    m_IsReady = true;
}

// The result doubles as the stored index; -1 means that nothing is selected.
int RegimentChangeAvatarPanel::FirstOn(const std::vector<engine::Toggle*>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->IsOn()) return static_cast<int>(i);
    return -1;
}

// Toggle i belongs to name i, as LoadResourceAsync fills both lists from the same keys. With no
// selection the image keeps its present sprite.
void RegimentChangeAvatarPanel::UpdatePreviews() {
    const int icon = FirstOn(m_IconItems);
    const int texture = FirstOn(m_TextureItems);
    if (icon >= 0)
        for (engine::Image* image : m_Icons) AsyncLoadExtensions::LoadSprite(image, m_IconNames[static_cast<std::size_t>(icon)]);
    if (texture >= 0)
        for (engine::Image* image : m_Textures)
            AsyncLoadExtensions::LoadSprite(image, m_TextureNames[static_cast<std::size_t>(texture)]);
}

void RegimentChangeAvatarPanel::OnToggleValueChanged(bool isOn) {
    // Changing the choice switches one toggle off and another on; reacting to the second avoids
    // drawing in between.
    if (isOn) UpdatePreviews();
}

void RegimentChangeAvatarPanel::ChangeIconHue(float hue) {
    // The stored hue drops the fraction while the preview keeps it: 123.7 is shown as such and
    // submitted as 123.
    m_IconHue = static_cast<int>(hue);
    for (engine::HueShift* shift : m_IconHSVAdjusters) shift->SetHue(hue);
}

void RegimentChangeAvatarPanel::ChangeTextureColor(engine::Color color) {
    m_TextureColor = color;
    for (engine::Image* image : m_Textures) image->SetColor(color);
}

void RegimentChangeAvatarPanel::ShowColorPicker() {
    // Seeded silently, so that opening the picker does not report a colour change.
    m_ColorPicker->SetColorWithoutNotify(m_TextureColor);
    UIPanelExtension::Show(m_ColorPickerFrame, {}, UIPanelBase::AUDIO_SHOW);
}

// Nothing has to be applied on closing: each change already went through ChangeTextureColor.
void RegimentChangeAvatarPanel::HideColorPicker() { UIPanelExtension::Hide(m_ColorPickerFrame, {}, UIPanelBase::AUDIO_HIDE); }

engine::Task<void> RegimentChangeAvatarPanel::OnConfirButtonClick() {
    co_await engine::BindTo(this);
    // The new emblem is gathered in a local, so a refused request leaves m_Avatar and the shared
    // record as they were, and the panel stays open with the player's choices.
    RegimentAvatar avatar;
    avatar.icon = FirstOn(m_IconItems);
    avatar.texture = FirstOn(m_TextureItems);
    avatar.iconHue = m_IconHue;
    avatar.SetTextureColor(m_TextureColor);
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentChangeAvatarParams{.avatar = avatar}, true, true);
    JsonResponse<JsonTree> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    HintMessagePanel::Info(reply.msg.value_or(""));
    m_Avatar = avatar;
    // The shared record is updated before the refreshes below, so that they run against the new
    // emblem. It is tested here because it may be gone after the wait.
    if (RegimentPanel::regimentInfo) RegimentPanel::regimentInfo->avatar = avatar;
    if (RegimentPanel* hub = parentPanel()) {
        hub->Refresh();
        RegimentBuildRefreshInfoPage(hub);
    }
    Hide();
}

}  // namespace game
