// The emblem record's sprite names and colours, the colour picker and hue shift it is edited with,
// and the widget that draws it.
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "engine/ui/ColorPicker.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/HueShift.hpp"
#include "engine/ui/InputField.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using engine::ColorPicker;
using game::RegimentAvatar;

// The regiment panel content is registered for every test, as the widget test loads its sprites
// from it. The record and picker tests work on plain values and objects that they build
// themselves.
class RegimentAvatarTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterRegimentPanelContent();
    }
};

// The number in the name is the index plus one, padded to at least two digits: 9 gives 10 and 99
// gives 100. A negative index gives the same name as 0.
TEST_F(RegimentAvatarTest, SpritePathsCountFromOneAndFallBackBelowOne) {
    const struct {
        int index;
        const char* icon;
        const char* texture;
    } cases[] = {
        {-1, "Regiment_Icon01", "Regiment_Texture01"}, {0, "Regiment_Icon01", "Regiment_Texture01"},
        {1, "Regiment_Icon02", "Regiment_Texture02"},  {9, "Regiment_Icon10", "Regiment_Texture10"},
        {11, "Regiment_Icon12", "Regiment_Texture12"}, {99, "Regiment_Icon100", "Regiment_Texture100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        RegimentAvatar avatar;
        avatar.icon = c.index;
        avatar.texture = c.index;
        EXPECT_EQ(avatar.GetIconPath(), c.icon);
        EXPECT_EQ(avatar.GetTexturePath(), c.texture);
    }
}

// A colour needs a leading # and 3, 6 or 8 hex digits in either case. Three digits are doubled, so
// #F00 reads as FF0000, and a text without alpha becomes opaque. Five digits, a missing # or a
// letter outside the hex range lead to the default colour.
TEST_F(RegimentAvatarTest, TextureColoursReadHtmlTextAndFallBackToTheDefault) {
    const struct {
        const char* text;
        const char* rgba;
    } cases[] = {
        {"", "00060EFF"},          {"not a colour", "00060EFF"}, {"#FF0000", "FF0000FF"}, {"#ff000080", "FF000080"},
        {"#F00", "FF0000FF"},      {"#12345", "00060EFF"},       {"FF0000FF", "00060EFF"}, {"#GG0000FF", "00060EFF"},
        {"#0000FF7F", "0000FF7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RegimentAvatar avatar;
        avatar.textureColor = c.text;
        EXPECT_EQ(ColorPicker::ToHtmlRGBA(avatar.GetTextureColor()), c.rgba);
    }
    RegimentAvatar avatar;
    avatar.SetTextureColor({1, 0, 0, 1});
    EXPECT_EQ(avatar.textureColor, "#FF0000FF");
    // Each channel is scaled to 255 and rounded: an alpha of 0.5 gives 127.5, which becomes 128,
    // or 80 in hex.
    avatar.SetTextureColor({0, 6 / 255.0f, 14 / 255.0f, 0.5f});
    EXPECT_EQ(avatar.textureColor, "#00060E80");
    // Fixes the names and the order of the fields in the stored JSON, so renaming a member of the
    // record fails here.
    EXPECT_EQ(engine::json::ToJson(RegimentAvatar{.icon = 2, .iconHue = 90, .texture = 1, .textureColor = "#FF0000FF"}),
              R"({"icon":2,"iconHue":90,"texture":1,"textureColor":"#FF0000FF"})");
}

TEST_F(RegimentAvatarTest, ThePickerShowsItsColourInItsFieldAndTakesATypedOne) {
    engine::GameObject* go = engine::GameObject::CreateUI("Picker", nullptr);
    auto* picker = go->AddComponent<ColorPicker>();
    engine::InputField* field = game::MakeInputField("HexInput", go);
    int changes = 0;
    engine::Color last;
    // The subscription is kept in a local so that the listener lasts for the test. It writes to
    // the counter and the colour above by reference.
    engine::Subscription sub = picker->onColorChanged.AddListener([&](engine::Color c) {
        ++changes;
        last = c;
    });
    picker->SetField(field);
    // Setting the colour without notice still updates the text of the field; only the event is
    // left out.
    picker->SetColorWithoutNotify({0, 1, 0, 1});
    EXPECT_EQ(field->GetText(), "#00FF00FF");
    EXPECT_EQ(changes, 0);
    // Raises the end-of-edit event directly with the typed text. The picker reads that text,
    // reports one change and writes the colour back to the field.
    field->onEndEdit.Invoke("#0000FF80");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ColorPicker::ToHtmlRGBA(last), "0000FF80");
    EXPECT_EQ(field->GetText(), "#0000FF80");
    field->onEndEdit.Invoke("blue");
    EXPECT_EQ(changes, 1) << "an unreadable text changes nothing";
    EXPECT_EQ(field->GetText(), "#0000FF80") << "and is undone";
}

// Colour and hue are applied within SetAvatar and can be read at once, while the sprites load
// afterwards and have to be waited for.
TEST_F(RegimentAvatarTest, TheWidgetTintsTheTextureShiftsTheIconAndLoadsTheSpritesWithFallbacks) {
    engine::GameObject* go = engine::GameObject::CreateUI("AvatarItem", nullptr);
    auto* item = go->AddComponent<game::RegimentAvatarItem>();
    item->SetAvatar({.icon = 4, .iconHue = 120, .texture = 2, .textureColor = "#FF000080"});
    EXPECT_EQ(ColorPicker::ToHtmlRGBA(item->textureImage()->GetColor()), "FF000080");
    EXPECT_EQ(item->iconHSVAdjuster()->Hue(), 120);
    EXPECT_EQ(go->Find("Icon/Hue")->GetComponent<engine::TextBase>()->GetText(), "120°");
    // Index 4 gives sprite 05 and index 2 gives texture 03, by the same count from one as in the
    // record.
    ASSERT_TRUE(Until([item] { return item->iconImage()->Sprite() == "Regiment_Icon05"; }));
    ASSERT_TRUE(Until([item] { return item->textureImage()->Sprite() == "Regiment_Texture03"; }));
    EXPECT_EQ(item->avatar().icon, 4);
    // Indexes past the sprite sets fall back to the first sprites.
    item->SetAvatar({.icon = 40, .iconHue = 0, .texture = 40, .textureColor = ""});
    // The earlier sprite can remain on the image until the fallback has loaded, so this waits for
    // the name to change.
    ASSERT_TRUE(Until([item] { return item->iconImage()->Sprite() == "Regiment_Icon01"; }));
    ASSERT_TRUE(Until([item] { return item->textureImage()->Sprite() == "Regiment_Texture01"; }));
    EXPECT_EQ(ColorPicker::ToHtmlRGBA(item->textureImage()->GetColor()), "00060EFF");
}

}  // namespace
