/*
 * Reads layout text into a live scene, renders it and checks pixels, then taps the widgets and
 * types into them. Each test makes its pictures available first, reads the layout, adds the root
 * to the scene and only then renders. Where widgets are needed, an owner object collects the named
 * nodes and counts clicks on the one handler it knows. The expected pixel positions are worked out
 * for a 640 x 852 window with y growing upwards, and they rest on the sizes written in the layout
 * texts.
 */
#include "engine/actions/ActionManager.h"
#include "engine/input/TextInputDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutTheme.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/support/GLFixture.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/WidgetFixture.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace engine;
using engine::test::colorNear;

namespace {

/// A gilt frame picture: 30 x 30, a 10-point gold border round a dark centre.
void addFramePicture()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The border takes 0 to 9 and 20 to 29 on both axes and leaves a 10 x 10 centre. That
            // matches insets="10" in the layouts, so the rim keeps its thickness when the picture
            // is stretched.
            const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            rgba.insert(rgba.end(), {static_cast<uint8_t>(border ? 240 : 40), static_cast<uint8_t>(border ? 190 : 30),
                                     static_cast<uint8_t>(border ? 60 : 20), 255});
        }
    auto* texture = new Texture2D();
    // ASSERT_TRUE returns from the enclosing function when it fails, so this helper has to return
    // void.
    ASSERT_TRUE(texture->initWithData(rgba, 30, 30, true));
    TextureCache::getInstance().addTexture("test_frame.png", texture);
    // Gives up the reference that came with new. From here on the picture lives through the cache,
    // under the name that the image attributes use.
    texture->release();
}

// The panel has no height of its own, so its column decides it. The squares are pure green and
// pure blue so that one pixel tells which of them was hit. The numbers in the test below follow
// from these sizes, so the two have to change together.
constexpr const char* kScreen = R"(<layout>
  <colorlayer size="100% 25%" at="0 top" anchor="0 1" color="#ff0000" opacity="255"/>
  <panel name="m_panel" image="test_frame.png" insets="10" at="50% 50%" anchor="0.5" size="400 auto">
    <column pad="20" gap="10">
      <label name="m_title" size="100% 40" fontSize="28" string="Ravenmoor" fontColor="#ffffff"/>
      <row gap="20">
        <colorlayer size="100 60" color="#00ff00" opacity="255"/>
        <colorlayer name="m_blue" size="100 60" color="#0000ff" opacity="255"/>
      </row>
    </column>
  </panel>
  <timeline name="Dim" length="1">
    <track node="m_blue" property="opacity" keys="0:255 1:0"/>
  </timeline>
</layout>)";

class LayoutDraw : public test::WidgetFixture {
protected:
    // A pixel holds red in its top byte, then green, blue and alpha, so 0xFF0000FF is opaque red
    // and shifting it by 24 gives 255. Green and blue also need the mask, since higher bytes
    // remain above them; the shift binds tighter than the mask, so no brackets are needed.
    int red(int x, int y) const { return int(pixel(float(x), float(y)) >> 24); }
    int green(int x, int y) const { return int(pixel(float(x), float(y)) >> 16 & 0xFF); }
    int blue(int x, int y) const { return int(pixel(float(x), float(y)) >> 8 & 0xFF); }
};

} // namespace

TEST_F(LayoutDraw, NodesAppearWhereTheLayoutPutsThemAndTimelinesChangeThePicture)
{
    addFramePicture();
    RefPtr<LayoutReader> reader = LayoutReader::create();
    // The theme is set by hand here, whereas the themed test further down leaves the reader to
    // find one.
    reader->setTheme(LayoutTheme::create());
    Node* root = reader->readNodeGraphFromText(kScreen, "Screen.xml", nullptr, Director::getInstance().getWinSize());
    ASSERT_TRUE(root);
    RefPtr<AnimationManager> manager = reader->getAnimationManager();
    scene()->addChild(root);
    render();

    // The top quarter is red, the rest of the edge black.
    EXPECT_TRUE(colorNear(pixel(5, 845), 0xFF0000FF));
    // The band is 852 / 4 = 213 high and hangs from the top, so its lower edge lies at 639: 845 is
    // inside it and 630 just below.
    EXPECT_TRUE(colorNear(pixel(5, 630), 0x000000FF));

    // The panel is 400 wide and as high as its column: 20 + 40 + 10 + 60 + 20.
    const float height = 150;
    const float bottom = 426 - height / 2;
    // The panel spans x from 120 to 520 and y from 351 to 501. The points at 122 and 515 fall
    // inside the 10-point border, and 100 falls outside the panel.
    EXPECT_GT(red(122, 426), 200) << "the gilt border on the left";
    EXPECT_GT(red(515, 426), 200) << "the gilt border on the right";
    EXPECT_TRUE(colorNear(pixel(100, 426), 0x000000FF));
    EXPECT_GT(red(320, int(bottom + height) - 3), 200) << "the top border";

    // The row of two squares sits centred at the bottom of the column, inside the padding.
    const int rowY = int(bottom + 20 + 30);
    // The row is 100 + 20 + 100 = 220 wide and starts at 210, so the squares have their centres at
    // 260 and 380. The gap runs from 310 to 330, where the panel's centre with its red of 40 shows
    // through.
    EXPECT_TRUE(colorNear(pixel(320 - 60, float(rowY)), 0x00FF00FF));
    EXPECT_TRUE(colorNear(pixel(320 + 60, float(rowY)), 0x0000FFFF));
    EXPECT_LT(red(320, rowY), 60) << "the gap shows the dark centre";

    // The title is drawn in white in its box above the row.
    bool titleLit = false;
    // Which points the letters cover depends on the font, so a whole line at half the title's
    // height, y = 461, is searched for one bright point. The dark centre has a green of 30 and
    // cannot pass the limit of 200.
    for (int x = 220; x < 420; ++x)
        titleLit = titleLit || green(x, int(bottom + 20 + 60 + 10 + 20)) > 200;
    EXPECT_TRUE(titleLit);

    manager->runAnimationsForSequenceNamed("Dim");
    // The first update counts as the start of the action and moves nothing. Without this zero step
    // the half second below would be spent on starting, and the square would still be fully
    // opaque.
    Director::getInstance().getActionManager().update(0);
    Director::getInstance().getActionManager().update(0.5f);
    render();
    // Half the blue over the panel's dark centre (40, 30, 20).
    EXPECT_NEAR(blue(320 + 60, rowY), 128 + 20 / 2, 4);
    // At half of the one-second track the opacity is about 128. The blue square has no red, so
    // what is left is half of the centre's 40. The tolerance of 4 takes up rounding.
    EXPECT_NEAR(red(320 + 60, rowY), 40 / 2, 4);
}

namespace {

// m_okBtn has a fixed size while m_small has none, which is the case where a button fits itself to
// its title. The disabled title can be seen only once the test has disabled the button.
constexpr const char* kForm = R"(<layout>
  <column gap="20" size="auto" anchor="0.5" at="50% 50%">
    <editbox name="m_amount" size="300 48" image="test_frame.png" insets="10" placeholder="How many?"
             inputMode="numeric" maxLength="4" returnType="done" fontSize="24" fontColor="#ffffff"/>
    <button name="m_okBtn" size="240 64" image="test_frame.png" insets="10" title="Send" disabledTitle="Wait"
            titleColor="#ffffff" fontSize="26" on="onOkClick"/>
    <button name="m_small" title="Fits" fontSize="20"/>
  </column>
</layout>)";

/// Takes the named nodes and answers the one handler.
class FormOwner : public Creatable<FormOwner, Node>, public MemberVariableAssigner, public SelectorResolver {
public:
    bool onAssignMember(Ref*, std::string_view name, Node* node) override
    {
        members[std::string(name)] = node;
        return true;
    }
    ControlHandler onResolveControlSelector(Ref*, std::string_view name) override
    {
        // A name other than this one gives an empty handler. The returned handler captures the
        // owner by plain pointer, so the owner has to live for as long as taps may reach the
        // button.
        if (name == "onOkClick")
            return [this](Ref*, ControlEvent) { ++okClicks; };
        return {};
    }
    // Plain pointers that hold no reference: they are good only while the scene or something else
    // keeps the nodes. A second node of the same name replaces the first.
    std::map<std::string, Node*> members;
    int okClicks = 0;
};

} // namespace

TEST_F(LayoutDraw, ButtonsAndEditBoxesLoadByClassNameAndAnswerTaps)
{
    addFramePicture();
    RefPtr<FormOwner> owner = FormOwner::create();
    RefPtr<LayoutReader> reader = LayoutReader::create();
    reader->setTheme(LayoutTheme::create());
    Node* root = reader->readNodeGraphFromText(kForm, "Form.xml", owner.get(), Director::getInstance().getWinSize());
    ASSERT_TRUE(root);
    scene()->addChild(root);
    // For a name that was never bound, operator[] gives null, and dynamic_cast passes null on. The
    // ASSERT_TRUE below therefore catches a missing node as well as one of the wrong class.
    auto* box = dynamic_cast<EditBox*>(owner->members["m_amount"]);
    auto* ok = dynamic_cast<ControlButton*>(owner->members["m_okBtn"]);
    auto* small = dynamic_cast<ControlButton*>(owner->members["m_small"]);
    ASSERT_TRUE(box && ok && small);

    EXPECT_EQ(box->getContentSize(), Size(300, 48));
    EXPECT_EQ(box->getPlaceHolder(), "How many?");
    EXPECT_EQ(box->getInputMode(), EditBoxInputMode::Numeric);
    EXPECT_EQ(box->getReturnType(), KeyboardReturnType::Done);
    EXPECT_EQ(box->getMaxLength(), 4);
    EXPECT_EQ(ok->getContentSize(), Size(240, 64));
    EXPECT_EQ(ok->getCurrentTitle(), "Send");
    EXPECT_FLOAT_EQ(ok->getTitleTTFSizeForState(ControlState::Normal), 26);
    EXPECT_EQ(ok->getBackgroundSprite()->getInsetLeft(), 10);
    EXPECT_TRUE(small->doesAdjustBackgroundImage()) << "an unsized button fits its title";

    render();
    keepPicture("layout-form");
    // (120, 32) is the middle of the 240 x 64 button. Going 115 to the left ends 5 points inside
    // its edge, within the 10-point rim.
    const Vec2 okCentre = ok->convertToWorldSpace(Vec2(120, 32));
    EXPECT_GT(pixel(okCentre.x - 115, okCentre.y) >> 24, 200u) << "the gilt rim of the button";

    TouchDispatcher& touches = *Director::getInstance().getTouchDispatcher();
    // A tap is a begin and an end with the same finger id at the same place. The span points at
    // the local finger, which lasts through both calls.
    const auto tap = [&](Vec2 at) {
        const TouchPoint finger{1, at};
        touches.handleTouchesBegin(std::span(&finger, 1));
        touches.handleTouchesEnd(std::span(&finger, 1));
    };
    tap(okCentre);
    EXPECT_EQ(owner->okClicks, 1);
    // Disabling swaps the title and makes the button deaf to taps, so the count has to stay at 1
    // after the second tap.
    ok->setEnabled(false);
    EXPECT_EQ(ok->getCurrentTitle(), "Wait");
    tap(okCentre);
    EXPECT_EQ(owner->okClicks, 1);

    tap(box->convertToWorldSpace(Vec2(150, 24)));
    ASSERT_TRUE(box->isEditing());
    // The numeric mode drops the x, and the limit of four then cuts 12345 to 1234. The dropped
    // letter does not use up a place: counting it would have given 123.
    Director::getInstance().getTextInputDispatcher()->dispatchInsertText("12x345");
    EXPECT_EQ(box->getText(), "1234");
    render();
    keepPicture("layout-form-typed");
}

/// Buttons and a field in the styles of the game's own theme.
constexpr const char* kThemedForm = R"(<layout>
  <panel style="dialog" at="50% 50%" anchor="0.5" size="560 auto">
    <column gap="18">
      <row gap="4" justify="center">
        <button name="m_tabOn" style="tab" title="Troops" selected="true"/>
        <button name="m_tabOff" style="tab" title="Items"/>
        <button name="m_tabLocked" style="tab" title="Locked" enabled="false"/>
      </row>
      <panel style="field">
        <editbox name="m_nameField" size="100% 100%" placeholder="Your name" maxLength="16" fontColor="#4a2e14"
                 placeholderColor="#8a7050"/>
      </panel>
      <row gap="20" justify="center">
        <button name="m_cancelBtn" style="secondary" title="Cancel"/>
        <button name="m_okBtn" style="primary" title="OK" on="onOkClick"/>
      </row>
      <row gap="20" justify="center">
        <button style="confirm small" title="Buy"/>
        <button style="danger small" title="Delete" enabled="false"/>
        <button style="check"/>
      </row>
    </column>
    <button style="close" at="right-6 top-6" anchor="0.5"/>
  </panel>
</layout>)";

TEST_F(LayoutDraw, ButtonsAndFieldsWearTheGamesThemeAndAnswer)
{
    // The test needs the content folder of a build and fails without it. The check for null comes
    // first because a path must not be made from a null pointer.
    const char* build = std::getenv("RV_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::filesystem::path content = std::filesystem::path(build) / "content";
    ASSERT_TRUE(std::filesystem::exists(content / "layouts" / "theme.xml")) << content;
    FileUtils::getInstance().addSearchPath(content.string(), true);
    // The sprite sheets have to be loaded before the read so that the theme's frames can be found
    // by name. The iterator gives entries in no fixed order and does not go into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(content / "Zpv_Common"))
        if (entry.path().extension() == ".plist")
            ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(entry.path().string()));
    std::vector<std::string> missing;
    // The handler is shared by all readers and captures the local list by reference, so it has to
    // be taken away before the list goes out of scope.
    LayoutReader::setMissingFileHandler([&](std::string_view kind, std::string_view name, std::string_view, int) {
        missing.push_back(std::string(kind) + " " + std::string(name));
    });

    RefPtr<FormOwner> owner = FormOwner::create();
    RefPtr<LayoutReader> reader = LayoutReader::create();
    // No theme is set on this reader, so the styles come from layouts/theme.xml. The name given
    // here places the text in that same folder; the text itself is passed in and not read from a
    // file.
    Node* root = reader->readNodeGraphFromText(kThemedForm, "layouts/ThemedForm.xml", owner.get(),
                                               Director::getInstance().getWinSize());
    // The handler and the search paths are put back before the root is checked. A failed read
    // would otherwise leave the test early with both still in force.
    LayoutReader::setMissingFileHandler(nullptr);
    FileUtils::getInstance().setSearchPaths({});
    ASSERT_TRUE(root);
    scene()->addChild(root);
    // One non-fatal failure for each gap, so a single run lists them all.
    for (const std::string& gap : missing)
        ADD_FAILURE() << "missing " << gap;
    auto* ok = dynamic_cast<ControlButton*>(owner->members["m_okBtn"]);
    auto* field = dynamic_cast<EditBox*>(owner->members["m_nameField"]);
    auto* tabOn = dynamic_cast<ControlButton*>(owner->members["m_tabOn"]);
    auto* locked = dynamic_cast<ControlButton*>(owner->members["m_tabLocked"]);
    ASSERT_TRUE(ok && field && tabOn && locked);
    EXPECT_EQ(ok->getContentSize(), Size(200, 64)) << "the button style's size";
    // The button is disabled in the layout, so its current background must differ from the one
    // kept for the normal state.
    EXPECT_NE(locked->getBackgroundSprite(), locked->getBackgroundSpriteForState(ControlState::Normal))
        << "the disabled tab wears its own picture";
    EXPECT_NE(tabOn->getCurrentTitleColor(), locked->getCurrentTitleColor()) << "the selected tab's title colour";
    for (int i = 0; i < 20; ++i)
        step();
    render();
    keepPicture("themed-form");

    TouchDispatcher& touches = *Director::getInstance().getTouchDispatcher();
    // The style sets the sizes here, so the tap aims at the middle of whatever size the node has.
    const auto tap = [&](Node* node) {
        const TouchPoint finger{
            1, node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2))};
        touches.handleTouchesBegin(std::span(&finger, 1));
        touches.handleTouchesEnd(std::span(&finger, 1));
    };
    tap(ok);
    EXPECT_EQ(owner->okClicks, 1);
    tap(field);
    ASSERT_TRUE(field->isEditing());
    // The text has 18 characters with its spaces, which count too, so the last two are cut off.
    Director::getInstance().getTextInputDispatcher()->dispatchInsertText("Aldric of the Moor");
    EXPECT_EQ(field->getText(), "Aldric of the Mo") << "held to its sixteen characters";
    render();
    keepPicture("themed-form-typed");
}
