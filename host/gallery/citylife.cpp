// The city's life away from the city map: its people and troops on a patch of meadow, the NPC marks over them, the
// gift window, the notice bar, a harvest fly-out and the fire of a lost defence.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "Ext/unit/BaseUnit.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/ChatNoticeCell.h"
#include "scene/cropscene/CityNoticeBar.h"
#include "scene/cropscene/MainCityPerson.h"
#include "scene/cropscene/MainCtiyFlyCell.h"
#include "scene/cropscene/NPCDialog.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

#include <fmt/format.h>

#include <functional>

namespace host {
namespace {

using UnitDefine::eUnitDirection;
using enum UnitDefine::eUnitDirection;

// The name is the only link between showing and closing: meadow() puts it on the ground and
// closes() finds the ground by it, so no pointer is kept between the two.
constexpr const char* kStage = "CityLifeStage";
// meadow() passes this sheet with `true` and closes() passes it with `false`, so both have to go
// on using the same name.
constexpr const char* kCitizenSheet = "citizens";

// Looked up anew on each call instead of being kept, because closing an entry leaves the root
// scene and the next entry shows it again. Call it only while a root scene is up; meadow() and
// closes() use the result directly.
engine::Layer* dialogs()
{
    return SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog);
}

// The entries place their groups at fractions of this size, so the layout follows the window,
// while the spacing within a group is in fixed units.
engine::Size screen()
{
    return engine::Director::getInstance().getWinSize();
}

/// A patch of meadow as large as the screen, named for the entry, with the city's sheets loaded.
engine::Node* meadow()
{
    // Both preparations come before the ground is handed out, so an entry's `lay` can make figures
    // and particles straight away.
    RVReloadRes::do_resource_by_imperial_name(kCitizenSheet, true);
    ParticleManager::initParticle(false);
    auto* ground = engine::LayerColor::create(engine::Color4B{94, 128, 62, 255}, screen().width, screen().height);
    ground->setName(kStage);
    // The ground goes on the dialog layer because closes() searches that layer's children for it.
    // Whatever an entry adds to the ground leaves together with it.
    dialogs()->addChild(ground);
    return ground;
}

// The close shared by the entries below. The ground with its figures comes off before the
// citizens' sheet is given up, and the root scene is left last because dialogs() needs its layer.
// An entry that lays no meadow can use it too: the search finds nothing and the pop-ups are still
// cleared.
std::function<void(Driver&)> closes()
{
    return [](Driver& driver) {
        // getChildByName() yields one node at a time, so the search repeats until it comes back
        // null. With two grounds on the layer it runs three times, and the third ends the loop.
        while (engine::Node* node = dialogs()->getChildByName(kStage)) {
            node->removeFromParent();
        }
        PopupWindowManager::getInstance()->removeAllPopupView();
        RVReloadRes::do_resource_by_imperial_name(kCitizenSheet, false);
        leaveRootScene(driver);
    };
}

// Runs the given number of driver frames in a row, so that actions, scrolls and particles get
// under way before show returns. A count of zero runs none.
void settle(Driver& driver, int frames)
{
    for (int i = 0; i < frames; ++i) {
        driver.frame();
    }
}

/// An entry's show: the root scene with the meadow over it, which `lay` fills, then `frames` frames.
std::function<bool(Driver&, std::string*)> onMeadow(int frames, std::function<void(engine::Node* ground)> lay)
{
    // The closure owns `lay`, so it can be shown more than once and each showing fills a fresh
    // ground. Since `lay` runs only here, the screen() calls inside it read the size at showing
    // time. If the root scene fails, no ground is made and `why` is left to showRootScene().
    return [frames, lay = std::move(lay)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        lay(meadow());
        settle(driver, frames);
        return true;
    };
}

// Makes a soldier that can move and stand in the two directions `a` and `b`, and sends it along
// `route`. The route must hold at least one point, because its first one is read for the facing.
// The callers start their routes at {0, 0} and give the place on the ground separately as `at`.
MoveableUnit* marcher(engine::Node* parent, const std::string& unit, engine::Vec2 at,
                      const std::vector<UnitMovePath>& route, eUnitDirection a, eUnitDirection b)
{
    MoveableUnit* soldier = MoveableUnit::create(unit);
    soldier->addAction(UnitDefine::kActionMove, {{a, 8}, {b, 8}});
    soldier->addAction(UnitDefine::kActionStand, {{a, 1}, {b, 1}});
    // The first facing comes from the route, not from `a` or `b`, so it should be one of the two
    // just registered. For the file on the road it is kDirSW, which is `b` there.
    soldier->setAction(UnitDefine::kActionMove, route.front().direction);
    soldier->setPath(route);
    // doTour() is given no route of its own, so setPath() has to come first.
    soldier->doTour(true, -1);
    soldier->setPosition(at);
    parent->addChild(soldier);
    return soldier;
}

// `frames` is the direction whose pictures are registered, `facing` the one the figure is turned
// to, and they may differ: the first of the townsfolk registers kDirSW and faces kDirSE. The
// figure is returned so that a caller can hang something on its sprite, as the NPC marks do.
BaseUnit* standing(engine::Node* parent, const std::string& unit, engine::Vec2 at, eUnitDirection frames,
                   eUnitDirection facing)
{
    BaseUnit* person = BaseUnit::create(unit);
    person->addAction(UnitDefine::kActionStand, {{frames, 8}});
    person->setAction(UnitDefine::kActionStand, facing);
    person->setPosition(at);
    parent->addChild(person);
    return person;
}

// The rows are keyed by the id written as text, so 640001 is looked up as "640001". The result is
// null when the table has no npcEvent group, and callers have to allow for that.
engine::Dictionary* npcRow(int id)
{
    engine::Dictionary* rows = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("npcEvent");
    return rows ? rows->objectAs<engine::Dictionary>(std::to_string(id)) : nullptr;
}

RV_GALLERY_ENTRY({
    .name = "citylife/People",
    .className = "MoveableUnit",
    .kind = GalleryEntry::Kind::Scene,
    .show = onMeadow(
        30,
        [](engine::Node* ground) {
            const float w = screen().width;
            const float h = screen().height;
            // A file of spearmen and archers on the road, townsfolk at the well, the caravan and the airship.
            for (int i = 0; i < 4; ++i) {
                // Each soldier stands 34 further left and 20 lower than the one before. That
                // slope, about 0.59, is close to the route's 110 over 200, so the four read as one
                // column along the road. On a 640 by 960 screen they run from (460.8, 595.2) to
                // (358.8, 535.2).
                const float x = w * 0.72F - static_cast<float>(i) * 34;
                const float y = h * 0.62F - static_cast<float>(i) * 20;
                marcher(ground, i % 2 == 0 ? "soldier10_0" : "soldier60_0", {x, y},
                        {{0, 0, kDirSW}, {-200, -110, kDirSW}}, kDirNW, kDirSW);
            }
            marcher(ground, "soldier10_0", {w * 0.2F, h * 0.72F}, {{0, 0, kDirS}, {0, -150, kDirS}}, kDirN, kDirS);
            const std::array<std::pair<const char*, eUnitDirection>, 6> folk = {{{"citizens1_0", kDirSW},
                                                                                 {"citizens2_0", kDirSW},
                                                                                 {"citizens3_0", kDirSW},
                                                                                 {"citizens4_0", kDirSW},
                                                                                 {"citizens2_0", kDirNW},
                                                                                 {"citizens3_0", kDirNW}}};
            for (size_t i = 0; i < folk.size(); ++i) {
                // Three to a row: index 4 is column 1 of row 1, so it stands 56 to the right of
                // and 40 above the first. Even indices are turned to kDirSE, and odd ones keep the
                // direction of their pictures.
                standing(ground, folk[i].first,
                         {w * 0.18F + static_cast<float>(i % 3) * 56, h * 0.32F + static_cast<float>(i / 3) * 40},
                         folk[i].second, i % 2 == 0 ? kDirSE : folk[i].second);
            }
            // The caravan uses the custom action instead of move and stand. Three directions are
            // registered, but its route runs straight to the left, so the facing and both route
            // points name kDirW.
            MoveableUnit* caravan = MoveableUnit::create("Trade_army");
            caravan->setCustomAction("");
            caravan->setUseAngle(true);
            caravan->setSprOffset({0, 0});
            caravan->addAction(UnitDefine::kActionCustom, {{kDirS, 8}, {kDirW, 8}, {kDirSW, 8}});
            caravan->setAction(UnitDefine::kActionCustom, kDirW);
            caravan->setPath({{0, 0, kDirW}, {-300, 0, kDirW}});
            caravan->doFlayover(true, -1);
            caravan->setPosition(w * 0.8F, h * 0.2F);
            ground->addChild(caravan);
            // Unlike the marchers and the caravan, the airship is given a stand action and no
            // route.
            Airship* airship = Airship::create("citizens5_0");
            airship->setShadow("citizens6_0_NW_stand_0.png", {-100, -180});
            airship->setSprOffset({0, 0});
            airship->addAction(UnitDefine::kActionStand, {{kDirNW, 8}});
            airship->setAction(UnitDefine::kActionStand, kDirNW);
            airship->setPosition(w * 0.62F, h * 0.86F);
            ground->addChild(airship);
            // A square of each soldier class, as on the parade ground.
            const std::array<std::pair<const char*, engine::Vec2>, 4> squares = {{{"soldier10_1_stand.png", {24, 12}},
                                                                                  {"soldier20_1_stand.png", {35, 23}},
                                                                                  {"soldier60_1_stand.png", {24, 12}},
                                                                                  {"Wagon_1_stand.png", {44, 22}}}};
            for (size_t s = 0; s < squares.size(); ++s) {
                for (int i = 0; i < 9; ++i) {
                    engine::Sprite* figure = RVReloadRes::create_sprite(squares[s].first);
                    // The integer division has to happen before the cast: index 5 gives row 1 and
                    // column 2, where a float division would give a row of 1.67.
                    const float row = static_cast<float>(i / 3);
                    const float column = static_cast<float>(i % 3);
                    const engine::Vec2 step = squares[s].second;
                    // Columns climb to the right and rows climb to the left, which tilts the
                    // square into a diamond. For the step {24, 12}, index 5 lies 48 - 15 = 33 to
                    // the right of the first figure and 24 + 15 = 39 above it.
                    figure->setPosition(w * 0.08F + static_cast<float>(s) * w * 0.23F + column * step.x -
                                            row * step.y * 1.25F,
                                        h * 0.08F + column * step.y + row * step.y * 1.25F);
                    // The lower a figure stands, the higher its order, so nearer figures cover
                    // those behind. On a screen 960 high, a figure at 100 gets 860 and one at 139
                    // gets 821.
                    ground->addChild(figure, static_cast<int>(screen().height - figure->getPositionY()));
                }
            }
        }),
    .close = closes(),
});

RV_GALLERY_ENTRY({
    .name = "citylife/Townspeople",
    .className = "MainCityPerson",
    .kind = GalleryEntry::Kind::Scene,
    .show = onMeadow(40,
                     [](engine::Node* ground) {
                         RVReloadRes::do_resource_by_imperial_name("22", true);
                         const float w = screen().width;
                         const float h = screen().height;
                         engine::SpriteFrame* frame = RVReloadRes::load_resource("bubing_0_1.png");
                         // A sprite batch draws only sprites of its own texture, so it is made on
                         // the texture of one of the bubing pictures, and the guards and the
                         // townsman all share it. Without that frame the batch is made with no
                         // texture.
                         auto* batch = engine::SpriteBatchNode::create(frame ? frame->getTexture() : nullptr);
                         ground->addChild(batch);
                         // The guards on the wall's walk, and a townsman on the barn's loop, with the bubble over the
                         // talker.
                         const std::vector<engine::Vec2> wallWalk = {{200, -100}, {-200, 100}};
                         // Filled in by the loop at its second guard, which is the one the bubble
                         // is posted for.
                         MainCityPerson* talker = nullptr;
                         // The guards stand 20 apart to the right and 10 down, the same slope as
                         // the walk's 200 by 100, so they are lined up along their own path. The
                         // walk's two points add up to zero, and so do the four of the barn's
                         // loop.
                         for (int i = 0; i < 4; ++i) {
                             MainCityPerson* guard = MainCityPerson::create(w * 0.3F + static_cast<float>(i) * 20,
                                                                            h * 0.55F - static_cast<float>(i) * 10,
                                                                            batch, i, wallWalk, 10, -1);
                             ground->addChild(guard);
                             talker = i == 1 ? guard : talker;
                         }
                         const std::vector<engine::Vec2> barnLoop = {{100, -50}, {100, 50}, {-100, -50}, {-100, 50}};
                         ground->addChild(MainCityPerson::create(w * 0.4F, h * 0.3F, batch, 10, barnLoop, 3, 1));
                         // The bubble has to exist before the message is posted, since a
                         // notification reaches only the observers registered at that moment. The
                         // message carries the talker's front sprite, and it is not sent when no
                         // bubble could be made.
                         if (ChatNoticeCell* bubble = ChatNoticeCell::create(0)) {
                             ground->addChild(bubble, 1);
                             RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                                 "msg_talk_act", talker->getFrontSprite());
                         }
                     }),
    .close = closes(),
});

RV_GALLERY_ENTRY({
    .name = "citylife/NPCDialog",
    .className = "NPCDialog",
    .kind = GalleryEntry::Kind::Scene,
    .show = onMeadow(40,
                     [](engine::Node* ground) {
                         const float w = screen().width;
                         const float h = screen().height;
                         // A talker, a gift and an official, each over its figure.
                         const std::array<std::tuple<int, const char*, float>, 3> hosts = {
                             {{640001, "citizens1_0", 0.25F},
                              {640002, "citizens2_0", 0.5F},
                              {640003, "citizens4_0", 0.75F}}};
                         // The figure is laid even when its row is missing; it then simply has no
                         // mark. The dialog is handed the figure's sprite at creation, and nothing
                         // is added to the ground for it here.
                         for (const auto& [id, unit, share] : hosts) {
                             BaseUnit* figure = standing(ground, unit, {w * share, h * 0.5F}, kDirSW, kDirSW);
                             if (engine::Dictionary* row = npcRow(id)) {
                                 NPCDialog::create(figure->getAnimSpr(), row);
                             }
                         }
                     }),
    .close = closes(),
});

RV_GALLERY_ENTRY({
    .name = "citylife/NpcRewardWindow",
    .className = "NpcRewardWindow",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            // A window that a push of the signed-in city opened meanwhile would hold this one in the queue, and a
            // late push can still take it down again: one more try before giving up.
            for (int attempt = 0; attempt < 2; ++attempt) {
                // Made anew on each attempt, since the window of the attempt before may already
                // have been taken down.
                NpcRewardWindow* window = NpcRewardWindow::create(npcRow(640002));
                if (!window) {
                    // `why` may be null, so it is tested before the reason is written. A missing
                    // window ends the show at once, because a second try would read the same row.
                    if (why) {
                        *why = "the gift row makes no window";
                    }
                    return false;
                }
                // Clearing comes after the window is made but before it is handed over: an open
                // window can then not hold it in the queue, and a failed creation leaves the open
                // windows alone.
                PopupWindowManager::getInstance()->removeAllPopupView();
                PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
                settle(driver, 12);
                // Handing the window over does not prove that it is on show, so success depends on
                // finding its button.
                if (driver.waitFor("NpcRewardWindow/m_getBtn", 2)) {
                    return true;
                }
            }
            return false;
        },
    .close = closes(),
});

RV_GALLERY_ENTRY({
    .name = "citylife/CityNoticeBar",
    .className = "CityNoticeBar",
    .kind = GalleryEntry::Kind::Scene,
    .show = onMeadow(96,
                     [](engine::Node* ground) {
                         // The strip as the HUD lays it out, a notice a second into its scroll.
                         engine::Scale9Sprite* strip = RVReloadRes::create_scale_9sprite("tongyong_toumingdi_07.png");
                         // Centred on the screen, this leaves 20 free at either side: on a width
                         // of 640 the strip is 600 wide and runs from 20 to 620. The size has to
                         // be set before the bar is made, because the bar takes its own from it.
                         strip->setPreferredSize({screen().width - 40, 36});
                         strip->setPosition(screen().width / 2, screen().height * 0.75F);
                         ground->addChild(strip);
                         CityNoticeBar* bar = CityNoticeBar::create(strip->getContentSize());
                         strip->addChild(bar);
                         // The bar is the strip's child, so its place counts from the strip's
                         // corner and half the strip's size is its middle, (300, 18) for a strip
                         // of 600 by 36.
                         bar->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
                         auto* notice = engine::Dictionary::create();
                         notice->setObject(engine::String::create(
                                               "The caravan from the south arrives at noon: the market opens early."),
                                           "text");
                         notice->setObject(engine::Integer::create(600), "cycle");
                         notice->setObject(engine::Integer::create(0), "stopTime");
                         bar->updateNotice(engine::Array::create({notice}));
                     }),
    .close = closes(),
});

RV_GALLERY_ENTRY({
    .name = "citylife/HarvestFlyOut",
    .className = "MainCtiyFlyCell",
    .kind = GalleryEntry::Kind::Scene,
    .show = onMeadow(40,
                     [](engine::Node* ground) {
                         // Food and wood on their way from two buildings to the resource bar, caught mid-flight.
                         const std::array<std::tuple<const char*, int, engine::Vec2>, 2> flights = {
                             {{"HarvestFood", 1, {screen().width * 0.3F, screen().height * 0.3F}},
                              {"HarvestWood", 0, {screen().width * 0.7F, screen().height * 0.35F}}}};
                         for (const auto& [prefix, kind, from] : flights) {
                             // The six cells of a flight share start, target and pictures. Only
                             // the last argument differs, from 0 to 1.0 in steps of 0.2, and it
                             // keeps them from moving as one.
                             for (int i = 0; i < 6; ++i) {
                                 // The target lies 60 below the top edge, and its place along the
                                 // bar follows `kind`: on a width of 640, wood with 0 goes to x =
                                 // 192 and food with 1 to x = 312.
                                 MainCtiyFlyCell* cell = MainCtiyFlyCell::create(
                                     from,
                                     {screen().width * 0.3F + 120.0F * static_cast<float>(kind), screen().height - 60},
                                     kind, prefix, 8, nullptr, static_cast<float>(i) * 0.2F);
                                 ground->addChild(cell);
                             }
                         }
                     }),
    .close = closes(),
});

RV_GALLERY_ENTRY({
    .name = "citylife/DefenceFire",
    .className = "ParticleSystem",
    .kind = GalleryEntry::Kind::Scene,
    .show = onMeadow(144,
                     [](engine::Node* ground) {
                         engine::Sprite* wall = RVReloadRes::create_sprite("wallbroken.png");
                         wall->setPosition(screen().width / 2, screen().height * 0.4F);
                         // Added before the fires, which have the same order on the ground, so the
                         // flames are drawn over the wall.
                         ground->addChild(wall);
                         for (const engine::Vec2 at : {engine::Vec2{screen().width * 0.3F, screen().height * 0.45F},
                                                       engine::Vec2{screen().width * 0.62F, screen().height * 0.38F}}) {
                             // Each of the two fires is built from four particle systems on one
                             // spot, gongcheng_fire_1 to gongcheng_fire_4. One that cannot be made
                             // is left out and the others still burn.
                             for (int n = 1; n <= 4; ++n) {
                                 if (engine::ParticleSystem* fire = ParticleManager::createParticle(
                                         fmt::format("gongcheng_fire_{}", n), at, 0, nullptr)) {
                                     fire->setPosition(at);
                                     ground->addChild(fire);
                                 }
                             }
                         }
                     }),
    .close = closes(),
});

} // namespace
} // namespace host
