// The shared particle effects, side by side on a night-blue board: the sheet-textured ones (one of them drawn
// through a particle batch) and the city's snow, which takes its own picture.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/scene/SceneNewManager.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <array>
#include <string_view>

namespace host {
namespace {

// Shows nine particle effects with captions in a grid of three columns, over falling snow.
// showBoard opens the root scene, sets up the particle manager, builds the whole board and only
// then hangs it on the dialog layer, so an effect that can't be made ends the entry with no board
// attached. The close step finds the board again by the name given here.
constexpr std::string_view kBoardName = "ParticleManager";
constexpr int kColumns = 3;
constexpr float kCellHeight = 220;
constexpr float kCaptionDrop = 80;
constexpr float kCaptionSize = 20;
/// Ten seconds: long enough for the snow to reach the bottom row.
constexpr int kWarmFrames = 480;

// An entry that names only its effect is drawn without a batch.
struct Shown {
    std::string_view effect;
    /// Through a particle batch node, as the city's buildings draw theirs.
    bool batched = false;
};
// The position in the list sets the cell, row by row from the top left. The layout in showBoard
// counts on three rows, so more than nine effects need a new top edge as well.
constexpr std::array<Shown, 9> kEffects{{{"defaultParticle"},
                                         {"GameLoading_1"},
                                         {"GameLoading_2"},
                                         {"GameLoading_3"},
                                         {"click", true},
                                         {"MallBag_1"},
                                         {"MallBag_2"},
                                         {"MallBag_3"},
                                         {"UiFire_1"}}};

bool showBoard(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    // Comes before the first effect is created.
    ParticleManager::initParticle(false);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::LayerColor* board = engine::LayerColor::create(engine::Color4B{18, 26, 44, 255});
    board->setContentSize(win);
    board->setName(std::string(kBoardName));

    // The snow falls over the whole board, behind the others.
    if (engine::ParticleSystem* snow = ParticleManager::createBattleParticle(
            "CitySnow", engine::ParticleSystem::kDurationInfinity, {win.width / 2, win.height}, false)) {
        // Added first, so it is drawn behind its siblings. Missing snow is skipped, whereas a
        // missing grid effect fails the entry.
        board->addChild(snow);
    }
    const float cellWidth = win.width / kColumns;
    // The upper edge of three rows centred on the screen: with a height of 960 it is 480 + 330 =
    // 810, and the rows are centred at 700, 480 and 260.
    const float top = win.height / 2 + kCellHeight * 1.5F;
    for (size_t i = 0; i < kEffects.size(); ++i) {
        const Shown& shown = kEffects[i];
        // The remainder gives the column and the quotient the row. Index 4 is column 1 of row 1,
        // which is the middle of the screen.
        const engine::Vec2 at{cellWidth * (static_cast<float>(i % kColumns) + 0.5F),
                              top - kCellHeight * static_cast<float>(i / kColumns) - kCellHeight / 2};
        SelfParticle* effect = ParticleManager::createParticle(std::string(shown.effect), {}, 0, nullptr);
        if (!effect) {
            if (why) {
                *why = std::string(shown.effect) + " was not made";
            }
            return false;
        }
        if (shown.batched) {
            engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
            // The batch takes the cell's position and the effect stays at the batch's origin;
            // setting both would shift it twice.
            batch->setPosition(at);
            batch->addChild(effect);
            board->addChild(batch);
        } else {
            effect->setPosition(at);
            board->addChild(effect);
        }
        RVLabel* caption = RVLabel::create(std::string(shown.effect), kCaptionSize);
        caption->setColor({200, 214, 232});
        caption->setPosition(at.x, at.y - kCaptionDrop);
        board->addChild(caption);
    }
    SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)->addChild(board);
    // Nothing has been emitted yet when the board is attached, so the frames are run before the
    // entry reports that it is shown.
    for (int i = 0; i < kWarmFrames; ++i) {
        driver.frame();
    }
    return true;
}

RV_GALLERY_ENTRY({
    .name = "effects/ParticleManager",
    .className = "ParticleManager",
    .show = showBoard,
    .close =
        [](Driver& driver) {
            if (engine::Node* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)) {
                // Each pass searches afresh, so removing a board can't upset the walk, and every
                // board of this name goes.
                while (engine::Node* board = layer->getChildByName(std::string(kBoardName))) {
                    board->removeFromParent();
                }
            }
            leaveRootScene(driver);
        },
});

} // namespace
} // namespace host
